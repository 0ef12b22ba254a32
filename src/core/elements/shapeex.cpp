/*
 * Paints a shape control through TGraphics. paint takes the figure box from outline(), moves the
 * origin to the control's top-left, clips to its bounds and hands over to paintPlain or
 * paintSmooth according to m_useGdiplus. The smooth path also rotates about the control's centre
 * by m_angle, insets the figure by m_aroundWidth and strokes with a pen from strokePen, which may
 * be a hatch or picture brush chosen by m_fillingStripe. Polygon shapes record their vertices in
 * m_vertices, which paint clears first and PolygonPointsText lists.
 */
#include "shapeex.h"

#include "corners.h"
#include "graphics.h"
#include "hatchstyles.h"

#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <limits>

namespace vns {

namespace {

// These kinds get their box reduced to a centred square in outline().
bool isSquareKind(TShapeType t)
{
    return t == TShapeType::stSquare || t == TShapeType::stRoundSquare || t == TShapeType::stCircle;
}

// A closed polygon filled with the alternate (even-odd) rule.
QPainterPath evenOddPolygon(const QPolygon &pts)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(pts));
    path.closeSubpath();
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

// The smallest radius of curvature of an ellipse in a w x h box: a stroke whose half width
// exceeds it cannot be drawn as an ordinary stroke.
double ellipseRoom(double w, double h)
{
    // For semi-axes a ≥ b the tightest curvature is b²/a at the ends of the long axis: a 40 x 20
    // box gives 100 / 20 = 5; a zero-sized box gives 0.
    const double a = std::max(w, h) / 2;
    const double b = std::min(w, h) / 2;
    return a > 0 ? b * b / a : 0.0;
}

// The same for a rectangle with corners of radius r (sharp corners: half the shorter side).
double roundRectRoom(double w, double h, double r)
{
    // A 30 x 10 box with r = 8 gives min(8, 5) = 5; with r = 0 it also gives 5.
    const double half = std::min(w, h) / 2;
    return r > 0 ? std::min(r, half) : half;
}

// The figure the wide-pen band is built around: a box without area (a pen as wide as the
// control) leaves a path with no outline, so its corners stand in for it.
QPainterPath bandFigure(const QPainterPath &path, const QRectF &box)
{
    // Polygons pass an empty QRectF, but their infinite room keeps them from ever reaching the
    // band, so this branch serves flat boxes only.
    if (box.width() > 0 && box.height() > 0)
        return path;
    const QRectF r = box.normalized();
    QPainterPath corners;
    corners.addPolygon(QPolygonF({r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()}));
    return corners;
}

} // namespace

TShapeEx::TShapeEx() = default;

void TShapeEx::setPen(const TShapePen &pen)
{
    m_pen = pen;
    // Negative widths become 0, which outline() keeps at full size and paintPlain treats as a
    // one-pixel pen.
    m_pen.width = std::max(0, pen.width);
}

void TShapeEx::setPenWidth(int width)
{
    m_pen.width = std::max(0, width);
}

void TShapeEx::setAngle(int degrees)
{
    if (degrees == m_angle)
        return;
    // The % keeps the sign, so -450 becomes -90 and then 270, and 450 becomes 90; the stored angle
    // is always 0..359.
    degrees %= 360; // whole turns, in one step
    if (degrees < 0)
        degrees += 360;
    m_angle = degrees;
}

void TShapeEx::setAroundWidth(int pixels)
{
    if (pixels == m_aroundWidth)
        return;
    if (pixels < 0)
        pixels = 0;
    // Clamped against the control's size at the time of this call: a 30 x 20 control and 15 give
    // 10.
    m_aroundWidth = std::min(pixels, std::min(width(), height()) / 2);
}

int TShapeEx::stripeHatchStyle(const QString &stripe)
{
    bool ok = false;
    // Text that is not a whole number gives style 0; numbers are clamped, so "99" gives 52 and
    // "-3" gives 0.
    const int n = stripe.trimmed().toInt(&ok);
    if (!ok)
        return 0;
    return std::clamp(n, 0, kHatchStyleCount - 1);
}

QString TShapeEx::PolygonPointsText() const
{
    QString text;
    // One "x,y" pair per vertex, each ended by CR LF; empty when the last paint drew no polygon.
    for (const QPoint &p : m_vertices)
        text += QString::number(p.x()) + QLatin1Char(',') + QString::number(p.y()) + QStringLiteral("\r\n");
    return text;
}

