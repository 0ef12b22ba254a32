/*
 * Connects the main window's typed controls to their commands, enabling each as it is connected;
 * required stops the program when a control is null. ConnectFileCommands builds one
 * SealCommandContext, gives each 文件 item its own copy, and puts an export resolution submenu above
 * the print item. ConnectFormatCommands sends page buttons and 格式 items to the window's
 * FontCommands and ColourCommands, and the two tool buttons to window slots. ConnectInfoCommands
 * copies the 系统 and 帮助 controls into an InfoControls for the overload that takes one.
 */
#include "mainwindowwiring.h"

#include "commands/colourcommands.h"
#include "commands/fontcommands.h"
#include "commands/formatcommands.h"
#include "commands/printcommand.h"
#include "commands/savecommand.h"
#include "info/infocommands.h"
#include "mainwindow.h"

#include "model/error.h"
#include "persist/settings.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>

namespace vns::gui {

namespace {

// Every control the wiring names must exist: a missing one is a fault in building the window.
template <typename Control> Control *required(Control *control, const char *what)
{
    // qFatal ends the program, so a missing control is never silently skipped.
    if (!control)
        qFatal("the main window has no control for %s", what);
    // Enabling happens only here: a control never passed through required keeps the enabled state
    // the window built it with.
    control->setEnabled(true);
    return control;
}

template <typename Command> void onClick(QAbstractButton *button, const char *what, QObject *receiver, Command command)
{
    QObject::connect(required(button, what), &QAbstractButton::clicked, receiver, command);
}

template <typename Command> void onTrigger(QAction *action, const char *what, QObject *receiver, Command command)
{
    QObject::connect(required(action, what), &QAction::triggered, receiver, command);
}

// "输出分辨率": the resolution "保存图章" writes at, kept in the settings file. The seal keeps
// its size in millimetres; only the pixels get finer.
void addExportResolutionMenu(Tf_main &window, QAction *print)
{
    // Finds the menu holding the print item; if there are several, the last QMenu listed wins, and
    // if there are none, no submenu is added.
    QMenu *file = nullptr;
    for (QObject *o : print->associatedObjects())
        if (auto *m = qobject_cast<QMenu *>(o))
            file = m;
    if (!file)
        return;
    auto *menu = new QMenu(QCoreApplication::translate("MainWindowWiring", "输出分辨率"), file);
    menu->setObjectName(QStringLiteral("menu_export_dpi"));
    // The group is exclusive by default, so checking one resolution unchecks the others; the group
    // and the submenu are owned through their Qt parents.
    auto *group = new QActionGroup(menu);
    int current = 0;
    // An unreadable settings file falls back to 0, which the menu shows as the image's own dpi.
    try {
        current = ReadExportDpi();
    } catch (const VnsError &) {
        current = 0; // an unreadable settings file is reported where it matters
    }
    for (const int dpi : {0, 300, 600, 1200}) {
        QAction *a = menu->addAction(dpi == 0 ? QCoreApplication::translate("MainWindowWiring", "按图像dpi")
                                              : QStringLiteral("%1 dpi").arg(dpi));
        a->setObjectName(QStringLiteral("act_export_dpi_%1").arg(dpi));
        a->setCheckable(true);
        a->setChecked(dpi == current);
        group->addAction(a);
        QObject::connect(a, &QAction::triggered, &window, [&window, dpi] {
            try {
                WriteExportDpi(dpi);
            } catch (const VnsError &e) {
                QMessageBox::warning(&window, QCoreApplication::translate("MainWindowWiring", "提示"), e.message());
            }
        });
    }
    // A stored value that is none of the four, such as 450, leaves every item unchecked, so the
    // first item, 0, gets the mark; this writes nothing to the settings.
    if (!group->checkedAction())
        group->actions().front()->setChecked(true);
    // insertMenu places the submenu just before the print item in the same menu.
    file->insertMenu(print, menu);
}

} // namespace

// Each callback captures the window by reference, so a context must not be used after the window
// is destroyed.
SealCommandContext MakeCommandContext(Tf_main &window)
{
    SealCommandContext c;
    c.window = &window;
    c.controller = &window.controller();
    c.showPreviewPage = [&window] { window.showPreviewPage(); };
    c.setFormatLabel = [&window](const QString &text) { window.formatLabel()->setText(text); };
    c.binarisedSave = [&window] { return window.binarisedSave(); };
    c.setBinarisedSave = [&window](bool on) { window.setBinarisedSave(on); };
    return c;
}

void ConnectFileCommands(Tf_main &window)
{
    // The context is local, but each connection below copies it into its own lambda, so the copies
    // outlive this call.
    const SealCommandContext context = MakeCommandContext(window);
    const MainWindowControls &c = window.controls();
    addExportResolutionMenu(window, required(c.printSeal, "printSeal"));
    // command is a plain function pointer; the captureless lambdas below convert to it, each
    // forwarding to one free command function.
    const auto bind = [&window, &context](QAction *action, const char *what,
                                          void (*command)(const SealCommandContext &)) {
        onTrigger(action, what, &window, [context, command] { command(context); });
    };
    bind(c.saveSeal, "saveSeal", [](const SealCommandContext &x) { SaveSealCommand(x); });
    bind(c.printSeal, "printSeal", [](const SealCommandContext &x) { PrintSealCommand(x); });
    bind(c.saveBinarised, "saveBinarised", [](const SealCommandContext &x) { BinarisedSaveCommand(x); });
    bind(c.loadFormat, "loadFormat", [](const SealCommandContext &x) { LoadFormatCommand(x); });
    bind(c.saveFormat, "saveFormat", [](const SealCommandContext &x) { SaveAsFormatCommand(x); });
    bind(c.exportFormats, "exportFormats", [](const SealCommandContext &x) { ExportFormatLibraryCommand(x); });
    bind(c.importFormats, "importFormats", [](const SealCommandContext &x) { ImportFormatLibraryCommand(x); });
}

void ConnectFormatCommands(Tf_main &window)
{
    const MainWindowControls &c = window.controls();
    const PageCommandButtons &b = c.pages;
    FontCommands *font = &window.fontCommands();
    ColourCommands *colour = &window.colourCommands();

    // Each button captures its own index by value, so arc button 2 opens the dialog for arc text
    // 2, not for the last value of i.
    for (int i = 0; i < kArcTextCount; ++i) {
        onClick(b.arcFont[size_t(i)], "arcFont", font, [font, i] { font->arcFont(i); });
        onClick(b.arcColour[size_t(i)], "arcColour", colour, [colour, i] { colour->arcColour(i); });
    }
    for (int i = 0; i < kSubTextCount; ++i) {
        onClick(b.subTextFont[size_t(i)], "subTextFont", font, [font, i] { font->subTextFont(i); });
        onClick(b.subTextColour[size_t(i)], "subTextColour", colour, [colour, i] { colour->subTextColour(i); });
    }
    onClick(b.solidStarFont, "solidStarFont", font, [font] { font->starFont(true); });
    onClick(b.hollowStarFont, "hollowStarFont", font, [font] { font->starFont(false); });
    onClick(b.solidStarColour, "solidStarColour", colour, [colour] { colour->starColour(true); });
    onClick(b.hollowStarColour, "hollowStarColour", colour, [colour] { colour->starColour(false); });
    onClick(b.customTextFont, "customTextFont", font, [font] { font->customTextFont(); });
    onClick(b.customTextColour, "customTextColour", colour, [colour] { colour->customTextColour(); });
    // The frame and line colour buttons on every page run the same single command.
    for (QPushButton *frame : b.frameColour)
        onClick(frame, "frameColour", colour, [colour] { colour->frameColour(); });
    for (QPushButton *line : b.lineColour)
        onClick(line, "lineColour", colour, [colour] { colour->lineColour(); });

    // The arc, sub-text and custom items open the group commands, while the two star items run the
    // same commands as the star buttons.
    onTrigger(c.arcFonts, "arcFonts", font, [font] { font->arcGroupFont(); });
    onTrigger(c.subTextFonts, "subTextFonts", font, [font] { font->subTextGroupFont(); });
    onTrigger(c.solidStarFont, "solidStarFont", font, [font] { font->starFont(true); });
    onTrigger(c.hollowStarFont, "hollowStarFont", font, [font] { font->starFont(false); });
    onTrigger(c.customTextFonts, "customTextFonts", font, [font] { font->customTextGroupFont(); });

    onTrigger(c.backgroundColour, "backgroundColour", colour, [colour] { colour->backgroundColour(); });
    onTrigger(c.frameColour, "frameColour", colour, [colour] { colour->frameColour(); });
    onTrigger(c.lineColour, "lineColour", colour, [colour] { colour->lineColour(); });
    onTrigger(c.starColours, "starColours", colour, [colour] { colour->starsColour(); });
    onTrigger(c.arcColours, "arcColours", colour, [colour] { colour->arcsColour(); });
    onTrigger(c.subTextColours, "subTextColours", colour, [colour] { colour->subTextsColour(); });
    onTrigger(c.customTextColours, "customTextColours", colour, [colour] { colour->customTextsColour(); });
    onTrigger(c.allColours, "allColours", colour, [colour] { colour->allColour(); });

    // The tool buttons were never disabled; connecting them keeps them as they are.
    QObject::connect(required(b.mosaicTool, "mosaicTool"), &QPushButton::clicked, &window, &Tf_main::openMosaicTool);
    QObject::connect(required(b.opacityTool, "opacityTool"), &QPushButton::clicked, &window, &Tf_main::openOpacityTool);
}

// These controls skip required, so null checks and enabling are left to the overload called below.
void ConnectInfoCommands(Tf_main &window, ThemeManager &skin)
{
    const MainWindowControls &c = window.controls();
    InfoControls info;
    info.help = c.help;
    info.sealSizes = c.sealSizes;
    info.licence = c.licence;
    info.about = c.about;
    info.noSkin = c.noSkin;
    info.desktopShortcut = c.desktopShortcut;
    info.showSamples = c.showSamples;
    info.programFolder = c.programFolder;
    // This resolves to the overload taking a QObject pointer and InfoControls, not to this
    // function.
    ConnectInfoCommands(&window, info, skin);
}

} // namespace vns::gui
