#include "jsonform.h"

#include "fieldtable.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace vns {

namespace {

QJsonValue toJson(const FieldDescriptor &f, const FieldValue &v)
{
    if (const auto *font = std::get_if<TFontSpec>(&v)) {
        QJsonObject o;
        o["face"] = font->face;
        o["height"] = font->height;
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
    while (arr.size() <= index)
        arr.append(QJsonObject());
    if (at == segs.size()) {
        arr[index] = value;
        return;
    }
    QJsonObject child = arr[index].toObject();
    insertAt(child, segs, at, value);
    arr[index] = child;
}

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

} // namespace

QJsonObject paramsToJson(const TSealParams &params)
{
    QJsonObject root;
    for (const FieldDescriptor &f : FieldTable::instance().fields()) {
        if (f.form == IniForm::Name)
            continue;
        insertAt(root, splitPath(f.path), 0, toJson(f, fieldValue(params, f)));
    }
    return root;
}

} // namespace vns