QImage TShapeEx::stripePicture() const
{
    // Although const, this method keeps m_pictureKey and m_picture as a cache of the loaded file.
    const QFileInfo info(m_fillingStripe);
    if (!info.isFile()) {
        m_pictureKey.clear();
        m_picture = QImage();
        return {};
    }
    // The key joins absolute path, size and modification time, so a changed file is reloaded,
    // while a file that fails to load stays cached as a null image until one of these changes.
    const QString key = info.absoluteFilePath() + QLatin1Char('|') + QString::number(info.size()) + QLatin1Char('|') +
                        QString::number(info.lastModified().toMSecsSinceEpoch());
    if (key != m_pictureKey) {
        m_pictureKey = key;
        m_picture = QImage(info.absoluteFilePath());
        if (!m_picture.isNull())
            m_picture = m_picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    return m_picture;
}

TGraphicsPen TShapeEx::strokePen() const
{
    const QColor penColor = toQColor(m_pen.color);
    const double width = m_pen.width;
    const qsizetype len = m_fillingStripe.size();
    // One or two characters name a hatch style drawn in the pen colour on white; longer text is a
    // picture path; no text, or a picture that gives a null image, falls back to a solid pen.
    if (len == 1 || len == 2)
        return TGraphicsPen::withBrush(
            TGraphicsBrush::hatch(stripeHatchStyle(m_fillingStripe), penColor, QColor(255, 255, 255)), width);
    if (len > 2) {
        const QImage picture = stripePicture();
        if (!picture.isNull())
            return TGraphicsPen::withBrush(TGraphicsBrush::textureOf(picture), width);
    }
    return TGraphicsPen::solid(penColor, width);
}

TShapeOutline TShapeEx::outline() const
{
    const int p = m_pen.width;
    TShapeOutline o;
    // The box is inset by half the pen: a 50 px wide control with a 5 px pen gives x = 2 and w =
    // 50 - 5 + 1 = 46; a zero pen keeps the full size.
    o.x = p / 2;
    o.y = p / 2;
    o.w = p == 0 ? width() : width() - p + 1;
    o.h = p == 0 ? height() : height() - p + 1;
    o.s = std::min(o.w, o.h);
    if (isSquareKind(m_shape)) {
        // A 60 x 40 control with no pen gives s = 40 and moves x by 10, centring the square.
        o.x += (o.w - o.s) / 2;
        o.y += (o.h - o.s) / 2;
        o.w = o.s;
        o.h = o.s;
    }
    return o;
}

void TShapeEx::paint(QPainter &painter)
{
    const TShapeOutline o = outline();
    // Cleared before drawing so that only a polygon drawn by this paint leaves vertices behind.
    m_vertices.clear();

    TGraphics g(painter, m_useGdiplus ? TRenderMode::Antialiased : TRenderMode::Plain);
    g.translateTransform(left(), top());
    // Set after the translation, so the clip is the control's own rectangle on the painter.
    g.intersectClip(QRectF(0, 0, width(), height()));
    if (m_useGdiplus)
        paintSmooth(g, o.x, o.y, o.w, o.h, o.s);
    else
        paintPlain(g, o.x, o.y, o.w, o.h, o.s);
}

void TShapeEx::paintPlain(TGraphics &g, int x, int y, int w, int h, int s)
{
    const int p = m_pen.width;
    const int wc = width();
    const int hc = height();
    const bool drawOutline = m_pen.style != TPenStyle::psClear;
    const bool fill = m_brush.style != TBrushStyle::bsClear;
    const TGraphicsPen pen = TGraphicsPen::solid(toQColor(m_pen.color), p);
    const TGraphicsBrush brush = TGraphicsBrush::solid(toQColor(m_brush.color));

    // The canvas fills the figure and then outlines it; its right and bottom edges are exclusive.
    // A pen wider than the figure's room is drawn as the band within half its width.
    const double halfPen = std::max(1, p) / 2.0;
    auto figure = [&](const QPainterPath &path, double room, const QRectF &box) {
        if (fill)
            g.fillPath(brush, path);
        if (drawOutline && halfPen > room)
            g.drawConvexBand(pen, bandFigure(path, box));
        else if (drawOutline)
            g.drawPath(pen, path);
    };
    auto polygon = [&](const QPolygon &pts) {
        // The infinite room keeps polygons on the ordinary stroke.
        figure(evenOddPolygon(pts), std::numeric_limits<double>::infinity(), QRectF());
        m_vertices = pts;
    };
    auto line = [&](QPoint a, QPoint b) {
        if (drawOutline)
            g.drawLine(pen, a, b);
    };

    // The outline box loses one pixel each way: x = 2, w = 46 gives a path from 2 to 47.
    const QRectF box(x, y, w - 1, h - 1);
    switch (m_shape) {
    case TShapeType::stRectangle:
    case TShapeType::stSquare: {
        QPainterPath path;
        path.addRect(box);
        figure(path, roundRectRoom(box.width(), box.height(), 0), box);
        break;
    }
    case TShapeType::stRoundRect:
    case TShapeType::stRoundSquare: {
        // Integer division first: s = 50 gives 50 / 4 = 12 and a corner radius of 6.
        const double r = (s / 4) / 2.0; // the corner ellipse is S div 4 wide and high
        QPainterPath path;
        path.addRoundedRect(box, r, r);
        figure(path, roundRectRoom(box.width(), box.height(), r), box);
        break;
    }
    case TShapeType::stEllipse:
    case TShapeType::stCircle: {
        QPainterPath path;
        path.addEllipse(box);
        figure(path, ellipseRoom(box.width(), box.height()), box);
        break;
    }
    case TShapeType::stHLine:
        // The plain painter leaves out a line's last pixel, so the point at x + w is not drawn.
        line({x, hc / 2}, {x + w, hc / 2});
        break;
    case TShapeType::stVLine:
        line({wc / 2, y}, {wc / 2, y + h});
        break;
    case TShapeType::stTriangle1:
        // The apex sits on the control's centre column wc / 2, the base on the outline's last
        // pixel row.
        polygon(QPolygon({QPoint(x, y + h - 1), QPoint(x + w - 1, y + h - 1), QPoint(wc / 2, y)}));
        break;
    case TShapeType::stTriangle2:
        polygon(QPolygon({QPoint(x, y), QPoint(x + w - 1, y), QPoint(wc / 2, y + h - 1)}));
        break;
    case TShapeType::stTriangle3:
        polygon(QPolygon({QPoint(x + w - 1, y), QPoint(x + w - 1, y + h - 1), QPoint(x, hc / 2)}));
        break;
    case TShapeType::stTriangle4:
        polygon(QPolygon({QPoint(x, y), QPoint(x, y + h - 1), QPoint(x + w - 1, hc / 2)}));
        break;
    case TShapeType::stDiamond:
        polygon(QPolygon({QPoint(wc / 2, y), QPoint(x, hc / 2), QPoint(wc / 2, y + h - 1), QPoint(x + w - 1, hc / 2)}));
        break;
    case TShapeType::stDiagonal1:
        // The end is raised from the control's bottom by the pen width: y + hc - p.
        line({x, y}, {x + w, y + hc - p});
        break;
    case TShapeType::stDiagonal2:
        line({x + w - 1, y}, {x, y + hc - p});
        break;
    }
}

void TShapeEx::paintSmooth(TGraphics &g, int x, int y, int w, int h, int s)
{
    const int p = m_pen.width;
    const int wc = width();
    const int hc = height();
    const int a = m_aroundWidth;

    // Transforms are prepended, so the last one acts first: points move the centre to the origin,
    // turn clockwise by m_angle, then move back. Integer halves: a 51 x 40 control turns about
    // (25, 20).
    g.translateTransform(wc / 2, hc / 2);
    g.rotateTransform(m_angle);
    g.translateTransform((-wc) / 2, (-hc) / 2);

    const bool drawOutline = m_pen.style != TPenStyle::psClear;
    const bool fill = m_brush.style != TBrushStyle::bsClear;
    // A cleared pen yields a default pen that the lambdas below never use.
    const TGraphicsPen pen = drawOutline ? strokePen() : TGraphicsPen{};
    // The fill colour comes from m_brushColor, while paintPlain uses m_brush.color.
    const TGraphicsBrush brush = TGraphicsBrush::solid(toQColor(m_brushColor));

    // The outline first; the fill then covers the inner half of the stroke. A pen wider than
    // the figure's room is drawn as the band within half its width.
    auto figure = [&](const QPainterPath &path, double room, const QRectF &box) {
        // Here a zero pen gives 0, never above a room of 0 or more. A 40 x 20 ellipse has room 5:
        // a 10 px pen is stroked normally, a 12 px pen becomes the band.
        if (drawOutline && p / 2.0 > room)
            g.drawConvexBand(pen, bandFigure(path, box));
        else if (drawOutline)
            g.drawPath(pen, path);
        // Filling after the stroke hides the stroke's inner half, leaving only the outer half
        // visible.
        if (fill)
            g.fillPath(brush, path);
    };
    auto rect = [&](double rx, double ry, double rw, double rh) {
        QPainterPath path;
        path.addRect(QRectF(rx, ry, rw, rh));
        figure(path, roundRectRoom(rw, rh, 0), QRectF(rx, ry, rw, rh));
    };
    auto roundRect = [&](const QRectF &box, int radius) {
        figure(RoundedRectPath(box, radius), roundRectRoom(box.width(), box.height(), radius), box);
    };
    auto ellipse = [&](double rx, double ry, double rw, double rh) {
        QPainterPath path;
        path.addEllipse(QRectF(rx, ry, rw, rh));
        figure(path, ellipseRoom(rw, rh), QRectF(rx, ry, rw, rh));
    };
    auto polygon = [&](const QPolygon &pts) {
        figure(evenOddPolygon(pts), std::numeric_limits<double>::infinity(), QRectF());
        m_vertices = pts;
    };
    auto line = [&](QPoint from, QPoint to) {
        if (drawOutline)
            g.drawLine(pen, from, to);
    };

    switch (m_shape) {
    case TShapeType::stRectangle:
        // The around width insets every side: the box shrinks by 2a each way on top of the one
        // pixel of the plain box.
        rect(x + a, y + a, w - 1 - 2 * a, h - 1 - 2 * a);
        break;
    case TShapeType::stSquare:
        // Square sides are s - 2 - 2a, e.g. s = 40 and a = 4 give 30.
        rect(x + a, y + a, s - 2 - 2 * a, s - 2 - 2 * a);
        break;
    case TShapeType::stRoundRect:
        // The corner radius is (s - 2a) / 4 in integers, e.g. s = 40 and a = 4 give 8.
        roundRect(QRectF(x + a, y + a, w - 1 - 2 * a, h - 1 - 2 * a), (s - 2 * a) / 4);
        break;
    case TShapeType::stRoundSquare:
        roundRect(QRectF(x + a, y + a, s - 2 - 2 * a, s - 2 - 2 * a), (s - 2 * a) / 4);
        break;
    case TShapeType::stEllipse:
        // Ellipses lose two pixels each way before the inset, rectangles one.
        ellipse(x + a, y + a, w - 2 - 2 * a, h - 2 - 2 * a);
        break;
    case TShapeType::stCircle:
        ellipse(x + a, y + a, s - 2 - 2 * a, s - 2 - 2 * a);
        break;
    case TShapeType::stHLine:
        // Lines lie along the control's centre row or column, shortened by a at both ends.
        line({x + a, hc / 2}, {x + w - a, hc / 2});
        break;
    case TShapeType::stVLine:
        line({wc / 2, y + a}, {wc / 2, y + h - a});
        break;
    case TShapeType::stTriangle1:
        polygon(QPolygon({QPoint(x + a, y + h - 1 - a), QPoint(x + w - 1 - a, y + h - 1 - a), QPoint(wc / 2, y + a)}));
        break;
    case TShapeType::stTriangle2:
        polygon(QPolygon({QPoint(x + a, y + a), QPoint(x + w - 1 - a, y + a), QPoint(wc / 2, y + h - 1 - a)}));
        break;
    case TShapeType::stTriangle3:
        polygon(QPolygon({QPoint(x + w - 1 - a, y + a), QPoint(x + w - 1 - a, y + h - 1 - a), QPoint(x + a, hc / 2)}));
        break;
    case TShapeType::stTriangle4:
        polygon(QPolygon({QPoint(x + a, y + a), QPoint(x + a, y + h - 1 - a), QPoint(x + w - 1 - a, hc / 2)}));
        break;
    case TShapeType::stDiamond:
        polygon(QPolygon({QPoint(wc / 2, y + a), QPoint(x + a, hc / 2), QPoint(wc / 2, y + h - 1 - a),
                          QPoint(x + w - 1 - a, hc / 2)}));
        break;
    case TShapeType::stDiagonal1:
        // The end is also raised by the pen width: y + hc - p - a.
        line({x + a, y + a}, {x + w - 1 - a, y + hc - p - a});
        break;
    case TShapeType::stDiagonal2:
        line({x + w - 1 - a, y + a}, {x + a, y + hc - p - a});
        break;
    }
}

} // namespace vns
