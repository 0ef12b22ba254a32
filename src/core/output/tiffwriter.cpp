/*
 * Encodes a bitmap as an LZW-compressed 8-bit RGB TIFF in memory and returns its bytes. The image
 * goes to libtiff one scanline at a time through TiffMemoryFile. SaveTiffFile hands this encoder
 * to saveEncoded.
 */
#include "imagewriters.h"

#include "outputsupport.h"
#include "tiffmemory.h"

#include <vector>

namespace vns {

using namespace output_detail;

QByteArray EncodeTiff(const QImage &bitmap, double dpiX, double dpiY)
{
    checkBitmap(bitmap);
    checkDpi(dpiX);
    checkDpi(dpiY);
    // The scanline loop below reads each pixel as a 32-bit QRgb, so it needs this form.
    const QImage img = as32Bit(bitmap);
    const int w = img.width();
    const int h = img.height();

    TiffMemoryFile file(QByteArray(), "w");
    TIFF *tif = file.tiff();
    if (!tif)
        throwEncodeError(file.errorText());
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(w));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(h));
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tif, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    TIFFSetField(tif, TIFFTAG_XRESOLUTION, dpiX);
    TIFFSetField(tif, TIFFTAG_YRESOLUTION, dpiY);
    TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));

    // Each pixel takes three bytes and alpha is dropped; a width of 100 gives a 300-byte row,
    // reused for every line.
    std::vector<unsigned char> row(size_t(w) * 3);
    for (int y = 0; y < h; ++y) {
        const auto *src = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        unsigned char *dst = row.data();
        for (int x = 0; x < w; ++x) {
            const QRgb p = src[x];
            *dst++ = static_cast<unsigned char>(qRed(p));
            *dst++ = static_cast<unsigned char>(qGreen(p));
            *dst++ = static_cast<unsigned char>(qBlue(p));
        }
        // Rows go in order from 0. A negative result means libtiff failed, and errorProc has
        // already stored the reason.
        if (TIFFWriteScanline(tif, row.data(), uint32_t(y), 0) < 0)
            throwEncodeError(file.errorText());
    }
    // Closing writes the directory. An error reported during the unchecked field setup above also
    // makes this fail.
    if (!file.close())
        throwEncodeError(file.errorText());
    return file.data();
}

void SaveTiffFile(const QImage &bitmap, const QString &fileName, double dpiX, double dpiY)
{
    saveEncoded(fileName, [&] { return EncodeTiff(bitmap, dpiX, dpiY); });
}

} // namespace vns
