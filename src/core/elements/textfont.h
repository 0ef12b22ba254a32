#pragma once

// A font request of the drawing canvas, resolved to an installed face and measured in the
// cell model of the reference Song face.
//   TFontRequest r = TFontRequest::fromSpec(spec);  r.width = 11; r.weight = 700;
//   TTextFont f(r);
//   f.em(), f.ascent(), f.cellHeight()            // integer pixels
//   f.advance(cp), f.textExtent(text, charExtra)   // canvas widths (whole pixels)
//   f.idealWidth(text)                             // unrounded widths of the antialiased text engine
//   f.runPath(text, charExtra, gridFit)            // outlines, top-left of the first cell at (0, 0)
// Copies are cheap; resolved fonts and glyph outlines are cached for the whole process.

#include "fontresolver.h"
#include "model/fontspec.h"

#include <QPainterPath>
#include <QSize>
#include <QString>
#include <QStringView>

#include <memory>

namespace vns {

// What the canvas is asked for, as a Windows font request holds it.
struct TFontRequest {
    QString face = QStringLiteral("宋体");
    int height = -16;   // < 0: character height in px; > 0: cell height in px; 0: 16 px
    int width = 0;      // average character width in px; 0: the face's own proportions
    int escapement = 0; // tenths of a degree, counter-clockwise on the screen
    int weight = 0;     // 0 or 400 normal, 700 bold; 600 and more draw bold
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    // The request a font spec makes: its character height at the layout's 96 pixels per inch,
    // weight 700 when bold, no width and no escapement.
    static TFontRequest fromSpec(const TFontSpec &spec);

    bool operator==(const TFontRequest &) const = default;
};

class TTextFont {
public:
    TTextFont();
    explicit TTextFont(const TFontRequest &request);

    const TFontRequest &request() const;
    QString family() const;
    TCellModel cellModel() const;
    bool bold() const;

    int em() const;         // character height in px
    int ascent() const;     // baseline below the top of the cell
    int descent() const;    // cell below the baseline
    int cellHeight() const; // ascent + descent
    double xScale() const;  // horizontal stretch from the width request

    // Advance of one character on the canvas (whole pixels) and in the antialiased engine.
    int advance(char32_t cp) const;
    double idealAdvance(char32_t cp) const;

    // Extent of a run on the canvas: every character's advance plus charExtra after it;
    // the height is the cell height.
    QSize textExtent(QStringView text, int charExtra = 0) const;
    // Width of a run in the antialiased engine (unrounded advances, no extra spacing).
    double idealWidth(QStringView text) const;

    // Glyph outlines of a run, the top-left of the first cell at (0, 0), baseline at the ascent.
    // gridFit uses whole-pixel advances (the canvas); without it the unrounded ones.
    QPainterPath runPath(QStringView text, int charExtra = 0, bool gridFit = true) const;

    // Stroke width that thickens the outlines when the face has no bold of its own (0 otherwise).
    double emboldenWidth() const;

    // Identity of the resolved font for caches of drawn text: equal fonts share it while they
    // stay cached; a font resolved again after the caches are emptied gets a new one.
    quint64 cacheId() const;

    struct Data;

private:
    TFontRequest m_request;
    std::shared_ptr<const Data> m_d;
};

// Forgets every resolved font and glyph outline; the next text opens its faces again.
void ClearFontCaches();

} // namespace vns
