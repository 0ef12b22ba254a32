#include "paramsource.h"

#include "cli.h"

#include "model/error.h"
#include "model/fieldtable.h"
#include "persist/encodings.h"
#include "persist/formatlibrary.h"
#include "persist/sealformat.h"
#include "persist/settings.h"

#include <QFile>
#include <QFileInfo>

namespace vns::cli {

namespace {

const QString kLibrary = QStringLiteral("--library");
const QString kSlot = QStringLiteral("--slot");

bool isOption(const QString &arg, const QString &name)
{
    return arg == name || arg.startsWith(name + QLatin1Char('='));
}

// Takes "--name VALUE" or "--name=VALUE" at position i.
QString takeOptionAt(QStringList &args, qsizetype i, const QString &name)
{
    if (args[i] == name) {
        if (i + 1 >= args.size())
            throw UsageError(QStringLiteral("选项 %1 缺少参数值").arg(name).toStdString());
        const QString value = args[i + 1];
        args.remove(i, 2);
        return value;
    }
    const QString value = args[i].mid(name.size() + 1);
    args.removeAt(i);
    return value;
}

void requireFile(const QString &path)
{
    if (!QFileInfo(path).isFile())
        throw VnsError(QStringLiteral("文件不存在!\r\n%1").arg(path));
}

[[noreturn]] void badValue(const FieldDescriptor &f, const QString &value, const QString &why)
{
    throw UsageError(QStringLiteral("--set %1=%2: %3").arg(f.iniKey, value, why).toStdString());
}

int intValue(const FieldDescriptor &f, const QString &value)
{
    int v = 0;
    try {
        v = StrictDecimal(value);
    } catch (const VnsError &) {
        badValue(f, value, QStringLiteral("需要十进制整数"));
    }
    if (f.bounded() && (v < f.min || v > f.max))
        badValue(f, value, QStringLiteral("超出范围 %1..%2").arg(f.min).arg(f.max));
    return v;
}

} // namespace

TSealParams LoadParamsFromArgs(QStringList &args)
{
    const bool defaults = takeFlag(args, QStringLiteral("--defaults"));

    bool hasLibrary = false;
    bool hasSlot = false;
    QString library;
    QString slotText;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (!isOption(args[i], kLibrary))
            continue;
        library = takeOptionAt(args, i, kLibrary);
        hasLibrary = true;
        if (i < args.size() && isOption(args[i], kSlot)) {
            slotText = takeOptionAt(args, i, kSlot);
            hasSlot = true;
        } else {
            hasSlot = takeOption(args, kSlot, slotText);
        }
        break;
    }
    QString iniFile;
    QString section;
    const bool hasIni = takeOption(args, QStringLiteral("--ini"), iniFile);
    const bool hasSection = takeOption(args, QStringLiteral("--section"), section);

    if (int(defaults) + int(hasLibrary) + int(hasIni) > 1)
        throw UsageError("--defaults, --library 和 --ini 只能选一个 (choose one parameter source)");
    if (hasLibrary && !hasSlot)
        throw UsageError("--library 需要 --slot N");
    if (hasIni != hasSection)
        throw UsageError("--ini 和 --section 必须一起使用");

    TSealParams params;
    if (defaults)
        return params;
    const bool settingsFileExisted = QFile::exists(SettingsFilePath());
    if (hasLibrary) {
        const int slot = toIntOrUsage(slotText, kSlot);
        if (slot < 1 || slot > kFormatSlotCount)
            throw UsageError("--slot 必须在 1..99 之间");
        requireFile(library);
        LoadFormatFromFile(params, library, QString::number(slot), settingsFileExisted);
    } else if (hasIni) {
        requireFile(iniFile);
        LoadFormatFromFile(params, iniFile, section, settingsFileExisted);
    } else if (settingsFileExisted) {
        LoadFormat(params, QStringLiteral("0"));
    }
    return params;
}

void ApplySetOptions(TSealParams &params, QStringList &args)
{
    const QStringList sets = takeOptionAll(args, QStringLiteral("--set"));
    for (const QString &set : sets) {
        const qsizetype eq = set.indexOf(QLatin1Char('='));
        if (eq <= 0)
            throw UsageError(QStringLiteral("--set 需要 KEY=VALUE: %1").arg(set).toStdString());
        const QString key = set.left(eq);
        const QString value = set.mid(eq + 1);
        const FieldDescriptor *f = FieldTable::instance().byIniKey(key);
        if (!f || f->form == IniForm::Name || f->form == IniForm::None)
            throw UsageError(QStringLiteral("未知的格式键: %1").arg(key).toStdString());
        switch (f->type) {
        case FieldType::Int:
            setFieldValue(params, *f, intValue(*f, value));
            break;
        case FieldType::Color: {
            int v = 0;
            try {
                v = StrictDecimal(value);
            } catch (const VnsError &) {
                badValue(*f, value, QStringLiteral("颜色需要十进制整数"));
            }
            setFieldValue(params, *f, v);
            break;
        }
        case FieldType::Bool:
            if (value != QLatin1String("0") && value != QLatin1String("1"))
                badValue(*f, value, QStringLiteral("需要 0 或 1"));
            setFieldValue(params, *f, value == QLatin1String("1"));
            break;
        case FieldType::Font: {
            FieldValue current = fieldValue(params, *f);
            TFontSpec *font = std::get_if<TFontSpec>(&current);
            if (!font)
                break;
            if (value.size() <= 32)
                badValue(*f, value, QStringLiteral("字体文字至少要有33个字符"));
            try {
                TextToFont(value, *font);
            } catch (const VnsError &e) {
                badValue(*f, value, e.message());
            }
            setFieldValue(params, *f, current);
            break;
        }
        case FieldType::Text:
            if (f->bounded() && value.size() > f->max)
                badValue(*f, value, QStringLiteral("文字最多 %1 个字符").arg(f->max));
            setFieldValue(params, *f, value);
            break;
        case FieldType::Path:
            setFieldValue(params, *f, value);
            break;
        }
    }
}

} // namespace vns::cli
