/*
 * A QPaintEngine that writes painter calls as SVG elements in device units, keeping the elements
 * in a body, clip paths in defs, and the union of where visible non-white ink lies. Solid fills
 * become path elements, plain solid strokes under a turn and even scale become stroked paths,
 * other strokes are filled as their outline, and other brushes and images are rasterised at
 * pixelsPerUnit and embedded as PNG. Clip state is read from the painter only after it changes:
 * each drawing call first asks clipFor whether anything shows and which clip-path attribute it
 * needs, and one clipPath definition serves until the clip changes again.
 */
#include "svgpaintengine.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPixmap>

#include <cmath>
#include <cstdio>

namespace vns {

namespace {

// Numbers to 1/10000 of a unit (a tenth of a micrometre), without trailing zeros.
void appendNumber(QByteArray &out, double v)
{
    // Rounds to the nearest ten-thousandth and writes the integer and fraction from a whole
    // number, so no exponent form appears; -1.25 becomes n 12500 and "-1.25", and -0.00001 rounds
    // to 0 and writes "0" with no sign.
    long long n = std::llround(v * 10000);
    if (n < 0) {
        out += '-';
        n = -n;
    }
    out += QByteArray::number(n / 10000);
    int frac = int(n % 10000);
    if (frac == 0)
        return;
    // Leading zeros stay and trailing ones are trimmed: frac 50 gives digits "0050", written
    // ".005".
    char digits[5] = {char('0' + frac / 1000), char('0' + frac / 100 % 10), char('0' + frac / 10 % 10),
                      char('0' + frac % 10), 0};
    int len = 4;
    while (digits[len - 1] == '0')
        --len;
    out += '.';
    out.append(digits, len);
}

void appendPoint(QByteArray &out, const QPointF &p)
{
    appendNumber(out, p.x());
    out += ' ';
    appendNumber(out, p.y());
}

// Path data of a path already in device units; a subpath that returns to its start is closed.
QByteArray pathData(const QPainterPath &path)
{
    QByteArray d;
    d.reserve(path.elementCount() * 16);
    QPointF start;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            d += 'M';
            start = e;
            appendPoint(d, e);
            break;
        case QPainterPath::LineToElement:
            if (QPointF(e) == start &&
                (i + 1 == path.elementCount() || path.elementAt(i + 1).type == QPainterPath::MoveToElement)) {
                d += 'Z';
                break;
            }
            d += 'L';
            appendPoint(d, e);
            break;
        case QPainterPath::CurveToElement:
            d += 'C';
            appendPoint(d, e);
            d += ' ';
            appendPoint(d, path.elementAt(i + 1));
            d += ' ';
            appendPoint(d, path.elementAt(i + 2));
            i += 2;
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    return d;
}

// Lowercase hex without alpha, e.g. "#ff0000"; alpha goes into separate opacity attributes.
QByteArray colour(const QColor &c)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.red(), c.green(), c.blue());
    return QByteArray(buf, 7);
}

// Full opacity writes nothing; a negative value is written as 0.
QByteArray opacityAttribute(const char *name, double opacity)
{
    if (opacity >= 1.0)
        return {};
    QByteArray a = QByteArray(" ") + name + "=\"";
    appendNumber(a, std::max(0.0, opacity));
    return a + '"';
}

// A turn and an even scale: a stroke stays a stroke of one width in device units.
bool keepsStrokeShape(const QTransform &m)
{
    // Past TxRotate (shears, projections) fails. The rest pass only as a rotation times one scale:
    // m11 equal to m22 and m12 opposite m21, within a tolerance scaled by the matrix. A mirror or
    // scale(2, 3) fails.
    if (m.type() > QTransform::TxRotate)
        return false;
    const double tolerance = 1e-9 * (std::abs(m.m11()) + std::abs(m.m12()) + 1);
    return std::abs(m.m11() - m.m22()) <= tolerance && std::abs(m.m12() + m.m21()) <= tolerance;
}

bool isWhite(const QColor &c)
{
    return (c.rgb() & 0xFFFFFFu) == 0xFFFFFFu;
}

