/*
 * Writes batch output by putting each file's data into a hidden temporary file beside its target
 * and renaming it over the target. The file systems are flushed only once, after the whole batch.
 * PrepareBatchFiles fills the shared permission set that WriteBatchFile gives every temporary
 * file, so it must run before any writer starts. Until it runs, the owner gets read and write, and
 * group and others get read.
 */
#include "batchfile.h"

#include "model/error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vns::cli {

namespace {

// Default used if PrepareBatchFiles never ran: owner read/write, group and others read only.
QFileDevice::Permissions g_permissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

[[noreturn]] void fail(const QString &file, const QString &reason)
{
    // Message layout: translated prefix, the reason, CR LF, then the file name.
    throw VnsError(QCoreApplication::translate("Cli", "文件保存失败!") + reason + QStringLiteral("\r\n") + file);
}

} // namespace

void PrepareBatchFiles()
{
    // The umask can only be read by setting it, so it is set to 0 and restored at once. This is
    // process-wide, which is why it must not run while other threads create files.
    const mode_t mask = umask(0);
    umask(mask);
    // For example, umask 022 gives 0644: owner read and write, group and others read.
    const mode_t mode = 0666 & ~mask;
    QFileDevice::Permissions p;
    const std::pair<mode_t, QFileDevice::Permission> bits[] = {
        {S_IRUSR, QFileDevice::ReadOwner},  {S_IWUSR, QFileDevice::WriteOwner}, {S_IRGRP, QFileDevice::ReadGroup},
        {S_IWGRP, QFileDevice::WriteGroup}, {S_IROTH, QFileDevice::ReadOther},  {S_IWOTH, QFileDevice::WriteOther}};
    // Only the six read and write bits are mapped. Execute bits can never appear, because 0666 has
    // none.
    for (const auto &[bit, permission] : bits)
        if (mode & bit)
            p |= permission;
    g_permissions = p;
}

void WriteBatchFile(const QString &file, const QByteArray &data)
{
    const QFileInfo info(file);
    // For example, out/a.png is written first as out/.a.png.XXXXXX. Staying in the same folder
    // keeps the rename within one file system.
    QTemporaryFile temp(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    if (!temp.open())
        fail(file, temp.errorString());
    // A short write and a failed flush both abort. The temporary file is still auto-removed then,
    // so nothing partial is left behind.
    if (temp.write(data) != data.size() || !temp.flush())
        fail(file, temp.errorString());
    // Gives the temporary file the permissions a newly created file would get, instead of
    // QTemporaryFile's owner-only default.
    if (!temp.setPermissions(g_permissions))
        fail(file, temp.errorString());
    temp.close();
    // rename(2) replaces the target in one step; QFile::rename would refuse an existing file.
    if (std::rename(QFile::encodeName(temp.fileName()).constData(),
                    QFile::encodeName(info.absoluteFilePath()).constData()) != 0)
        fail(file, QString::fromLocal8Bit(std::strerror(errno)));
    // The temporary name no longer exists after the rename, so the destructor is told not to
    // remove anything.
    temp.setAutoRemove(false);
}

void FlushWrittenFiles(const QStringList &files)
{
    // Folders are deduplicated first, then devices, so each file system gets one syncfs however
    // many files it holds.
    QSet<QString> folders;
    for (const QString &f : files)
        folders.insert(QFileInfo(f).absolutePath());
    QSet<dev_t> devices;
    for (const QString &folder : folders) {
        struct stat st {};
        // A folder that cannot be stat'ed is skipped silently. Failures of open and syncfs are not
        // reported either.
        if (::stat(QFile::encodeName(folder).constData(), &st) != 0 || devices.contains(st.st_dev))
            continue;
        devices.insert(st.st_dev);
        // syncfs needs a descriptor on the file system, and the folder opened read-only provides
        // one.
        const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
        if (fd >= 0) {
            ::syncfs(fd);
            ::close(fd);
        }
    }
}

} // namespace vns::cli
