/*
 * Wires the main window's help, about, skin, desktop-launcher, sample and program-folder controls
 * to their commands. ConnectInfoCommands checks and enables each control through required. Its
 * lambdas capture the window through a QPointer and report a VnsError in a message box through
 * showError. CreateShortcutAtStartup serves both the start-up step and the launcher check in the
 * menu.
 */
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

#include <tuple>

namespace vns::gui {

namespace {

void showError(QWidget *parent, const VnsError &e)
{
    QMessageBox::critical(parent, QCoreApplication::translate("InfoCommands", "错误"), e.message());
}

// QLineEdit has no double-click signal of its own.
class PathDoubleClick : public QObject {
public:
    // The edit is the parent, so the filter is deleted together with it.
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

// A missing control ends the program through qFatal. Otherwise the control is enabled and
// returned, so the call can sit inline in connect().
template <typename Control> Control *required(Control *control, const char *what)
{
    if (!control)
        qFatal("the main window has no control for %s", what);
    control->setEnabled(true);
    return control;
}

} // namespace

void CreateShortcutAtStartup(QWidget *parent)
{
    try {
        // The result (false when the launcher already exists or there is no desktop) is ignored;
        // only thrown errors are shown.
        CreateProgramShortcut();
    } catch (const VnsError &e) {
        showError(parent, e);
    }
}

void ConnectInfoCommands(QWidget *mainWindow, const InfoControls &controls, ThemeManager &skin)
{
    // The QPointer becomes null if the window is destroyed; the lambdas pass it on as the parent
    // of dialogs.
    QPointer<QWidget> w(mainWindow);
    const std::tuple<QAction *, const char *, HelpPage> pages[] = {
        {controls.help, "help", HelpPage::Help},
        {controls.sealSizes, "sealSizes", HelpPage::SealKnowledge},
        {controls.licence, "licence", HelpPage::Licence}};
    // Structured bindings cannot be captured directly before C++20, so page is copied in through
    // an init-capture.
    for (const auto &[action, what, page] : pages)
        QObject::connect(required(action, what), &QAction::triggered, mainWindow,
                         [w, p = page] { ShowHelpPage(w, p); });

    QObject::connect(required(controls.about, "about"), &QAction::triggered, mainWindow, [w] { ShowAbout(w); });

    QAction *noSkin = required(controls.noSkin, "noSkin");
    noSkin->setCheckable(true);
    // Follows the check however it changes, so the options read at start-up apply too.
    QPointer<ThemeManager> s(&skin);
    // toggled also fires on setChecked, unlike triggered, so a state set in code reaches the theme
    // manager too; the QPointer skips the call once the manager is gone.
    QObject::connect(noSkin, &QAction::toggled, mainWindow, [s](bool off) {
        if (s)
            s->setEnabled(!off);
    });

    QAction *shortcut = required(controls.desktopShortcut, "desktopShortcut");
    shortcut->setCheckable(true);
    // Only the user's choice creates it here; the start-up task has its own step.
    QObject::connect(shortcut, &QAction::triggered, mainWindow, [w](bool on) {
        if (on)
            CreateShortcutAtStartup(w);
    });

    QObject::connect(required(controls.showSamples, "showSamples"), &QPushButton::clicked, mainWindow, [w] {
        try {
            ShowSamplePage(w);
        } catch (const VnsError &e) {
            showError(w, e);
        }
    });

    // The filter is owned by the edit through its QObject parent, so it needs no explicit delete.
    new PathDoubleClick(required(controls.programFolder, "programFolder"));
}

} // namespace vns::gui
