/*
 * Path and folder helpers built on Qt, with "/" as the only separator: name, stem and extension
 * parts of a path, a 1-based case-insensitive reverse search, single or global text replacement,
 * folder deletion and creation, and a per-user temporary folder. CreateFolder relies on
 * DeleteFolder to clear a folder it must replace, and AppTempFolder builds its path from TempDir,
 * FileStem and the program's own file. The folder functions judge success by what the file system
 * shows afterwards, not by what the Qt calls return.
 */
#include "filehelpers.h"

#include "model/error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace vns {

namespace {

// Without an application object Qt cannot give the program's path, so the /proc/self/exe link is
// resolved instead.
QString programFile()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString withSlash(const QString &folder)
{
    return folder.endsWith('/') ? folder : folder + '/';
}

QString namePart(const QString &path)
{
    // Without a slash lastIndexOf gives -1, so the whole trimmed path is the name.
    return path.mid(path.lastIndexOf('/') + 1).trimmed();
}

// Folders whose loss would be a disaster whatever the caller meant.
bool isProtectedFolder(const QString &path)
{
    // Canonical paths resolve links, so a link to the home folder is caught too; a path that does
    // not exist gives "" and is not protected.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        return false;
    return canonical == QStringLiteral("/") || canonical == QFileInfo(QDir::homePath()).canonicalFilePath();
}

} // namespace

QString ExeDir()
{
    return withSlash(QFileInfo(programFile()).absolutePath());
}

QString TempDir()
{
    return withSlash(QDir::tempPath());
}

// Keeps the name's case and cuts at the last dot: "/a/b.tar.gz" gives "b.tar", or "b.tar.gz" with
// keepExtension.
QString FileStem(const QString &path, bool keepExtension)
{
    QString name = namePart(path);
    if (!keepExtension) {
        const qsizetype dot = name.lastIndexOf('.');
        if (dot >= 0)
            name.truncate(dot);
    }
    return name;
}

QString FileExtension(const QString &path, bool withDot)
{
    const QString name = namePart(path).toLower();
    const qsizetype dot = name.lastIndexOf('.');
    if (dot < 0)
        return QString();
    return name.mid(withDot ? dot : dot + 1);
}

// Positions are 1-based and 0 means not found; start is the last 1-based position a match may
// begin at, and -1 or a value past the end searches the whole text. LastPos("b", "abcb", 3)
// searches back from index 2, finds index 1 and returns 2.
int LastPos(const QString &sub, const QString &text, int start)
{
    if (sub.isEmpty() || text.isEmpty())
        return 0;
    qsizetype from = -1;
    if (start != -1 && start <= text.size()) {
        if (start < 1)
            return 0;
        from = start - 1;
    }
    const qsizetype at = text.lastIndexOf(sub, from, Qt::CaseInsensitive);
    return at < 0 ? 0 : int(at + 1);
}

QString ReplaceText(const QString &text, const QString &pattern, const QString &replacement, int flags)
{
    if (pattern.isEmpty())
        return text;
    const Qt::CaseSensitivity cs = (flags & rfIgnoreCase) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (flags & rfReplaceAll)
        return QString(text).replace(pattern, replacement, cs);
    const qsizetype at = text.indexOf(pattern, 0, cs);
    if (at < 0)
        return text;
    // Without rfReplaceAll only the first match is replaced.
    return text.left(at) + replacement + text.mid(at + pattern.size());
}

bool DeleteFolder(const QString &folder, bool raiseOnFailure)
{
    const QString trimmed = folder.trimmed();
    // An empty name counts as already deleted.
    if (trimmed.isEmpty())
        return true;
    const QString path = withSlash(trimmed);
    const QFileInfo info(trimmed);
    if (info.isSymLink()) {
        // A link is removed as a link; what it points at is not ours to delete.
        QFile::remove(trimmed);
    } else if (info.isDir() && !isProtectedFolder(trimmed)) {
        QDir(trimmed).removeRecursively();
    }
    // Success is whatever is left afterwards: a plain file is neither folder nor link and counts
    // as deleted, while a protected folder remains and counts as a failure.
    const QFileInfo after(trimmed);
    if (!after.isDir() && !after.isSymLink())
        return true;
    if (raiseOnFailure)
        throw VnsError(QCoreApplication::translate("Files", "路径删除失败!\r\n") + path);
    return false;
}

bool CreateFolder(const QString &folder, QString &message, bool replaceExisting, bool raiseOnFailure)
{
    message.clear();
    const QString path = folder.trimmed();
    // Records the message, then throws when raiseOnFailure asks for it and otherwise returns
    // false; only the "cannot create" and "cannot replace" messages carry the path.
    auto fail = [&](const QString &text, bool withPath) {
        message = text;
        if (raiseOnFailure)
            throw VnsError(withPath ? text + QStringLiteral("\r\n") + path : text);
        return false;
    };
    if (path.isEmpty())
        return fail(QCoreApplication::translate("Files", "目录为空!"), false);
    if (QFileInfo(path).isDir()) {
        // An existing folder is kept as it is unless replaceExisting, in which case it is emptied
        // by deleting and recreating it.
        if (!replaceExisting)
            return true;
        DeleteFolder(path, false);
        if (QFileInfo(path).isDir())
            return fail(QCoreApplication::translate("Files", "目录已存在,不能被覆盖!"), true);
    }
    QDir().mkpath(path);
    // Checked by isDir, so a plain file already at the path also ends as a failure.
    if (QFileInfo(path).isDir())
        return true;
    return fail(QCoreApplication::translate("Files", "目录不能被建立!"), true);
}

QString AppTempFolder(bool create, const QString &subFolder)
{
    // In the temporary folder rather than beside the program, which is rarely writable,
    // and per user, since the temporary folder is shared.
    const QString base =
        TempDir() + QStringLiteral("temp_") + FileStem(programFile()) + '_' + QString::number(::getuid()) + '/';
    // For a program "seal" run by user id 1000 the base is TempDir() + "temp_seal_1000/".
    const QString path = subFolder.isEmpty() ? base : base + subFolder + '/';
    if (!create)
        return path;
    const QString failed = QCoreApplication::translate("Files", "文件夹创建失败!\r\n") + path;
    const QString baseDir = base.chopped(1); // no trailing slash, so a link is seen as one
    if (!QFileInfo(baseDir).isDir())
        QDir().mkdir(baseDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QFileInfo baseInfo(baseDir);
    // A base that is a link, not a folder, or owned by another user is refused, so the subfolder
    // is never made inside a folder someone else controls.
    if (!baseInfo.isDir() || baseInfo.isSymLink() || baseInfo.ownerId() != ::getuid())
        throw VnsError(failed);
    QDir().mkpath(path);
    if (!QFileInfo(path).isDir())
        throw VnsError(failed);
    return path;
}

} // namespace vns
