#include "filecommands.h"

#include "formatcommands.h"
#include "mainwindow.h"
#include "printcommand.h"
#include "savecommand.h"

#include <QAction>
#include <QLabel>
#include <QTabWidget>

namespace vns::gui {

SealCommandContext MakeCommandContext(Tf_main &window)
{
    SealCommandContext c;
    c.window = &window;
    c.controller = &window.controller();
    c.showPreviewPage = [&window] {
        if (auto *pages = window.findChild<QTabWidget *>(QStringLiteral("pgc_main")))
            pages->setCurrentIndex(0);
    };
    c.setFormatLabel = [&window](const QString &text) { window.formatLabel()->setText(text); };
    c.binarisedSave = [&window] { return window.binarisedSave(); };
    c.setBinarisedSave = [&window](bool on) { window.setBinarisedSave(on); };
    return c;
}

void ConnectFileCommands(Tf_main &window)
{
    const SealCommandContext context = MakeCommandContext(window);
    const auto bind = [&window, &context](const char *name, void (*command)(const SealCommandContext &)) {
        QAction *action = window.action(QLatin1String(name));
        if (!action)
            return;
        QObject::connect(action, &QAction::triggered, &window, [context, command] { command(context); });
        action->setEnabled(true);
    };
    bind("act_save", [](const SealCommandContext &c) { SaveSealCommand(c); });
    bind("act_print", [](const SealCommandContext &c) { PrintSealCommand(c); });
    bind("act_save_binary", [](const SealCommandContext &c) { BinarisedSaveCommand(c); });
    bind("act_load_format", [](const SealCommandContext &c) { LoadFormatCommand(c); });
    bind("act_save_format", [](const SealCommandContext &c) { SaveAsFormatCommand(c); });
    bind("act_export_formats", [](const SealCommandContext &c) { ExportFormatLibraryCommand(c); });
    bind("act_import_formats", [](const SealCommandContext &c) { ImportFormatLibraryCommand(c); });
}

} // namespace vns::gui
