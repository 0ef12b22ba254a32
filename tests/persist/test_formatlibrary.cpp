/*
 * Exercises the format library: the 99 slot rows listed by FormatNames, path comparison with
 * SameFilePath, and copying the library file out and in with ExportFormatLibrary and
 * ImportFormatLibrary. Each test first points the data folder at a fresh place with
 * useFreshDataHome, so the library, its backup and the settings file start absent.
 * EnsureDataFolder and SaveFormat then create the library that the transfer functions read.
 * Transfers report through the ok flag and message of TLibraryTransfer, and most failing cases
 * also check that the library bytes did not change.
 */
#include "persist/formatlibrary.h"

#include "persist/sealformat.h"
#include "persist/settings.h"
#include "persisttestutil.h"

#include "model/error.h"
#include "model/safefile.h"
#include "model/sealparams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

using namespace vns;
using vns::test::readBytes;
using vns::test::writeBytes;

// With no library file, every slot still gets a row: 99 rows, numbered with two digits from 01,
// each ending at the colon with nothing after it.
TEST(FormatLibrary, MissingLibraryListsNinetyNineEmptyRows)
{
    vns::test::useFreshDataHome(QStringLiteral("rows"));
    // Row index is slot number minus one, so rows[4] is slot 05 and the last row is slot 99.
    const QStringList rows = FormatNames();
    ASSERT_EQ(rows.size(), 99);
    EXPECT_EQ(rows.front(), QStringLiteral("格式01:"));
    EXPECT_EQ(rows[4], QStringLiteral("格式05:"));
    EXPECT_EQ(rows.back(), QStringLiteral("格式99:"));
}

// Names come back through the INI value rules rather than as saved. In slot 10 the ';' starts a
// comment, so only "before" remains. Slot 11 loses its enclosing double quotes and slot 12 loses
// its outer blanks. Slot 1 was never saved and stays empty.
TEST(FormatLibrary, NamesAsTheIniRulesReadThem)
{
    vns::test::useFreshDataHome(QStringLiteral("names"));
    EnsureDataFolder();
    const TSealParams p;
    SaveFormat(p, QStringLiteral("3"), QStringLiteral("三号"));
    SaveFormat(p, QStringLiteral("10"), QStringLiteral("before;after"));
    SaveFormat(p, QStringLiteral("11"), QStringLiteral("\"quoted\""));
    SaveFormat(p, QStringLiteral("12"), QStringLiteral("  blanks  "));
    SaveFormat(p, QStringLiteral("99"), QStringLiteral("last"));
    const QStringList rows = FormatNames();
    EXPECT_EQ(rows[2], QStringLiteral("格式03:三号"));
    EXPECT_EQ(rows[9], QStringLiteral("格式10:before"));
    EXPECT_EQ(rows[10], QStringLiteral("格式11:quoted"));
    EXPECT_EQ(rows[11], QStringLiteral("格式12:blanks"));
    EXPECT_EQ(rows[98], QStringLiteral("格式99:last"));
    EXPECT_EQ(rows[0], QStringLiteral("格式01:"));
}

// The comparison is expected to ignore surrounding blanks and letter case, to resolve "." and ".."
// segments, and to follow a symbolic link to its target. A different name compares unequal even
// though b.ini does not exist.
TEST(FormatLibrary, SameFilePath)
{
    const QString dir = vns::test::freshTempDir(QStringLiteral("same"));
    writeBytes(dir + QStringLiteral("/a.ini"), "x");
    QFile::link(dir + QStringLiteral("/a.ini"), dir + QStringLiteral("/link.ini"));
    EXPECT_TRUE(SameFilePath(dir + QStringLiteral("/a.ini"), QStringLiteral("  ") + dir.toUpper() + "/A.INI "));
    EXPECT_TRUE(SameFilePath(dir + QStringLiteral("/a.ini"), dir + QStringLiteral("/./sub/../a.ini")));
    EXPECT_TRUE(SameFilePath(dir + QStringLiteral("/a.ini"), dir + QStringLiteral("/link.ini")));
    EXPECT_FALSE(SameFilePath(dir + QStringLiteral("/a.ini"), dir + QStringLiteral("/b.ini")));
}

