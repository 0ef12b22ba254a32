/*
 * Lists, compares, exports and imports the format library file. Both transfers first use
 * SameFilePath to rule out a source and target that name the same file. They then copy with
 * copyFile, which writes through TSafeFile and maps the outcome to a CopyResult that the caller
 * turns into a message. An import also checks the source with IsFormatLibrary, takes the library's
 * lock and backs up the old file before replacing it.
 */
#include "formatlibrary.h"

#include "filelock.h"
#include "inifile.h"
#include "model/error.h"
#include "settings.h"

#include "model/safefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace vns {

namespace {

QString trimLow(const QString &s)
{
    return TrimBelow33(s).toString();
}

QString asciiLower(const QString &s)
{
    QString r = s;
    // Only A-Z are folded, so non-ASCII letters that differ in case still compare unequal.
    for (QChar &c : r)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    return r;
}

// The path with symbolic links and "." / ".." resolved as far as the file system allows.
QString resolvedPath(const QString &path)
{
    const QFileInfo info(path);
    // An existing file resolves fully. A missing file in an existing folder resolves only its
    // folder, and any other path is just made absolute and cleaned.
    if (info.exists())
        return info.canonicalFilePath();
    const QFileInfo dir(info.absolutePath());
    if (dir.exists())
        return dir.canonicalFilePath() + QLatin1Char('/') + info.fileName();
    return QDir::cleanPath(info.absoluteFilePath());
}

enum class CopyResult { Ok, SourceFailed, TargetFailed, DiskFull };

// Copies through a temporary file next to the target that replaces it only when complete.
CopyResult copyFile(const QString &source, const QString &target)
{
    QFile in(source);
    if (!QFileInfo(source).isFile() || !in.open(QIODevice::ReadOnly))
        return CopyResult::SourceFailed;
    try {
        TSafeFile out(target);
        QByteArray buffer;
        while (!in.atEnd()) {
            // The file is read in 1 MiB (1 << 20 byte) chunks. An empty read counts as a failure
            // only when the device reports an error.
            buffer = in.read(1 << 20);
            if (buffer.isEmpty() && in.error() != QFileDevice::NoError)
                return CopyResult::SourceFailed;
            out.write(buffer);
        }
        if (in.error() != QFileDevice::NoError)
            return CopyResult::SourceFailed;
        out.commit();
    } catch (const TFileWriteError &e) {
        // Disk full is kept apart so the caller can add the disk-full note to its message.
        return e.diskFull() ? CopyResult::DiskFull : CopyResult::TargetFailed;
    }
    return CopyResult::Ok;
}

const QString kDiskFull = QCoreApplication::translate("FormatLibrary", "磁盘已满,文件未能写入!");

bool pathExists(const QString &path)
{
    const QFileInfo info(path);
    // A symbolic link whose target is missing still counts as existing.
    return info.exists() || info.isSymLink();
}

} // namespace

QString FormatSlotRow(int slot, const QString &name)
{
    return QCoreApplication::translate("FormatLibrary", "格式%1:").arg(slot, 2, 10, QLatin1Char('0')) + name;
}

QStringList FormatNames(const QString &libraryFile)
{
    const TIniStore ini(libraryFile);
    QStringList rows;
    rows.reserve(kFormatSlotCount);
    // A missing slot or key reads as an empty name, so the list always has kFormatSlotCount rows.
    for (int slot = 1; slot <= kFormatSlotCount; ++slot)
        rows << FormatSlotRow(slot, ini.readString(QString::number(slot), QStringLiteral("name"), QString()));
    return rows;
}

QStringList FormatNames()
{
    return FormatNames(LibraryFilePath());
}

bool SameFilePath(const QString &a, const QString &b)
{
    const QString ta = trimLow(a);
    const QString tb = trimLow(b);
    // The cheap textual test comes first. Two paths that are both empty after trimming are equal
    // here, while a single empty path never matches.
    if (asciiLower(ta) == asciiLower(tb))
        return true;
    if (ta.isEmpty() || tb.isEmpty())
        return false;
    return resolvedPath(ta) == resolvedPath(tb);
}

