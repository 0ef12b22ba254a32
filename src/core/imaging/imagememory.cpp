/*
 * Turns failed image allocations into VnsError, so that a picture too large for memory surfaces as
 * a message rather than as a null image. NewImage guards new images, CheckedImage guards the
 * results of copies and conversions, and DetachChecked gives a shared image its own pixels through
 * CheckedImage.
 */
#include "imagememory.h"

#include <QCoreApplication>

#include "model/error.h"

namespace vns {

void ThrowOutOfMemory(QSize size)
{
    throw VnsError(QCoreApplication::translate("Bitmaps", "内存不足,无法处理%1×%2像素的图像!")
                       .arg(size.width())
                       .arg(size.height()));
}

bool PictureSizeUsable(qint64 width, qint64 height)
{
    // Computed in 64 bits; 32767 squared exceeds the 18000-squared pixel limit, so the area limit
    // decides for large square pictures.
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

QImage NewImage(int width, int height, QImage::Format format)
{
    QImage image;
    try {
        // A size that is not positive leaves the image null and throws as well.
        if (width > 0 && height > 0)
            image = QImage(width, height, format);
    } catch (const std::bad_alloc &) {
        image = QImage();
    }
    if (image.isNull())
        ThrowOutOfMemory(QSize(width, height));
    return image;
}

void DetachChecked(QImage &img)
{
    if (!img.isNull() && !img.isDetached())
        img = CheckedImage(img.copy(), img.size());
}

QImage CheckedImage(QImage result, QSize size)
{
    // A null result for an empty size is not treated as a failure.
    if (result.isNull() && size.width() > 0 && size.height() > 0)
        ThrowOutOfMemory(size);
    return result;
}

} // namespace vns
