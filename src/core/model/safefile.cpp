/*
 * Writes files through a randomly named hidden temporary beside the target, created exclusively
 * and renamed over the target only in commit, after fsync and close have succeeded. Every failure
 * goes through fail, which removes the temporary and throws TFileWriteError, and the destructor
 * removes an uncommitted temporary. A process-wide byte budget, g_spaceLeft, lets tests make
 * writeAll fail as on a full disk.
 */
#include "safefile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vns {

namespace {

// -1 means no limit; otherwise it holds the bytes left across all files, reduced by each
// successful write.
std::atomic<qint64> g_spaceLeft{-1};

bool isDiskFull(int errorNumber)
{
    return errorNumber == ENOSPC || errorNumber == EDQUOT || errorNumber == EFBIG;
}

QString reasonText(int errorNumber)
{
    if (isDiskFull(errorNumber))
        return QCoreApplication::translate("Files", "磁盘已满");
    return QCoreApplication::translate("Files", "写入出错(%1)").arg(QString::fromLocal8Bit(std::strerror(errorNumber)));
}

// Writes all of data or fails with errno set; short writes and interruptions are retried.
bool writeAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        // Writes are cut to the remaining budget: with 10 bytes left, 25 bytes write 10, and the
        // next pass finds 0 and fails with ENOSPC.
        qint64 chunk = size;
        const qint64 space = g_spaceLeft.load();
        if (space >= 0) {
            if (space == 0) {
                errno = ENOSPC;
                return false;
            }
            chunk = std::min(chunk, space);
        }
        const ssize_t n = ::write(fd, data, size_t(chunk));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // A write of zero bytes would leave size unchanged and loop forever, so it is reported as
        // a full disk.
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        if (space >= 0)
            g_spaceLeft -= n;
        data += n;
        size -= n;
    }
    return true;
}

} // namespace

// The message names the reason only for a full disk; other causes are available only through
// reason().
TFileWriteError::TFileWriteError(const QString &fileName, int errorNumber)
    : VnsError(QCoreApplication::translate("Files", "文件不能写入!") +
               (isDiskFull(errorNumber) ? reasonText(errorNumber) : QString()) + QStringLiteral("\r\n") + fileName),
      m_reason(reasonText(errorNumber)), m_diskFull(isDiskFull(errorNumber))
{
}

TSafeFile::TSafeFile(const QString &fileName) : m_target(fileName)
{
    const QFileInfo info(fileName);
    if (info.isSymLink())
        m_target = info.symLinkTarget();
    const QFileInfo target(m_target);
    struct stat old {};
    const bool existed = ::stat(QFile::encodeName(m_target).constData(), &old) == 0;
    // "/a/seal.bmp" gives temporaries such as "/a/.seal.bmp.<base-36 number>.tmp" in the same
    // folder, so the rename stays within one file system.
    const QString stem = target.absolutePath() + QStringLiteral("/.") + target.fileName() + QLatin1Char('.');
    for (int attempt = 0; m_fd < 0; ++attempt) {
        m_temporary =
            stem + QString::number(QRandomGenerator::global()->generate() & 0xFFFFFF, 36) + QStringLiteral(".tmp");
        // A new file takes the usual permissions (0666 less the umask); a replaced one keeps its own.
        m_fd = ::open(QFile::encodeName(m_temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // A name that already exists is retried with a new random number, up to about a hundred
        // times; any other error throws at once.
        if (m_fd < 0 && (errno != EEXIST || attempt > 100))
            throw TFileWriteError(fileName, errno);
    }
    // A replaced regular file passes its permission bits on to the temporary.
    if (existed && S_ISREG(old.st_mode))
        ::fchmod(m_fd, old.st_mode & 07777);
}

TSafeFile::~TSafeFile()
{
    discard();
}

void TSafeFile::discard()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temporary.isEmpty())
        ::unlink(QFile::encodeName(m_temporary).constData());
    m_temporary.clear();
}

void TSafeFile::fail(int errorNumber)
{
    discard();
    throw TFileWriteError(m_target, errorNumber);
}

void TSafeFile::write(QByteArrayView data)
{
    if (m_fd < 0)
        fail(EBADF);
    if (!writeAll(m_fd, data.data(), data.size()))
        fail(errno);
}

void TSafeFile::commit()
{
    if (m_fd < 0)
        fail(EBADF);
    // Space the file system only reserves on flushing shows up here or at close.
    if (::fsync(m_fd) != 0 && errno != EINVAL)
        fail(errno);
    const int fd = m_fd;
    // Cleared before close so that fail's discard does not close the descriptor a second time.
    m_fd = -1;
    if (::close(fd) != 0)
        fail(errno);
    if (::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_target).constData()) != 0)
        fail(errno);
    // Cleared only after the rename, so that the destructor's discard does not unlink the file
    // that is now the target.
    m_temporary.clear();
    // The rename itself is made durable where the folder can be synced.
    const int dir = ::open(QFile::encodeName(QFileInfo(m_target).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void WriteFileSafely(const QString &fileName, QByteArrayView data)
{
    TSafeFile file(fileName);
    file.write(data);
    file.commit();
}

void SetWriteSpaceForTesting(qint64 bytes)
{
    g_spaceLeft = bytes < 0 ? -1 : bytes;
}

} // namespace vns
