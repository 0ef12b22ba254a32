#include "textfit.h"

#include "generator.h"

#include "elements/ellipsearc.h"
#include "elements/vnarclabel.h"
#include "elements/vnlabelex.h"
#include "model/fieldtable.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <vector>

namespace vns {

namespace {

constexpr int kSmallest = 5;
constexpr int kLargestHeight = 400; // the font heights the elements accept
constexpr int kLargestWidth = 300;  // the forced widths they accept
// Room kept between neighbouring ink boxes, so that antialiased edges do not touch.
constexpr double kInkGap = 1.0;
constexpr qint64 kLargestTextArea = 4'000'000;

// True when the two convex outlines lie at least `gap` apart along some edge normal.
bool separated(const QPolygonF &a, const QPolygonF &b, double gap)
{
    for (const QPolygonF *poly : {&a, &b}) {
        const qsizetype n = poly->size();
        for (qsizetype i = 0; i < n; ++i) {
            const QPointF edge = poly->at((i + 1) % n) - poly->at(i);
            const double len = std::hypot(edge.x(), edge.y());
            if (len < 1e-9)
                continue;
            const QPointF axis(-edge.y() / len, edge.x() / len);
            double minA = 1e300, maxA = -1e300, minB = 1e300, maxB = -1e300;
            for (const QPointF &p : a) {
                const double d = QPointF::dotProduct(p, axis);
                minA = std::min(minA, d);
                maxA = std::max(maxA, d);
            }
            for (const QPointF &p : b) {
                const double d = QPointF::dotProduct(p, axis);
                minB = std::min(minB, d);
                maxB = std::max(maxB, d);
            }
            if (minB - maxA >= gap || minA - maxB >= gap)
                return true;
        }
    }
    return false;
}

// The largest of the ascending sizes that fits, assuming that what fits also fits smaller;
// 0 when the smallest does not fit.
int largestFitting(const std::vector<int> &sizes, const std::function<bool(int)> &fits)
{
    if (sizes.empty() || !fits(sizes.front()))
        return 0;
    size_t low = 0;
    size_t high = sizes.size() - 1;
    while (low < high) {
        const size_t mid = low + (high - low + 1) / 2;
        if (fits(sizes[mid]))
            low = mid;
        else
            high = mid - 1;
    }
    return sizes[low];
}

std::vector<int> everySize(int low, int high)
{
    std::vector<int> out;
    for (int v = low; v <= high; ++v)
        out.push_back(v);
    return out;
}

// Character heights in [low, high] that a whole point size gives: the font text of a format
// keeps the size in points, so only these come back unchanged when the format is loaded.
std::vector<int> fontHeights(const TFontSpec &font, int low, int high)
{
    if (font.pixelsPerInch < 72)
        return everySize(low, high);
    std::vector<int> out;
    TFontSpec f = font;
    for (int points = 1;; ++points) {
        f.setSize(points);
        const int px = f.pixelHeight();
        if (px > high)
            break;
        if (px >= low && (out.empty() || out.back() != px))
            out.push_back(px);
    }
    return out;
}

TVnArcLabel arcLabel(const TArcTextParams &arc, const QRect &surface, int size)
{
    TVnArcLabel label = ArcTextLabel(arc, surface);
    if (arc.forceLook) {
        label.setWordWidth(size);
    } else {
        TFontSpec font = arc.font;
        font.height = -size;
        label.setFont(font);
    }
    return label;
}

bool arcFits(const TVnArcLabel &label)
{
    const std::vector<QPolygonF> ink = label.glyphInkOutlines();
    std::vector<QRectF> boxes;
    boxes.reserve(ink.size());
    for (const QPolygonF &p : ink)
        boxes.push_back(p.boundingRect().adjusted(-kInkGap, -kInkGap, kInkGap, kInkGap));
    for (size_t i = 0; i < ink.size(); ++i) {
        if (ink[i].isEmpty())
            continue;
        for (size_t j = i + 1; j < ink.size(); ++j)
            if (!ink[j].isEmpty() && boxes[i].intersects(boxes[j]) && !separated(ink[i], ink[j], kInkGap))
                return false;
    }
    if (ink.size() == 1 && !ink[0].isEmpty()) {
        // A single glyph has no neighbour; it may be no wider than its span.
        const int rx = label.width() / 2 - label.radius();
        const int ry = label.height() / 2 - label.radius();
        if (rx > 0 && ry > 0) {
            const std::vector<TArcGlyphPlacement> glyphs = label.placements();
            const double span = TEllipseArc::lengthBetween(rx, ry, label.angleBegin(), label.angleEnd());
            if (glyphs.front().measured.width() > span)
                return false;
        }
    }
    return true;
}

// The main frame's inner outline: its box inside the pen, in the frame's own figure.
QPainterPath frameInterior(const TSealParams &params)
{
    const TFrameParams &frame = params.frames[0];
    const double pen = std::max(0, frame.lineWidth);
    const QRectF box =
        QRectF(frame.x, frame.y, params.mainFrameWidthPx(), params.mainFrameHeightPx()).adjusted(pen, pen, -pen, -pen);
    QPainterPath path;
    if (box.isEmpty())
        return path;
    const QPointF c = box.center();
    switch (FrameShape(frame.shape)) {
    case FrameShape::Ellipse:
        path.addEllipse(box);
        break;
    case FrameShape::TriangleUp:
        path.addPolygon(QPolygonF({QPointF(c.x(), box.top()), box.bottomRight(), box.bottomLeft()}));
        break;
    case FrameShape::TriangleDown:
        path.addPolygon(QPolygonF({box.topLeft(), box.topRight(), QPointF(c.x(), box.bottom())}));
        break;
    case FrameShape::TriangleLeft:
        path.addPolygon(QPolygonF({QPointF(box.left(), c.y()), box.topRight(), box.bottomRight()}));
        break;
    case FrameShape::TriangleRight:
        path.addPolygon(QPolygonF({box.topLeft(), QPointF(box.right(), c.y()), box.bottomLeft()}));
        break;
    case FrameShape::Diamond:
        path.addPolygon(QPolygonF({QPointF(c.x(), box.top()), QPointF(box.right(), c.y()), QPointF(c.x(), box.bottom()),
                                   QPointF(box.left(), c.y())}));
        break;
    default:
        path.addRect(box);
        break;
    }
    path.closeSubpath();
    return path;
}

// A straight text at `size`, set up as generation sets it up, drawn in black.
TVnLabelEx straightLabel(const TSubTextParams &text, int size)
{
    TVnLabelEx label;
    TFontSpec font = text.font;
    if (!text.forceLook)
        font.height = -size;
    font.color = clBlack;
    label.setFont(font);
    label.setCaption(text.text);
    label.setTransparent(true);
    label.setUseGdiplus(text.smooth);
    label.setWordHeight(text.forcedHeight);
    label.setWordWidth(text.forceLook ? size : text.forcedWidth);
    label.setWordWeight(text.forcedWeight);
    label.setMandatoryWordSize(text.forceLook);
    label.setRotation(text.rotationDeg);
    label.setWordInterval(0);
    label.setAutoSize(true);
    label.moveTo(text.x, text.y);
    if (text.letterSpacing != 0) {
        label.adjustSize();
        label.setWordInterval(text.letterSpacing);
    }
    return label;
}

// True when every pixel the text inks lies inside `room`. The label's box keeps room for letter
// boxes wider than the ink (the forced look), so the ink itself is what must fit.
bool straightTextFits(const TSubTextParams &text, int size, const QPainterPath &room)
{
    TVnLabelEx label = straightLabel(text, size);
    constexpr int kMargin = 8;
    const QRect box =
        QRect(label.bounds().topLeft(), label.fittedSize()).adjusted(-kMargin, -kMargin, kMargin, kMargin);
    // Larger than any text on a seal, and too large to look at pixel by pixel.
    if (qint64(box.width()) * box.height() > kLargestTextArea)
        return false;
    QImage ink(box.size(), QImage::Format_RGB32);
    ink.fill(Qt::white);
    QImage inside(box.size(), QImage::Format_RGB32);
    inside.fill(Qt::white);
    {
        QPainter p(&ink);
        p.translate(-box.topLeft());
        label.paint(p);
    }
    {
        QPainter p(&inside);
        p.translate(-box.topLeft());
        p.fillPath(room, Qt::black);
    }
    const QRgb white = qRgb(255, 255, 255);
    for (int y = 0; y < box.height(); ++y) {
        const auto *inkRow = reinterpret_cast<const QRgb *>(ink.constScanLine(y));
        const auto *insideRow = reinterpret_cast<const QRgb *>(inside.constScanLine(y));
        for (int x = 0; x < box.width(); ++x)
            if (inkRow[x] != white && insideRow[x] == white)
                return false;
    }
    return true;
}

} // namespace

int FitArcTextSize(const TArcTextParams &arc, const QRect &surface)
{
    if (arc.text.isEmpty() || arc.startAngle == arc.endAngle)
        return 0;
    std::vector<int> sizes;
    if (arc.forceLook) {
        sizes = everySize(kSmallest, kLargestWidth);
    } else {
        const int rx = surface.width() / 2 - std::max(0, arc.borderDistance);
        const int ry = surface.height() / 2 - std::max(0, arc.borderDistance);
        sizes = fontHeights(arc.font, kSmallest, std::min(kLargestHeight, std::min(rx, ry) / 2));
    }
    return largestFitting(sizes, [&](int size) { return arcFits(arcLabel(arc, surface, size)); });
}

int FitStraightTextSize(const TSubTextParams &text, const TSealParams &params)
{
    if (text.text.isEmpty())
        return 0;
    const QPainterPath room = frameInterior(params);
    if (room.isEmpty())
        return 0;
    const std::vector<int> sizes =
        text.forceLook ? everySize(kSmallest, kLargestWidth) : fontHeights(text.font, kSmallest, kLargestHeight);
    return largestFitting(sizes, [&](int size) { return straightTextFits(text, size, room); });
}

bool HasAutoFit(const TSealParams &params)
{
    return std::any_of(params.arcTexts.begin(), params.arcTexts.end(),
                       [](const TArcTextParams &a) { return a.autoFit; }) ||
           std::any_of(params.subTexts.begin(), params.subTexts.end(),
                       [](const TSubTextParams &t) { return t.autoFit; });
}

namespace {

// Writes a fitted size into the field it stands for; returns that field's path when it changed.
template <typename E, std::size_t N>
QString applySize(TSealParams &params, std::array<E, N> TSealParams::*texts, int index, int size)
{
    E &text = (params.*texts)[std::size_t(index)];
    if (size <= 0)
        return {};
    if (text.forceLook) {
        if (text.forcedWidth == size)
            return {};
        text.forcedWidth = size;
        return FieldTable::instance().field(texts, index, &E::forcedWidth).path;
    }
    if (text.font.height == -size)
        return {};
    text.font.height = -size;
    return FieldTable::instance().field(texts, index, &E::font).path;
}

} // namespace

QStringList FitTextSizes(TSealParams &params)
{
    QStringList changed;
    if (!HasAutoFit(params))
        return changed;
    const QRect surface(0, 0, params.surfaceWidth(), params.surfaceHeight());
    for (int i = 0; i < kArcTextCount; ++i) {
        TArcTextParams &arc = params.arcTexts[size_t(i)];
        if (!arc.autoFit)
            continue;
        const QString path = applySize(params, &TSealParams::arcTexts, i, FitArcTextSize(arc, surface));
        if (!path.isEmpty())
            changed << path;
    }
    for (int i = 0; i < kSubTextCount; ++i) {
        TSubTextParams &text = params.subTexts[size_t(i)];
        if (!text.autoFit)
            continue;
        const QString path = applySize(params, &TSealParams::subTexts, i, FitStraightTextSize(text, params));
        if (!path.isEmpty())
            changed << path;
    }
    return changed;
}

} // namespace vns
