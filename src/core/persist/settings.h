#pragma once

#include <QString>

namespace vns {

// The data folder: $XDG_DATA_HOME/vantor/VnStampary/ (default ~/.local/share/...),
// always ending in "/".
QString DataFolder();
QString SettingsFilePath(); // DataFolder() + "VnStampary0.ini"
QString LibraryFilePath();  // DataFolder() + "VnStampary.ini"

// Creates the data folder with its parents. Throws VnsError("目录不能被建立!\r\n" + path).
void EnsureDataFolder();

// The three options of the settings file.
struct AppOptions {
    bool noSkin = false;         // "system"/"form": "不使用皮肤外观"
    bool desktopShortcut = true; // "system"/"desktop": "生成桌面快捷图标"
    bool cutWhiteBorder = true;  // "image"/"cut": "输出时裁去四周白边"
};

// Reads the options ("form", "cut", "desktop"); missing file or keys give the defaults,
// and an option is on exactly when its value is "1". Throws VnsError when the file
// exists but cannot be read.
AppOptions ReadAppOptions();
// Writes "form" and "desktop" in "system" and "cut" in "image". Throws VnsError on failure.
void WriteAppOptions(const AppOptions &options);

// The resolution "保存图章" exports at ("image"/"export_dpi", after the section's other keys):
// 0 for the parameters' own dpi, else 300, 600 or 1200; a missing or unreadable value is 0.
// Read throws VnsError when the file exists but cannot be read, write when it cannot be written.
int ReadExportDpi();
void WriteExportDpi(int dpi);

// "恢复默认设置": deletes the settings file; the format library stays. Throws VnsError
// when the file exists and cannot be deleted.
void RestoreDefaultSettings();

} // namespace vns
