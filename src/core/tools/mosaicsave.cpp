#include "mosaicsave.h"

#include <QCoreApplication>

#include "model/color.h"
#include "model/error.h"
#include "output/imagewriters.h"
#include "output/postprocess.h"

namespace vns {

void SaveMosaicPicture(const QImage &picture, const QString &fileName, const MosaicSaveOptions &options)
{
    if (options.threshold < 0 || options.threshold > 255)
        throw VnsError(QCoreApplication::translate("Tools", "二值化阀值必须在0到255之间: %1").arg(options.threshold));
    QImage bitmap = picture.copy();
    if (options.binarise)
        BinariseBitmap(bitmap, std::uint8_t(options.threshold));

    // The seal's own extension rule: ".jpeg", ".tif" and ".tiff" get the data their names promise.
    switch (ImageFileKindOf(fileName)) {
    case ImageFileKind::Bmp:
        SaveBmpFile(bitmap, fileName, options.dpi);
        break;
    case ImageFileKind::Png:
        SavePngFile(bitmap, fileName, options.transparent, clWhite, options.dpi);
        break;
    case ImageFileKind::Jpeg:
        SaveJpegFile(bitmap, fileName, 100, options.dpi);
        break;
    case ImageFileKind::Tiff:
        SaveTiffFile(bitmap, fileName, options.dpi, options.dpi);
        break;
    case ImageFileKind::Svg: // never named by an extension here: every other one writes GIF
    case ImageFileKind::Pdf:
    case ImageFileKind::Gif:
        SaveGifFile(bitmap, fileName, options.transparent, clWhite);
        break;
    }
}

} // namespace vns
