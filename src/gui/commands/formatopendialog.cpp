/*
 * Tf_gsxz lists the format library's rows in the shared frame and records a choice. "选择" or a
 * double-click stores the 1-based slot and the row text and then accepts; "退出" rejects and leaves
 * the slot at -1. The dialog centres itself each time it is shown.
 */
#include "formatopendialog.h"

#include "formatdialoglayout.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>

namespace vns::gui {

Tf_gsxz::Tf_gsxz(const QStringList &rows, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("f_gsxz"));
    QHBoxLayout *bar = nullptr;
    m_list = buildFormatDialogFrame(*this, QCoreApplication::translate("Tf_gsxz", "图章格式选择"), rows, bar);

    m_btnChoose = new QPushButton(QCoreApplication::translate("Tf_gsxz", "选择"), this);
    m_btnChoose->setObjectName(QStringLiteral("BitBtn1"));
    // With auto-default off, focus does not make this button the one that Enter presses.
    m_btnChoose->setAutoDefault(false);
    m_btnExit = new QPushButton(QCoreApplication::translate("Tf_gsxz", "退出"), this);
    m_btnExit->setObjectName(QStringLiteral("BitBtn2"));
    m_btnExit->setAutoDefault(false);
    bar->addStretch(1);
    bar->addWidget(m_btnChoose);
    bar->addWidget(m_btnExit);

    connect(m_btnChoose, &QPushButton::clicked, this, &Tf_gsxz::chooseSelected);
    connect(m_btnExit, &QPushButton::clicked, this, &Tf_gsxz::leave);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &Tf_gsxz::chooseSelected);
}

void Tf_gsxz::chooseSelected()
{
    const int row = selectedRow(*m_list);
    // With nothing selected the click does nothing and the dialog stays open.
    if (row < 0)
        return;
    // Rows count from 0 and slots from 1: row 0 is slot 1.
    m_slot = row + 1;
    m_row = m_list->item(row)->text();
    accept();
}

void Tf_gsxz::leave()
{
    reject();
}

void Tf_gsxz::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred after the base showEvent, once the frame's size is known.
    centreOnScreen(*this);
}

} // namespace vns::gui
