/*
 * Tests for the settings module: where the data folder is resolved from XDG_DATA_HOME with a
 * home-directory fallback, how EnsureDataFolder creates it or throws VnsError, how app options are
 * parsed from and written to the settings ini, and how restoring defaults removes only the
 * settings file. Each test begins with useFreshDataHome, and the folder paths it checks sit under
 * the home that call returns. Tests that write files call EnsureDataFolder first.
 */
#include "persist/settings.h"

#include "model/error.h"
#include "persist/inifile.h"
#include "persist/sealformat.h"
#include "persisttestutil.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace vns;
using vns::test::readBytes;
using vns::test::writeBytes;

TEST(Settings, DataFolderFollowsXdgDataHome)
{
    const QString home = vns::test::useFreshDataHome(QStringLiteral("xdg"));
    EXPECT_EQ(DataFolder(), home + QStringLiteral("/vantor/VnStampary/"));
    EXPECT_EQ(SettingsFilePath(), home + QStringLiteral("/vantor/VnStampary/VnStampary0.ini"));
    EXPECT_EQ(LibraryFilePath(), home + QStringLiteral("/vantor/VnStampary/VnStampary.ini"));
    // An empty value and a relative path are both treated as unset, so DataFolder falls back to
    // ~/.local/share.
    for (const char *unusable : {"", "relative/path"}) {
        qputenv("XDG_DATA_HOME", unusable);
        EXPECT_EQ(DataFolder(), QDir::homePath() + QStringLiteral("/.local/share/vantor/VnStampary/")) << unusable;
    }
}

TEST(Settings, EnsureDataFolderCreatesParentsOrSaysWhy)
{
    const QString home = vns::test::useFreshDataHome(QStringLiteral("ensure")) + QStringLiteral("/deeper/still");
    qputenv("XDG_DATA_HOME", home.toUtf8());
    EnsureDataFolder();
    EXPECT_TRUE(QFileInfo(DataFolder()).isDir());
    EnsureDataFolder(); // an existing folder is fine

    // A regular file standing where the data home should be makes folder creation fail.
    const QString blocker = vns::test::freshTempDir(QStringLiteral("blocked")) + QStringLiteral("/file");
    writeBytes(blocker, "not a folder");
    qputenv("XDG_DATA_HOME", blocker.toUtf8());
    try {
        EnsureDataFolder();
        FAIL() << "no error";
    } catch (const VnsError &e) {
        // The error text is a fixed message, then CRLF, then the full folder path that could not
        // be made.
        EXPECT_EQ(e.message(), QStringLiteral("目录不能被建立!\r\n") + blocker + QStringLiteral("/vantor/VnStampary/"));
    }
}

TEST(Settings, OptionsDefaultWithoutFile)
{
    vns::test::useFreshDataHome(QStringLiteral("nofile"));
    const AppOptions o = ReadAppOptions();
    EXPECT_FALSE(o.noSkin);
    EXPECT_TRUE(o.desktopShortcut);
    EXPECT_TRUE(o.cutWhiteBorder);
    // Reading options only reads; with no file it yields the defaults and creates nothing.
    EXPECT_FALSE(QFileInfo::exists(SettingsFilePath()));
}

TEST(Settings, AnOptionIsOnExactlyWhenItsValueIsOne)
{
    vns::test::useFreshDataHome(QStringLiteral("values"));
    EnsureDataFolder();
    struct Case {
        const char *form, *desktop, *cut;
        bool noSkin, desktopShortcut, cutWhiteBorder;
    };
    // An option is on only when its parsed value is exactly "1". The last row shows that quotes
    // are stripped, a trailing "; ..." comment is dropped and surrounding spaces are trimmed. In
    // the other rows "true", "2", "01" and an empty value all read as off. The form key drives
    // noSkin.
    const Case cases[] = {
        {"1", "1", "1", true, true, true},
        {"true", "0", "0", false, false, false},
        {"2", "", "01", false, false, false},
        {"\"1\"", "1 ; on", " 1 ", true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        // Section names are written as [System] and [IMAGE] but are still read, so section lookup
        // ignores case.
        writeBytes(SettingsFilePath(), QByteArray("[System]\r\nform=") + c.form + "\r\ndesktop=" + c.desktop +
                                           "\r\n[IMAGE]\r\ncut=" + c.cut + "\r\n");
        const AppOptions o = ReadAppOptions();
        EXPECT_EQ(o.noSkin, c.noSkin);
        EXPECT_EQ(o.desktopShortcut, c.desktopShortcut);
        EXPECT_EQ(o.cutWhiteBorder, c.cutWhiteBorder);
    }
}

TEST(Settings, ClosingWritesSectionZeroThenTheOptions)
{
    vns::test::useFreshDataHome(QStringLiteral("close"));
    EnsureDataFolder();
    SaveFormat(TSealParams(), QStringLiteral("0"), QStringLiteral("当前设置"));
    WriteAppOptions(AppOptions());
    const TIniStore ini(SettingsFilePath());
    // Section "0" from SaveFormat comes first, and the options sections follow it, stored in lower
    // case.
    EXPECT_EQ(ini.sections(), QStringList({"0", "system", "image"}));
    EXPECT_EQ(ini.keys(QStringLiteral("system")), QStringList({"form", "desktop"}));
    // A default AppOptions writes form=0, desktop=1 and cut=1.
    EXPECT_EQ(ini.value(QStringLiteral("system"), QStringLiteral("form")), QStringLiteral("0"));
    EXPECT_EQ(ini.value(QStringLiteral("system"), QStringLiteral("desktop")), QStringLiteral("1"));
    EXPECT_EQ(ini.value(QStringLiteral("image"), QStringLiteral("cut")), QStringLiteral("1"));
    EXPECT_EQ(ini.value(QStringLiteral("0"), QStringLiteral("name")), QStringLiteral("当前设置"));

    AppOptions changed;
    changed.noSkin = true;
    changed.cutWhiteBorder = false;
    WriteAppOptions(changed);
    const AppOptions back = ReadAppOptions();
    EXPECT_TRUE(back.noSkin);
    EXPECT_TRUE(back.desktopShortcut);
    EXPECT_FALSE(back.cutWhiteBorder);
    // Rewriting the options must leave every key of section "0" in place.
    EXPECT_EQ(TIniStore(SettingsFilePath()).keys(QStringLiteral("0")).size(), 1246 + 15);
}

TEST(Settings, RestoreDefaultsDeletesOnlyTheSettingsFile)
{
    vns::test::useFreshDataHome(QStringLiteral("restore"));
    EnsureDataFolder();
    SaveFormat(TSealParams(), QStringLiteral("0"), QStringLiteral("当前设置"));
    SaveFormat(TSealParams(), QStringLiteral("4"), QStringLiteral("four"));
    // The library file must come through byte-for-byte unchanged.
    const QByteArray library = readBytes(LibraryFilePath());
    RestoreDefaultSettings();
    EXPECT_FALSE(QFileInfo::exists(SettingsFilePath()));
    EXPECT_EQ(readBytes(LibraryFilePath()), library);
    RestoreDefaultSettings(); // nothing left to delete is no error
    // With the settings file gone, options read back as the defaults again.
    const AppOptions o = ReadAppOptions();
    EXPECT_FALSE(o.noSkin);
    EXPECT_TRUE(o.desktopShortcut && o.cutWhiteBorder);
}
