/*
 * Tests WriteFileSafely, which replaces a file's whole contents. It must work through a symbolic
 * link, keep the target's permissions and leave no extra file in the folder. A full disk is
 * simulated in two ways: with an injected space limit and, where the system allows, with a real
 * tiny file system. Either way the old file must stay intact and TFileWriteError must report
 * diskFull. A missing folder fails with a shorter message and diskFull false.
 */
#include "model/safefile.h"

#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace vns;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writePlain(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Lifts the injected space limit however the test ends.
struct SpaceLimit {
    explicit SpaceLimit(qint64 bytes) { SetWriteSpaceForTesting(bytes); }
    ~SpaceLimit() { SetWriteSpaceForTesting(-1); }
};

} // namespace

TEST(SafeFile, ReplacesTheFileKeepingItsPermissionsAndFollowingALink)
{
    const QString dir = test::freshTempDir(QStringLiteral("safefile"));
    const QString path = dir + QStringLiteral("/a.txt");
    writePlain(path, "old");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    QFile::link(path, dir + QStringLiteral("/link.txt"));

    WriteFileSafely(dir + QStringLiteral("/link.txt"), "new content");
    EXPECT_EQ(readAll(path), QByteArray("new content"));
    EXPECT_TRUE(QFileInfo(dir + QStringLiteral("/link.txt")).isSymLink());
    const QFile::Permissions posix(0x7077); // owner, group and other; not Qt's "user" bits
    EXPECT_EQ(QFile::permissions(path) & posix, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    // Two entries, the file and the link, show that the write left no temporary file behind.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
}

TEST(SafeFile, AFullDiskKeepsTheOldFileAndSaysSo)
{
    const QString dir = test::freshTempDir(QStringLiteral("safefull"));
    const QString path = dir + QStringLiteral("/a.txt");
    writePlain(path, "the old, complete file");
    // Every limit is below the 100 bytes written, down to 99, one byte short.
    for (const qint64 space : {qint64(0), qint64(5), qint64(99)}) {
        SpaceLimit limit(space);
        try {
            WriteFileSafely(path, QByteArray(100, 'n'));
            FAIL() << "a write that does not fit must fail, space " << space;
        } catch (const TFileWriteError &e) {
            EXPECT_TRUE(e.diskFull());
            // The message is a fixed text, then a CR LF, then the path exactly as passed in.
            EXPECT_EQ(e.message(), QStringLiteral("文件不能写入!磁盘已满\r\n") + path);
        }
        EXPECT_EQ(readAll(path), QByteArray("the old, complete file"));
        EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{QStringLiteral("a.txt")});
    }
    // Once SpaceLimit's destructor has lifted the limit, the same write succeeds. This shows the
    // failures came from the limit alone.
    WriteFileSafely(path, QByteArray(100, 'n'));
    EXPECT_EQ(readAll(path), QByteArray(100, 'n'));
}

TEST(SafeFile, ARealFullDiskKeepsTheOldFile)
{
    test::TinyFileSystem fs(QStringLiteral("safetmpfs"));
    // Where such a file system cannot be made, the test is skipped with the reason that fs
    // reports.
    if (!fs.ok())
        GTEST_SKIP() << fs.why().toStdString();
    const QString path = fs.path() + QStringLiteral("/a.txt");
    writePlain(path, "old");
    fs.fill();
    // Small enough to sit in any write buffer until it is flushed.
    EXPECT_THROW(WriteFileSafely(path, QByteArray(200, 'n')), TFileWriteError);
    EXPECT_EQ(readAll(path), QByteArray("old"));
}

TEST(SafeFile, AMissingFolderFailsWithoutDiskFull)
{
    const QString path = test::freshTempDir(QStringLiteral("safemissing")) + QStringLiteral("/no/such/a.txt");
    try {
        WriteFileSafely(path, "x");
        FAIL() << "a missing folder cannot take a file";
    } catch (const TFileWriteError &e) {
        EXPECT_FALSE(e.diskFull());
        // The prefix is shorter than in the disk-full case, and the same CR LF and path follow it.
        EXPECT_EQ(e.message(), QStringLiteral("文件不能写入!\r\n") + path);
    }
}
