/*
 * Lays out a caption's glyphs along an elliptical arc inside the label's rectangle and paints
 * them. Both layouts start from arcSpan, which orders the two angles and gives the ellipse the
 * glyph centres follow, inset from the rectangle by the radius. layoutGlyphs spaces glyphs by
 * equal angle steps and turns them by escapements in tenths of a degree; layoutEvenGlyphs spaces
 * them by equal arc length through TEllipseArc and turns each along the tangent. paint chooses
 * between them by m_evenSpacing, while placements and glyphInkOutlines give the same positions
 * without drawing.
 */
#include "vnarclabel.h"

#include "codepage.h"
#include "ellipsearc.h"
#include "graphics.h"
#include "model/units.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

namespace vns {

namespace {

// The degree factor of the terms in a uses this shortened pi; the terms in 90 - a use the full one.
constexpr double kShortDegree = 3.1415926 / 180;
constexpr double kDegree = std::numbers::pi / 180;

// Whole turns are added while negative and taken away while above 720 (in one step, so that
// any int is quick).
int normaliseArcAngle(int degrees)
{
    if (degrees < 0) {
        degrees %= 360;
        if (degrees < 0)
            degrees += 360;
    } else if (degrees > 720) {
        degrees = 361 + (degrees - 361) % 360;
    }
    return degrees;
}

// A sum of pixel positions that may leave int (a radius of two billion): kept at int's ends.
int saturatedSum(qint64 a, qint64 b, qint64 c)
{
    return int(std::clamp<qint64>(a + b + c, INT_MIN, INT_MAX));
}

// The span both layouts share: the angles in order and the ellipse the glyph centres follow,
// its half axes in 64 bits (a border distance may be two billion).
struct ArcSpan {
    int begin = 0;
    int end = 0;
    int cx = 0;
    int cy = 0;
    qint64 rx = 0;
    qint64 ry = 0;
};

ArcSpan arcSpan(int width, int height, int radius, int angleBegin, int angleEnd)
{
    // cx and cy are the integer halves of the size; rx and ry subtract the radius in 64 bits and
    // are zero or negative once the radius reaches the half size.
    ArcSpan a{std::min(angleBegin, angleEnd), std::max(angleBegin, angleEnd), width / 2, height / 2, 0, 0};
    a.rx = width / 2 - qint64(radius);
    a.ry = height / 2 - qint64(radius);
    return a;
}

} // namespace

TVnArcLabel::TVnArcLabel() = default;

void TVnArcLabel::setRadius(int r)
{
    m_radius = std::max(0, r);
}

void TVnArcLabel::setAngleBegin(int degrees)
{
    if (degrees != m_angleBegin)
        m_angleBegin = normaliseArcAngle(degrees);
}

void TVnArcLabel::setAngleEnd(int degrees)
{
    if (degrees != m_angleEnd)
        m_angleEnd = normaliseArcAngle(degrees);
}

void TVnArcLabel::setWordHeight(int h)
{
    // Clamped to 5..400; the widths below are kept in 5..300.
    if (h != m_wordHeight)
        m_wordHeight = std::clamp(h, 5, 400);
}

void TVnArcLabel::setWordWidth(int w)
{
    if (w != m_wordWidth)
        m_wordWidth = std::clamp(w, 5, 300);
}

void TVnArcLabel::setWordWeight(int weight)
{
    // Kept in 0..15; glyphFont multiplies it by 100, so 7 asks for weight 700, and 10..15 also
    // thicken the stroke.
    if (weight != m_wordWeight)
        m_wordWeight = std::clamp(weight, 0, 15);
}

// One item per code point, surrogate pairs kept together; every other UTF-16 unit, a combining
// mark included, is an item of its own.
QStringList TVnArcLabel::SplitGlyphs(const QString &caption)
{
    QStringList items;
    const qsizetype n = caption.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (caption[i].isHighSurrogate() && i + 1 < n && caption[i + 1].isLowSurrogate()) {
            items << caption.mid(i, 2);
            ++i;
        } else {
            items << caption.mid(i, 1);
        }
    }
    return items;
}

TFontRequest TVnArcLabel::measuringFont() const
{
    // Keeps the spec's height and sets no width, changing only the weight, so the extents that
    // position glyphs ignore the word height and width.
    TFontRequest r = TFontRequest::fromSpec(m_font);
    if (m_mandatoryWordSize)
        r.weight = m_wordWeight * 100;
    return r;
}

TFontRequest TVnArcLabel::glyphFont(int escapement) const
{
    TFontRequest r = TFontRequest::fromSpec(m_font);
    r.escapement = escapement;
    if (m_mandatoryWordSize) {
        r.height = -m_wordHeight;
        // The request's width is the average (half-width) character: a Chinese letter is twice it.
        r.width = HasLegacyDoubleByte(m_caption) ? m_wordWidth / 2 : m_wordWidth;
        r.weight = m_wordWeight * 100;
    }
    return r;
}

