/*
 * Wires the main window's file menu. MakeCommandContext gathers lambdas that act on the window for
 * the command functions to use. ConnectFileCommands first adds the export resolution submenu, then
 * connects each named action to its command with a copy of that context. The lambdas capture the
 * window by reference, so the window must still exist when they run.
 */
#include "filecommands.h"

#include "formatcommands.h"
#include "mainwindow.h"
#include "printcommand.h"
#include "savecommand.h"

#include "model/error.h"
#include "persist/settings.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTabWidget>

namespace vns::gui {

SealCommandContext MakeCommandContext(Tf_main &window)
{
    SealCommandContext c;
    c.window = &window;
    c.controller = &window.controller();
    // Switches the tab widget named pgc_main to its first tab. If the window has no such widget,
    // nothing happens.
    c.showPreviewPage = [&window] {
        if (auto *pages = window.findChild<QTabWidget *>(QStringLiteral("pgc_main")))
            pages->setCurrentIndex(0);
    };
    c.setFormatLabel = [&window](const QString &text) { window.formatLabel()->setText(text); };
    c.binarisedSave = [&window] { return window.binarisedSave(); };
    c.setBinarisedSave = [&window](bool on) { window.setBinarisedSave(on); };
    return c;
}

namespace {

// "输出分辨率": the resolution "保存图章" writes at, kept in the settings file. The seal keeps
// its size in millimetres; only the pixels get finer.
void addExportResolutionMenu(Tf_main &window)
{
    QAction *print = window.action(QStringLiteral("act_print"));
    QMenu *file = nullptr;
    // The file menu is taken to be the QMenu that holds the print action; if there are several,
    // the last one listed is used. With no print action or no such menu, no submenu is added.
    for (QObject *o : print ? print->associatedObjects() : QObjectList())
        if (auto *m = qobject_cast<QMenu *>(o))
            file = m;
    if (!file)
        return;
    auto *menu = new QMenu(QStringLiteral("输出分辨率"), file);
    menu->setObjectName(QStringLiteral("menu_export_dpi"));
    auto *group = new QActionGroup(menu);
    int current = 0;
    // 0 stands for the image's own dpi. A settings read that throws leaves 0 as the current
    // choice.
    try {
        current = ReadExportDpi();
    } catch (const VnsError &) {
        current = 0; // an unreadable settings file is reported where it matters
    }
    for (const int dpi : {0, 300, 600, 1200}) {
        QAction *a = menu->addAction(dpi == 0 ? QStringLiteral("按图像dpi") : QStringLiteral("%1 dpi").arg(dpi));
        a->setObjectName(QStringLiteral("act_export_dpi_%1").arg(dpi));
        a->setCheckable(true);
        a->setChecked(dpi == current);
        group->addAction(a);
        QObject::connect(a, &QAction::triggered, &window, [&window, dpi] {
            try {
                WriteExportDpi(dpi);
            } catch (const VnsError &e) {
                QMessageBox::warning(&window, QStringLiteral("提示"), e.message());
            }
        });
    }
    // A stored value other than 0, 300, 600 or 1200 leaves nothing checked, so the first item,
    // 按图像dpi, is checked.
    if (!group->checkedAction())
        group->actions().front()->setChecked(true);
    // The submenu is placed just before the print item.
    file->insertMenu(print, menu);
}

} // namespace

void ConnectFileCommands(Tf_main &window)
{
    addExportResolutionMenu(window);
    const SealCommandContext context = MakeCommandContext(window);
    // Actions the window lacks are skipped. Each action found is enabled and runs its command with
    // its own copy of the context, so the local context can go out of scope after this function
    // returns.
    const auto bind = [&window, &context](const char *name, void (*command)(const SealCommandContext &)) {
        QAction *action = window.action(QLatin1String(name));
        if (!action)
            return;
        QObject::connect(action, &QAction::triggered, &window, [context, command] { command(context); });
        action->setEnabled(true);
    };
    // These lambdas capture nothing, so they convert to the plain function pointer that bind
    // takes.
    bind("act_save", [](const SealCommandContext &c) { SaveSealCommand(c); });
    bind("act_print", [](const SealCommandContext &c) { PrintSealCommand(c); });
    bind("act_save_binary", [](const SealCommandContext &c) { BinarisedSaveCommand(c); });
    bind("act_load_format", [](const SealCommandContext &c) { LoadFormatCommand(c); });
    bind("act_save_format", [](const SealCommandContext &c) { SaveAsFormatCommand(c); });
    bind("act_export_formats", [](const SealCommandContext &c) { ExportFormatLibraryCommand(c); });
    bind("act_import_formats", [](const SealCommandContext &c) { ImportFormatLibraryCommand(c); });
}

} // namespace vns::gui
