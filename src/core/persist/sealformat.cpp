#include "sealformat.h"

#include "encodings.h"
#include "filelock.h"
#include "gbkcodec.h"
#include "inifile.h"
#include "settings.h"

#include "model/error.h"
#include "model/fieldtable.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>

namespace vns {

namespace {

QString trimLow(const QString &s)
{
    return TrimBelow33(s).toString();
}

// A path or a font text must come back as it was written: blanks at its ends, a ";" or
// enclosing quotes would otherwise be taken by the reading rules, so such a value goes in quotes.
// A ";" starts a comment unless an odd number of double quotes stands before it on the line:
// one after an even number of them in the value is safe inside double quotes, one after an odd
// number inside single quotes. Only a value with both kinds cannot be protected.
QString protectedPath(const QString &path)
{
    bool evenSemicolon = false;
    bool oddSemicolon = false;
    int quotes = 0;
    for (const QChar c : path) {
        if (c == QLatin1Char('"'))
            ++quotes;
        else if (c == QLatin1Char(';'))
            (quotes % 2 == 0 ? evenSemicolon : oddSemicolon) = true;
    }
    const bool edges = !path.isEmpty() && (path.front().unicode() < 33 || path.back().unicode() < 33);
    const bool quoted = path.size() >= 2 && (path.front() == QLatin1Char('"') || path.front() == QLatin1Char('\'')) &&
                        path.back() == path.front();
    if (!edges && !quoted && !evenSemicolon)
        return path;
    if (quotes == 0)
        return QLatin1Char('"') + path + QLatin1Char('"');
    if (!evenSemicolon)
        return QLatin1Char('\'') + path + QLatin1Char('\'');
    if (!oddSemicolon)
        return QLatin1Char('"') + path + QLatin1Char('"');
    return path;
}

const QString kOne = QStringLiteral("1");
const QString kZero = QStringLiteral("0");

// The keys in the order LoadFormat applies them: the writing order, phase by phase.
const std::vector<const FieldDescriptor *> &loadOrder()
{
    static const std::vector<const FieldDescriptor *> order = [] {
        std::vector<const FieldDescriptor *> fields = FieldTable::instance().formatFields();
        std::stable_sort(fields.begin(), fields.end(),
                         [](const FieldDescriptor *a, const FieldDescriptor *b) { return a->phase < b->phase; });
        return fields;
    }();
    return order;
}

// A path or a font text as writing would leave it: a line break inside a value cannot be
// written, and a value read with one must not change when it is saved and read again.
QString withoutLineBreaks(const QString &path)
{
    QString r = path;
    r.replace(QLatin1Char('\r'), QLatin1Char(' '));
    r.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return r;
}

void applyValue(const QString &v, const FieldDescriptor &f, TSealParams &params);

void applyKey(const TIniStore &ini, const QString &section, const FieldDescriptor &f, TSealParams &params,
              bool settingsFileExisted)
{
    if (f.form == IniForm::Name || f.form == IniForm::None)
        return;
    const std::optional<QString> value = ini.value(section, f.iniKey);
    if (!value) {
        switch (f.whenMissing) {
        case WhenMissing::Current:
            return;
        case WhenMissing::Value:
            setFieldValue(params, f, f.missingValue);
            return;
        case WhenMissing::TextFirstRun:
            if (settingsFileExisted)
                setFieldValue(params, f, QString());
            return;
        }
        return;
    }
    applyValue(*value, f, params);
}

// A value that is present, as the reading rules of its form take it.
void applyValue(const QString &v, const FieldDescriptor &f, TSealParams &params)
{
    // The default of integer and boolean reading: the missing value, else the current one.
    auto fallback = [&]() -> FieldValue {
        return f.whenMissing == WhenMissing::Value ? f.missingValue : fieldValue(params, f);
    };
    switch (f.form) {
    case IniForm::None:
    case IniForm::Name:
        return;
    case IniForm::NumberText:
        setFieldValue(params, f, TIniStore::parseInteger(v).value_or(f.bounded() ? f.min : 0));
        return;
    case IniForm::Integer:
        setFieldValue(params, f, TIniStore::parseInteger(v).value_or(fieldInt(fallback())));
        return;
    case IniForm::IntegerClamped:
        setFieldValue(params, f, f.clamp(TIniStore::parseInteger(v).value_or(fieldInt(fallback()))));
        return;
    case IniForm::Index: {
        const int index = TIniStore::parseInteger(v).value_or(fieldInt(fallback()));
        if (index >= f.min && index <= f.max)
            setFieldValue(params, f, index);
        return;
    }
    case IniForm::Flag1:
        setFieldValue(params, f, v == kOne);
        return;
    case IniForm::Flag0:
        setFieldValue(params, f, v != kZero);
        return;
    case IniForm::Centered:
        setFieldValue(params, f, v == kZero);
        return;
    case IniForm::Boolean: {
        const std::optional<int> n = TIniStore::parseInteger(v);
        setFieldValue(params, f, n ? *n != 0 : fieldBool(fallback()));
        return;
    }
    case IniForm::Color:
    case IniForm::StrictInteger:
        setFieldValue(params, f, StrictDecimal(v));
        return;
    case IniForm::FontText: {
        FieldValue current = fieldValue(params, f);
        TFontSpec *font = std::get_if<TFontSpec>(&current);
        if (!font)
            return;
        try {
            TextToFont(withoutLineBreaks(v), *font);
        } catch (...) {
            setFieldValue(params, f, current); // the fields read before the bad one stay
            throw;
        }
        setFieldValue(params, f, current);
        return;
    }
    case IniForm::EncodedText: {
        // Loading keeps the length limit that editing has.
        const QString text = DecodeUserText(v);
        setFieldValue(params, f, f.type == FieldType::Text && f.bounded() ? text.left(f.max) : text);
        return;
    }
    case IniForm::PicturePath:
        setFieldValue(params, f, v == QLatin1String("...") ? QString() : withoutLineBreaks(v));
        return;
    case IniForm::TrimmedPath:
        setFieldValue(params, f, trimLow(withoutLineBreaks(v)));
        return;
    }
}

} // namespace

QString FormatFilePath(const QString &section)
{
    return section == QLatin1String("0") ? SettingsFilePath() : LibraryFilePath();
}

QString FormatValueText(const TSealParams &params, const FieldDescriptor &f, const QString &name)
{
    const FieldValue v = fieldValue(params, f);
    switch (f.form) {
    case IniForm::None:
        return QString();
    case IniForm::Name:
        return name;
    case IniForm::NumberText:
    case IniForm::Integer:
    case IniForm::IntegerClamped:
    case IniForm::Index:
    case IniForm::StrictInteger:
        return QString::number(fieldInt(v));
    case IniForm::Color:
        return ColorToText(fieldInt(v));
    case IniForm::Flag1:
    case IniForm::Flag0:
    case IniForm::Boolean:
        return fieldBool(v) ? kOne : kZero;
    case IniForm::Centered:
        return fieldBool(v) ? kZero : kOne;
    case IniForm::FontText: {
        const TFontSpec *font = std::get_if<TFontSpec>(&v);
        // The face name ends the text; one ending in a blank or holding a ";" is protected.
        return font ? protectedPath(FontToText(*font)) : QString();
    }
    case IniForm::EncodedText:
        return EncodeUserText(fieldText(v));
    case IniForm::PicturePath: {
        const QString path = fieldText(v);
        return path.isEmpty() ? QStringLiteral("...") : protectedPath(path);
    }
    case IniForm::TrimmedPath:
        return protectedPath(trimLow(fieldText(v)));
    }
    return QString();
}

QString FormatValueProblem(const TSealParams &params, const FieldDescriptor &f)
{
    if (f.form == IniForm::Name || f.form == IniForm::None)
        return {};
    // The way through the file: one line of GBK text, read by the INI rules and the key's form.
    const QString written = fromGbk(toGbk(TIniStore::lineValueText(FormatValueText(params, f))));
    TSealParams back = params;
    // A font is read back into a font of a fresh start: its size is turned into a height at the
    // reader's resolution before the stored resolution is taken.
    FieldValue fresh = fieldValue(back, f);
    if (TFontSpec *font = std::get_if<TFontSpec>(&fresh)) {
        *font = TFontSpec();
        setFieldValue(back, f, fresh);
    }
    try {
        applyValue(TIniStore::valueOfLineText(written), f, back);
    } catch (const VnsError &) {
        // a conversion error: the value certainly does not come back
    }
    const FieldValue before = fieldValue(params, f);
    const FieldValue after = fieldValue(back, f);
    if (after == before)
        return {};
    // A font keeps its size in whole points: a pixel height between two sizes settles on the
    // nearer one, as the font dialog would have given it. Only what else changes is refused.
    const TFontSpec *a = std::get_if<TFontSpec>(&before);
    const TFontSpec *b = std::get_if<TFontSpec>(&after);
    if (a && b && a->size() >= 0 && a->size() <= 0xFFFF && a->pixelsPerInch >= 0 && a->pixelsPerInch <= 0xFFFF) {
        TFontSpec sameHeight = *b;
        sameHeight.height = a->height;
        // Within the rounding of one point at the screen's resolution, and not further.
        if (sameHeight == *a && b->size() == a->size() && std::abs(b->height - a->height) <= 2)
            return {};
    }
    if (f.type == FieldType::Font)
        return QCoreApplication::translate(
            "Values", "字体不能按原样保存:字体名称中不能有分号、引号或控制字符,字号和分辨率不能超过65535");
    if (f.type == FieldType::Path)
        return QCoreApplication::translate("Values", "路径不能按原样保存:路径中不能有回车、换行符");
    return QCoreApplication::translate("Values", "这个值不能按原样保存");
}

void WriteFormatSection(TIniStore &ini, const TSealParams &params, const QString &section, const QString &name)
{
    for (const FieldDescriptor *f : FieldTable::instance().formatFields())
        ini.writeString(section, f->iniKey, FormatValueText(params, *f, name));
}

void ReadFormatSection(const TIniStore &ini, TSealParams &params, const QString &section, bool settingsFileExisted)
{
    for (const FieldDescriptor *f : loadOrder()) {
        try {
            applyKey(ini, section, *f, params, settingsFileExisted);
        } catch (const VnsError &e) {
            throw VnsError(QStringLiteral("%1\r\n[%2] %3").arg(e.message(), section, f->iniKey));
        }
    }
}

void SaveFormatToFile(const TSealParams &params, const QString &file, const QString &section, const QString &name)
{
    // Other sections of the file may be saved by another process meanwhile: read, change
    // and write under the lock, or one of the two saves would be lost.
    const TFileLock lock(file);
    TIniStore ini(file);
    WriteFormatSection(ini, params, section, name);
    ini.close();
}

void LoadFormatFromFile(TSealParams &params, const QString &file, const QString &section, bool settingsFileExisted)
{
    TIniStore ini(file);
    ReadFormatSection(ini, params, section, settingsFileExisted);
    ini.close();
}

void SaveFormat(const TSealParams &params, const QString &section, const QString &name)
{
    SaveFormatToFile(params, FormatFilePath(section), section, name);
}

void LoadFormat(TSealParams &params, const QString &section)
{
    const bool settingsFileExisted = QFile::exists(SettingsFilePath());
    LoadFormatFromFile(params, FormatFilePath(section), section, settingsFileExisted);
}

} // namespace vns
