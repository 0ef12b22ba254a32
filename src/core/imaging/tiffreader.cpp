/*
 * Reads TIFF pages through libtiff. Each public call opens the file afresh with openTiff, which
 * sends libtiff's errors into a string owned by the caller and drops its warnings. TiffHandle
 * closes the file when it goes out of scope, so every early return releases libtiff. Pages are
 * picked by index with TIFFSetDirectory. readTiffPage decodes a page through libtiff's RGBA
 * interface straight into a premultiplied Qt image and repacks each pixel. tiffPageResolution
 * converts the recorded resolution to dots per inch.
 */
#include "tiffreader.h"

#include "imagememory.h"
#include "resample.h"

#include <QCoreApplication>
#include <QFile>

#include <tiffio.h>

#include <cstdarg>
#include <cstdio>
#include <memory>

namespace vns {

namespace {

// Keeps libtiff's complaints with the handle instead of printing them on stderr.
[[gnu::format(printf, 4, 0)]] int collectMessage(TIFF *, void *userData, const char *, const char *fmt, va_list ap)
{
    // vsnprintf truncates a longer message to 511 characters plus the terminator, so the fixed
    // buffer cannot overflow.
    char buffer[512];
    std::vsnprintf(buffer, sizeof buffer, fmt, ap);
    auto *message = static_cast<QString *>(userData);
    // Only the first error of an operation is kept, so later follow-on messages do not hide the
    // one that started the failure.
    if (message->isEmpty())
        *message = QString::fromLocal8Bit(buffer);
    // A non-zero return marks the message as handled by this handler.
    return 1;
}

// Warnings are dropped entirely; none of their text reaches the caller.
int ignoreMessage(TIFF *, void *, const char *, const char *, va_list)
{
    return 1;
}

struct TiffCloser {
    void operator()(TIFF *t) const { TIFFClose(t); }
};
using TiffHandle = std::unique_ptr<TIFF, TiffCloser>;

TiffHandle openTiff(const QString &fileName, QString &message)
{
    TIFFOpenOptions *opts = TIFFOpenOptionsAlloc();
    // The handler keeps a pointer to the caller's string, and errors from later calls on the
    // handle land there too. The string must therefore outlive the handle. Each caller here
    // declares the string before the handle, so it is destroyed after it.
    TIFFOpenOptionsSetErrorHandlerExtR(opts, collectMessage, &message);
    TIFFOpenOptionsSetWarningHandlerExtR(opts, ignoreMessage, nullptr);
    TiffHandle tif(TIFFOpenExt(QFile::encodeName(fileName).constData(), "r", opts));
    // The options are needed only by the open call itself, so they are freed at once; a failed
    // open leaves a null handle.
    TIFFOpenOptionsFree(opts);
    return tif;
}

void setError(QString *error, const QString &message)
{
    if (error)
        *error = message;
}

} // namespace

bool isTiffFile(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(4);
    // "II" and "MM" are the little- and big-endian byte orders, followed by 42 ('*') for classic
    // TIFF or 43 ('+') for BigTIFF. A file shorter than four bytes matches none of these.
    return head == QByteArray("II*\0", 4) || head == QByteArray("MM\0*", 4) || head == QByteArray("II+\0", 4) ||
           head == QByteArray("MM\0+", 4);
}

int tiffPageCount(const QString &fileName, QString *error)
{
    QString message;
    TiffHandle tif = openTiff(fileName, message);
    if (!tif) {
        setError(error, message);
        return 0;
    }
    return int(TIFFNumberOfDirectories(tif.get()));
}

QImage readTiffPage(const QString &fileName, int index, QString *error)
{
    QString message;
    TiffHandle tif = openTiff(fileName, message);
    // A negative index is rejected before it is cast to the unsigned tdir_t; an index past the
    // last page makes TIFFSetDirectory fail.
    if (!tif || index < 0 || !TIFFSetDirectory(tif.get(), tdir_t(index))) {
        setError(error, message);
        return QImage();
    }
    uint32_t w = 0;
    uint32_t h = 0;
    TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &h);
    if (!PictureSizeUsable(w, h)) {
        // A zero width or height reports libtiff's own message; any other unusable size gets a
        // message built from both dimensions.
        setError(error, w == 0 || h == 0
                            ? message
                            : QCoreApplication::translate("Pictures", "图片尺寸%1×%2像素太大,无法处理").arg(w).arg(h));
        return QImage();
    }
    // allocateImage throws VnsError when memory runs out, so that failure leaves as an exception
    // rather than as a null image.
    QImage image = allocateImage(int(w), int(h), QImage::Format_ARGB32_Premultiplied);
    // libtiff hands back rows of packed R, G, B, A bytes (alpha associated), top row first.
    static_assert(sizeof(uint32_t) == sizeof(QRgb));
    auto *raster = reinterpret_cast<uint32_t *>(image.bits());
    // libtiff fills one contiguous w×h array of 32-bit words, so Qt's rows must carry no padding
    // for the raster to line up with the image.
    if (image.bytesPerLine() != qsizetype(w) * 4 ||
        !TIFFReadRGBAImageOriented(tif.get(), w, h, raster, ORIENTATION_TOPLEFT, 0)) {
        setError(error, message);
        return QImage();
    }
    const qsizetype count = qsizetype(w) * h;
    // Each word holds libtiff's packed bytes; TIFFGetR/G/B/A unpack them and qRgba repacks them in
    // Qt's ARGB order. Because libtiff's alpha is associated, the result is already premultiplied,
    // as the format requires.
    for (qsizetype i = 0; i < count; ++i) {
        const uint32_t p = raster[i];
        raster[i] = qRgba(int(TIFFGetR(p)), int(TIFFGetG(p)), int(TIFFGetB(p)), int(TIFFGetA(p)));
    }
    return image;
}

bool tiffPageResolution(const QString &fileName, int index, double &xDpi, double &yDpi)
{
    // The outputs are zeroed first, so a false return leaves both at 0.
    xDpi = 0;
    yDpi = 0;
    QString message;
    TiffHandle tif = openTiff(fileName, message);
    if (!tif || index < 0 || !TIFFSetDirectory(tif.get(), tdir_t(index)))
        return false;
    float x = 0;
    float y = 0;
    uint16_t unit = RESUNIT_INCH;
    // TIFFGetFieldDefaulted supplies libtiff's default unit when the tag is absent.
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_RESOLUTIONUNIT, &unit);
    const bool hasX = TIFFGetField(tif.get(), TIFFTAG_XRESOLUTION, &x) == 1;
    const bool hasY = TIFFGetField(tif.get(), TIFFTAG_YRESOLUTION, &y) == 1;
    // Centimetre values are scaled to inches: 300 dots per cm × 2.54 = 762 dpi. A unitless page
    // gives 0 but still returns true.
    const double perInch = unit == RESUNIT_CENTIMETER ? 2.54 : unit == RESUNIT_INCH ? 1.0 : 0.0;
    xDpi = hasX ? x * perInch : 0;
    yDpi = hasY ? y * perInch : 0;
    return true;
}

} // namespace vns
