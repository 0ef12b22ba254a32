/*
 * Turns command-line text into a typed value for one descriptor of the field table, and gives
 * short labels for fields and their stored forms. SettableField finds the descriptor.
 * ParseFieldInput converts the text by the field's type, trying the stored form before the
 * friendlier spellings. StoredFormName and FieldTypeName supply the wording used in messages.
 */
#include "fieldinput.h"

#include <QCoreApplication>

#include "encodings.h"
#include "inifile.h"
#include "model/error.h"
#include "model/friendlyvalues.h"

namespace vns {

namespace {

bool isFontText(const QString &text)
{
    // A font text starts with 32 hexadecimal digits; a friendly font never does.
    if (text.size() <= 32)
        return false;
    // The length test above also demands at least one face character, the same test that
    // TextToFont applies.
    for (qsizetype i = 0; i < 32; ++i)
        if (HexDigitValue(text[i]) < 0)
            return false;
    return true;
}

int parseInt(const FieldDescriptor &f, const QString &text)
{
    int v = 0;
    try {
        v = StrictDecimal(text);
    } catch (const VnsError &) {
        // StrictDecimal's message, which quotes the input, is replaced by a shorter one.
        throw VnsError(QCoreApplication::translate("Values", "需要十进制整数"));
    }
    // Only bounded fields are checked, and both limits are inclusive.
    if (f.bounded() && (v < f.min || v > f.max))
        throw VnsError(QCoreApplication::translate("Values", "超出范围 %1..%2").arg(f.min).arg(f.max));
    return v;
}

} // namespace

const FieldDescriptor *SettableField(const QString &key)
{
    const FieldTable &table = FieldTable::instance();
    const FieldDescriptor *f = table.byIniKey(key);
    // A format key wins over a model path with the same spelling.
    if (!f)
        f = table.byPath(key);
    // Fields stored as a name, and fields whose ref is empty, are not settable.
    if (!f || f->form == IniForm::Name || !f->ref)
        return nullptr;
    return f;
}

FieldValue ParseFieldInput(const FieldDescriptor &field, const QString &text, const FieldValue &current)
{
    switch (field.type) {
    case FieldType::Int:
        return parseInt(field, text);
    case FieldType::Color: {
        try {
            // A decimal value is tried first, so "255" is taken as that number and never as a
            // friendly colour.
            return StrictDecimal(text);
        } catch (const VnsError &) {
        }
        if (const auto c = ParseFriendlyColor(text))
            return int(*c);
        throw VnsError(QCoreApplication::translate("Values", "颜色需要 #RRGGBB、#RGB、颜色名称(如 red)或十进制值"));
    }
    case FieldType::Bool: {
        // The text is trimmed and lower-cased, so " TRUE " is accepted.
        const QString t = text.trimmed().toLower();
        if (t == QLatin1String("1") || t == QLatin1String("true"))
            return true;
        if (t == QLatin1String("0") || t == QLatin1String("false"))
            return false;
        throw VnsError(QCoreApplication::translate("Values", "需要 0 或 1"));
    }
    case FieldType::Font: {
        const TFontSpec *font = std::get_if<TFontSpec>(&current);
        // The value is built on a copy, so when TextToFont throws partway, current is untouched. A
        // field that holds no font starts from a default TFontSpec.
        TFontSpec result = font ? *font : TFontSpec();
        if (isFontText(text)) {
            TextToFont(text, result);
            return result;
        }
        return ParseFriendlyFont(text, result);
    }
    case FieldType::Text:
        // The limit counts UTF-16 units.
        if (field.bounded() && text.size() > field.max)
            throw VnsError(QCoreApplication::translate("Values", "文字最多 %1 个字符").arg(field.max));
        return text;
    case FieldType::Path:
        return text;
    }
    // This is reached only for a type value outside the enumeration; the field keeps its value.
    return current;
}

QString StoredFormName(const FieldDescriptor &field)
{
    switch (field.form) {
    case IniForm::None:
    case IniForm::Name:
        return QCoreApplication::translate("Values", "文字");
    case IniForm::NumberText:
    case IniForm::Integer:
    case IniForm::IntegerClamped:
    case IniForm::Index:
    case IniForm::StrictInteger:
        return QCoreApplication::translate("Values", "十进制整数");
    case IniForm::Flag1:
    case IniForm::Flag0:
    case IniForm::Boolean:
        return QStringLiteral("0/1");
    case IniForm::Centered:
        return QCoreApplication::translate("Values", "0/1 (0 为居中)");
    case IniForm::Color:
        return QCoreApplication::translate("Values", "十进制颜色值 (BGR)");
    case IniForm::FontText:
        return QCoreApplication::translate("Values", "字体文字");
    case IniForm::EncodedText:
        return QCoreApplication::translate("Values", "编码文字");
    case IniForm::PicturePath:
    case IniForm::TrimmedPath:
        return QCoreApplication::translate("Values", "文件路径");
    }
    return QString();
}

QString FieldTypeName(FieldType type)
{
    switch (type) {
    case FieldType::Int:
        return QStringLiteral("int");
    case FieldType::Bool:
        return QStringLiteral("bool");
    case FieldType::Color:
        return QStringLiteral("color");
    case FieldType::Font:
        return QStringLiteral("font");
    case FieldType::Text:
        return QStringLiteral("text");
    case FieldType::Path:
        return QStringLiteral("path");
    }
    return QString();
}

} // namespace vns
