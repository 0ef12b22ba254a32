#include "desktopshortcut.h"

#include "appinfo.h"
#include "model/error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace vns::gui {

namespace {

QString homeFolder()
{
    return QDir::homePath();
}

// One line of user-dirs.dirs: XDG_DESKTOP_DIR="$HOME/Desktop". The value is either
// relative to $HOME or absolute; backslash escapes a following character.
QString desktopFromUserDirs(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    static const QRegularExpression line(QStringLiteral(R"re(^\s*XDG_DESKTOP_DIR\s*=\s*"(.*)"\s*$)re"));
    QString found;
    while (!f.atEnd()) {
        const QString text = QString::fromUtf8(f.readLine()).trimmed();
        const auto m = line.match(text);
        if (m.hasMatch())
            found = m.captured(1); // the last assignment wins, as in the shell
    }
    if (found.isEmpty())
        return {};
    QString value;
    for (int i = 0; i < found.size(); ++i) {
        if (found[i] == u'\\' && i + 1 < found.size())
            ++i;
        value += found[i];
    }
    if (value.startsWith(QStringLiteral("$HOME")))
        value = homeFolder() + value.mid(5);
    else if (!value.startsWith(u'/'))
        return {};
    return QDir::cleanPath(value);
}

// A string value of a desktop entry.
QString escapeValue(const QString &v)
{
    QString out;
    for (int i = 0; i < v.size(); ++i) {
        const QChar c = v[i];
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (c == u' ' && i == 0)
            out += QStringLiteral("\\s");
        else
            out += c;
    }
    return out;
}

// The program in the Exec key: quoted when needed, with the quoting rules of the
// Exec key first and the string escapes of the file on top.
QString execArgument(const QString &program)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool quote = false;
    for (QChar c : program)
        if (reserved.contains(c))
            quote = true;
    QString arg = program;
    arg.replace(u'%', QStringLiteral("%%"));
    if (quote) {
        QString q;
        for (QChar c : arg) {
            if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
                q += u'\\';
            q += c;
        }
        arg = u'"' + q + u'"';
    }
    return escapeValue(arg);
}

QString iconFor(const QString &targetProgram)
{
    // An installed icon next to the program is named by path so it shows before the
    // icon cache knows it; otherwise the theme name.
    const QString installed = QFileInfo(targetProgram).absolutePath() +
                              QStringLiteral("/../share/icons/hicolor/scalable/apps/") + QLatin1String(kAppId) +
                              QStringLiteral(".svg");
    if (QFileInfo::exists(installed))
        return QDir::cleanPath(installed);
    return QLatin1String(kAppId);
}

} // namespace

QString DesktopFolder()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = homeFolder() + QStringLiteral("/.config");
    const QString fromFile = desktopFromUserDirs(config + QStringLiteral("/user-dirs.dirs"));
    if (!fromFile.isEmpty())
        return fromFile;
    return homeFolder() + QStringLiteral("/Desktop");
}

QString ShortcutName()
{
    return QStringLiteral("澄岚印鉴工坊").left(4);
}

QString DesktopEntryText(const QString &targetProgram, const QString &name, const QString &icon)
{
    const QString folder = QFileInfo(targetProgram).absolutePath();
    QString t;
    t += QStringLiteral("[Desktop Entry]\n");
    t += QStringLiteral("Type=Application\n");
    t += QStringLiteral("Version=1.0\n");
    // The untranslated keys are what every desktop without a Chinese locale shows, so they are
    // English; the Chinese ones are named for the simplified script they are written in. The
    // file keeps its Chinese name whatever the language.
    t += QStringLiteral("Name=VnStampary\n");
    t += QStringLiteral("Name[zh_CN]=") + escapeValue(name) + u'\n';
    t += QStringLiteral("Comment=Design official Chinese seals\n");
    t += QStringLiteral("Comment[zh_CN]=澄岚印鉴工坊：公章图案设计\n");
    t += QStringLiteral("Exec=") + execArgument(targetProgram) + u'\n';
    t += QStringLiteral("Path=") + escapeValue(folder) + u'\n';
    t += QStringLiteral("Icon=") + escapeValue(icon) + u'\n';
    t += QStringLiteral("Terminal=false\n");
    t += QStringLiteral("Categories=Graphics;\n");
    return t;
}

bool CreateDesktopShortcut(const QString &targetProgram, const QString &name)
{
    const QString folder = DesktopFolder();
    if (!QFileInfo(folder).isDir())
        return false; // no desktop to put it on; a folder is not made for it
    const QString path = folder + u'/' + name + QStringLiteral(".desktop");
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        return false;

    QTemporaryFile tmp(folder + QStringLiteral("/.vnstampary-XXXXXX.desktop"));
    const QByteArray bytes = DesktopEntryText(targetProgram, name, iconFor(targetProgram)).toUtf8();
    if (!tmp.open() || tmp.write(bytes) != bytes.size() || !tmp.flush())
        throw VnsError(QCoreApplication::translate("DesktopShortcut", "文件不能写入!\r\n") + path);
    // Launchers on the desktop must be executable to be trusted.
    tmp.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                       QFile::ReadOther | QFile::ExeOther);
    tmp.close();
    // rename() refuses an existing target, so a file that appeared meanwhile survives.
    if (!tmp.rename(path)) {
        if (QFileInfo::exists(path))
            return false;
        throw VnsError(QCoreApplication::translate("DesktopShortcut", "文件不能写入!\r\n") + path);
    }
    tmp.setAutoRemove(false);
    return true;
}

bool CreateProgramShortcut()
{
    return CreateDesktopShortcut(QCoreApplication::applicationFilePath(), ShortcutName());
}

} // namespace vns::gui
