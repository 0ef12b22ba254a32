/*
 * Makes the transparency tool's picture and saves it. ApplyOpacity checks the percent, turns it
 * into one alpha through OpacityAlpha, and builds a fresh ARGB32 image pixel by pixel.
 * SaveOpacityPng checks the dpi, stamps it as dots per metre, encodes the PNG into memory and only
 * then hands the bytes to WriteFileSafely.
 */
#include "opacity.h"

#include "imaging/imagememory.h"
#include "model/error.h"
#include "model/safefile.h"
#include "model/units.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageWriter>

namespace vns {

int OpacityAlpha(int opacityPercent)
{
    // 50 % gives 127.5 + 0.5, which is 128; 1 % gives 3.05, which is 3.
    return int(255.0 * opacityPercent / 100.0 + 0.5);
}

QImage ApplyOpacity(const QImage &source, int opacityPercent)
{
    if (opacityPercent < 0 || opacityPercent > 100)
        throw VnsError(QCoreApplication::translate("Tools", "透明度必须在0到100之间: %1").arg(opacityPercent));
    // RGB32 and ARGB32 are read as they are; every other format, premultiplied ones included, is
    // converted. Only the low 24 bits are used afterwards.
    const QImage src = source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32
                           ? source
                           : source.convertToFormat(QImage::Format_ARGB32);
    const int alpha = OpacityAlpha(opacityPercent);
    QImage result = NewImage(src.width(), src.height(), QImage::Format_ARGB32);
    result.setDotsPerMeterX(src.dotsPerMeterX());
    result.setDotsPerMeterY(src.dotsPerMeterY());
    for (int y = 0; y < src.height(); ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        QRgb *out = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            const QRgb rgb = in[x] & 0x00FFFFFFu;
            // Opacity 0 makes every pixel 0, transparent black, not only the white ones.
            out[x] = rgb == 0x00FFFFFFu || alpha == 0 ? 0u : (QRgb(alpha) << 24) | rgb;
        }
    }
    return result;
}

void SaveOpacityPng(const QImage &result, const QString &fileName, int dpi)
{
    if (dpi < 1 || dpi > 65535) // what pHYs can record, as every other writer
        throw VnsError(QCoreApplication::translate("Tools", "dpi值%1无效,应在1到65535之间!\r\n").arg(dpi) + fileName);
    QImage image = CheckedImage(result.convertToFormat(QImage::Format_ARGB32), result.size());
    // 300 dpi gives 11811.02, which rounds to 11811 dots per metre.
    const int dpm = roundHalfEven(dpi * 39.370079);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);

    // Encoding into a buffer first means an encoder failure throws before the target file is
    // touched.
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        throw VnsError(QCoreApplication::translate("Tools", "文件不能写入!") + writer.errorString() +
                       QStringLiteral("\r\n") + fileName);
    WriteFileSafely(fileName, data);
}

} // namespace vns
