#include "graphics.h"

#include "hatchstyles.h"

#include <QHash>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <memory>
#include <cstring>
#include <mutex>
#include <numbers>
#include <vector>

namespace vns {

// Drawn text is kept as small premultiplied pictures, keyed by everything that decides its
// pixels, so that redrawing a seal costs one picture copy per run.
struct RasterKey {
    quint64 font = 0;
    QString text;
    qint32 charExtra = 0;
    quint32 color = 0;
    int flags = 0;
    qint32 matrix[4] = {};
    qint32 phaseX = 0;
    qint32 phaseY = 0;
    qint32 stroke = 0;

    bool operator==(const RasterKey &) const = default;
};

static size_t qHash(const RasterKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.font, k.text, k.charExtra, k.color, k.flags, k.matrix[0], k.matrix[1], k.matrix[2],
                      k.matrix[3], k.phaseX, k.phaseY, k.stroke);
}

namespace {

// GDI+ pens default to a miter limit of 10.
constexpr double kMiterLimit = 10.0;

// The convex hull of points (Andrew's monotone chain), counter-clockwise on the screen.
QPolygonF convexHull(std::vector<QPointF> pts)
{
    std::sort(pts.begin(), pts.end(),
              [](const QPointF &a, const QPointF &b) { return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y()); });
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    if (pts.size() < 3)
        return QPolygonF(QList<QPointF>(pts.begin(), pts.end()));
    const auto cross = [](const QPointF &o, const QPointF &a, const QPointF &b) {
        return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
    };
    std::vector<QPointF> hull(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0)
            --k;
        hull[k++] = pts[i];
    }
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0)
            --k;
        hull[k++] = pts[i - 1];
    }
    hull.resize(k - 1);
    return QPolygonF(QList<QPointF>(hull.begin(), hull.end()));
}

// The points of a convex polygon farther than d from its outline: every edge moved inward by
// d, clipped one after the other. Empty when nothing is that far inside.
QPolygonF erodedConvex(const QPolygonF &polygon, double d)
{
    double area = 0;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF &a = polygon[i];
        const QPointF &b = polygon[(i + 1) % polygon.size()];
        area += a.x() * b.y() - b.x() * a.y();
    }
    if (std::abs(area) < 1e-9)
        return {};
    const double sign = area > 0 ? 1.0 : -1.0;
    QPolygonF inner = polygon;
    for (qsizetype i = 0; i < polygon.size() && !inner.isEmpty(); ++i) {
        const QPointF a = polygon[i];
        const QPointF b = polygon[(i + 1) % polygon.size()];
        const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
        if (len < 1e-9)
            continue;
        // The inward normal of the edge, and how far inside the moved edge a point lies.
        const QPointF n(-(b.y() - a.y()) * sign / len, (b.x() - a.x()) * sign / len);
        const auto inside = [&](const QPointF &p) { return (p.x() - a.x()) * n.x() + (p.y() - a.y()) * n.y() - d; };
        QPolygonF next;
        for (qsizetype j = 0; j < inner.size(); ++j) {
            const QPointF &p = inner[j];
            const QPointF &q = inner[(j + 1) % inner.size()];
            const double sp = inside(p);
            const double sq = inside(q);
            if (sp >= 0)
                next << p;
            if ((sp >= 0) != (sq >= 0))
                next << p + (q - p) * (sp / (sp - sq));
        }
        inner = next;
    }
    return inner.size() >= 3 ? inner : QPolygonF();
}

struct Raster {
    QImage image;
    QPoint offset;
};

class RasterCache {
public:
    bool find(const RasterKey &key, Raster &out)
    {
        std::lock_guard lock(m_mutex);
        auto it = m_map.constFind(key);
        if (it == m_map.constEnd())
            return false;
        out = *it;
        return true;
    }
    void clear()
    {
        std::lock_guard lock(m_mutex);
        m_map.clear();
        m_bytes = 0;
    }
    void insert(const RasterKey &key, const Raster &r)
    {
        std::lock_guard lock(m_mutex);
        const qsizetype bytes = r.image.sizeInBytes();
        if (m_bytes + bytes > kMaxBytes) {
            m_map.clear();
            m_bytes = 0;
        }
        m_map.insert(key, r);
        m_bytes += bytes;
    }

private:
    static constexpr qsizetype kMaxBytes = 32 * 1024 * 1024;
    std::mutex m_mutex;
    QHash<RasterKey, Raster> m_map;
    qsizetype m_bytes = 0;
};

