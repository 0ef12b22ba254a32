#include "bitmaputils.h"

#include <QCoreApplication>

#include "imagememory.h"
#include "resample.h"

#include "model/error.h"
#include "model/units.h"

#include <climits>
#include <cmath>
#include <cstring>

namespace vns {

namespace {

constexpr double kInchesPerMetre = 39.370079;

void checkAngle(double angleDeg)
{
    if (!std::isfinite(angleDeg))
        throw VnsError(QCoreApplication::translate("Bitmaps", "旋转角度无效!"));
}

void keepResolution(QImage &target, const QImage &from)
{
    if (target.isNull() || from.isNull())
        return;
    target.setDotsPerMeterX(from.dotsPerMeterX());
    target.setDotsPerMeterY(from.dotsPerMeterY());
}

QImage rotateBitmap(QImage &source, bool pad, double angleDeg);

} // namespace

void SetBitmapResolution(QImage &bitmap, double dpi)
{
    const double value = dpi * kInchesPerMetre;
    if (!std::isfinite(value) || value < 0.5 || value >= double(INT_MAX))
        throw VnsError(QCoreApplication::translate("Bitmaps", "dpi设置失败0!"));
    const int dpm = roundHalfEven(value);
    bitmap.setDotsPerMeterX(dpm);
    bitmap.setDotsPerMeterY(dpm);
}

int BitmapResolutionDpi(const QImage &bitmap)
{
    return roundHalfEven(bitmap.dotsPerMeterX() / kInchesPerMetre);
}

QImage ScaleBitmap(const QImage &source, TColor background, double factor)
{
    const double w = source.width() * factor;
    const double h = source.height() * factor;
    if (!std::isfinite(factor) || factor < 0 || w >= double(INT_MAX) || h >= double(INT_MAX))
        throw VnsError(QCoreApplication::translate("Bitmaps", "图片缩放比例无效!"));
    QImage out = GuardMemory(source.size(), [&] {
        return resampleBicubic(source, roundHalfEven(w), roundHalfEven(h), toQColor(background).rgb());
    });
    keepResolution(out, source);
    return out;
}

QSize RotatedSize(int width, int height, double angleDeg)
{
    double c = 1;
    double s = 0;
    cosSinDeg(angleDeg, c, s);
    const double w = width - 1.0;
    const double h = height - 1.0;
    return QSize(int(std::trunc(std::fabs(w * c) + std::fabs(h * s) + 0.5)),
                 int(std::trunc(std::fabs(w * s) + std::fabs(h * c) + 0.5)));
}

QImage CentreOnCanvas(const QImage &bitmap, int width, int height)
{
    QImage canvas = allocateImage(width, height, QImage::Format_RGB32);
    if (canvas.isNull())
        return canvas;
    canvas.fill(0xFFFFFFFFu);
    keepResolution(canvas, bitmap);
    if (bitmap.isNull())
        return canvas;

    const int left = (width - bitmap.width()) / 2;
    const int top = (height - bitmap.height()) / 2;
    const int x0 = std::max(0, left);
    const int x1 = std::min(width, left + bitmap.width());
    const int y0 = std::max(0, top);
    const int y1 = std::min(height, top + bitmap.height());
    if (x0 >= x1 || y0 >= y1)
        return canvas;

    const QImage src = bitmap.format() == QImage::Format_RGB32
                           ? bitmap
                           : CheckedImage(bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied), bitmap.size());
    const bool opaque = src.format() == QImage::Format_RGB32;
    for (int y = y0; y < y1; ++y) {
        const QRgb *from = reinterpret_cast<const QRgb *>(src.constScanLine(y - top)) + (x0 - left);
        QRgb *to = reinterpret_cast<QRgb *>(canvas.scanLine(y)) + x0;
        if (opaque) {
            std::memcpy(to, from, size_t(x1 - x0) * sizeof(QRgb));
            continue;
        }
        // Premultiplied colour over white: c + (255 - alpha) per channel.
        for (int x = 0; x < x1 - x0; ++x) {
            const QRgb p = from[x];
            const int rest = 255 - qAlpha(p);
            to[x] = qRgb(qRed(p) + rest, qGreen(p) + rest, qBlue(p) + rest);
        }
    }
    return canvas;
}

QImage RotateBitmap(QImage &source, bool pad, double angleDeg)
{
    if (angleDeg == 0)
        return source;
    checkAngle(angleDeg);
    return GuardMemory(source.size(), [&] { return rotateBitmap(source, pad, angleDeg); });
}

namespace {
QImage rotateBitmap(QImage &source, bool pad, double angleDeg)
{
    QSize finalSize;
    if (pad) {
        finalSize = RotatedSize(source.width(), source.height(), angleDeg);
        // A white border lets the interpolation at the picture's own edges blend with white.
        source = CentreOnCanvas(source, source.width() + 10, source.height() + 10);
    }
    const QSize size = RotatedSize(source.width(), source.height(), angleDeg);
    const QPoint offset((size.width() - source.width()) / 2, (size.height() - source.height()) / 2);
    QImage out = rotateBicubic(source, size, offset, angleDeg, qRgb(255, 255, 255));
    if (pad)
        out = CentreOnCanvas(out, finalSize.width(), finalSize.height());
    keepResolution(out, source);
    return out;
}
} // namespace