// The pixels of a picture that show ink: neither transparent nor white.
QRect pictureInk(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int left = argb.width();
    int right = -1;
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < argb.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(row[x]) != 0 && (row[x] & 0xFFFFFFu) != 0xFFFFFFu) {
                left = std::min(left, x);
                right = std::max(right, x);
                if (top < 0)
                    top = y;
                bottom = y;
            }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

QByteArray pngDataUri(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return "data:image/png;base64," + png.toBase64();
}

} // namespace

// Claiming all features makes the painter hand every call to this engine rather than emulate it.
SvgPaintEngine::SvgPaintEngine(double pixelsPerUnit) : QPaintEngine(AllFeatures), m_pixelsPerUnit(pixelsPerUnit)
{
}

// The first drawing call then reads the painter's clip.
bool SvgPaintEngine::begin(QPaintDevice *)
{
    m_clipDirty = true;
    return true;
}

bool SvgPaintEngine::end()
{
    return true;
}

// Only clip changes are tracked; pen, brush, transform and opacity are read from state at each
// draw call.
void SvgPaintEngine::updateState(const QPaintEngineState &s)
{
    if (s.state() & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled))
        m_clipDirty = true;
}

// Ink counts only within the clip's bounding box, as last read by clipFor; an empty part adds
// nothing.
void SvgPaintEngine::addInk(const QRectF &deviceBounds)
{
    const QRectF seen = m_clipOn ? deviceBounds & m_clip.boundingRect() : deviceBounds;
    if (!seen.isEmpty())
        m_ink |= seen;
}

// Returns false when nothing can show, and sets clipAttribute only when the clip cuts the element
// partly. A dirty clip is mapped to device units with the combined transform and its id forgotten,
// so a new clipPath is defined when next needed.
bool SvgPaintEngine::clipFor(const QRectF &deviceBounds, QByteArray &clipAttribute)
{
    clipAttribute.clear();
    if (m_clipDirty) {
        m_clipDirty = false;
        m_clipOn = painter()->hasClipping();
        m_clip = m_clipOn ? painter()->combinedTransform().map(painter()->clipPath()) : QPainterPath();
        m_clipId.clear();
    }
    if (!m_clipOn)
        return true;
    // An empty clip hides everything.
    if (m_clip.isEmpty() || !m_clip.intersects(deviceBounds))
        return false;
    if (m_clip.contains(deviceBounds))
        return true;
    // Ids run c0, c1 and on from m_nextId, one per clip state that some element needed.
    if (m_clipId.isEmpty()) {
        m_clipId = "c" + QByteArray::number(m_nextId++);
        m_defs += "<clipPath id=\"" + m_clipId + "\"><path d=\"" + pathData(m_clip) + "\"";
        if (m_clip.fillRule() == Qt::OddEvenFill)
            m_defs += " clip-rule=\"evenodd\"";
        m_defs += "/></clipPath>\n";
    }
    clipAttribute = " clip-path=\"url(#" + m_clipId + ")\"";
    return true;
}

// Fill then stroke, as the painter does; a solid fill is mapped to device units, other brushes
// become a picture. A pen whose brush is NoBrush strokes nothing.
void SvgPaintEngine::drawPath(const QPainterPath &path)
{
    const QBrush brush = state->brush();
    if (brush.style() != Qt::NoBrush) {
        if (brush.style() == Qt::SolidPattern) {
            const QPainterPath device = state->transform().map(path);
            QByteArray clip;
            if (clipFor(device.controlPointRect(), clip))
                fillDevicePath(device, brush, clip);
        } else {
            drawAsPicture(path, brush);
        }
    }
    if (state->pen().style() != Qt::NoPen && state->pen().brush().style() != Qt::NoBrush)
        strokePath(path);
}

// clipFor must run first, since addInk reads the clip it refreshes. White is written but is not
// ink, so a white background does not widen the ink. Opacity is brush alpha times painter opacity:
// 0.5 and 0.5 give 0.25.
void SvgPaintEngine::fillDevicePath(const QPainterPath &devicePath, const QBrush &brush, const QByteArray &clip)
{
    if (!isWhite(brush.color()))
        addInk(devicePath.boundingRect());
    m_body += "<path d=\"" + pathData(devicePath) + "\" fill=\"" + colour(brush.color()) + '"';
    m_body += opacityAttribute("fill-opacity", brush.color().alphaF() * state->opacity());
    if (devicePath.fillRule() == Qt::OddEvenFill)
        m_body += " fill-rule=\"evenodd\"";
    m_body += clip + "/>\n";
}

