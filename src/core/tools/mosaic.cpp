/*
 * Builds the main frame's outline and runs the mosaic tool's two pixel operations. MainFrameBox
 * gives the frame's place in the seal bitmap, and FrameRegion moves the frame's vertices to that
 * box's origin so the outline can be tested with picture coordinates. SprinkleBitmap draws random
 * points, keeps only those the region contains and paints small blocks there. SoftenBitmap is
 * independent of the region: it box-averages the whole picture in a column-major buffer, using
 * running sums.
 */
#include "mosaic.h"

#include "imaging/imagememory.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vns {

QRect MainFrameBox(const TSealParams &params)
{
    const TFrameParams &f = params.frames[0];
    // The box starts one pixel right of and below the frame's recorded x and y.
    return QRect(f.x + 1, f.y + 1, int(params.mainFrameWidthPx()), int(params.mainFrameHeightPx()));
}

TOutlineRegion FrameRegion(int shape, QSize boxSize, const QPolygon &frameVertices)
{
    const int w = boxSize.width();
    const int h = boxSize.height();
    switch (shape) {
    case int(FrameShape::Ellipse):
        return TOutlineRegion::ellipse(w, h);
    case int(FrameShape::Rectangle):
        return TOutlineRegion::rectangle(w, h);
    case int(FrameShape::RoundRect): {
        // For example, a 200 × 120 box gives a corner ellipse 30 pixels wide and high.
        const int corner = std::min(w, h) / 4;
        return TOutlineRegion::roundRect(w, h, corner, corner);
    }
    default:
        return TOutlineRegion::polygon(frameVertices);
    }
}

TOutlineRegion FrameRegion(const TSealParams &params, const QPolygon &sealVertices)
{
    const QRect box = MainFrameBox(params);
    // A vertex at (50, 40) with the box at (11, 11) becomes (39, 29).
    return FrameRegion(params.frames[0].shape, box.size(), sealVertices.translated(-box.topLeft()));
}

SprinkleResult SprinkleBitmap(QImage &picture, const TOutlineRegion &region, const SprinkleSettings &settings,
                              IRandomSource &random, const SprinkleProgress &progress)
{
    SprinkleResult result;
    // Any 32-bit format can be written as QRgb below; every other format is converted to RGB32
    // first.
    if (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32 &&
        picture.format() != QImage::Format_ARGB32_Premultiplied)
        picture = CheckedImage(picture.convertToFormat(QImage::Format_RGB32), picture.size());
    DetachChecked(picture);

    const int W = picture.width();
    const int H = picture.height();
    const int block = std::max(1, settings.blockSize);
    // A negative count gives no attempts; the default of 1500 gives 1501.
    const int total = std::max(0, settings.count + 1);
    const QRgb white = qRgb(255, 255, 255);
    const QRgb ink = toQColor(settings.inkColor).rgb();
    // An empty picture has no pixel to clamp onto; the attempts still draw their numbers.
    const bool paintable = W > 0 && H > 0;

    for (int k = 0; k < total; ++k) {
        result.attempts = k + 1;
        // The numbers are drawn in a fixed order: x and y first, then, only for points inside the
        // region, the sign, the offsets, the block sides, the removed count and the ink choice.
        // Reordering these draws changes every later spot for the same random source.
        int x = random.Random(W + 1);
        int y = random.Random(H + 1);
        // Points outside the region are not counted as painted and do not call the progress hook.
        if (!region.contains(x, y))
            continue;
        // Both offsets share one sign, so a spot moves diagonally, either towards the top-left or
        // towards the bottom-right.
        const int s = random.Random(10) % 2 == 0 ? 1 : -1;
        x += s * random.Random(15);
        y += s * random.Random(15);
        const int n = random.Random(block) + 1;
        const int m = random.Random(block) + 1;
        // With n = 3 and m = 2 there are six points; removed = 4 drops (1,1), (1,2), (2,1) and
        // (2,2), leaving (x+3, y+1) and (x+3, y+2).
        const int removed = random.Random(n * m);
        QRgb colour = white;
        // With inkRate 0 the Random(100) draw is skipped entirely, so it consumes no number.
        if (settings.inkRate > 0 && random.Random(100) < settings.inkRate)
            colour = ink;

        if (paintable) {
            // Points (x + i, y + j), i outer, j inner; the first `removed` of them are dropped.
            int index = 0;
            for (int i = 1; i <= n; ++i) {
                for (int j = 1; j <= m; ++j, ++index) {
                    if (index < removed)
                        continue;
                    // Points pushed off the picture by the offsets pile up on the edge pixels
                    // instead of being lost.
                    const int px = std::max(std::min(x + i, W - 1), 0);
                    const int py = std::max(std::min(y + j, H - 1), 0);
                    reinterpret_cast<QRgb *>(picture.scanLine(py))[px] = colour;
                }
            }
        }
        // Counted even when the picture is empty and nothing was written.
        ++result.paintedSpots;
        // The hook gets k from 0; when it returns false, attempts already includes the current
        // attempt.
        if (progress && !progress(k)) {
            result.cancelled = true;
            break;
        }
    }
    return result;
}

