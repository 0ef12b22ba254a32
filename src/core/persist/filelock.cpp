/*
 * Acquires the lock once, in the constructor. The QLockFile member releases it when the object is
 * destroyed.
 */
#include "filelock.h"

#include "model/error.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace vns {

TFileLock::TFileLock(const QString &file, int waitMs) : m_lock(file + QStringLiteral(".lock"))
{
    if (!QFileInfo(QFileInfo(file).absolutePath()).isDir())
        return;
    // LockFailedError means another holder outlasted the wait. Other failures, such as missing
    // permission, get the general message.
    if (!m_lock.tryLock(waitMs))
        throw VnsError(
            m_lock.error() == QLockFile::LockFailedError
                ? QCoreApplication::translate("IniFile", "文件正被另一个程序修改,请稍后再试!\r\n%1").arg(file)
                : QCoreApplication::translate("IniFile", "文件不能被锁定!\r\n%1").arg(file));
}

} // namespace vns
