#include "qtfont.h"

#include "elements/fontresolver.h"

#include <QWidget>

namespace vns::gui {

QString installedFace(const QString &face)
{
    // The same substitution the seal's drawing uses, so an input shows the face the seal draws.
    return ResolveFaceName(face);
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