QImage SoftenBitmap(const QImage &picture, int coefficient)
{
    // The source is always converted, so any alpha it had is dropped.
    const QImage src = CheckedImage(picture.convertToFormat(QImage::Format_RGB32), picture.size());
    int q = std::max(1, coefficient);
    // An even coefficient is raised by one: 4 becomes q = 5 with radius c = 2. A coefficient of 1
    // gives c = 0, which returns the converted copy.
    if (q % 2 == 0)
        ++q;
    const int c = q / 2;
    const int W = src.width();
    const int H = src.height();
    if (c == 0 || W == 0 || H == 0) {
        return src;
    }

    // Column-major copy, three channels per pixel (blue, green, red): a[(i * H + j) * 3 + ch].
    std::vector<std::uint8_t> a(size_t(W) * size_t(H) * 3);
    for (int j = 0; j < H; ++j) {
        const QRgb *line = reinterpret_cast<const QRgb *>(src.constScanLine(j));
        for (int i = 0; i < W; ++i) {
            std::uint8_t *p = &a[(size_t(i) * H + j) * 3];
            p[0] = qBlue(line[i]);
            p[1] = qGreen(line[i]);
            p[2] = qRed(line[i]);
        }
    }
    // Each column is H × 3 contiguous bytes, so walking rows means stepping by 3.
    auto column = [&](int i) { return &a[size_t(i) * H * 3]; };

    // side[r]: sum over row r of the window's columns other than the current one, holding
    // whatever those columns hold right now (softened on the left, original on the right).
    std::vector<int> side(size_t(H) * 3, 0);
    // For column 0 the left side is empty, so side starts with columns 1 … c; with W = 1 it stays
    // zero.
    for (int k = 1; k <= std::min(c, W - 1); ++k) {
        const std::uint8_t *col = column(k);
        for (size_t r = 0; r < side.size(); ++r)
            side[r] += col[r];
    }

    for (int i = 0; i < W; ++i) {
        std::uint8_t *col = column(i);
        // With W = 10 and c = 2, column 0 sees 3 columns, and column 5 sees 5.
        const int columns = std::min(i + c, W - 1) - std::max(i - c, 0) + 1;
        // Window sum for row 0: rows 0 … min(c, H − 1).
        int sum[3] = {0, 0, 0};
        for (int r = 0; r <= std::min(c, H - 1); ++r)
            for (int ch = 0; ch < 3; ++ch)
                sum[ch] += side[size_t(r) * 3 + ch] + col[size_t(r) * 3 + ch];
        for (int j = 0; j < H; ++j) {
            // Clipped like the columns: with c = 2 a corner pixel averages 3 × 3 = 9 values, and
            // an interior pixel 25.
            const int rows = std::min(j + c, H - 1) - std::max(j - c, 0) + 1;
            const int count = columns * rows;
            std::uint8_t *p = &col[size_t(j) * 3];
            for (int ch = 0; ch < 3; ++ch) {
                // Integer division truncates each channel.
                const int value = sum[ch] / count;
                sum[ch] += value - p[ch]; // the window now holds the softened pixel
                p[ch] = std::uint8_t(value);
            }
            // Slide down one row.
            if (j - c >= 0)
                for (int ch = 0; ch < 3; ++ch)
                    sum[ch] -= side[size_t(j - c) * 3 + ch] + col[size_t(j - c) * 3 + ch];
            if (j + 1 + c <= H - 1)
                for (int ch = 0; ch < 3; ++ch)
                    sum[ch] += side[size_t(j + 1 + c) * 3 + ch] + col[size_t(j + 1 + c) * 3 + ch];
        }
        // Move the side sums to column i + 1: the finished column joins, column i + 1 (the new
        // centre) leaves, column i − c drops out on the left and column i + 1 + c enters.
        if (i + 1 < W) {
            // With c = 1 at i = 0, side goes from col1 to col1 + col0′ − col1 + col2, which is
            // col0′ + col2: the softened left neighbour plus the original right one.
            const std::uint8_t *next = column(i + 1);
            const std::uint8_t *gone = i - c >= 0 ? column(i - c) : nullptr;
            const std::uint8_t *enter = i + 1 + c < W ? column(i + 1 + c) : nullptr;
            for (size_t r = 0; r < side.size(); ++r) {
                int v = side[r] + col[r] - next[r];
                if (gone)
                    v -= gone[r];
                if (enter)
                    v += enter[r];
                side[r] = v;
            }
        }
    }

    // The resolution is carried over from the source, since the converted copy keeps its dots per
    // metre.
    QImage out = NewImage(W, H, QImage::Format_RGB32);
    out.setDotsPerMeterX(src.dotsPerMeterX());
    out.setDotsPerMeterY(src.dotsPerMeterY());
    for (int j = 0; j < H; ++j) {
        QRgb *line = reinterpret_cast<QRgb *>(out.scanLine(j));
        for (int i = 0; i < W; ++i) {
            const std::uint8_t *p = &a[(size_t(i) * H + j) * 3];
            // The buffer holds blue, green, red, so the channels are reversed back here.
            line[i] = qRgb(p[2], p[1], p[0]);
        }
    }
    return out;
}

} // namespace vns