TLibraryTransfer ExportFormatLibrary(const QString &target)
{
    const QString source = LibraryFilePath();
    if (SameFilePath(source, target))
        return {false, QCoreApplication::translate("FormatLibrary", "源文件和目标文件相同,无须导出!")};
    if (!QFileInfo(source).isFile())
        return {false, QCoreApplication::translate("FormatLibrary", "格式文件不存在!")};
    if (pathExists(target)) {
        // The result of the removal is not relied on. Existence is checked again, which also
        // covers a target that cannot be deleted.
        QFile::remove(target);
        if (pathExists(target))
            return {false, QCoreApplication::translate("FormatLibrary", "目标文件已存在,不能被覆盖!")};
    }
    const CopyResult r = copyFile(source, target);
    if (r == CopyResult::Ok && QFileInfo(target).isFile())
        return {true, QCoreApplication::translate("FormatLibrary", "导出成功!")};
    if (r == CopyResult::DiskFull)
        return {false, QCoreApplication::translate("FormatLibrary", "导出失败!") + kDiskFull};
    return {false, QCoreApplication::translate("FormatLibrary", "导出失败!")};
}

bool IsFormatLibrary(const QString &file)
{
    if (!QFileInfo(file).isFile())
        return false;
    try {
        const TIniStore ini(file);
        // One named slot is enough. A file that the INI reader rejects with VnsError counts as not
        // a library.
        for (int slot = 1; slot <= kFormatSlotCount; ++slot)
            if (ini.keyExists(QString::number(slot), QStringLiteral("name")))
                return true;
    } catch (const VnsError &) {
    }
    return false;
}

QString LibraryBackupPath()
{
    return LibraryFilePath() + QStringLiteral(".bak");
}

TLibraryTransfer ImportFormatLibrary(const QString &source)
{
    const QString target = LibraryFilePath();
    if (SameFilePath(source, target))
        return {false, QCoreApplication::translate("FormatLibrary", "源文件和目标文件相同,无须导入!")};
    if (!QFileInfo(source).isFile())
        return {false, QCoreApplication::translate("FormatLibrary", "导入失败!")};
    // A file of anything else would replace the whole library with nothing.
    if (!IsFormatLibrary(source))
        return {false,
                QCoreApplication::translate("FormatLibrary", "所选文件不是格式文件(没有带名称的格式1到99),导入失败!")};
    // TFileLock takes no lock when the folder is missing, so the data folder is created first to
    // make the lock real even on a first import.
    QDir().mkpath(DataFolder());
    std::optional<TFileLock> lock;
    try {
        // The lock is held until this function returns, covering both the backup and the copy.
        lock.emplace(target);
    } catch (const VnsError &e) {
        return {false, e.message()};
    }
    const bool existed = pathExists(target);
    // The replaced library stays as a backup beside the new one.
    if (existed) {
        // The backup is made before the library is touched. If it fails, the import stops with the
        // old library still in place.
        const CopyResult backup = copyFile(target, LibraryBackupPath());
        if (backup == CopyResult::DiskFull)
            return {false, QCoreApplication::translate("FormatLibrary", "导入失败!") + kDiskFull};
        if (backup != CopyResult::Ok)
            return {false, QCoreApplication::translate("FormatLibrary", "格式文件不能备份,导入失败!\r\n%1")
                               .arg(LibraryBackupPath())};
    }
    const CopyResult r = copyFile(source, target);
    if (r == CopyResult::Ok && QFileInfo(target).isFile())
        return {true, QCoreApplication::translate("FormatLibrary", "导入成功!")};
    if (r == CopyResult::DiskFull)
        return {false, QCoreApplication::translate("FormatLibrary", "导入失败!") + kDiskFull};
    // When an existing library could not be replaced, the overwrite message is shown.
    if (r == CopyResult::TargetFailed && existed)
        return {false, QCoreApplication::translate("FormatLibrary", "目标文件已存在,不能被覆盖!")};
    return {false, QCoreApplication::translate("FormatLibrary", "导入失败!")};
}

} // namespace vns