RasterCache &rasterCache()
{
    static RasterCache cache;
    return cache;
}

// A picture with a painter open on it, kept per thread for drawing text that is not in the
// cache: opening a painter on a fresh picture costs more than filling a small glyph. Text
// larger than kMaxSide gets a picture of its own.
class TextScratch {
public:
    static constexpr int kMaxSide = 512;

    static TextScratch &local()
    {
        thread_local TextScratch scratch;
        return scratch;
    }

    // A painter in its default state whose picture's top-left w × h pixels are transparent,
    // or nullptr when the text is too large.
    QPainter *clearedPainter(int w, int h)
    {
        if (w > kMaxSide || h > kMaxSide)
            return nullptr;
        if (w > m_image.width() || h > m_image.height()) {
            m_painter.reset();
            const int side = std::min(kMaxSide, std::max({w, h, m_image.width() * 2, 64}));
            m_image = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
            if (m_image.isNull())
                throw TGraphicsError(TGraphicsStatus::OutOfMemory);
            m_bits = m_image.bits();
            m_painter = std::make_unique<QPainter>(&m_image);
        }
        const qsizetype stride = m_image.bytesPerLine();
        for (int y = 0; y < h; ++y)
            std::memset(m_bits + stride * y, 0, size_t(w) * 4);
        return m_painter.get();
    }

    QImage copy(int w, int h) const { return m_image.copy(0, 0, w, h); }

private:
    QImage m_image;
    uchar *m_bits = nullptr;
    std::unique_ptr<QPainter> m_painter; // after the picture: ends before the picture goes
};

qint32 quantise(double v, double steps)
{
    return qint32(std::lround(v * steps));
}

} // namespace

void ClearDrawingCaches()
{
    rasterCache().clear();
    ClearFontCaches();
}

void ClearDrawnTextCache()
{
    rasterCache().clear();
}

QString GraphicsStatusName(TGraphicsStatus status)
{
    switch (status) {
    case TGraphicsStatus::Ok:
        return QStringLiteral("Ok");
    case TGraphicsStatus::GenericError:
        return QStringLiteral("GenericError");
    case TGraphicsStatus::InvalidParameter:
        return QStringLiteral("InvalidParameter");
    case TGraphicsStatus::OutOfMemory:
        return QStringLiteral("OutOfMemory");
    case TGraphicsStatus::ObjectBusy:
        return QStringLiteral("ObjectBusy");
    case TGraphicsStatus::InsufficientBuffer:
        return QStringLiteral("InsufficientBuffer");
    case TGraphicsStatus::NotImplemented:
        return QStringLiteral("NotImplemented");
    case TGraphicsStatus::Win32Error:
        return QStringLiteral("Win32Error");
    case TGraphicsStatus::WrongState:
        return QStringLiteral("WrongState");
    }
    return QStringLiteral("GenericError");
}

TGraphicsError::TGraphicsError(TGraphicsStatus status)
    : VnsError(QStringLiteral("Gdiplus Error: ") + GraphicsStatusName(status)), m_status(status)
{
}

TGraphicsBrush TGraphicsBrush::solid(const QColor &color)
{
    TGraphicsBrush b;
    b.kind = Kind::Solid;
    b.color = color;
    return b;
}

TGraphicsBrush TGraphicsBrush::hatch(int style, const QColor &foreground, const QColor &background)
{
    if (style < 0 || style >= kHatchStyleCount)
        throw TGraphicsError(TGraphicsStatus::InvalidParameter);
    TGraphicsBrush b;
    b.kind = Kind::Hatch;
    b.hatchStyle = style;
    b.color = foreground;
    b.background = background;
    return b;
}

TGraphicsBrush TGraphicsBrush::textureOf(const QImage &image)
{
    if (image.isNull())
        throw TGraphicsError(TGraphicsStatus::InvalidParameter);
    TGraphicsBrush b;
    b.kind = Kind::Texture;
    b.texture = image;
    return b;
}

TGraphicsPen TGraphicsPen::solid(const QColor &color, double width)
{
    return {TGraphicsBrush::solid(color), width};
}

TGraphicsPen TGraphicsPen::withBrush(const TGraphicsBrush &brush, double width)
{
    return {brush, width};
}

