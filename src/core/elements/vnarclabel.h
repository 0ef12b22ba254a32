#pragma once

// A text set glyph by glyph along an elliptical arc; covers the whole surface.
//   TVnArcLabel a;  a.setBounds(surfaceRect);  a.setFont(TFontSpec::songti(29, true));  a.setCaption("澄岚软件工作室");
//   a.setAngleBegin(160);  a.setAngleEnd(385);  a.setRadius(9);       // angles kept in 0..720, radius >= 0
//   a.setWordHeight(29);  a.setWordWidth(23);  a.setWordWeight(7);  a.setMandatoryWordSize(true);
//   a.setReverse(true);                                                 // the "V弧形" arc
//   a.setWordLeft(dx);  a.setWordTop(dy);
//   a.setEvenSpacing(true);                                             // "等距排列": equal arc length
//   a.layoutGlyphs();   // where each glyph goes (origin of its cell, escapement)
//   a.placements();     // the same for either layout, exact origins and turns
//   a.glyphInkOutlines(); // each glyph's turned ink box, for fitting the size
//   a.paint(painter);   // painter in surface coordinates; swaps the angles when the end lies before the start
//   TVnArcLabel::SplitGlyphs(text);   // glyph items, surrogate pairs kept whole

#include "textfont.h"

#include "model/color.h"
#include "model/fontspec.h"

#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

class QPainter;

namespace vns {

class TGraphics;

struct TArcGlyph {
    QString text;
    int angle = 0;      // degrees on the screen, clockwise from 3 o'clock
    QPoint origin;      // top-left of the unturned cell, label coordinates, offsets not included
    int escapement = 0; // tenths of a degree, counter-clockwise
    QSize measured;     // TW, TH
};

// A glyph as it is drawn, in either layout: its cell turned about the cell's top-left corner.
struct TArcGlyphPlacement {
    QString text;
    double angle = 0;   // where on the ellipse, degrees clockwise from 3 o'clock
    QPointF origin;     // top-left of the unturned cell, label coordinates, offsets not included
    double degrees = 0; // turn of the cell, clockwise on the screen
    QSize measured;     // TW, TH
};

class TVnArcLabel {
public:
    TVnArcLabel();

    QRect bounds() const { return m_bounds; }
    void setBounds(const QRect &bounds) { m_bounds = bounds; }
    int width() const { return m_bounds.width(); }
    int height() const { return m_bounds.height(); }

    const QString &caption() const { return m_caption; }
    void setCaption(const QString &caption) { m_caption = caption; }
    const TFontSpec &font() const { return m_font; }
    void setFont(const TFontSpec &font) { m_font = font; }
    TColor color() const { return m_color; }
    void setColor(TColor color) { m_color = color; }
    bool transparent() const { return m_transparent; }
    void setTransparent(bool on) { m_transparent = on; }
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on) { m_autoSize = on; }

    int radius() const { return m_radius; }
    void setRadius(int r); // negative becomes 0
    int angleBegin() const { return m_angleBegin; }
    void setAngleBegin(int degrees); // kept in 0..720
    int angleEnd() const { return m_angleEnd; }
    void setAngleEnd(int degrees); // kept in 0..720
    int wordHeight() const { return m_wordHeight; }
    void setWordHeight(int h); // 5..400
    int wordWidth() const { return m_wordWidth; }
    void setWordWidth(int w); // 5..300
    int wordWeight() const { return m_wordWeight; }
    void setWordWeight(int weight); // 0..15
    int wordLeft() const { return m_wordLeft; }
    void setWordLeft(int px) { m_wordLeft = px; }
    int wordTop() const { return m_wordTop; }
    void setWordTop(int px) { m_wordTop = px; }
    bool mandatoryWordSize() const { return m_mandatoryWordSize; }
    void setMandatoryWordSize(bool on) { m_mandatoryWordSize = on; }
    bool reverse() const { return m_reverse; }
    void setReverse(bool on) { m_reverse = on; }
    // Glyph centres at equal arc length along the ellipse, each turned to the true normal.
    bool evenSpacing() const { return m_evenSpacing; }
    void setEvenSpacing(bool on) { m_evenSpacing = on; }

    static QStringList SplitGlyphs(const QString &caption);

    // The glyphs as the next paint places them (with the angles in paint order); empty when the
    // caption is empty or the angles are equal.
    std::vector<TArcGlyph> layoutGlyphs() const;
    // The equal arc-length layout (the default one when the ellipse has no extent).
    std::vector<TArcGlyphPlacement> layoutEvenGlyphs() const;
    // The glyphs of whichever layout is chosen.
    std::vector<TArcGlyphPlacement> placements() const;
    // Each glyph's ink box (thickening included) turned into place, label coordinates without
    // offsets.
    std::vector<QPolygonF> glyphInkOutlines() const;

    // Font requests: the one a glyph is measured with, and the one it is drawn with.
    TFontRequest measuringFont() const;
    TFontRequest glyphFont(int escapement) const;

    void paint(QPainter &painter);

private:
    void drawGlyph(TGraphics &g, const TArcGlyph &glyph) const;
    void drawPlacedGlyph(TGraphics &g, const TArcGlyphPlacement &glyph) const;
    double thickening() const;

    QRect m_bounds{0, 0, 161, 161};
    QString m_caption;
    TFontSpec m_font = TFontSpec::songti(35); // the surface's font
    TColor m_color = clWhite;
    bool m_transparent = true;
    bool m_autoSize = false;

    int m_radius = 0;
    int m_angleBegin = 180;
    int m_angleEnd = 360;
    int m_wordHeight = 16;
    int m_wordWidth = 16;
    int m_wordLeft = 0;
    int m_wordTop = 0;
    bool m_mandatoryWordSize = false;
    int m_wordWeight = 7;
    bool m_reverse = false;
    bool m_evenSpacing = false;
};

} // namespace vns
