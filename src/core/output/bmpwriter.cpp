/*
 * Encodes a bitmap in memory as an uncompressed BMP, and saves it through saveEncoded. ARGB32
 * input is written with 32 bits, keeping alpha; any other format goes through as32Bit and is
 * written with 24 bits. Both headers are little-endian, followed by the rows bottom-up in blue,
 * green, red (and alpha) byte order.
 */
#include "imagewriters.h"

#include <QCoreApplication>

#include "outputsupport.h"

namespace vns {

using namespace output_detail;

namespace {

void putLe16(char *p, quint32 v)
{
    p[0] = char(v & 0xFF);
    p[1] = char((v >> 8) & 0xFF);
}

void putLe32(char *p, quint32 v)
{
    putLe16(p, v & 0xFFFF);
    putLe16(p + 2, v >> 16);
}

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;

} // namespace

QByteArray EncodeBmp(const QImage &bitmap, int dpi)
{
    checkBitmap(bitmap);
    checkDpi(dpi);
    // A 32-bit bitmap (alpha kept) stays 32-bit; everything else is written with 24 bits.
    const bool bits32 = bitmap.format() == QImage::Format_ARGB32;
    const QImage img = bits32 ? bitmap : as32Bit(bitmap);
    const qint64 w = img.width();
    const qint64 h = img.height();
    // 24-bit rows are padded to a multiple of 4 bytes: a width of 5 gives 15 bytes, stored as 16.
    const qint64 stride = bits32 ? w * 4 : (w * 3 + 3) / 4 * 4;
    const qint64 imageSize = stride * h;
    const qint64 fileSize = kFileHeaderSize + kInfoHeaderSize + imageSize;
    // The size fields are 32-bit, so files above 0x7FFFFFFF bytes are refused before any memory is
    // allocated.
    if (fileSize > 0x7FFFFFFF)
        throwEncodeError(QCoreApplication::translate("Output", "图像尺寸超出BMP格式的限制"));

    QByteArray out(qsizetype(fileSize), '\0');
    char *p = out.data();
    // BITMAPFILEHEADER
    p[0] = 'B';
    p[1] = 'M';
    putLe32(p + 2, quint32(fileSize));
    // Pixel data starts right after both headers, at offset 14 + 40 = 54.
    putLe32(p + 10, kFileHeaderSize + kInfoHeaderSize);
    // BITMAPINFOHEADER: bottom-up rows, no compression
    char *info = p + kFileHeaderSize;
    putLe32(info + 0, kInfoHeaderSize);
    putLe32(info + 4, quint32(w));
    putLe32(info + 8, quint32(h));
    putLe16(info + 12, 1);
    putLe16(info + 14, bits32 ? 32 : 24);
    // Compression 0 is uncompressed RGB; the image size field still carries the padded size.
    putLe32(info + 16, 0);
    putLe32(info + 20, quint32(imageSize));
    const quint32 ppm = dpiToPixelsPerMetre(dpi);
    putLe32(info + 24, ppm);
    putLe32(info + 28, ppm);

    char *pixels = info + kInfoHeaderSize;
    for (qint64 y = 0; y < h; ++y) {
        // The first stored row is the image's last one, as a positive height in the info header
        // means bottom-up rows.
        const auto *src = reinterpret_cast<const QRgb *>(img.constScanLine(int(h - 1 - y)));
        auto *dst = reinterpret_cast<unsigned char *>(pixels + y * stride);
        for (qint64 x = 0; x < w; ++x) {
            const QRgb c = src[x];
            *dst++ = static_cast<unsigned char>(qBlue(c));
            *dst++ = static_cast<unsigned char>(qGreen(c));
            *dst++ = static_cast<unsigned char>(qRed(c));
            if (bits32)
                *dst++ = static_cast<unsigned char>(qAlpha(c));
        }
    }
    return out;
}

void SaveBmpFile(const QImage &bitmap, const QString &fileName, int dpi)
{
    saveEncoded(fileName, [&] { return EncodeBmp(bitmap, dpi); });
}

} // namespace vns
