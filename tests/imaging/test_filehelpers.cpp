#include "imaging/filehelpers.h"
#include "model/error.h"

#include "testsupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QFileInfo>

#include <functional>

using namespace vns;

namespace {

void touch(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

QString raisedMessage(const std::function<void()> &call)
{
    try {
        call();
    } catch (const VnsError &e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

} // namespace

struct NameCase {
    const char *path;
    bool flag;
    const char *expected;
};

TEST(FileExtension, LowerCasedFromTheLastDotOfTheName)
{
    const NameCase cases[] = {
        {"a/b/C.PNG", true, ".png"},       {"a/b/C.PNG", false, "png"},
        {"/x/y/noext", true, ""},          {"dir.d/name", true, ""},
        {" a/b/ x.Tar.GZ ", true, ".gz"},  {"file.", true, "."},
        {"印章/图章.JpEg", false, "jpeg"}, {"", true, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FileExtension(QString::fromUtf8(c.path), c.flag), QString::fromUtf8(c.expected)) << c.path;
}

TEST(FileStem, TrimmedNamePartWithOrWithoutExtension)
{
    const NameCase cases[] = {
        {"/home/u/seal.png", false, "seal"},
        {"/home/u/seal.png", true, "seal.png"},
        {"  dir/ my.seal.bmp  ", false, "my.seal"},
        {"no-folder", false, "no-folder"},
        {"dir/", false, ""},
        {"/opt/app/vnstampary", false, "vnstampary"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FileStem(QString::fromUtf8(c.path), c.flag), QString::fromUtf8(c.expected)) << c.path;
}

struct LastPosCase {
    const char *sub;
    const char *text;
    int start;
    int expected;
};

TEST(LastPos, OneBasedLastMatchStartingAtOrBeforeStart)
{
    const LastPosCase cases[] = {
        {"ab", "xxABxxab", -1, 7}, {"ab", "xxABxxab", 6, 3},  {"ab", "xxABxxab", 7, 7},   {"ab", "xxABxxab", 3, 3},
        {"ab", "xxABxxab", 2, 0},  {"zz", "xxABxxab", -1, 0}, {"ab", "xxABxxab", 100, 7}, {"", "abc", -1, 0},
        {"a", "", -1, 0},          {"ab", "xxABxxab", 0, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LastPos(c.sub, c.text, c.start), c.expected) << c.sub << " in " << c.text << " from " << c.start;
}

struct ReplaceCase {
    const char *text;
    const char *pattern;
    const char *replacement;
    int flags;
    const char *expected;
};

TEST(ReplaceText, FirstOrAllWithOrWithoutCase)
{
    const ReplaceCase cases[] = {
        {"a-A-a", "a", "x", 0, "x-A-a"},
        {"a-A-a", "a", "x", rfReplaceAll, "x-A-x"},
        {"a-A-a", "A", "x", rfIgnoreCase, "x-A-a"},
        {"a-A-a", "A", "x", rfReplaceAll | rfIgnoreCase, "x-x-x"},
        {"abc", "", "x", rfReplaceAll, "abc"},
        {"abc", "zz", "x", 0, "abc"},
        {"aaa", "a", "aa", rfReplaceAll, "aaaaaa"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReplaceText(c.text, c.pattern, c.replacement, c.flags), QString(c.expected)) << c.text;
}

TEST(Folders, ExeDirAndTempDirEndInASlash)
{
    EXPECT_TRUE(ExeDir().endsWith('/'));
    EXPECT_TRUE(QFileInfo(ExeDir()).isDir());
    EXPECT_TRUE(TempDir().endsWith('/'));
}

TEST(CreateFolder, EmptyNameIsRefused)
{
    QString message;
    EXPECT_FALSE(CreateFolder("   ", message));
    EXPECT_EQ(message, QStringLiteral("目录为空!"));
    EXPECT_EQ(raisedMessage([&] { CreateFolder("", message, false, true); }), QStringLiteral("目录为空!"));
}

TEST(CreateFolder, CreatesParentsAndKeepsOrReplacesAnExistingFolder)
{
    const QString root = test::freshTempDir("create");
    const QString deep = root + "/a/b/c";
    QString message = "stale";
    EXPECT_TRUE(CreateFolder(" " + deep + " ", message));
    EXPECT_TRUE(message.isEmpty());
    EXPECT_TRUE(QFileInfo(deep).isDir());

    touch(deep + "/keep.txt");
    EXPECT_TRUE(CreateFolder(deep, message, false));
    EXPECT_TRUE(QFileInfo::exists(deep + "/keep.txt"));

    EXPECT_TRUE(CreateFolder(deep, message, true));
    EXPECT_TRUE(QFileInfo(deep).isDir());
    EXPECT_FALSE(QFileInfo::exists(deep + "/keep.txt"));
}

TEST(CreateFolder, FolderThatCannotBeMadeIsReported)
{
    const QString root = test::freshTempDir("create-fail");
    touch(root + "/plainfile");
    const QString under = root + "/plainfile/sub";
    QString message;
    EXPECT_FALSE(CreateFolder(under, message));
    EXPECT_EQ(message, QStringLiteral("目录不能被建立!"));
    EXPECT_EQ(raisedMessage([&] { CreateFolder(under, message, false, true); }),
              QStringLiteral("目录不能被建立!\r\n") + under);
}

TEST(CreateFolder, FolderThatCannotBeReplacedIsReported)
{
    // The home folder is never deleted, so replacing it must fail.
    const QByteArray oldHome = qgetenv("HOME");
    const QString home = test::freshTempDir("home");
    touch(home + "/precious");
    qputenv("HOME", QFile::encodeName(home));
    QString message;
    EXPECT_FALSE(CreateFolder(home, message, true));
    EXPECT_EQ(message, QStringLiteral("目录已存在,不能被覆盖!"));
    EXPECT_EQ(raisedMessage([&] { CreateFolder(home, message, true, true); }),
              QStringLiteral("目录已存在,不能被覆盖!\r\n") + home);
    EXPECT_FALSE(DeleteFolder(home));
    EXPECT_EQ(raisedMessage([&] { DeleteFolder(home, true); }), QStringLiteral("路径删除失败!\r\n") + home + "/");
    EXPECT_TRUE(QFileInfo::exists(home + "/precious"));
    qputenv("HOME", oldHome);
}

TEST(DeleteFolder, RemovesEverythingInsideAndAcceptsAMissingFolder)
{
    const QString root = test::freshTempDir("delete");
    const QString victim = root + "/victim";
    QDir().mkpath(victim + "/inner/deeper");
    touch(victim + "/a.txt");
    touch(victim + "/inner/deeper/b.txt");
    EXPECT_TRUE(DeleteFolder(" " + victim + " "));
    EXPECT_FALSE(QFileInfo::exists(victim));
    EXPECT_TRUE(DeleteFolder(victim, true));
    EXPECT_TRUE(DeleteFolder(""));
}

TEST(DeleteFolder, ALinkIsRemovedWithoutTouchingItsTarget)
{
    const QString root = test::freshTempDir("delete-link");
    QDir().mkpath(root + "/target");
    touch(root + "/target/kept.txt");
    ASSERT_TRUE(QFile::link(root + "/target", root + "/link"));
    EXPECT_TRUE(DeleteFolder(root + "/link"));
    EXPECT_FALSE(QFileInfo(root + "/link").isSymLink());
    EXPECT_TRUE(QFileInfo::exists(root + "/target/kept.txt"));
}

TEST(AppTempFolder, NamedAfterTheProgramAndCreatedOnlyWhenAsked)
{
    const QString plain = AppTempFolder();
    EXPECT_TRUE(plain.startsWith(TempDir() + "temp_" + FileStem(QCoreApplication::applicationFilePath())));
    EXPECT_TRUE(plain.endsWith('/'));
    const QString sub = AppTempFolder(false, "work-sub");
    EXPECT_EQ(sub, plain + "work-sub/");
    DeleteFolder(sub);
    EXPECT_FALSE(QFileInfo::exists(sub));
    EXPECT_EQ(AppTempFolder(true, "work-sub"), sub);
    EXPECT_TRUE(QFileInfo(sub).isDir());
    EXPECT_EQ(QFileInfo(plain.chopped(1)).permissions() & (QFile::ReadOther | QFile::WriteOther), 0);
    DeleteFolder(plain);
}