TGraphics::TGraphics(QPainter &painter, TRenderMode mode) : m_painter(painter), m_mode(mode)
{
    if (!painter.isActive())
        throw TGraphicsError(TGraphicsStatus::InvalidParameter);
    m_painter.save();
    m_surface = m_painter.worldTransform();
    // Whole-pixel drawing only means something 1:1 on a raster; anywhere else the outlines are
    // drawn smoothly so the 1:1 picture comes out magnified with clean edges.
    const QPaintEngine *engine = m_painter.paintEngine();
    m_outlines = m_painter.deviceTransform().type() > QTransform::TxTranslate || !engine ||
                 engine->type() != QPaintEngine::Raster;
    const bool smooth = mode == TRenderMode::Antialiased || m_outlines;
    m_painter.setRenderHint(QPainter::Antialiasing, smooth);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    applyTransform();
}

TGraphics::~TGraphics()
{
    m_painter.restore();
}

void TGraphics::applyTransform()
{
    // The antialiased library samples pixels at whole coordinates, the painter at half ones.
    const QTransform shift = m_mode == TRenderMode::Antialiased ? QTransform::fromTranslate(0.5, 0.5) : QTransform();
    m_painter.setWorldTransform(m_local * shift * m_surface);
}

void TGraphics::translateTransform(double dx, double dy)
{
    m_local = QTransform::fromTranslate(dx, dy) * m_local;
    applyTransform();
}

void TGraphics::rotateTransform(double degrees)
{
    m_local = QTransform().rotate(degrees) * m_local;
    applyTransform();
}

void TGraphics::multiplyTransform(const QTransform &matrix)
{
    m_local = matrix * m_local;
    applyTransform();
}

void TGraphics::setTransform(const QTransform &matrix)
{
    m_local = matrix;
    applyTransform();
}

void TGraphics::resetTransform()
{
    m_local = QTransform();
    applyTransform();
}