namespace {

// Where the padded turn of a bitmap puts things: the turned padded canvas and the window of it
// that RotateBitmap keeps.
struct PaddedTurn {
    QSize finalSize;
    QSize canvas;
    QPoint offset;
    QRect window;

    PaddedTurn(const QImage &bitmap, double angleDeg)
    {
        finalSize = RotatedSize(bitmap.width(), bitmap.height(), angleDeg);
        const int paddedW = bitmap.width() + 2 * kPad;
        const int paddedH = bitmap.height() + 2 * kPad;
        canvas = RotatedSize(paddedW, paddedH, angleDeg);
        offset = QPoint((canvas.width() - paddedW) / 2, (canvas.height() - paddedH) / 2);
        window = QRect(-((finalSize.width() - canvas.width()) / 2), -((finalSize.height() - canvas.height()) / 2),
                       finalSize.width(), finalSize.height());
    }

    // Whether the direct turn applies (24-bit bitmap, a window inside the canvas).
    static bool applies(const QImage &bitmap, double angleDeg)
    {
        return angleDeg != 0 && std::isfinite(angleDeg) && bitmap.format() == QImage::Format_RGB32;
    }
    bool fits() const { return !finalSize.isEmpty() && QRect(QPoint(0, 0), canvas).contains(window); }

    static constexpr int kPad = 5;
};

// The turn of `part` (canvas coordinates) of the padded canvas, with the bitmap's resolution.
QImage turnPart(const QImage &bitmap, const PaddedTurn &turn, const QRect &part, double angleDeg)
{
    QImage out =
        rotateBicubicPadded(bitmap, PaddedTurn::kPad, turn.canvas, turn.offset, part, angleDeg, qRgb(255, 255, 255));
    keepResolution(out, bitmap);
    return out;
}

} // namespace

void RotateBitmapInPlace(QImage &bitmap, bool pad, double angleDeg)
{
    // A padded turn of a 24-bit bitmap reads the bitmap through a virtual white border and
    // computes only the part of the turned canvas that is kept: the same pixels as the steps
    // below without the padded copy and the oversized intermediate (huge seals need it).
    if (pad && PaddedTurn::applies(bitmap, angleDeg)) {
        const PaddedTurn turn(bitmap, angleDeg);
        if (turn.fits()) {
            bitmap = turnPart(bitmap, turn, turn.window, angleDeg);
            return;
        }
    }
    QImage source = bitmap;
    bitmap = RotateBitmap(source, pad, angleDeg);
}

void RotateBitmapForCrop(QImage &bitmap, double angleDeg)
{
    if (!PaddedTurn::applies(bitmap, angleDeg) || !PaddedTurn(bitmap, angleDeg).fits()) {
        RotateBitmapInPlace(bitmap, true, angleDeg);
        return;
    }
    const PaddedTurn turn(bitmap, angleDeg);
    double c = 1;
    double s = 0;
    cosSinDeg(angleDeg, c, s);
    const double cx = turn.canvas.width() / 2.0;
    const double cy = turn.canvas.height() / 2.0;
    // A turned pixel takes its colour from the 4 x 4 source pixels around its source position,
    // and is pure white when they all are; so every non-white turned pixel lies within 2√2 px
    // of where some ink pixel goes. Ink's extremes along the turned axes lie at the ends of its
    // rows.
    double minX = 0, maxX = -1, minY = 0, maxY = -1;
    auto reach = [&](int x, int y) {
        const double a = x + PaddedTurn::kPad + 0.5 + turn.offset.x() - cx;
        const double b = y + PaddedTurn::kPad + 0.5 + turn.offset.y() - cy;
        const double tx = c * a - s * b + cx - 0.5;
        const double ty = s * a + c * b + cy - 0.5;
        if (maxX < minX) {
            minX = maxX = tx;
            minY = maxY = ty;
            return;
        }
        minX = std::min(minX, tx);
        maxX = std::max(maxX, tx);
        minY = std::min(minY, ty);
        maxY = std::max(maxY, ty);
    };
    const int w = bitmap.width();
    for (int y = 0; y < bitmap.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(bitmap.constScanLine(y));
        int left = 0;
        while (left < w && (row[left] & 0x00FFFFFFu) == 0x00FFFFFFu)
            ++left;
        if (left == w)
            continue;
        int right = w - 1;
        while ((row[right] & 0x00FFFFFFu) == 0x00FFFFFFu)
            --right;
        reach(left, y);
        reach(right, y);
    }
    // Three pixels for the taps, one for the cut's margin and one to spare: the cut of this
    // part is the cut of the whole turn.
    constexpr int kMargin = 5;
    QRect part;
    if (maxX >= minX)
        part = QRect(QPoint(int(std::floor(minX)) - kMargin, int(std::floor(minY)) - kMargin),
                     QPoint(int(std::ceil(maxX)) + kMargin, int(std::ceil(maxY)) + kMargin)) &
               turn.window;
    if (part.isEmpty()) {
        // No ink: the turn is white all over, and so is its cut.
        QImage white = allocateImage(1, 1, QImage::Format_RGB32);
        white.fill(0xFFFFFFFFu);
        keepResolution(white, bitmap);
        bitmap = white;
        return;
    }
    bitmap = turnPart(bitmap, turn, part, angleDeg);
}

} // namespace vns
