/*
 * Converts colours and fonts between their values and short human-readable texts; a bad colour
 * text yields nothing, while a bad font text throws VnsError with a translated message.
 */
#include "friendlyvalues.h"

#include "error.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace vns {

std::optional<TColor> ParseFriendlyColor(const QString &text)
{
    const QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('#'))) {
        // Only the two common hex forms; QColor would also take alpha and 12-bit forms.
        static const QRegularExpression hex(QStringLiteral("^#([0-9A-Fa-f]{3}|[0-9A-Fa-f]{6})$"));
        if (!hex.match(t).hasMatch())
            return std::nullopt;
    } else {
        static const QRegularExpression name(QStringLiteral("^[A-Za-z]+$"));
        // Names must be letters only; "transparent" is refused even though QColor knows it.
        if (!name.match(t).hasMatch() || t.compare(QLatin1String("transparent"), Qt::CaseInsensitive) == 0)
            return std::nullopt;
    }
    // A three-digit form doubles each digit, so "#F80" becomes 255, 136, 0.
    const QColor c = QColor::fromString(t);
    if (!c.isValid())
        return std::nullopt;
    return fromQColor(c);
}

QString FriendlyColorText(TColor color)
{
    // Always six upper-case digits: red 255, green 8, blue 0 gives "#FF0800".
    return QStringLiteral("#%1%2%3")
        .arg(colorRed(color), 2, 16, QLatin1Char('0'))
        .arg(colorGreen(color), 2, 16, QLatin1Char('0'))
        .arg(colorBlue(color), 2, 16, QLatin1Char('0'))
        .toUpper();
}

TFontSpec ParseFriendlyFont(const QString &text, const TFontSpec &base)
{
    static const QRegularExpression sizeRe(QStringLiteral("^(\\d{1,4})\\s*(pt|px)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Style parts apply left to right over the base font, so "bold,regular" ends neither bold nor
    // italic.
    TFontSpec font = base;
    const QStringList parts = text.split(QLatin1Char(','));
    const QString face = parts.front().trimmed();
    if (face.isEmpty())
        throw VnsError(QCoreApplication::translate("Values", "字体名称不能为空: %1").arg(text));
    font.face = face;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        // An empty part, as after a trailing comma, throws.
        const QString part = parts[i].trimmed().toLower();
        if (part == QLatin1String("bold")) {
            font.bold = true;
        } else if (part == QLatin1String("italic")) {
            font.italic = true;
        } else if (part == QLatin1String("regular")) {
            font.bold = false;
            font.italic = false;
        } else if (const auto m = sizeRe.match(part); m.hasMatch()) {
            const int value = m.captured(1).toInt();
            // The pattern allows 0 to 9999, so only zero reaches this.
            if (value <= 0)
                throw VnsError(QCoreApplication::translate("Values", "字体大小必须大于0: %1").arg(parts[i].trimmed()));
            // A pixel size sets the character height directly; points or no unit go through
            // setSize, so 22pt at 96 ppi becomes height -29.
            if (m.captured(2) == QLatin1String("px"))
                font.height = -value;
            else
                font.setSize(value);
        } else {
            throw VnsError(QCoreApplication::translate(
                               "Values", "无法识别的字体部分 \"%1\" (可用: 大小如 22pt 或 29px, bold, italic, regular)")
                               .arg(parts[i].trimmed()));
        }
    }
    return font;
}

QString FriendlyFontText(const TFontSpec &font)
{
    // Pixel sizes come back as points, so "X,29px" writes "X,22pt"; underline and strike-out are
    // not written.
    QString text = QStringLiteral("%1,%2pt").arg(font.face).arg(font.size());
    if (font.bold)
        text += QStringLiteral(",bold");
    if (font.italic)
        text += QStringLiteral(",italic");
    return text;
}

} // namespace vns
