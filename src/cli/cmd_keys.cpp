/*
 * Lists the keys --set accepts, taken from the field table's format fields and filtered by an
 * optional pattern matched against key, path or caption. Each match is printed as a tab-separated
 * line, or with --json as an object in an indented JSON array. When nothing matches, it prints a
 * message and returns 1.
 */
#include "cli.h"
#include "commandline.h"

#include "model/fieldtable.h"
#include "model/friendlyvalues.h"
#include "persist/fieldinput.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace vns::cli {

namespace {

QString defaultText(const FieldDescriptor &f)
{
    // A colour default is stored as an int and shown in its friendly colour form.
    if (f.type == FieldType::Color)
        return FriendlyColorText(TColor(fieldInt(f.defaultValue)));
    if (const auto *font = std::get_if<TFontSpec>(&f.defaultValue))
        return FriendlyFontText(*font);
    return fieldValueText(f.defaultValue);
}

// A few fields are edited without a caption beside them; say what they hold.
QString captionOf(const FieldDescriptor &f)
{
    if (!f.caption.isEmpty())
        return f.caption;
    if (f.type == FieldType::Path)
        return QCoreApplication::translate("Cli", "图片文件");
    if (f.type == FieldType::Text)
        return QCoreApplication::translate("Cli", "文字");
    return QString();
}

QString rangeText(const FieldDescriptor &f)
{
    if (!f.bounded())
        return QString();
    // For text fields max is a length limit, shown as "≤20"; other bounded fields are shown as
    // "1..99".
    if (f.type == FieldType::Text)
        return QStringLiteral("≤%1").arg(f.max);
    return QStringLiteral("%1..%2").arg(f.min).arg(f.max);
}

// A plain word matches as a part of the key, path or caption; * and ? make it a whole-text pattern.
std::function<bool(const QString &)> matcher(const QString &pattern)
{
    // No pattern means every key matches.
    if (pattern.isEmpty())
        return [](const QString &) { return true; };
    if (pattern.contains(QLatin1Char('*')) || pattern.contains(QLatin1Char('?'))) {
        // A wildcard must match the whole text, ignoring case: "a*" matches any text starting with
        // a, but not one that merely contains it.
        const QRegularExpression re = QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive);
        return [re](const QString &s) { return re.match(s).hasMatch(); };
    }
    // A plain word matches anywhere in the text, ignoring case.
    return [pattern](const QString &s) { return s.contains(pattern, Qt::CaseInsensitive); };
}

} // namespace

int runKeys(const CommandLine &cl)
{
    const QStringList args = cl.positional();
    if (args.size() > 1)
        cl.fail(QCoreApplication::translate("Cli", "多余的参数: %1").arg(args.mid(1).join(QLatin1Char(' '))));
    const auto matches = matcher(args.isEmpty() ? QString() : args.front());
    const bool json = cl.isSet(QStringLiteral("json"));

    QJsonArray list;
    QString text;
    for (const FieldDescriptor *f : FieldTable::instance().formatFields()) {
        // Format fields that --set cannot change are left out of the list.
        if (!SettableField(f->iniKey))
            continue;
        // A field is listed if the pattern matches any one of its key, path or caption.
        if (!matches(f->iniKey) && !matches(f->path) && !matches(captionOf(*f)))
            continue;
        if (json) {
            QJsonObject o;
            o[QStringLiteral("key")] = f->iniKey;
            o[QStringLiteral("path")] = f->path;
            o[QStringLiteral("caption")] = captionOf(*f);
            o[QStringLiteral("type")] = FieldTypeName(f->type);
            if (f->bounded()) {
                o[QStringLiteral("min")] = f->min;
                o[QStringLiteral("max")] = f->max;
            }
            o[QStringLiteral("default")] = defaultText(*f);
            o[QStringLiteral("stored")] = StoredFormName(*f);
            list.append(o);
        } else {
            // Columns are key, path, type, range, default, stored form and caption. An unbounded
            // field has an empty range, so every line keeps the same number of tabs.
            text +=
                QStringList{f->iniKey,          f->path,      FieldTypeName(f->type), rangeText(*f), defaultText(*f),
                            StoredFormName(*f), captionOf(*f)}
                    .join(QLatin1Char('\t')) +
                QLatin1Char('\n');
        }
    }
    // Both outputs empty means nothing matched, in either mode.
    if (list.isEmpty() && text.isEmpty()) {
        // Like grep: nothing matched is a failure a script can test.
        printMessage(QCoreApplication::translate("Cli", "没有与 \"%1\" 相符的键").arg(args.value(0)));
        return kExitFailure;
    }
    if (json)
        printOut(QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Indented)));
    else
        printOut(text);
    return 0;
}

} // namespace vns::cli