void TGraphics::intersectClip(const QRectF &rect)
{
    m_painter.setWorldTransform(m_local * m_surface);
    m_painter.setClipRect(rect, m_painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    applyTransform();
}

double TGraphics::plainOffset(double width) const
{
    // The aliased painter fills the pixels whose centres lie inside a figure. Keeping every edge
    // of a stroke on whole coordinates makes that exact: an odd pen moves to the pixel centre,
    // an even one stays, so its extra pixel falls on the top-left side.
    const long w = std::lround(width);
    return (w <= 1 || w % 2 == 1) ? 0.5 : 0.0;
}

QBrush TGraphics::makeBrush(const TGraphicsBrush &brush) const
{
    switch (brush.kind) {
    case TGraphicsBrush::Kind::Solid:
        return QBrush(brush.color);
    case TGraphicsBrush::Kind::Hatch: {
        // Hatch tiles stay upright and anchored at the surface's origin whatever the transform.
        QBrush b(HatchTile(brush.hatchStyle, brush.color, brush.background));
        b.setTransform(m_surface * m_painter.worldTransform().inverted());
        return b;
    }
    case TGraphicsBrush::Kind::Texture: {
        // Textures follow the figure's transform, one texture pixel on one surface pixel.
        QBrush b(brush.texture);
        b.setTransform(m_local * m_surface * m_painter.worldTransform().inverted());
        return b;
    }
    }
    return QBrush(brush.color);
}

QPen TGraphics::makePen(const TGraphicsPen &pen, bool line) const
{
    if (m_mode == TRenderMode::Antialiased) {
        QPen p(makeBrush(pen.brush), std::max(0.0, pen.width), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        p.setMiterLimit(kMiterLimit);
        return p;
    }
    const double w = std::max(1.0, double(std::lround(pen.width)));
    if (w <= 1)
        return QPen(makeBrush(pen.brush), line ? 0.0 : 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    return QPen(makeBrush(pen.brush), w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

namespace {

// Hatch tiles are magnified pixel for pixel, as the preview shows them; smoothing would blur
// the pattern into a tint.
class HatchMagnification {
public:
    HatchMagnification(QPainter &painter, const TGraphicsBrush &brush) : m_painter(painter)
    {
        m_active = brush.kind == TGraphicsBrush::Kind::Hatch && painter.testRenderHint(QPainter::SmoothPixmapTransform);
        if (m_active)
            painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    }
    ~HatchMagnification()
    {
        if (m_active)
            m_painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    }
    HatchMagnification(const HatchMagnification &) = delete;
    HatchMagnification &operator=(const HatchMagnification &) = delete;

private:
    QPainter &m_painter;
    bool m_active = false;
};

} // namespace

void TGraphics::strokeFigure(const TGraphicsPen &pen, const QPainterPath &figure, bool line)
{
    const HatchMagnification hatch(m_painter, pen.brush);
    if (m_mode == TRenderMode::Antialiased) {
        m_painter.strokePath(figure, makePen(pen, line));
        return;
    }
    // The outline is filled as a figure of its own: the painter's quick aliased lines square off
    // round ends and joins.
    const double o = plainOffset(pen.width);
    const QPen qpen = makePen(pen, line);
    QPainterPathStroker stroker(qpen);
    stroker.setWidth(std::max(1.0, qpen.widthF()));
    QPainterPath outline = stroker.createStroke(figure.translated(o, o));
    outline.setFillRule(Qt::WindingFill);
    m_painter.fillPath(outline, qpen.brush());
}

void TGraphics::fillFigure(const TGraphicsBrush &brush, QPainterPath figure)
{
    const HatchMagnification hatch(m_painter, brush);
    figure.setFillRule(Qt::OddEvenFill);
    m_painter.fillPath(figure, makeBrush(brush));
}

void TGraphics::drawLine(const TGraphicsPen &pen, const QPointF &from, const QPointF &to)
{
    if (m_mode == TRenderMode::Plain && std::lround(pen.width) <= 1) {
        if (m_outlines)
            drawThinOutline(pen, from.toPoint(), to.toPoint());
        else
            drawThinLine(pen, from.toPoint(), to.toPoint());
        return;
    }
    QPainterPath p(from);
    p.lineTo(to);
    strokeFigure(pen, p, true);
}

void TGraphics::drawThinOutline(const TGraphicsPen &pen, QPoint from, QPoint to)
{
    // The pixels the thin line covers, as one smooth band: one pixel thick across the major
    // axis, from the first pixel's edge to the last one's.
    if (from == to)
        return;
    const bool xMajor = std::abs(to.x() - from.x()) >= std::abs(to.y() - from.y());
    const QPointF shift = xMajor ? QPointF(0, 0.5) : QPointF(0.5, 0);
    const QPointF a = QPointF(from) + shift;
    const QPointF b = QPointF(to) + shift;
    const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
    // Thickness measured along the minor axis, as the pixel runs are.
    const double across = xMajor ? std::abs(b.x() - a.x()) / len : std::abs(b.y() - a.y()) / len;
    QPainterPath p(a);
    p.lineTo(b);
    m_painter.strokePath(p, QPen(makeBrush(pen.brush), across, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
}

void TGraphics::drawThinLine(const TGraphicsPen &pen, QPoint from, QPoint to)
{
    // The canvas's thin line: the pixels of a Bresenham walk from the first point up to, not
    // including, the second, gathered into runs along the major axis.
    const int dx = std::abs(to.x() - from.x());
    const int dy = std::abs(to.y() - from.y());
    const int sx = to.x() >= from.x() ? 1 : -1;
    const int sy = to.y() >= from.y() ? 1 : -1;
    const bool xMajor = dx >= dy;
    const int steps = xMajor ? dx : dy;
    QPainterPath pixels;
    int x = from.x();
    int y = from.y();
    int err = 0;
    QRect run;
    for (int i = 0; i < steps; ++i) {
        const QRect px(x, y, 1, 1);
        if (run.isNull()) {
            run = px;
        } else if ((xMajor && y == run.top()) || (!xMajor && x == run.left())) {
            run |= px;
        } else {
            pixels.addRect(run);
            run = px;
        }
        if (xMajor) {
            x += sx;
            err += 2 * dy;
            if (err > dx) {
                y += sy;
                err -= 2 * dx;
            }
        } else {
            y += sy;
            err += 2 * dx;
            if (err > dy) {
                x += sx;
                err -= 2 * dy;
            }
        }
    }
    if (!run.isNull())
        pixels.addRect(run);
    if (!pixels.isEmpty())
        m_painter.fillPath(pixels, makeBrush(pen.brush));
}

void TGraphics::drawRectangle(const TGraphicsPen &pen, const QRectF &rect)
{
    QPainterPath p;
    p.addRect(rect);
    strokeFigure(pen, p, false);
}

void TGraphics::fillRectangle(const TGraphicsBrush &brush, const QRectF &rect)
{
    QPainterPath p;
    p.addRect(rect);
    fillFigure(brush, p);
}

void TGraphics::drawEllipse(const TGraphicsPen &pen, const QRectF &rect)
{
    QPainterPath p;
    p.addEllipse(rect);
    strokeFigure(pen, p, false);
}

void TGraphics::fillEllipse(const TGraphicsBrush &brush, const QRectF &rect)
{
    QPainterPath p;
    p.addEllipse(rect);
    fillFigure(brush, p);
}

void TGraphics::drawPolygon(const TGraphicsPen &pen, const QPolygonF &polygon)
{
    QPainterPath p;
    p.addPolygon(polygon);
    p.closeSubpath();
    strokeFigure(pen, p, false);
}

void TGraphics::fillPolygon(const TGraphicsBrush &brush, const QPolygonF &polygon)
{
    QPainterPath p;
    p.addPolygon(polygon);
    p.closeSubpath();
    fillFigure(brush, p);
}

void TGraphics::drawPath(const TGraphicsPen &pen, const QPainterPath &path)
{
    strokeFigure(pen, path, false);
}

void TGraphics::drawConvexBand(const TGraphicsPen &pen, const QPainterPath &figure)
{
    double width = std::max(0.0, pen.width);
    QPainterPath placed = figure;
    if (m_mode == TRenderMode::Plain) {
        width = std::max(1.0, double(std::lround(pen.width)));
        const double o = plainOffset(pen.width);
        placed = figure.translated(o, o);
    }
    const double h = width / 2;
    QPolygonF outline = placed.toFillPolygon();
    if (outline.size() > 1 && outline.front() == outline.back())
        outline.removeLast();
    if (outline.isEmpty() || h <= 0)
        return;
    // Outside: every point within h of the figure, the hull of discs about its vertices.
    constexpr int kDiscPoints = 72;
    std::vector<QPointF> discs;
    discs.reserve(size_t(outline.size()) * kDiscPoints);
    for (const QPointF &v : outline)
        for (int k = 0; k < kDiscPoints; ++k) {
            const double t = 2 * std::numbers::pi * k / kDiscPoints;
            discs.emplace_back(v.x() + h * std::cos(t), v.y() + h * std::sin(t));
        }
    QPainterPath band;
    band.addPolygon(convexHull(std::move(discs)));
    band.closeSubpath();
    // Inside: what lies farther than h from the outline stays clear.
    const QPolygonF inner = erodedConvex(outline, h);
    if (!inner.isEmpty()) {
        band.addPolygon(inner);
        band.closeSubpath();
    }
    band.setFillRule(Qt::OddEvenFill);
    m_painter.fillPath(band, makeBrush(pen.brush));
}

void TGraphics::fillPath(const TGraphicsBrush &brush, const QPainterPath &path)
{
    const HatchMagnification hatch(m_painter, brush);
    m_painter.fillPath(path, makeBrush(brush));
}

void TGraphics::drawTextRun(const TTextFont &font, QStringView text, const QPointF &cellTopLeft, double degrees,
                            int charExtra, const QColor &color, double thicken)
{
    if (text.isEmpty())
        return;
    const bool gridFit = m_mode == TRenderMode::Plain;
    const QPainterPath path = font.runPath(text, charExtra, gridFit);
    if (path.isEmpty())
        return;
    QTransform place;
    place.rotate(degrees);
    place = place * QTransform::fromTranslate(cellTopLeft.x(), cellTopLeft.y());
    RasterKey key;
    key.font = font.cacheId();
    key.text = text.toString();
    key.charExtra = charExtra;
    key.flags = gridFit ? 2 : 0;
    const bool smooth = thicken <= 0;
    drawOutlines(path, place, key, color, smooth, std::max(0.0, thicken) + font.emboldenWidth());
}

void TGraphics::drawString(const TTextFont &font, QStringView text, const QRectF &box, const QColor &color)
{
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == u'\n') {
            QStringView line = text.mid(start, i - start);
            if (line.endsWith(u'\r'))
                line.chop(1);
            lines.append(line);
            start = i + 1;
        }
    }
    const double lineHeight = font.cellHeight();
    const double top = box.top() + (box.height() - lineHeight * lines.size()) / 2;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QStringView line = lines[i];
        QStringView measured = line;
        while (measured.endsWith(u' ')) // trailing spaces are not measured
            measured.chop(1);
        const double w = m_mode == TRenderMode::Plain ? font.textExtent(measured).width() : font.idealWidth(measured);
        const QPointF at(box.left() + (box.width() - w) / 2, top + lineHeight * double(i));
        drawTextRun(font, line, at, 0, 0, color);
    }
}

void TGraphics::drawOutlines(const QPainterPath &path, const QTransform &place, RasterKey &k, const QColor &color,
                             bool smooth, double stroke)
{
    const QPen strokePen(color, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const bool cacheable = !m_outlines && m_painter.device() && m_painter.device()->devicePixelRatio() == 1 &&
                           m_painter.compositionMode() == QPainter::CompositionMode_SourceOver;
    if (!cacheable) {
        m_painter.save();
        m_painter.setWorldTransform(place * m_painter.worldTransform());
        m_painter.setRenderHint(QPainter::Antialiasing, smooth || m_outlines);
        m_painter.fillPath(path, color);
        if (stroke > 0)
            m_painter.strokePath(path, strokePen);
        m_painter.restore();
        return;
    }

    const QTransform toDevice = place * m_painter.deviceTransform();
    const double ix = std::floor(toDevice.dx());
    const double iy = std::floor(toDevice.dy());
    // Sub-pixel phase kept to 1/64 px: finer than any visible difference.
    qint32 phaseX = quantise(toDevice.dx() - ix, 64);
    qint32 phaseY = quantise(toDevice.dy() - iy, 64);
    k.color = color.rgba();
    k.flags |= smooth ? 1 : 0;
    k.matrix[0] = quantise(toDevice.m11(), 65536);
    k.matrix[1] = quantise(toDevice.m12(), 65536);
    k.matrix[2] = quantise(toDevice.m21(), 65536);
    k.matrix[3] = quantise(toDevice.m22(), 65536);
    k.phaseX = phaseX;
    k.phaseY = phaseY;
    k.stroke = quantise(stroke, 1024);

    Raster r;
    if (!rasterCache().find(k, r)) {
        const QTransform local(toDevice.m11(), toDevice.m12(), toDevice.m21(), toDevice.m22(), phaseX / 64.0,
                               phaseY / 64.0);
        const double margin = stroke / 2 + 2;
        const QRectF bounds = local.mapRect(path.controlPointRect()).adjusted(-margin, -margin, margin, margin);
        const int ox = int(std::floor(bounds.left()));
        const int oy = int(std::floor(bounds.top()));
        const int w = int(std::ceil(bounds.right())) - ox;
        const int h = int(std::ceil(bounds.bottom())) - oy;
        if (w <= 0 || h <= 0)
            return;
        const QTransform toRaster = local * QTransform::fromTranslate(-ox, -oy);
        const auto fill = [&](QPainter &ip) {
            ip.setRenderHint(QPainter::Antialiasing, smooth);
            ip.setTransform(toRaster);
            ip.fillPath(path, color);
            if (stroke > 0)
                ip.strokePath(path, strokePen);
        };
        TextScratch &scratch = TextScratch::local();
        if (QPainter *ip = scratch.clearedPainter(w, h)) {
            fill(*ip);
            r.image = scratch.copy(w, h);
        } else {
            QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
            if (image.isNull())
                throw TGraphicsError(TGraphicsStatus::OutOfMemory);
            image.fill(Qt::transparent);
            QPainter own(&image);
            fill(own);
            own.end();
            r.image = image;
        }
        r.offset = QPoint(ox, oy);
        rasterCache().insert(k, r);
    }
    const QPoint at(int(ix) + r.offset.x(), int(iy) + r.offset.y());
    if (m_painter.viewTransformEnabled()) {
        m_painter.save();
        m_painter.resetTransform();
        m_painter.drawImage(at, r.image);
        m_painter.restore();
        return;
    }
    // Without a window or viewport the world transform is the whole device transform: setting
    // it back is enough, and cheaper than saving the painter's whole state.
    const QTransform world = m_painter.worldTransform();
    m_painter.setWorldTransform(QTransform());
    m_painter.drawImage(at, r.image);
    m_painter.setWorldTransform(world);
}

} // namespace vns
