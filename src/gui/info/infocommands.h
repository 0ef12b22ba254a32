#pragma once

class QWidget;

namespace vns::gui {

class ThemeManager;

// Connects the information pages and the system commands to the main window's named
// actions and controls, and enables them:
//   act_help, act_seal_sizes, act_licence  -> the text viewer with that page
//   act_about                              -> the about box
//   act_no_skin (check)                    -> skin off while checked, on while unchecked
//                                             (follows setChecked too)
//   act_desktop_shortcut (check)           -> checking it from the menu creates the launcher
//   btn_samples                            -> the sample page in the browser, else in a window
//                                             of its own
//   E_path (double-click)                  -> select, copy, open the folder
// Errors are shown in a box over the window.
void ConnectInfoCommands(QWidget *mainWindow, ThemeManager &skin);

// The start-up step: creates the desktop launcher, showing an error in a box over parent.
void CreateShortcutAtStartup(QWidget *parent);

} // namespace vns::gui
