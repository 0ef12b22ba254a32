// Loading pictures into 24-bit bitmaps, and what files say about their resolution.

#include "bitmaputils.h"
#include "filehelpers.h"
#include "imagefileinfo.h"
#include "tiffreader.h"

#include "imagememory.h"

#include "model/error.h"
#include "model/units.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace vns {

namespace {

// Qt refuses pictures above 256 MB by default; a seal's texture or a scan may be larger.
constexpr int kAllocationLimitMb = 2048;

constexpr double kFallbackDpi = 96;

[[noreturn]] void throwMissing(const QString &fileName)
{
    throw VnsError(QCoreApplication::translate("Pictures", "文件不存在!") + fileName);
}

[[noreturn]] void throwNotPicture(const QString &fileName, const QString &why)
{
    throw VnsError(QCoreApplication::translate("Pictures", "文件不是合法的图像文件!") + why + QStringLiteral("\r\n") +
                   fileName);
}

ImageFileInfo openPicture(const QString &fileName, int index)
{
    if (!QFileInfo(fileName).isFile())
        throwMissing(fileName);
    ImageFileInfo info = readImageFileInfo(fileName, index);
    if (!info.readable)
        throwNotPicture(fileName, info.error);
    return info;
}

void checkIndex(const QString &fileName, int index, int count)
{
    if (index < 0)
        throw VnsError(QCoreApplication::translate("Pictures", "文件中图片序号不能小于0\r\n") + fileName);
    if (index >= count)
        throw VnsError(QCoreApplication::translate("Pictures", "文件中图片序号不能大于或等于%1").arg(count) +
                       QStringLiteral("\r\n") + fileName);
}

// Refuses, from the header alone, a picture too large to be of use (a size bomb of a few bytes
// would otherwise keep the decoder busy for seconds and take gigabytes).
void checkSize(const QString &fileName, QImageReader &reader)
{
    const QSize size = reader.size();
    if (size.isValid() && !PictureSizeUsable(size.width(), size.height()))
        throwNotPicture(fileName, QCoreApplication::translate("Pictures", "图片尺寸%1×%2像素太大,无法处理")
                                      .arg(size.width())
                                      .arg(size.height()));
}

// A recorded resolution the writers can record again (1..65535 dpi), else 0.
double usableDpi(double dpi)
{
    return std::isfinite(dpi) && dpi >= 0.5 && dpi < 65535.5 ? dpi : 0.0;
}

// Frame `index` as decoded, alpha and all.
QImage decodeFrame(const QString &fileName, const QByteArray &format, int index)
{
    if (format == "tiff") {
        QString why;
        QImage page = readTiffPage(fileName, index, &why);
        if (page.isNull())
            throwNotPicture(fileName, why);
        return page;
    }
    QImageReader reader(fileName, format);
    reader.setAllocationLimit(kAllocationLimitMb);
    checkSize(fileName, reader);
    // Animated GIFs can only be walked frame by frame.
    if (index > 0 && !reader.jumpToImage(index))
        for (int i = 0; i < index; ++i)
            if (reader.read().isNull())
                throwNotPicture(fileName, QString());
    QImage frame = reader.read();
    if (frame.isNull())
        throwNotPicture(fileName, QString());
    return frame;
}

// A picture laid on white, 24-bit.
QImage onWhite(const QImage &picture)
{
    return CentreOnCanvas(picture, picture.width(), picture.height());
}

// Loads a file that must be of one format (GIF or PNG) and lays it on white.
QImage loadAs(const QString &fileName, const QByteArray &format)
{
    if (!QFileInfo(fileName).isFile())
        throwMissing(fileName);
    QImageReader reader(fileName, format);
    reader.setDecideFormatFromContent(false);
    reader.setAllocationLimit(kAllocationLimitMb);
    if (!reader.canRead())
        throwNotPicture(fileName, QString());
    checkSize(fileName, reader);
    const QImage picture = reader.read();
    if (picture.isNull())
        throwNotPicture(fileName, QString());
    return onWhite(picture);
}

} // namespace

QImage LoadPictureFrame(const QString &fileName, double &resolution, int index)
{
    const ImageFileInfo info = openPicture(fileName, index);
    checkIndex(fileName, index, info.imageCount);
    const QImage frame = decodeFrame(fileName, info.format, index);

    double dpi = info.xDpi > 0 ? info.xDpi : info.yDpi;
    // A JFIF header with only an aspect ratio: look for a real density.
    if (info.format == "jpeg" && (info.yDpi > 0 ? info.yDpi : dpi) <= 2)
        dpi = jpegDensityDpi(fileName);
    // A value no file could record again (1 pixel per metre, 10^10 dpi) is of no use.
    if (dpi > 0 && usableDpi(dpi) == 0)
        dpi = kFallbackDpi;
    resolution = dpi > 0 ? dpi : screenDpi();
    return onWhite(frame);
}

QImage LoadPictureFile(const QString &fileName, bool applyResolution)
{
    double resolution = 0;
    QImage bitmap = LoadPictureFrame(fileName, resolution, 0);
    if (applyResolution)
        SetBitmapResolution(bitmap, resolution);
    return bitmap;
}

QImage LoadGifFile(const QString &fileName)
{
    return loadAs(fileName, "gif");
}

QImage LoadPngFile(const QString &fileName)
{
    return loadAs(fileName, "png");
}

QImage OpenPictureAsBitmap(const QString &fileName)
{
    const QString ext = FileExtension(fileName, true);
    if (ext == QStringLiteral(".gif"))
        return LoadGifFile(fileName);
    if (ext == QStringLiteral(".png"))
        return LoadPngFile(fileName);
    const ImageFileInfo info = openPicture(fileName, 0);
    return onWhite(decodeFrame(fileName, info.format, 0));
}

double FileResolution(const QString &fileName, int index)
{
    const ImageFileInfo info = openPicture(fileName, index);
    checkIndex(fileName, index, info.imageCount);
    const double screen = screenDpi();
    double horizontal = info.xDpi > 0 ? info.xDpi : screen;
    double vertical = info.yDpi > 0 ? info.yDpi : horizontal;
    if (info.format == "jpeg" && vertical <= 2) {
        // Only an aspect ratio was recorded: read the density again from the JPEG data.
        const double density = jpegDensityDpi(fileName);
        horizontal = density > 0 ? density : screen;
    }
    return horizontal;
}

TFileDpi UsableFileResolution(const QString &fileName)
{
    const double dpi = FileResolution(fileName, 0);
    if (usableDpi(dpi) > 0)
        return {std::clamp(roundHalfEven(dpi), 1, 65535), QString()};
    return {int(kFallbackDpi), QCoreApplication::translate("Pictures", "图片记录的分辨率%1dpi无效,按%2dpi处理。")
                                   .arg(QString::number(dpi, 'g', 6))
                                   .arg(kFallbackDpi)};
}

int ImageCountOfFile(const QString &fileName)
{
    if (!QFileInfo(fileName).exists())
        throwMissing(fileName);
    const ImageFileInfo info = readImageFileInfo(fileName, 0);
    if (!info.readable || info.imageCount <= 0)
        throwNotPicture(fileName, info.error);
    return info.imageCount;
}

} // namespace vns