// Export is tried in this order: before any library exists, onto the library's own path, over an
// existing file, into a folder that does not exist, and onto a directory. Overwriting an ordinary
// file succeeds and leaves an exact byte copy. Only a directory at the target gets the "already
// exists, cannot be overwritten" message.
TEST(FormatLibrary, ExportMessages)
{
    const QString home = vns::test::useFreshDataHome(QStringLiteral("export"));
    const QString out = vns::test::freshTempDir(QStringLiteral("exportout"));
    const QString target = out + QStringLiteral("/copy.ini");

    // No library yet: the export fails and no target file is created.
    TLibraryTransfer r = ExportFormatLibrary(target);
    EXPECT_EQ(r.message, QStringLiteral("格式文件不存在!"));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(QFileInfo::exists(target));

    EnsureDataFolder();
    SaveFormat(TSealParams(), QStringLiteral("2"), QStringLiteral("two"));
    // Upper case makes the text differ from LibraryFilePath, so this same-file message depends on
    // the case-blind comparison tested above.
    r = ExportFormatLibrary(LibraryFilePath().toUpper());
    EXPECT_EQ(r.message, QStringLiteral("源文件和目标文件相同,无须导出!"));

    writeBytes(target, "old content");
    r = ExportFormatLibrary(target);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.message, QStringLiteral("导出成功!"));
    EXPECT_EQ(readBytes(target), readBytes(LibraryFilePath()));

    // A missing parent folder is a plain failure, not an "already exists" refusal.
    r = ExportFormatLibrary(out + QStringLiteral("/no/such/folder/x.ini"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, QStringLiteral("导出失败!"));

    QDir().mkpath(out + QStringLiteral("/occupied.ini/inside"));
    r = ExportFormatLibrary(out + QStringLiteral("/occupied.ini"));
    EXPECT_EQ(r.message, QStringLiteral("目标文件已存在,不能被覆盖!"));
    Q_UNUSED(home);
}

// A missing path and a directory both fail and leave the library bytes as they were. A valid file
// replaces the whole library, so slot 2, saved earlier, reads back empty after importing a file
// that holds only slot 7.
TEST(FormatLibrary, ImportReplacesTheLibraryOrKeepsIt)
{
    vns::test::useFreshDataHome(QStringLiteral("import"));
    const QString in = vns::test::freshTempDir(QStringLiteral("importin"));
    EnsureDataFolder();
    SaveFormat(TSealParams(), QStringLiteral("2"), QStringLiteral("two"));
    const QByteArray old = readBytes(LibraryFilePath());

    // Importing the library onto itself is refused with its own same-file message before anything
    // is read.
    TLibraryTransfer r = ImportFormatLibrary(LibraryFilePath());
    EXPECT_EQ(r.message, QStringLiteral("源文件和目标文件相同,无须导入!"));

    for (const QString &bad : {in + QStringLiteral("/missing.ini"), in}) {
        r = ImportFormatLibrary(bad);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, QStringLiteral("导入失败!"));
        EXPECT_EQ(readBytes(LibraryFilePath()), old);
    }

    writeBytes(in + QStringLiteral("/new.ini"), "[7]\r\nname=seven\r\n");
    r = ImportFormatLibrary(in + QStringLiteral("/new.ini"));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.message, QStringLiteral("导入成功!"));
    const QStringList rows = FormatNames();
    EXPECT_EQ(rows[6], QStringLiteral("格式07:seven"));
    EXPECT_EQ(rows[1], QStringLiteral("格式02:"));
}

// Import checks the content before touching anything. Each rejected file leaves the library
// unchanged and writes no backup. The accepted import keeps the previous library bytes as
// VnStampary.ini.bak in the same folder.
TEST(FormatLibrary, ImportRefusesWhatIsNotALibraryAndKeepsABackup)
{
    vns::test::useFreshDataHome(QStringLiteral("importcheck"));
    const QString in = vns::test::freshTempDir(QStringLiteral("importcheckin"));
    EnsureDataFolder();
    SaveFormat(TSealParams(), QStringLiteral("2"), QStringLiteral("two"));
    const QByteArray old = readBytes(LibraryFilePath());

    // Not one section 1..99 with a name: garbage, the settings section, a slot without name.
    const QList<QByteArray> notLibraries = {"garbage", "", "[0]\r\nname=current\r\n", "[100]\r\nname=x\r\n",
                                            "[3]\r\nImgQxd=300\r\n"};
    for (const QByteArray &content : notLibraries) {
        writeBytes(in + QStringLiteral("/x.ini"), content);
        const TLibraryTransfer r = ImportFormatLibrary(in + QStringLiteral("/x.ini"));
        EXPECT_FALSE(r.ok) << content.constData();
        EXPECT_TRUE(r.message.contains(QStringLiteral("不是格式文件"))) << r.message.toStdString();
        EXPECT_EQ(readBytes(LibraryFilePath()), old);
        EXPECT_FALSE(QFileInfo::exists(LibraryBackupPath()));
    }

    writeBytes(in + QStringLiteral("/new.ini"), "[99]\r\nname=last\r\n");
    const TLibraryTransfer r = ImportFormatLibrary(in + QStringLiteral("/new.ini"));
    EXPECT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(readBytes(LibraryBackupPath()), old);
    EXPECT_TRUE(LibraryBackupPath().endsWith(QStringLiteral("/VnStampary.ini.bak")));
}

