#pragma once

#include "editors/pagecommandbuttons.h"

class QAction;
class QLineEdit;
class QPushButton;

namespace vns::gui {

// The main window's menu items and buttons by what they do; the wiring connects these
// instead of looking controls up by object name. The object names (in brackets) stay on
// the controls for tests, styles and the saved window state.
struct MainWindowControls {
    // "文件"
    QAction *saveSeal = nullptr;      // act_save "保存图章"
    QAction *printSeal = nullptr;     // act_print "打印图章"
    QAction *saveBinarised = nullptr; // act_save_binary
    QAction *loadFormat = nullptr;    // act_load_format "调用格式"
    QAction *saveFormat = nullptr;    // act_save_format "保存为格式"
    QAction *exportFormats = nullptr; // act_export_formats "格式文件另存"
    QAction *importFormats = nullptr; // act_import_formats "导入格式文件"
    QAction *exit = nullptr;          // act_exit "退出"
    // "格式"
    QAction *backgroundColour = nullptr;  // act_background_color "底色"
    QAction *frameColour = nullptr;       // act_frame_color
    QAction *lineColour = nullptr;        // act_line_color
    QAction *arcFonts = nullptr;          // act_arc_font
    QAction *subTextFonts = nullptr;      // act_subtext_font
    QAction *solidStarFont = nullptr;     // act_solid_star_font
    QAction *hollowStarFont = nullptr;    // act_hollow_star_font
    QAction *customTextFonts = nullptr;   // act_custom_font
    QAction *starColours = nullptr;       // act_star_color
    QAction *arcColours = nullptr;        // act_arc_color
    QAction *subTextColours = nullptr;    // act_subtext_color
    QAction *customTextColours = nullptr; // act_custom_color
    QAction *allColours = nullptr;        // act_all_color
    // "系统"
    QAction *noSkin = nullptr;          // act_no_skin (check)
    QAction *desktopShortcut = nullptr; // act_desktop_shortcut (check)
    QAction *restoreDefaults = nullptr; // act_restore_defaults "恢复默认设置"
    // "帮助"
    QAction *help = nullptr;      // act_help
    QAction *sealSizes = nullptr; // act_seal_sizes "印章知识"
    QAction *licence = nullptr;   // act_licence
    QAction *about = nullptr;     // act_about
    // The top bar and the editor area.
    QPushButton *showSamples = nullptr; // btn_samples "查看图章示例"
    QPushButton *exitButton = nullptr;  // btn_exit
    QPushButton *generate = nullptr;    // btn_generate "生成图章"
    QLineEdit *programFolder = nullptr; // E_path
    // The font, colour and tool buttons of the editor pages.
    PageCommandButtons pages;
};

} // namespace vns::gui
