#include "postprocess.h"

#include "outputsupport.h"

#include "imaging/imagememory.h"

#include <memory>
#include <new>

namespace vns {

using output_detail::as32Bit;

namespace {

bool rowHasInk(const QRgb *row, int from, int to, QRgb background)
{
    for (int x = from; x <= to; ++x)
        if ((row[x] & 0x00FFFFFFu) != background)
            return true;
    return false;
}

} // namespace

bool FindInkBounds(const QImage &bitmap, TColor background, InkBounds &bounds)
{
    const QImage img = as32Bit(bitmap);
    const int w = img.width();
    const int h = img.height();
    const QRgb bg = qRgb(colorRed(background), colorGreen(background), colorBlue(background)) & 0x00FFFFFFu;

    // The extremes found row by row are the same as those of column-wise scans; walking
    // scan lines keeps the memory access sequential.
    int top = -1;
    for (int y = 0; y < h && top < 0; ++y)
        if (rowHasInk(reinterpret_cast<const QRgb *>(img.constScanLine(y)), 0, w - 1, bg))
            top = y;
    if (top < 0)
        return false;
    int bottom = top;
    for (int y = h - 1; y > top; --y)
        if (rowHasInk(reinterpret_cast<const QRgb *>(img.constScanLine(y)), 0, w - 1, bg)) {
            bottom = y;
            break;
        }

    int left = w;
    int right = -1;
    for (int y = top; y <= bottom; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < left; ++x)
            if ((row[x] & 0x00FFFFFFu) != bg) {
                left = x;
                break;
            }
        for (int x = w - 1; x > right; --x)
            if ((row[x] & 0x00FFFFFFu) != bg) {
                right = x;
                break;
            }
    }

    if (left > 0)
        --left;
    if (right < w - 1)
        ++right;
    if (top > 0)
        --top;
    if (bottom < h - 1)
        ++bottom;
    bounds = InkBounds{left, top, right, bottom};
    return true;
}

bool CropWhiteBorder(QImage &bitmap)
{
    InkBounds b;
    if (!FindInkBounds(bitmap, clWhite, b)) {
        QImage single(1, 1, QImage::Format_RGB32);
        single.fill(Qt::white);
        if (!bitmap.isNull()) {
            single.setDotsPerMeterX(bitmap.dotsPerMeterX());
            single.setDotsPerMeterY(bitmap.dotsPerMeterY());
        }
        bitmap = single;
        return false;
    }
    if (bitmap.format() != QImage::Format_RGB32)
        bitmap = CheckedImage(bitmap.convertToFormat(QImage::Format_RGB32), bitmap.size());
    if (b.left == 0 && b.top == 0 && b.right == bitmap.width() - 1 && b.bottom == bitmap.height() - 1)
        return true;
    // The cut is a read-only view into the uncut pixels, which it keeps alive: a huge seal
    // needs no second picture-sized buffer. Writing to it makes a copy as usual.
    const QImage whole = bitmap;
    auto keep = std::make_unique<QImage>(whole);
    QImage cut(
        whole.constScanLine(b.top) + qsizetype(b.left) * 4, b.right - b.left + 1, b.bottom - b.top + 1,
        whole.bytesPerLine(), QImage::Format_RGB32, [](void *held) { delete static_cast<QImage *>(held); }, keep.get());
    if (cut.isNull())
        ThrowOutOfMemory(QSize(b.right - b.left + 1, b.bottom - b.top + 1));
    keep.release(); // the cut's clean-up function owns it now
    cut.setDotsPerMeterX(whole.dotsPerMeterX());
    cut.setDotsPerMeterY(whole.dotsPerMeterY());
    bitmap = cut;
    return true;
}

void BinariseBitmap(QImage &bitmap, std::uint8_t threshold)
{
    if (bitmap.isNull())
        return;
    // Converting from any format without alpha gives opaque pixels; a 32-bit bitmap keeps
    // the alpha it has, premultiplied ones are taken back to straight alpha first.
    if (bitmap.format() != QImage::Format_ARGB32)
        bitmap = CheckedImage(bitmap.convertToFormat(QImage::Format_ARGB32), bitmap.size());
    DetachChecked(bitmap);
    const int w = bitmap.width();
    for (int y = 0; y < bitmap.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(bitmap.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb p = row[x];
            const QRgb alpha = p & 0xFF000000u;
            row[x] = unsigned(qBlue(p)) < threshold ? alpha : (alpha | 0x00FFFFFFu);
        }
    }
}

} // namespace vns
