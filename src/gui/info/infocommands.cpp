#include "infocommands.h"

#include "aboutdialog.h"
#include "desktopshortcut.h"
#include "helpwindow.h"
#include "samplewindow.h"
#include "systemcommands.h"
#include "thememanager.h"

#include "model/error.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace vns::gui {

namespace {

void showError(QWidget *parent, const VnsError &e)
{
    QMessageBox::critical(parent, QCoreApplication::translate("InfoCommands", "错误"), e.message());
}

// QLineEdit has no double-click signal of its own.
class PathDoubleClick : public QObject {
public:
    explicit PathDoubleClick(QLineEdit *edit) : QObject(edit), m_edit(edit) { edit->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_edit && event->type() == QEvent::MouseButtonDblClick) {
            OpenProgramFolder(m_edit);
            return true; // the selection is ours; the edit's own word selection would undo it
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit *m_edit;
};

QAction *namedAction(QWidget *w, const char *name)
{
    QAction *a = w->findChild<QAction *>(QString::fromLatin1(name));
    if (a)
        a->setEnabled(true);
    return a;
}

} // namespace

void CreateShortcutAtStartup(QWidget *parent)
{
    try {
        CreateProgramShortcut();
    } catch (const VnsError &e) {
        showError(parent, e);
    }
}

void ConnectInfoCommands(QWidget *mainWindow, ThemeManager &skin)
{
    QPointer<QWidget> w(mainWindow);
    const std::pair<const char *, HelpPage> pages[] = {
        {"act_help", HelpPage::Help}, {"act_seal_sizes", HelpPage::SealKnowledge}, {"act_licence", HelpPage::Licence}};
    for (const auto &[name, page] : pages)
        if (QAction *a = namedAction(mainWindow, name))
            QObject::connect(a, &QAction::triggered, mainWindow, [w, p = page] { ShowHelpPage(w, p); });

    if (QAction *a = namedAction(mainWindow, "act_about"))
        QObject::connect(a, &QAction::triggered, mainWindow, [w] { ShowAbout(w); });

    if (QAction *a = namedAction(mainWindow, "act_no_skin")) {
        a->setCheckable(true);
        // Follows the check however it changes, so the options read at start-up apply too.
        QPointer<ThemeManager> s(&skin);
        QObject::connect(a, &QAction::toggled, mainWindow, [s](bool noSkin) {
            if (s)
                s->setEnabled(!noSkin);
        });
    }

    if (QAction *a = namedAction(mainWindow, "act_desktop_shortcut")) {
        a->setCheckable(true);
        // Only the user's choice creates it here; the start-up task has its own step.
        QObject::connect(a, &QAction::triggered, mainWindow, [w](bool on) {
            if (on)
                CreateShortcutAtStartup(w);
        });
    }

    if (auto *b = mainWindow->findChild<QPushButton *>(QStringLiteral("btn_samples"))) {
        b->setEnabled(true);
        QObject::connect(b, &QPushButton::clicked, mainWindow, [w] {
            try {
                ShowSamplePage(w);
            } catch (const VnsError &e) {
                showError(w, e);
            }
        });
    }

    if (auto *path = mainWindow->findChild<QLineEdit *>(QStringLiteral("E_path")))
        new PathDoubleClick(path);
}

} // namespace vns::gui
