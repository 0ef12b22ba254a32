/*
 * Converts a seal parameter set to a nested JSON object and applies such an object back, with the
 * field table driving both directions. Writing walks every table field except those of Name form.
 * toJson turns each value into JSON, and insertAt places it along the segments that splitPath cuts
 * from the field's path. Reading recurses through the document in applyMember, building dotted and
 * indexed paths until one names a table field. applyValue and the json* helpers then check the
 * JSON type and range before the value is set. Any mismatch throws VnsError through badMember,
 * naming the path.
 */
#include "jsonform.h"

#include "error.h"
#include "fieldtable.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QRegularExpression>

#include <climits>
#include <cmath>

namespace vns {

namespace {

// A font becomes an object of all its members, including the derived size. Strings and bools pass
// through, and anything else is read as int.
QJsonValue toJson(const FieldDescriptor &f, const FieldValue &v)
{
    if (const auto *font = std::get_if<TFontSpec>(&v)) {
        QJsonObject o;
        o["face"] = font->face;
        o["height"] = font->height;
        // The size is written for readers only; applyJson uses it only when the object has no
        // height.
        o["size"] = font->size();
        o["pixelsPerInch"] = font->pixelsPerInch;
        o["pitch"] = font->pitch;
        o["charset"] = font->charset;
        o["bold"] = font->bold;
        o["italic"] = font->italic;
        o["underline"] = font->underline;
        o["strikeOut"] = font->strikeOut;
        o["color"] = font->color;
        return o;
    }
    if (const auto *s = std::get_if<QString>(&v))
        return *s;
    if (const auto *b = std::get_if<bool>(&v))
        return *b;
    Q_UNUSED(f);
    return std::get<int>(v);
}

// Segments of a path such as "frames[0].width": "frames", 0, "width".
struct Segment {
    QString name;
    int index = -1;
};

// Each dot-separated part may carry one "[n]" index; "frames[0].width" gives {"frames", 0} and
// {"width", -1}. A part that does not match gives an empty name.
QList<Segment> splitPath(const QString &path)
{
    static const QRegularExpression re(QStringLiteral("^(\\w+)(?:\\[(\\d+)\\])?$"));
    QList<Segment> out;
    for (const QString &part : path.split('.')) {
        auto m = re.match(part);
        out.append({m.captured(1), m.captured(2).isEmpty() ? -1 : m.captured(2).toInt()});
    }
    return out;
}

void insertAt(QJsonObject &obj, const QList<Segment> &segs, int at, const QJsonValue &value);

void insertIntoArray(QJsonArray &arr, int index, const QList<Segment> &segs, int at, const QJsonValue &value)
{
    // Pads the array with empty objects up to the index, so storing at index 2 of an empty array
    // leaves [{}, {}, value].
    while (arr.size() <= index)
        arr.append(QJsonObject());
    if (at == segs.size()) {
        arr[index] = value;
        return;
    }
    // Qt JSON objects are values, so the child is edited as a copy and written back; without the
    // write-back the change would be lost.
    QJsonObject child = arr[index].toObject();
    insertAt(child, segs, at, value);
    arr[index] = child;
}

// A segment with an index goes through an array, the last plain segment stores the value, and any
// other segment descends into a child object, which is empty when absent.
void insertAt(QJsonObject &obj, const QList<Segment> &segs, int at, const QJsonValue &value)
{
    const Segment &s = segs[at];
    if (s.index >= 0) {
        QJsonArray arr = obj[s.name].toArray();
        insertIntoArray(arr, s.index, segs, at + 1, value);
        obj[s.name] = arr;
    } else if (at + 1 == segs.size()) {
        obj[s.name] = value;
    } else {
        QJsonObject child = obj[s.name].toObject();
        insertAt(child, segs, at + 1, value);
        obj[s.name] = child;
    }
}

[[noreturn]] void badMember(const QString &path, const QString &why)
{
    throw VnsError(QCoreApplication::translate("Json", "JSON 中的 %1: %2").arg(path, why));
}

// Only JSON numbers that are whole and fit in int pass: 12.5 and "12" fail with "需要整数". Then the
// range is checked, so 300 against max 255 fails with "超出范围 0..255".
int jsonInt(const QString &path, const QJsonValue &v, int min = INT_MIN, int max = INT_MAX)
{
    const double d = v.toDouble();
    if (!v.isDouble() || d != std::floor(d) || d < double(INT_MIN) || d > double(INT_MAX))
        badMember(path, QCoreApplication::translate("Json", "需要整数"));
    const int i = int(d);
    if (i < min || i > max)
        badMember(path, QCoreApplication::translate("Json", "超出范围 %1..%2").arg(min).arg(max));
    return i;
}

bool jsonBool(const QString &path, const QJsonValue &v)
{
    if (!v.isBool())
        badMember(path, QCoreApplication::translate("Json", "需要 true 或 false"));
    return v.toBool();
}

// Starts from the field's current font, so members left out keep their values. Height and size are
// skipped in the loop and handled afterwards, which makes their order in the object irrelevant;
// {"size": 12} calls setSize only when no height is given.
TFontSpec jsonFont(const QString &path, const QJsonValue &v, TFontSpec font)
{
    if (!v.isObject())
        badMember(path, QCoreApplication::translate("Json", "需要字体对象"));
    const QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QString key = it.key();
        const QString member = path + QLatin1Char('.') + key;
        if (key == QLatin1String("face")) {
            if (!it->isString() || it->toString().isEmpty())
                badMember(member, QCoreApplication::translate("Json", "需要字体名称"));
            font.face = it->toString();
        } else if (key == QLatin1String("pixelsPerInch")) {
            font.pixelsPerInch = jsonInt(member, *it, 1, 9999);
        } else if (key == QLatin1String("pitch")) {
            font.pitch = jsonInt(member, *it, 0, 15);
        } else if (key == QLatin1String("charset")) {
            font.charset = jsonInt(member, *it, 0, 255);
        } else if (key == QLatin1String("color")) {
            font.color = jsonInt(member, *it);
        } else if (key == QLatin1String("bold")) {
            font.bold = jsonBool(member, *it);
        } else if (key == QLatin1String("italic")) {
            font.italic = jsonBool(member, *it);
        } else if (key == QLatin1String("underline")) {
            font.underline = jsonBool(member, *it);
        } else if (key == QLatin1String("strikeOut")) {
            font.strikeOut = jsonBool(member, *it);
        } else if (key != QLatin1String("height") && key != QLatin1String("size")) {
            badMember(member, QCoreApplication::translate("Json", "未知的字体成员"));
        }
    }
    // The height is the stored measure; the size only when the height is left out.
    if (o.contains(QLatin1String("height")))
        font.height = jsonInt(path + QStringLiteral(".height"), o.value(QLatin1String("height")), -9999, 9999);
    else if (o.contains(QLatin1String("size")))
        font.setSize(jsonInt(path + QStringLiteral(".size"), o.value(QLatin1String("size")), 1, 9999));
    return font;
}

void applyMember(TSealParams &params, const QString &path, const QJsonValue &v);

void applyValue(TSealParams &params, const FieldDescriptor &f, const QString &path, const QJsonValue &v)
{
    switch (f.type) {
    case FieldType::Int:
    case FieldType::Color:
        // Int fields use the field's own min and max, while Color accepts the whole int range.
        setFieldValue(params, f, f.type == FieldType::Int ? jsonInt(path, v, f.min, f.max) : jsonInt(path, v));
        return;
    case FieldType::Bool:
        setFieldValue(params, f, jsonBool(path, v));
        return;
    case FieldType::Font:
        setFieldValue(params, f, jsonFont(path, v, std::get<TFontSpec>(fieldValue(params, f))));
        return;
    case FieldType::Text:
    case FieldType::Path:
        if (!v.isString())
            badMember(path, QCoreApplication::translate("Json", "需要文字"));
        // Only bounded Text fields are limited in length; Path takes any string.
        if (f.type == FieldType::Text && f.bounded() && v.toString().size() > f.max)
            badMember(path, QCoreApplication::translate("Json", "文字最多 %1 个字符").arg(f.max));
        setFieldValue(params, f, v.toString());
        return;
    }
}

// A path that names a non-Name field is applied as a value. Otherwise an object recurses with each
// key appended (the root's keys get no leading dot), and an array below the root recurses with
// "[i]". Anything else throws "未知的参数". For example, {"frames":[{"width":40}]} goes "frames" to
// "frames[0]" to "frames[0].width".
void applyMember(TSealParams &params, const QString &path, const QJsonValue &v)
{
    if (const FieldDescriptor *f = FieldTable::instance().byPath(path); f && f->form != IniForm::Name) {
        applyValue(params, *f, path, v);
    } else if (v.isObject()) {
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            applyMember(params, path.isEmpty() ? it.key() : path + QLatin1Char('.') + it.key(), *it);
    } else if (v.isArray() && !path.isEmpty()) {
        const QJsonArray a = v.toArray();
        for (qsizetype i = 0; i < a.size(); ++i)
            applyMember(params, path + QStringLiteral("[%1]").arg(i), a[i]);
    } else {
        badMember(path, QCoreApplication::translate("Json", "未知的参数"));
    }
}

} // namespace

// Members applied before a failing one stay applied when the call throws.
void applyJson(TSealParams &params, const QJsonObject &document)
{
    applyMember(params, QString(), document);
}

QJsonObject paramsToJson(const TSealParams &params)
{
    QJsonObject root;
    for (const FieldDescriptor &f : FieldTable::instance().fields()) {
        // Name-form fields are left out here, just as applyMember rejects them as unknown, so a
        // written document can be applied back.
        if (f.form == IniForm::Name)
            continue;
        insertAt(root, splitPath(f.path), 0, toJson(f, fieldValue(params, f)));
    }
    return root;
}

} // namespace vns