void SvgPaintEngine::strokePath(const QPainterPath &path)
{
    const QPen pen = state->pen();
    const QTransform &m = state->transform();
    const bool solid = pen.brush().style() == Qt::SolidPattern;
    if (solid && pen.style() == Qt::SolidLine && (pen.isCosmetic() || keepsStrokeShape(m))) {
        // The even scale is sqrt of the determinant: a turn with scale 3 makes a 0.5 pen 1.5 units
        // wide. A cosmetic pen is its width in device pixels, at least one: 1 px at 600 / 25.4 px
        // per mm is about 0.0423 mm.
        const double scale = std::sqrt(std::abs(m.determinant()));
        const double width = pen.isCosmetic() ? std::max(1.0, pen.widthF()) / m_pixelsPerUnit : pen.widthF() * scale;
        const QPainterPath device = m.map(path);
        QByteArray clip;
        // The visibility test pads by half the width times the miter limit, at least 1, to take in
        // miter spikes; ink uses half the width only.
        const double half = width * std::max(1.0, pen.miterLimit()) / 2;
        if (!clipFor(device.controlPointRect().adjusted(-half, -half, half, half), clip))
            return;
        if (!isWhite(pen.color()))
            addInk(device.boundingRect().adjusted(-width / 2, -width / 2, width / 2, width / 2));
        m_body += "<path d=\"" + pathData(device) + "\" fill=\"none\" stroke=\"" + colour(pen.color()) + '"';
        m_body += opacityAttribute("stroke-opacity", pen.color().alphaF() * state->opacity());
        m_body += " stroke-width=\"";
        appendNumber(m_body, width);
        m_body += '"';
        switch (pen.capStyle()) {
        case Qt::SquareCap:
            m_body += " stroke-linecap=\"square\"";
            break;
        case Qt::RoundCap:
            m_body += " stroke-linecap=\"round\"";
            break;
        default:
            break; // butt, the default
        }
        switch (pen.joinStyle()) {
        case Qt::RoundJoin:
            m_body += " stroke-linejoin=\"round\"";
            break;
        case Qt::BevelJoin:
            m_body += " stroke-linejoin=\"bevel\"";
            break;
        default:
            // The painter measures the miter from the join point in pen widths, SVG from the
            // inner corner: twice as far.
            m_body += " stroke-miterlimit=\"";
            appendNumber(m_body, std::max(1.0, 2 * pen.miterLimit()));
            m_body += '"';
            break;
        }
        m_body += clip + "/>\n";
        return;
    }
    // Anything else is filled as the stroke's outline.
    QPainterPathStroker stroker(pen);
    if (pen.isCosmetic())
        stroker.setWidth(std::max(1.0, pen.widthF()) / m_pixelsPerUnit / std::sqrt(std::abs(m.determinant())));
    QPainterPath outline = stroker.createStroke(path);
    // Winding fill keeps overlapping parts of the outline solid instead of cancelling.
    outline.setFillRule(Qt::WindingFill);
    if (solid) {
        const QPainterPath device = m.map(outline);
        QByteArray clip;
        if (clipFor(device.controlPointRect(), clip))
            fillDevicePath(device, pen.brush(), clip);
    } else {
        drawAsPicture(outline, pen.brush());
    }
}