std::vector<TArcGlyph> TVnArcLabel::layoutGlyphs() const
{
    std::vector<TArcGlyph> out;
    const auto [begin, end, cx, cy, rx, ry] = arcSpan(width(), height(), m_radius, m_angleBegin, m_angleEnd);
    if (m_caption.isEmpty() || begin == end)
        return out;

    const QStringList items = SplitGlyphs(m_caption);
    const qsizetype n = items.size();
    const int span = end - begin;
    // n glyphs at n - 1 equal angle steps from one end to the other: three glyphs over 30..90 sit
    // at 30, 60 and 90; a single glyph sits at the middle, begin + span / 2 in integers.
    const double step = n > 1 ? double(span) / double(n - 1) : 0.0;
    double running = n == 1 ? begin + span / 2 : (m_reverse ? end : begin);

    const TTextFont measure(measuringFont());
    for (qsizetype i = 0; i < n; ++i) {
        TArcGlyph g;
        g.text = items[i];
        g.angle = roundHalfEven(running);
        g.measured = measure.textExtent(g.text);
        const double hw = g.measured.width() / 2.0;
        const double hh = g.measured.height() / 2.0;
        const int a = g.angle;
        if (!m_reverse) {
            // The origin is the ellipse point at angle a plus half the measured cell turned by a -
            // 90. At a = 90, the bottom with y down, the origin lies hw right of that point and
            // the escapement of 1800 turns the glyph upside down, so it runs back leftward across
            // the point.
            g.origin.setX(saturatedSum(cx, roundHalfEven(std::cos((a - 90) * kShortDegree) * hw),
                                       roundHalfEven(std::cos(a * kShortDegree) * double(rx))));
            g.origin.setY(saturatedSum(cy, roundHalfEven(std::sin((a - 90) * kShortDegree) * hh),
                                       roundHalfEven(std::sin(a * kShortDegree) * double(ry))));
            g.escapement = (270 - a) * 10;
        } else {
            // At a = 270, the top, this gives the origin (cx + hw, cy - ry + 2·hh) and an
            // escapement of 1800.
            g.origin.setX(roundHalfEven(cx + std::cos(a * kShortDegree) * (double(rx) - 2 * hw) -
                                        std::cos((90 - a) * kDegree) * hw));
            g.origin.setY(roundHalfEven(cy + std::sin(a * kShortDegree) * (double(ry) - 2 * hh) +
                                        std::sin((90 - a) * kDegree) * hh));
            g.escapement = (270 - a + 180) * 10;
        }
        out.push_back(g);
        running += m_reverse ? -step : step;
    }
    return out;
}

void TVnArcLabel::drawGlyph(TGraphics &g, const TArcGlyph &glyph) const
{
    const TTextFont font(glyphFont(glyph.escapement));
    const double thicken = m_mandatoryWordSize && m_wordWeight >= 10 ? m_wordWeight - 9 : 0;
    // Every origin is shifted by the word offsets; the escapement goes to drawTextRun as degrees
    // with its sign flipped.
    g.drawTextRun(font, glyph.text,
                  QPointF(double(glyph.origin.x()) + m_wordLeft, double(glyph.origin.y()) + m_wordTop),
                  -glyph.escapement / 10.0, 0, toQColor(m_font.color), thicken);
}

void TVnArcLabel::paint(QPainter &painter)
{
    m_autoSize = false;
    if (width() <= 0 || height() <= 0)
        return;
    // Drawing is moved to the label's top-left corner and clipped to its rectangle, so the layouts
    // work in local coordinates.
    TGraphics g(painter, TRenderMode::Plain);
    g.translateTransform(m_bounds.left(), m_bounds.top());
    g.intersectClip(QRectF(0, 0, width(), height()));
    if (!m_transparent)
        g.fillRectangle(TGraphicsBrush::solid(toQColor(m_color)), QRectF(0, 0, width(), height()));
    if (m_caption.isEmpty())
        return;
    // The layouts order the angles themselves through arcSpan, so placements() gives the same
    // positions whether or not paint has run.
    if (m_angleEnd < m_angleBegin)
        std::swap(m_angleBegin, m_angleEnd);
    if (m_evenSpacing) {
        for (const TArcGlyphPlacement &glyph : layoutEvenGlyphs())
            drawPlacedGlyph(g, glyph);
        return;
    }
    for (const TArcGlyph &glyph : layoutGlyphs())
        drawGlyph(g, glyph);
}

