/*
 * Finds the program's data folder under the XDG data directory and reads and writes the few
 * options kept in the settings file. Each function opens its own TIniStore on SettingsFilePath(),
 * so nothing stays open between calls, and the writers end with close(). RestoreDefaultSettings
 * removes only the settings file; LibraryFilePath() names a second file in the same folder.
 */
#include "settings.h"

#include "inifile.h"

#include "model/error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace vns {

namespace {
// Section and key names shared by readers and writers; kOne and kZero are the only values compared
// or used as defaults.
const QString kSystem = QStringLiteral("system");
const QString kImage = QStringLiteral("image");
const QString kForm = QStringLiteral("form");
const QString kDesktop = QStringLiteral("desktop");
const QString kCut = QStringLiteral("cut");
const QString kOne = QStringLiteral("1");
const QString kZero = QStringLiteral("0");
} // namespace

QString DataFolder()
{
    // A relative XDG_DATA_HOME is ignored as the XDG base directory rules require; unset, it gives
    // home + "/.local/share/vantor/VnStampary/".
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    // cleanPath drops doubled and trailing slashes, so the '/' added next is the only trailing
    // one.
    QString folder = QDir::cleanPath(base + QStringLiteral("/vantor/VnStampary"));
    return folder + QLatin1Char('/');
}

QString SettingsFilePath()
{
    return DataFolder() + QStringLiteral("VnStampary0.ini");
}

QString LibraryFilePath()
{
    return DataFolder() + QStringLiteral("VnStampary.ini");
}

void EnsureDataFolder()
{
    const QString folder = DataFolder();
    // mkpath also succeeds when the folder already exists, and isDir confirms that a folder really
    // stands at the path.
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        throw VnsError(QCoreApplication::translate("Settings", "目录不能被建立!\r\n") + folder);
}

AppOptions ReadAppOptions()
{
    AppOptions options;
    const TIniStore ini(SettingsFilePath());
    // Only the exact text "1" turns an option on; the defaults ("0" for form, "1" for cut and
    // desktop) match AppOptions' own defaults.
    options.noSkin = ini.readString(kSystem, kForm, kZero) == kOne;
    options.cutWhiteBorder = ini.readString(kImage, kCut, kOne) == kOne;
    options.desktopShortcut = ini.readString(kSystem, kDesktop, kOne) == kOne;
    return options;
}

void WriteAppOptions(const AppOptions &options)
{
    TIniStore ini(SettingsFilePath());
    ini.writeBool(kSystem, kForm, options.noSkin);
    ini.writeBool(kSystem, kDesktop, options.desktopShortcut);
    ini.writeBool(kImage, kCut, options.cutWhiteBorder);
    ini.close();
}

int ReadExportDpi()
{
    const TIniStore ini(SettingsFilePath());
    bool ok = false;
    // " 600 " reads as 600; "abc" or "70000" fail the checks below and give 0.
    const int dpi = ini.readString(kImage, QStringLiteral("export_dpi"), kZero).trimmed().toInt(&ok);
    return ok && dpi >= 1 && dpi <= 65535 ? dpi : 0;
}

void WriteExportDpi(int dpi)
{
    TIniStore ini(SettingsFilePath());
    // Negative values are stored as 0; a value above 65535 is written as given and reads back as
    // 0.
    ini.writeString(kImage, QStringLiteral("export_dpi"), QString::number(std::max(0, dpi)));
    ini.close();
}

void RestoreDefaultSettings()
{
    const QString path = SettingsFilePath();
    QFile file(path);
    // A missing file is not an error; there is simply nothing to delete.
    if (file.exists() && !file.remove())
        throw VnsError(
            QCoreApplication::translate("Settings", "设置文件不能被删除!\r\n%1\r\n%2").arg(path, file.errorString()));
}

} // namespace vns