// No EnsureDataFolder call comes first, so the import itself has to make the data folder before it
// writes the library.
TEST(FormatLibrary, ImportIntoAMissingDataFolder)
{
    const QString home = vns::test::useFreshDataHome(QStringLiteral("importfresh"));
    const QString src = vns::test::freshTempDir(QStringLiteral("importsrc")) + QStringLiteral("/f.ini");
    writeBytes(src, "[1]\r\nname=one\r\n");
    const TLibraryTransfer r = ImportFormatLibrary(src);
    EXPECT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(FormatNames()[0], QStringLiteral("格式01:one"));
    Q_UNUSED(home);
}

// On a full disk the library keeps every format: neither a save nor an import replaces it,
// and both say why.
TEST(FormatLibrary, AFullDiskKeepsTheLibrary)
{
    // Shared by both disk setups. It builds a library with slot 2, fills the disk by the given
    // means, then expects both import and save to fail and the library bytes to stay as they were.
    const auto fillAndCheck = [](const std::function<void()> &diskFills) {
        EnsureDataFolder();
        SaveFormat(TSealParams(), QStringLiteral("2"), QStringLiteral("two"));
        const QByteArray old = readBytes(LibraryFilePath());
        const QString small = vns::test::freshTempDir(QStringLiteral("fullsrc")) + QStringLiteral("/small.ini");
        writeBytes(small, "[7]\r\nname=seven\r\n");
        diskFills();

        const TLibraryTransfer r = ImportFormatLibrary(small);
        EXPECT_FALSE(r.ok);
        // On a real full disk the library's lock file may be what cannot be made first.
        EXPECT_TRUE(r.message == QStringLiteral("导入失败!磁盘已满,文件未能写入!") ||
                    r.message.startsWith(QStringLiteral("文件不能被锁定!")))
            << r.message.toStdString();
        try {
            SaveFormat(TSealParams(), QStringLiteral("3"), QStringLiteral("three"));
            ADD_FAILURE() << "saving on a full disk must fail";
        } catch (const VnsError &e) {
            // On a real full disk the library's lock file may be what cannot be made first.
            const bool locked = e.message().startsWith(QStringLiteral("文件不能被锁定!"));
            EXPECT_TRUE(locked || e.message() == QStringLiteral("文件不能被写入!\r\n") + LibraryFilePath() +
                                                     QStringLiteral("\r\n磁盘已满"))
                << e.message().toStdString();
        }
        EXPECT_EQ(readBytes(LibraryFilePath()), old);
    };

    vns::test::useFreshDataHome(QStringLiteral("fullinjected"));
    // The first run relies on the value given to SetWriteSpaceForTesting. The call with -1 follows
    // it before the second run.
    fillAndCheck([] { SetWriteSpaceForTesting(10); });
    SetWriteSpaceForTesting(-1);

    // The second run uses a real file system of size 512 made by the test utility. The test is
    // skipped where such a file system cannot be made, and fs.why() gives the reason.
    vns::test::TinyFileSystem fs(QStringLiteral("fulltmpfs"), 512);
    if (!fs.ok())
        GTEST_SKIP() << fs.why().toStdString();
    // XDG_DATA_HOME is pointed at that file system so the data folder, and the library with it,
    // are placed there.
    qputenv("XDG_DATA_HOME", fs.path().toUtf8());
    fillAndCheck([&fs] { fs.fill(); });
}
