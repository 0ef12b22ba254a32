#pragma once

#include <QString>

namespace vns::gui {

// The user's desktop folder as xdg-user-dir finds it: XDG_DESKTOP_DIR from
// $XDG_CONFIG_HOME/user-dirs.dirs (default ~/.config), else ~/Desktop. No trailing "/".
QString DesktopFolder();

// The shortcut's name: the first four characters of the product name, "澄岚印鉴".
QString ShortcutName();

// The text of a launcher that starts targetProgram in its own folder: named "VnStampary", and
// `name` on a Chinese desktop.
QString DesktopEntryText(const QString &targetProgram, const QString &name, const QString &icon);

// Creates the launcher name + ".desktop" in the desktop folder, starting targetProgram
// with its folder as working directory. An existing file of that name is left as it is.
// Returns true when the file was written, false when it already existed or there is no
// desktop folder. Throws VnsError when the file cannot be written.
bool CreateDesktopShortcut(const QString &targetProgram, const QString &name);

// "生成桌面快捷图标": the launcher "澄岚印鉴.desktop" for this program.
bool CreateProgramShortcut();

} // namespace vns::gui
