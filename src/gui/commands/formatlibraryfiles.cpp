/*
 * Copies the format library to or from a file the user chooses. Both directions first reject two
 * spellings of one file through SameFilePath. copyOver then reads the whole source and writes it
 * with QSaveFile, which commits by renaming a temporary file. The resulting CopyResult is mapped
 * to a fixed message.
 */
#include "formatlibraryfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

namespace vns::gui {

namespace {

QString asciiLower(const QString &text)
{
    QString r = text;
    for (QChar &c : r)
        if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            c = QChar(c.unicode() + ('a' - 'A'));
    return r;
}

std::optional<QByteArray> readWhole(const QString &path)
{
    QFile file(path);
    // A folder or a missing path counts as unreadable instead of being opened.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray data = file.readAll();
    // readAll has no failure result of its own; the device error catches a read that stopped
    // short.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return data;
}

// Writes data under a temporary name in the folder of path and renames it over path.
bool replaceFile(const QString &path, const QByteArray &data)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(data) != data.size()) {
        // cancelWriting makes the following commit discard the temporary file and leave path
        // untouched.
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

enum class CopyResult { Copied, SourceUnreadable, TargetBlocked, Failed };

CopyResult copyOver(const QString &source, const QString &target)
{
    const std::optional<QByteArray> data = readWhole(source);
    if (!data)
        return CopyResult::SourceUnreadable;
    // After a successful commit, a missing target still counts as Failed. After a failed commit,
    // an existing target means the old file was left in place, which is reported as blocked.
    if (replaceFile(target, *data))
        return QFileInfo::exists(target) ? CopyResult::Copied : CopyResult::Failed;
    return QFileInfo::exists(target) ? CopyResult::TargetBlocked : CopyResult::Failed;
}

} // namespace

bool SameFilePath(const QString &a, const QString &b)
{
    const QString ta = a.trimmed();
    const QString tb = b.trimmed();
    // The text comparison needs no disk access, so it also works for paths that do not exist yet.
    if (asciiLower(ta) == asciiLower(tb))
        return true;
    const QFileInfo fa(ta);
    const QFileInfo fb(tb);
    if (QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath()))
        return true;
    // canonicalFilePath is empty for a missing file, so two missing paths never match at this
    // step.
    const QString ca = fa.canonicalFilePath();
    return !ca.isEmpty() && ca == fb.canonicalFilePath();
}

QString ExportFormatLibrary(const QString &libraryPath, const QString &targetPath)
{
    if (SameFilePath(libraryPath, targetPath))
        return QStringLiteral("源文件和目标文件相同,无须导出!");
    // Only export checks that the source exists; a missing import source ends as SourceUnreadable
    // and "导入失败!".
    if (!QFileInfo::exists(libraryPath))
        return QStringLiteral("格式文件不存在!");
    switch (copyOver(libraryPath, targetPath)) {
    case CopyResult::Copied:
        return QStringLiteral("导出成功!");
    case CopyResult::TargetBlocked:
        return QStringLiteral("目标文件已存在,不能被覆盖!");
    case CopyResult::SourceUnreadable:
    case CopyResult::Failed:
        break;
    }
    return QStringLiteral("导出失败!");
}

QString ImportFormatLibrary(const QString &sourcePath, const QString &libraryPath)
{
    if (SameFilePath(sourcePath, libraryPath))
        return QStringLiteral("源文件和目标文件相同,无须导入!");
    // Creates the library's folder so the rename into it can succeed on a first import; if mkpath
    // fails, the copy reports the failure.
    QDir().mkpath(QFileInfo(libraryPath).absolutePath());
    switch (copyOver(sourcePath, libraryPath)) {
    case CopyResult::Copied:
        return QStringLiteral("导入成功!");
    case CopyResult::TargetBlocked:
        return QStringLiteral("目标文件已存在,不能被覆盖!");
    case CopyResult::SourceUnreadable:
    case CopyResult::Failed:
        break;
    }
    return QStringLiteral("导入失败!");
}

} // namespace vns::gui