std::vector<TArcGlyphPlacement> TVnArcLabel::layoutEvenGlyphs() const
{
    std::vector<TArcGlyphPlacement> out;
    const auto [begin, end, cx, cy, rx, ry] = arcSpan(width(), height(), m_radius, m_angleBegin, m_angleEnd);
    if (m_caption.isEmpty() || begin == end)
        return out;
    if (rx <= 0 || ry <= 0) {
        // No ellipse to measure along: the glyphs go where the default layout puts them.
        for (const TArcGlyph &g : layoutGlyphs())
            out.push_back({g.text, double(g.angle), QPointF(g.origin), -g.escapement / 10.0, g.measured});
        return out;
    }

    const QStringList items = SplitGlyphs(m_caption);
    const qsizetype n = items.size();
    out.reserve(size_t(n));
    const TEllipseArc arc(rx, ry, begin, end);
    const double total = arc.length();
    const TTextFont measure(measuringFont());
    for (qsizetype i = 0; i < n; ++i) {
        // The reversed arc reads from the end backwards; both put their glyphs on the same points.
        double distance = n == 1 ? total / 2 : total * double(i) / double(n - 1);
        if (m_reverse)
            distance = total - distance;
        TArcGlyphPlacement g;
        g.text = items[i];
        g.angle = arc.angleAt(distance);
        g.measured = measure.textExtent(g.text);
        const double hw = g.measured.width() / 2.0;
        const double th = g.measured.height();
        const double t = g.angle * kDegree;
        const double c = std::cos(t);
        const double s = std::sin(t);
        const QPointF onArc(cx + rx * c, cy + ry * s);
        // The outward normal: the gradient of x²/rx² + y²/ry², along (ry cos t, rx sin t).
        const double nx = ry * c;
        const double ny = rx * s;
        const double norm = std::hypot(nx, ny);
        const QPointF outward(nx / norm, ny / norm);
        const double normal = std::atan2(ny, nx) / kDegree;
        if (!m_reverse) {
            // The top centre of the cell on the arc, the baseline along the tangent.
            const QPointF along(-outward.y(), outward.x());
            g.origin = onArc - hw * along;
            // At the bottom (t = 90) the normal points down with angle 90, so the forward glyph
            // turns 180 degrees, as in the angle-step layout.
            g.degrees = normal + 90;
        } else {
            // The bottom centre of the cell on the arc, the top towards the centre.
            const QPointF along(outward.y(), -outward.x());
            // At the bottom the reversed glyph stands upright (degrees 0), centred on the arc
            // point, with its cell from th above the arc down to it.
            g.origin = onArc - hw * along - th * outward;
            g.degrees = normal - 90;
        }
        out.push_back(g);
    }
    return out;
}

std::vector<TArcGlyphPlacement> TVnArcLabel::placements() const
{
    if (m_evenSpacing)
        return layoutEvenGlyphs();
    std::vector<TArcGlyphPlacement> out;
    for (const TArcGlyph &g : layoutGlyphs())
        out.push_back({g.text, double(g.angle), QPointF(g.origin), -g.escapement / 10.0, g.measured});
    return out;
}

double TVnArcLabel::thickening() const
{
    // Weights 10..15 with the word size forced add 1..6 px of stroke; weights below 10 add none.
    return m_mandatoryWordSize && m_wordWeight >= 10 ? m_wordWeight - 9 : 0;
}

std::vector<QPolygonF> TVnArcLabel::glyphInkOutlines() const
{
    std::vector<QPolygonF> out;
    // The unrotated cell box of each run is grown by half the total extra stroke on every side,
    // then turned by the placement's degrees about its origin. An empty run gives an empty
    // polygon, so the result keeps one entry per placement.
    const TTextFont font(glyphFont(0));
    const double grow = (thickening() + font.emboldenWidth()) / 2;
    for (const TArcGlyphPlacement &g : placements()) {
        QRectF ink = font.runPath(g.text, 0, true).boundingRect();
        if (ink.isEmpty()) {
            out.emplace_back();
            continue;
        }
        ink.adjust(-grow, -grow, grow, grow);
        QTransform place;
        place.translate(g.origin.x(), g.origin.y());
        place.rotate(g.degrees);
        out.push_back(place.map(QPolygonF(ink)));
    }
    return out;
}

void TVnArcLabel::drawPlacedGlyph(TGraphics &g, const TArcGlyphPlacement &glyph) const
{
    // Escapement 0: the rotation reaches drawTextRun as the placement's degrees, just as the ink
    // outlines turn their boxes.
    const TTextFont font(glyphFont(0));
    g.drawTextRun(font, glyph.text, glyph.origin + QPointF(m_wordLeft, m_wordTop), glyph.degrees, 0,
                  toQColor(m_font.color), thickening());
}

} // namespace vns