void SvgPaintEngine::drawAsPicture(const QPainterPath &path, const QBrush &brush)
{
    const QTransform &m = state->transform();
    QRectF bounds = m.map(path).controlPointRect();
    QByteArray clip;
    if (!clipFor(bounds, clip))
        return;
    if (m_clipOn)
        bounds &= m_clip.boundingRect();
    const int w = int(std::ceil(bounds.width() * m_pixelsPerUnit));
    const int h = int(std::ceil(bounds.height() * m_pixelsPerUnit));
    // A zero size or a failed allocation draws nothing.
    if (w <= 0 || h <= 0)
        return;
    QImage picture(w, h, QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull())
        return;
    picture.fill(Qt::transparent);
    {
        // Scale to pixels, move the bounds' corner to the origin, then apply the page transform,
        // so the fill lands where it would on the page; hints and brush origin are copied so
        // patterns line up.
        QPainter p(&picture);
        p.setRenderHints(painter()->renderHints());
        p.scale(m_pixelsPerUnit, m_pixelsPerUnit);
        p.translate(-bounds.topLeft());
        p.setTransform(m, true);
        p.setBrushOrigin(state->brushOrigin());
        p.setOpacity(state->opacity());
        p.fillPath(path, brush);
    }
    // The picture is already in device coordinates, so no transform; its size is the rounded-up
    // pixels converted back to units.
    writeImage(QRectF(bounds.topLeft(), QSizeF(w / m_pixelsPerUnit, h / m_pixelsPerUnit)), picture, QTransform(), clip);
}

// Zero points draw nothing. Polylines are only stroked; polygons are closed, take the draw mode's
// fill rule and go through drawPath.
void SvgPaintEngine::drawPolygon(const QPointF *points, int pointCount, PolygonDrawMode mode)
{
    if (pointCount <= 0)
        return;
    QPainterPath path(points[0]);
    for (int i = 1; i < pointCount; ++i)
        path.lineTo(points[i]);
    if (mode == PolylineMode) {
        if (state->pen().style() != Qt::NoPen)
            strokePath(path);
        return;
    }
    path.closeSubpath();
    path.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
    drawPath(path);
}

void SvgPaintEngine::drawPixmap(const QRectF &rect, const QPixmap &pixmap, const QRectF &source)
{
    drawImage(rect, pixmap.toImage(), source);
}

// Only the source part, cut to the image, is kept, copied only when it is not the whole image.
// Visibility uses the transformed rect, and the picture is written in painter coordinates with the
// transform as an SVG matrix.
void SvgPaintEngine::drawImage(const QRectF &rect, const QImage &image, const QRectF &source, Qt::ImageConversionFlags)
{
    const QRect part = source.toAlignedRect() & image.rect();
    const QImage picture = part == image.rect() ? image : image.copy(part);
    if (picture.isNull())
        return;
    QByteArray clip;
    if (!clipFor(state->transform().mapRect(rect), clip))
        return;
    writeImage(rect, picture, state->transform(), clip);
}

void SvgPaintEngine::writeImage(const QRectF &rect, const QImage &image, const QTransform &m, const QByteArray &clip)
{
    // A clip path is read in the coordinates of the element that refers to it, transform
    // included: a turned picture takes its clip from a group around it.
    const bool group = !clip.isEmpty() && !m.isIdentity();
    // The ink's pixels are scaled into rect: a 100 px image over 10 mm with ink in pixels 20 to 39
    // adds 2 mm to 4 mm past rect.x, then mapped by m.
    if (const QRect ink = pictureInk(image); !ink.isEmpty()) {
        const double sx = rect.width() / image.width();
        const double sy = rect.height() / image.height();
        addInk(
            m.mapRect(QRectF(rect.x() + ink.x() * sx, rect.y() + ink.y() * sy, ink.width() * sx, ink.height() * sy)));
    }
    if (group)
        m_body += "<g" + clip + ">";
    m_body += "<image x=\"";
    appendNumber(m_body, rect.x());
    m_body += "\" y=\"";
    appendNumber(m_body, rect.y());
    m_body += "\" width=\"";
    appendNumber(m_body, rect.width());
    m_body += "\" height=\"";
    appendNumber(m_body, rect.height());
    m_body += "\" preserveAspectRatio=\"none\"";
    if (!m.isIdentity()) {
        m_body += " transform=\"matrix(";
        // SVG's matrix(a b c d e f) order is m11 m12 m21 m22 dx dy.
        for (const double v : {m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()}) {
            appendNumber(m_body, v);
            m_body += ' ';
        }
        m_body.chop(1);
        m_body += ")\"";
    }
    m_body += opacityAttribute("opacity", state->opacity());
    if (!group)
        m_body += clip;
    // The picture is embedded as a base64 PNG, so the document needs no other files.
    m_body += " xlink:href=\"" + pngDataUri(image) + "\"/>";
    m_body += group ? "</g>\n" : "\n";
}

} // namespace vns
