#include "opacity.h"

#include "model/error.h"
#include "model/units.h"

#include <QImageWriter>
#include <QSaveFile>

namespace vns {

int OpacityAlpha(int opacityPercent)
{
    return int(255.0 * opacityPercent / 100.0 + 0.5);
}

QImage ApplyOpacity(const QImage &source, int opacityPercent)
{
    if (opacityPercent < 0 || opacityPercent > 100)
        throw VnsError(QStringLiteral("透明度必须在0到100之间: %1").arg(opacityPercent));
    const QImage src = source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32
                           ? source
                           : source.convertToFormat(QImage::Format_ARGB32);
    const int alpha = OpacityAlpha(opacityPercent);
    QImage result(src.size(), QImage::Format_ARGB32);
    result.setDotsPerMeterX(src.dotsPerMeterX());
    result.setDotsPerMeterY(src.dotsPerMeterY());
    for (int y = 0; y < src.height(); ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        QRgb *out = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            const QRgb rgb = in[x] & 0x00FFFFFFu;
            out[x] = rgb == 0x00FFFFFFu || alpha == 0 ? 0u : (QRgb(alpha) << 24) | rgb;
        }
    }
    return result;
}

void SaveOpacityPng(const QImage &result, const QString &fileName, int dpi)
{
    QImage image = result.convertToFormat(QImage::Format_ARGB32);
    const int dpm = roundHalfEven(dpi * 39.370079);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);

    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw VnsError(QStringLiteral("文件不能写入!\r\n") + fileName);
    QImageWriter writer(&file, "png");
    if (!writer.write(image)) {
        file.cancelWriting();
        throw VnsError(QStringLiteral("文件不能写入!") + writer.errorString() + QStringLiteral("\r\n") + fileName);
    }
    if (!file.commit())
        throw VnsError(QStringLiteral("文件不能写入!\r\n") + fileName);
}

} // namespace vns
