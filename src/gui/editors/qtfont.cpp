#include "qtfont.h"

#include <QFontDatabase>
#include <QHash>
#include <QWidget>

namespace vns::gui {

namespace {

// Chinese face names as the formats store them, with the families to try in order.
const QHash<QString, QStringList> &faceMap()
{
    static const QHash<QString, QStringList> map = {
        {QStringLiteral("宋体"), {"Noto Serif CJK SC", "AR PL UMing CN"}},
        {QStringLiteral("新宋体"), {"Noto Serif CJK SC", "AR PL UMing CN"}},
        {QStringLiteral("仿宋"), {"Noto Serif CJK SC", "AR PL UMing CN"}},
        {QStringLiteral("仿宋_GB2312"), {"Noto Serif CJK SC", "AR PL UMing CN"}},
        {QStringLiteral("黑体"), {"Noto Sans CJK SC"}},
        {QStringLiteral("微软雅黑"), {"Noto Sans CJK SC"}},
        {QStringLiteral("楷体"), {"AR PL UKai CN", "Noto Serif CJK SC"}},
        {QStringLiteral("楷体_GB2312"), {"AR PL UKai CN", "Noto Serif CJK SC"}},
        {QStringLiteral("隶书"), {"AR PL UKai CN", "Noto Serif CJK SC"}},
    };
    return map;
}

} // namespace

QString installedFace(const QString &face)
{
    const auto it = faceMap().constFind(face);
    if (it == faceMap().constEnd())
        return face;
    static QHash<QString, QString> resolved;
    const auto hit = resolved.constFind(face);
    if (hit != resolved.constEnd())
        return *hit;
    const QStringList installed = QFontDatabase::families();
    QString family = it->first();
    for (const QString &candidate : *it)
        if (installed.contains(candidate)) {
            family = candidate;
            break;
        }
    resolved.insert(face, family);
    return family;
}

QFont qtFont(const TFontSpec &font)
{
    QFont f(installedFace(font.face));
    f.setPixelSize(qMax(1, font.pixelHeight()));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeOut);
    return f;
}

void applyFontSpec(QWidget *widget, const TFontSpec &font)
{
    widget->setFont(qtFont(font));
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Text, toQColor(font.color));
    widget->setPalette(pal);
}

} // namespace vns::gui
