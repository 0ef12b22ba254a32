/*
 * Turns a seal bitmap into the output bitmap and hands it to a picture writer. PrepareOutputBitmap
 * checks its input, then rotates, converts to RGB32, crops and binarises, in that order.
 * prepareFor adds the dpi check and appends the file name to any error, including running out of
 * memory. The three entry points differ only in how the format is chosen and whether the bytes go
 * to memory or to a file.
 */
#include "savechain.h"

#include <QCoreApplication>

#include "imagewriters.h"
#include "imaging/bitmaputils.h"
#include "imaging/imagememory.h"
#include "model/error.h"
#include "outputsupport.h"
#include "postprocess.h"

namespace vns {

SaveOptions SaveOptions::fromOutput(const TSealOutputParams &output)
{
    SaveOptions o;
    o.rotationDeg = output.rotationDeg;
    o.dpi = output.dpi;
    o.transparent = output.transparent;
    o.cutWhiteBorder = output.cutWhiteBorder;
    o.binarize = false;
    o.threshold = output.threshold;
    return o;
}

QImage PrepareOutputBitmap(const QImage &sealBitmap, const SaveOptions &options)
{
    output_detail::checkBitmap(sealBitmap);
    // This is checked even when binarize is off, so a bad threshold always fails the save.
    if (options.threshold < 0 || options.threshold > 255)
        throw VnsError(QCoreApplication::translate("Output", "二值化阀值%1无效,应在0到255之间!")
                           .arg(QString::number(options.threshold)));

    // Shares the seal's pixels until the first change; the seal bitmap itself is never altered.
    QImage bitmap = sealBitmap;
    if (options.rotationDeg != 0 && options.cutWhiteBorder)
        RotateBitmapForCrop(bitmap, options.rotationDeg); // makes only the part the cut keeps
    else if (options.rotationDeg != 0)
        RotateBitmapInPlace(bitmap, true, options.rotationDeg);
    // Rotation may produce another format. Converting here keeps the result RGB32 whether or not
    // it is cut.
    if (bitmap.format() != QImage::Format_RGB32)
        bitmap = CheckedImage(bitmap.convertToFormat(QImage::Format_RGB32), bitmap.size());
    // The return value is ignored: an all-white seal is still saved, as a single white pixel.
    if (options.cutWhiteBorder)
        CropWhiteBorder(bitmap);
    // Binarising comes after the cut, so the bounds come from the real ink. Near-white pixels
    // turned white by the threshold could otherwise shrink them.
    if (options.binarize)
        BinariseBitmap(bitmap, std::uint8_t(options.threshold));
    return bitmap;
}

namespace {

QImage prepareFor(const QImage &sealBitmap, const QString &fileName, const SaveOptions &options)
{
    try {
        // The dpi is checked before any rotation work, so a bad value fails at once.
        output_detail::checkDpi(options.dpi);
        return PrepareOutputBitmap(sealBitmap, options);
    } catch (const VnsError &e) {
        throw VnsError(e.message() + QStringLiteral("\r\n") + fileName);
    } catch (const std::bad_alloc &) {
        throw VnsError(QCoreApplication::translate("Output", "图像处理失败!内存不足\r\n") + fileName);
    }
}

} // namespace

void SaveSealImage(const QImage &sealBitmap, const QString &fileName, const SaveOptions &options)
{
    const QImage bitmap = prepareFor(sealBitmap, fileName, options);
    WriteImageByExtension(bitmap, fileName, options.transparent, options.dpi);
}

QByteArray EncodeSealImage(const QImage &sealBitmap, ImageFileKind kind, const SaveOptions &options)
{
    // There is no file here, so a message ends with an empty line where the name would go.
    return EncodeImageAs(prepareFor(sealBitmap, QString(), options), kind, options.transparent, options.dpi);
}

void SaveSealImageAs(const QImage &sealBitmap, const QString &fileName, ImageFileKind kind, const SaveOptions &options)
{
    const QImage bitmap = prepareFor(sealBitmap, fileName, options);
    // The caller's kind decides the encoding. saveEncoded adds the file name to encoder errors and
    // writes under a temporary name.
    output_detail::saveEncoded(fileName, [&] { return EncodeImageAs(bitmap, kind, options.transparent, options.dpi); });
}

} // namespace vns
