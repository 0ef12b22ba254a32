#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QString>
#include <QWidget>

namespace vns::gui {

// Connects the window's button or menu action of that object name to a command of
// `receiver` and enables it; a name the window does not have is passed over.
template <typename Command> void ConnectButton(QWidget *window, QObject *receiver, const QString &name, Command command)
{
    if (auto *b = window->findChild<QAbstractButton *>(name)) {
        QObject::connect(b, &QAbstractButton::clicked, receiver, command);
        b->setEnabled(true);
    }
}

template <typename Command> void ConnectAction(QWidget *window, QObject *receiver, const QString &name, Command command)
{
    if (auto *a = window->findChild<QAction *>(name)) {
        QObject::connect(a, &QAction::triggered, receiver, command);
        a->setEnabled(true);
    }
}

} // namespace vns::gui
