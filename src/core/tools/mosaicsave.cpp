#include "mosaicsave.h"

#include "model/color.h"
#include "model/error.h"
#include "output/imagewriters.h"
#include "output/postprocess.h"

namespace vns {

void SaveMosaicPicture(const QImage &picture, const QString &fileName, const MosaicSaveOptions &options)
{
    if (options.threshold < 0 || options.threshold > 255)
        throw VnsError(QStringLiteral("二值化阀值必须在0到255之间: %1").arg(options.threshold));
    const QString trimmed = fileName.trimmed();
    const qsizetype dot = trimmed.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot < 0 ? QString() : trimmed.mid(dot).toLower();

    QImage bitmap = picture.copy();
    if (options.binarise)
        BinariseBitmap(bitmap, std::uint8_t(options.threshold));

    if (ext == QLatin1String(".bmp"))
        SaveBmpFile(bitmap, fileName, options.dpi);
    else if (ext == QLatin1String(".png"))
        SavePngFile(bitmap, fileName, options.transparent, clWhite, options.dpi);
    else if (ext == QLatin1String(".jpg"))
        SaveJpegFile(bitmap, fileName, 100, options.dpi);
    else
        SaveGifFile(bitmap, fileName, options.transparent, clWhite);
}

} // namespace vns
