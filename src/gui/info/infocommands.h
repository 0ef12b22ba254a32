#pragma once

class QAction;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vns::gui {

class ThemeManager;

// The main window's controls these commands connect to (object names in brackets).
struct InfoControls {
    QAction *help = nullptr;            // act_help
    QAction *sealSizes = nullptr;       // act_seal_sizes
    QAction *licence = nullptr;         // act_licence
    QAction *about = nullptr;           // act_about
    QAction *noSkin = nullptr;          // act_no_skin
    QAction *desktopShortcut = nullptr; // act_desktop_shortcut
    QPushButton *showSamples = nullptr; // btn_samples
    QLineEdit *programFolder = nullptr; // E_path
};

// Connects the information pages and the system commands to the main window's actions and
// controls, and enables them; a missing control is a fault and ends the program:
//   act_help, act_seal_sizes, act_licence  -> the text viewer with that page
//   act_about                              -> the about box
//   act_no_skin (check)                    -> skin off while checked, on while unchecked
//                                             (follows setChecked too)
//   act_desktop_shortcut (check)           -> checking it from the menu creates the launcher
//   btn_samples                            -> the sample page in the browser, else in a window
//                                             of its own
//   E_path (double-click)                  -> select, copy, open the folder
// Errors are shown in a box over the window.
void ConnectInfoCommands(QWidget *mainWindow, const InfoControls &controls, ThemeManager &skin);

// The start-up step: creates the desktop launcher, showing an error in a box over parent.
void CreateShortcutAtStartup(QWidget *parent);

} // namespace vns::gui
