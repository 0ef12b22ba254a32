/*
 * Builds the seal parameters a command works on. LoadParams first gets a base set from
 * LoadSourceParams and then applies every --set on top of it. LoadSourceParams checks that the
 * source options fit together, through cl.fail, before any file is touched. It then reads exactly
 * one source: the built-in defaults, a library slot, an INI section, a JSON document, or section
 * "0" of the settings file. The file helpers in the anonymous namespace turn missing, directory or
 * unreadable inputs into VnsError messages that name the path.
 */
#include "paramsource.h"

#include "cli.h"
#include "commandline.h"

#include "model/error.h"
#include "model/jsonform.h"
#include "persist/fieldinput.h"
#include "persist/formatlibrary.h"
#include "persist/inifile.h"
#include "persist/sealformat.h"
#include "persist/settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cstdio>

namespace vns::cli {

namespace {

// Only existence and the directory case are checked here; a file that cannot be opened is reported
// by the caller's open.
void requireReadable(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw VnsError(QCoreApplication::translate("Cli", "文件不存在!\r\n%1").arg(path));
    if (info.isDir())
        throw VnsError(QCoreApplication::translate("Cli", "不是文件: %1").arg(path));
}

QByteArray readAllOf(const QString &path)
{
    QFile file;
    // "-" means standard input, wrapped by QFile around the C stdin stream.
    if (path == QLatin1String("-")) {
        if (!file.open(stdin, QIODevice::ReadOnly))
            throw VnsError(QCoreApplication::translate("Cli", "标准输入不能被读取!"));
    } else {
        requireReadable(path);
        file.setFileName(path);
        if (!file.open(QIODevice::ReadOnly))
            throw VnsError(QCoreApplication::translate("Cli", "文件不能被读取!\r\n%1").arg(path));
    }
    const QByteArray data = file.readAll();
    // The error is checked after readAll, so a read failure partway through is not mistaken for a
    // short file.
    if (file.error() != QFileDevice::NoError)
        throw VnsError(QCoreApplication::translate("Cli", "文件不能被读取!\r\n%1").arg(path));
    return data;
}

// missing is the exact message thrown when the section is absent; settingsFileExisted is passed on
// unchanged to ReadFormatSection.
void loadSection(TSealParams &params, const QString &file, const QString &section, const QString &missing,
                 bool settingsFileExisted)
{
    requireReadable(file);
    const TIniStore ini(file);
    if (!ini.sectionExists(section))
        throw VnsError(missing);
    ReadFormatSection(ini, params, section, settingsFileExisted);
}

} // namespace

TSealParams LoadSourceParams(const CommandLine &cl, const std::optional<QString> &librarySlot)
{
    const bool defaults = cl.isSet(QStringLiteral("defaults"));
    const bool hasLibrary = cl.isSet(QStringLiteral("library"));
    const bool hasIni = cl.isSet(QStringLiteral("ini"));
    const bool hasJson = cl.isSet(QStringLiteral("json"));
    // When librarySlot is given, a non-null text counts as the slot. This keeps a command's own
    // --slot from pairing with --library.
    const bool hasSlot = librarySlot ? !librarySlot->isNull() : cl.isSet(QStringLiteral("slot"));
    const bool hasSection = cl.isSet(QStringLiteral("section"));

    // The flags are added as integers, so for example --ini together with --json gives 2 and is
    // refused.
    if (int(defaults) + int(hasLibrary) + int(hasIni) + int(hasJson) > 1)
        cl.fail(QCoreApplication::translate("Cli", "--defaults, --library, --ini 和 --json 只能选一个"));
    for (const char *name : {"library", "ini", "json", "section"})
        if (cl.values(QLatin1String(name)).size() > 1)
            cl.fail(QCoreApplication::translate("Cli", "--%1 只能给一次").arg(QLatin1String(name)));
    // --library without --slot gives the first message; --slot alone gives the second.
    if (hasLibrary != hasSlot)
        cl.fail(hasLibrary ? QCoreApplication::translate("Cli", "--library 需要 --slot N")
                           : QCoreApplication::translate("Cli", "--slot 需要 --library FILE"));
    if (hasIni != hasSection)
        cl.fail(QCoreApplication::translate("Cli", "--ini 和 --section 必须一起使用"));

    TSealParams params;
    // --defaults returns before the settings file is consulted.
    if (defaults)
        return params;
    const bool settingsFileExisted = QFile::exists(SettingsFilePath());
    if (hasLibrary) {
        const QString library = cl.value(QStringLiteral("library"));
        const QStringList slotValues = cl.values(QStringLiteral("slot"));
        // A repeated --slot can only occur when the slot comes from the command line itself.
        if (!librarySlot && slotValues.size() > 1)
            cl.fail(QCoreApplication::translate("Cli", "--slot 只能给一次"));
        const QString slotText = librarySlot ? *librarySlot : slotValues.front();
        bool ok = false;
        const int slot = slotText.toInt(&ok);
        // For example, "0", "3a" and any value above kFormatSlotCount are refused with the slot
        // text quoted.
        if (!ok || slot < 1 || slot > kFormatSlotCount)
            throw VnsError(
                QCoreApplication::translate("Cli", "格式序号必须是 1 到 99 之间的整数: \"%1\"").arg(slotText));
        // A library section is named by the slot number, so slot 7 is read from section "7".
        loadSection(params, library, QString::number(slot),
                    QCoreApplication::translate("Cli", "格式%1 没有保存过: %2").arg(slot).arg(library),
                    settingsFileExisted);
    } else if (hasIni) {
        const QString file = cl.value(QStringLiteral("ini"));
        const QString section = cl.value(QStringLiteral("section"));
        loadSection(params, file, section, QCoreApplication::translate("Cli", "%1 中没有节 [%2]").arg(file, section),
                    settingsFileExisted);
    } else if (hasJson) {
        const QString file = cl.value(QStringLiteral("json"));
        const QByteArray data = readAllOf(file);
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(data, &error);
        // error.offset is the byte position in the document where parsing stopped.
        if (error.error != QJsonParseError::NoError)
            throw VnsError(QCoreApplication::translate("Cli", "JSON 有误 (第 %1 字节): %2")
                               .arg(error.offset)
                               .arg(error.errorString()));
        // A valid top-level array, for example, parses without error but is refused here.
        if (!doc.isObject())
            throw VnsError(QCoreApplication::translate("Cli", "JSON 必须是一个对象"));
        // Applied over a default-constructed set, so keys the document leaves out keep their
        // built-in values.
        applyJson(params, doc.object());
    } else if (settingsFileExisted) {
        // With no source option, section "0" of an existing settings file is used; otherwise the
        // built-in set stays.
        LoadFormat(params, QStringLiteral("0"));
    }
    return params;
}

void ApplySet(TSealParams &params, const QString &key, const QString &value)
{
    const FieldDescriptor *f = SettableField(key);
    if (!f)
        throw VnsError(QCoreApplication::translate("Cli", "%1=%2: 未知的键 (见 vnstampary-cli keys)").arg(key, value));
    try {
        // ParseFieldInput also receives the field's current value, and the parsed result replaces
        // it.
        setFieldValue(params, *f, ParseFieldInput(*f, value, fieldValue(params, *f)));
        // A value that a saved format would not give back is refused now, not lost later.
        const QString problem = FormatValueProblem(params, *f);
        if (!problem.isEmpty())
            throw VnsError(problem);
    } catch (const VnsError &e) {
        // Every failure is rewrapped as "KEY=VALUE: reason", so the user sees which --set was
        // refused.
        throw VnsError(QStringLiteral("%1=%2: %3").arg(key, value, e.message()));
    }
}

void ApplySetOptions(TSealParams &params, const CommandLine &cl)
{
    for (const QString &set : cl.values(QStringLiteral("set"))) {
        const qsizetype eq = set.indexOf(QLatin1Char('='));
        // A result of -1 means there is no '='; 0 means the key is empty, as in "=5". "k=" passes
        // with an empty value.
        if (eq <= 0)
            cl.fail(QCoreApplication::translate("Cli", "--set 需要 KEY=VALUE: %1").arg(set));
        try {
            // The split is at the first '=', so "a=b=c" sets key "a" to "b=c".
            ApplySet(params, set.left(eq), set.mid(eq + 1));
        } catch (const VnsError &e) {
            cl.fail(QStringLiteral("--set ") + e.message());
        }
    }
}

TSealParams LoadParams(const CommandLine &cl, const std::optional<QString> &librarySlot)
{
    // The sets come after the source and are applied in command-line order, so they override it
    // and a later set of the same key wins.
    TSealParams params = LoadSourceParams(cl, librarySlot);
    ApplySetOptions(params, cl);
    return params;
}

} // namespace vns::cli
