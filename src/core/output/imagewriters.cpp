#include "imagewriters.h"

#include "model/error.h"
#include "outputsupport.h"

namespace vns {

ImageFileKind ImageFileKindOf(const QString &fileName)
{
    const QString ext = output_detail::fileExtensionOf(fileName);
    if (ext == QLatin1String(".bmp"))
        return ImageFileKind::Bmp;
    if (ext == QLatin1String(".png"))
        return ImageFileKind::Png;
    // ".tiff" and ".jpeg" name their formats too: GIF data under those names would
    // contradict the name and mislead every reader that trusts it.
    if (ext == QLatin1String(".tif") || ext == QLatin1String(".tiff"))
        return ImageFileKind::Tiff;
    if (ext == QLatin1String(".jpg") || ext == QLatin1String(".jpeg"))
        return ImageFileKind::Jpeg;
    return ImageFileKind::Gif;
}

void WriteImageByExtension(const QImage &bitmap, const QString &fileName, bool transparent, int dpi)
{
    switch (ImageFileKindOf(fileName)) {
    case ImageFileKind::Bmp:
        SaveBmpFile(bitmap, fileName, dpi);
        break;
    case ImageFileKind::Png:
        SavePngFile(bitmap, fileName, transparent, clWhite, dpi);
        break;
    case ImageFileKind::Tiff:
        SaveTiffFile(bitmap, fileName, dpi, dpi);
        break;
    case ImageFileKind::Jpeg:
        SaveJpegFile(bitmap, fileName, 100, dpi);
        break;
    case ImageFileKind::Svg: // never named by an extension here: the designer's rule writes GIF
    case ImageFileKind::Pdf:
    case ImageFileKind::Gif:
        // GIF has no resolution field; dpi is still checked so every kind rejects the same values.
        try {
            output_detail::checkDpi(dpi);
        } catch (const VnsError &e) {
            throw VnsError(e.message() + QStringLiteral("\r\n") + fileName);
        }
        SaveGifFile(bitmap, fileName, transparent, clWhite);
        break;
    }
}

QByteArray EncodeImageAs(const QImage &bitmap, ImageFileKind kind, bool transparent, int dpi)
{
    output_detail::checkBitmap(bitmap);
    output_detail::checkDpi(dpi);
    switch (kind) {
    case ImageFileKind::Bmp:
        return EncodeBmp(bitmap, dpi);
    case ImageFileKind::Png:
        return EncodePng(bitmap, transparent, clWhite, dpi);
    case ImageFileKind::Tiff:
        return EncodeTiff(bitmap, dpi, dpi);
    case ImageFileKind::Jpeg:
        return EncodeJpeg(bitmap, 100, dpi);
    case ImageFileKind::Svg:
    case ImageFileKind::Pdf:
        throw VnsError(QStringLiteral("SVG和PDF由图章的形状绘制,不是图片格式!"));
    case ImageFileKind::Gif:
        break;
    }
    return MakeGifPicture(bitmap, transparent, clWhite);
}

} // namespace vns
