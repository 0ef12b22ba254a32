/*
 * Reads what a picture file records about itself (format, number of images and resolution) from
 * its headers, without decoding any pixels. readImageFileInfo hands TIFF files to the TIFF reader;
 * for everything else QImageReader recognises the format from content, and small per-format
 * readers then seek in the same open file for the PNG pHYs chunk, the BMP info header or the JPEG
 * JFIF and Exif segments. Each reader leaves the resolution untouched when it finds nothing
 * usable, so it stays 0.
 */
#include "imagefileinfo.h"

#include "tiffreader.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>

namespace vns {

namespace {

// Converts per-metre counts to per inch: 3780 pixels per metre times 0.0254 gives 96.012 dpi.
constexpr double kMetresPerInch = 0.0254;

quint32 be32(const char *p)
{
    const auto *u = reinterpret_cast<const uchar *>(p);
    // Big-endian; the caller must supply at least four bytes.
    return quint32(u[0]) << 24 | quint32(u[1]) << 16 | quint32(u[2]) << 8 | u[3];
}

quint16 be16(const char *p)
{
    const auto *u = reinterpret_cast<const uchar *>(p);
    return quint16(u[0] << 8 | u[1]);
}

qint32 le32(const char *p)
{
    const auto *u = reinterpret_cast<const uchar *>(p);
    // BMP stores its resolution as a signed little-endian value.
    return qint32(quint32(u[0]) | quint32(u[1]) << 8 | quint32(u[2]) << 16 | quint32(u[3]) << 24);
}

// pHYs in metres, the only unit PNG knows; a unitless pHYs is an aspect ratio.
void pngResolution(QFile &f, double &x, double &y)
{
    // Skips the 8-byte PNG signature; each chunk is then a 4-byte length, a 4-byte type, the data
    // and a 4-byte CRC.
    if (!f.seek(8))
        return;
    // pHYs must precede the image data, so the walk ends at IDAT or IEND; the chunk cap bounds the
    // work on a malformed file.
    for (int chunks = 0; chunks < 100000; ++chunks) {
        const QByteArray head = f.read(8);
        if (head.size() < 8)
            return;
        const quint32 len = be32(head.constData());
        const QByteArray type = head.mid(4, 4);
        if (type == "IDAT" || type == "IEND")
            return;
        if (type == "pHYs") {
            const QByteArray d = f.read(9);
            // Only a 9-byte pHYs whose unit byte is 1 (metres) counts.
            if (len == 9 && d.size() == 9 && d[8] == 1) {
                x = be32(d.constData()) * kMetresPerInch;
                y = be32(d.constData() + 4) * kMetresPerInch;
            }
            return;
        }
        // The skip covers the data plus the 4-byte CRC after it.
        if (!f.seek(f.pos() + qint64(len) + 4))
            return;
    }
}

void bmpResolution(QFile &f, double &x, double &y)
{
    if (!f.seek(0))
        return;
    const QByteArray h = f.read(46);
    // After the 14-byte file header comes the info header, whose size field must be at least 40
    // for the pixels-per-metre fields at offsets 38 and 42 to exist.
    if (h.size() < 46 || le32(h.constData() + 14) < 40)
        return;
    x = le32(h.constData() + 38) * kMetresPerInch;
    y = le32(h.constData() + 42) * kMetresPerInch;
}

struct JpegDensity {
    bool jfif = false;
    int unit = 0; // 0 aspect ratio only, 1 per inch, 2 per cm
    int x = 0;
    int y = 0;
    double exifX = 0; // dots per inch from Exif, 0 when absent
    double exifY = 0;
};

// Resolution fields of an Exif block (a little TIFF file) in dots per inch.
void parseExif(const QByteArray &tiff, double &x, double &y)
{
    if (tiff.size() < 8)
        return;
    // "II" is little-endian and "MM" big-endian; anything else is not a TIFF.
    const bool little = tiff.startsWith("II");
    if (!little && !tiff.startsWith("MM"))
        return;
    const auto *u = reinterpret_cast<const uchar *>(tiff.constData());
    const qsizetype size = tiff.size();
    auto u16 = [&](qsizetype at) -> quint32 {
        return little ? quint32(u[at] | u[at + 1] << 8) : quint32(u[at] << 8 | u[at + 1]);
    };
    auto u32 = [&](qsizetype at) -> quint32 {
        return little ? (u16(at) | u16(at + 2) << 16) : (u16(at) << 16 | u16(at + 2));
    };
    // Offset of the first directory; below 8 it would overlap the header.
    const qsizetype ifd = u32(4);
    if (ifd < 8 || ifd + 2 > size)
        return;
    const int entries = int(u16(ifd));
    double rx = 0;
    double ry = 0;
    // When the unit tag is absent, inches are assumed, as TIFF defines.
    quint32 unit = 2;
    // An entry counts only when its type is 5 (rational); its value field holds the offset of a
    // numerator and denominator, and a zero denominator gives 0.
    auto rational = [&](qsizetype entry) -> double {
        const qsizetype at = u32(entry + 8);
        if (u16(entry + 2) != 5 || at < 8 || at + 8 > size)
            return 0;
        const quint32 den = u32(at + 4);
        return den == 0 ? 0 : double(u32(at)) / den;
    };
    for (int i = 0; i < entries; ++i) {
        // Entries are 12 bytes each, following the 2-byte count; reading stops at the first entry
        // that runs past the data.
        const qsizetype e = ifd + 2 + qsizetype(i) * 12;
        if (e + 12 > size)
            break;
        switch (u16(e)) {
        case 0x011A:
            rx = rational(e);
            break;
        case 0x011B:
            ry = rational(e);
            break;
        case 0x0128:
            // The unit is a short stored in the first two bytes of the value field.
            unit = u16(e + 8);
            break;
        default:
            break;
        }
    }
    // Unit 3 is centimetres, so 118.11 per cm gives 300 dpi; any unit other than 2 or 3 gives 0.
    const double perInch = unit == 3 ? 2.54 : unit == 2 ? 1.0 : 0.0;
    x = rx * perInch;
    y = ry * perInch;
}

// Walks the JPEG markers up to the start of the scan, keeping JFIF and Exif resolutions.
JpegDensity readJpegDensity(const QString &fileName)
{
    JpegDensity d;
    QFile f(fileName);
    // The file must begin with the start-of-image marker.
    if (!f.open(QIODevice::ReadOnly) || f.read(2) != QByteArray("\xFF\xD8", 2))
        return d;
    for (int segments = 0; segments < 10000; ++segments) {
        char c = 0;
        if (!f.getChar(&c))
            return d;
        if (uchar(c) != 0xFF)
            return d;
        uchar marker = 0xFF;
        // Fill bytes 0xFF before a marker are skipped.
        while (marker == 0xFF) {
            if (!f.getChar(&c))
                return d;
            marker = uchar(c);
        }
        // End of image or start of scan: no header segment follows.
        if (marker == 0xD9 || marker == 0xDA)
            return d;
        // These markers stand alone with no length field.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;
        const QByteArray lenBytes = f.read(2);
        if (lenBytes.size() < 2)
            return d;
        const int len = be16(lenBytes.constData());
        // The length counts its own two bytes, so a value below 2 cannot be valid.
        if (len < 2)
            return d;
        if (marker == 0xE0 || marker == 0xE1) {
            const QByteArray data = f.read(len - 2);
            if (data.size() < len - 2)
                return d;
            // Only the first JFIF segment is used: the unit byte sits at offset 7 and the
            // big-endian X and Y densities at offsets 8 and 10.
            if (marker == 0xE0 && !d.jfif && data.size() >= 12 && data.startsWith(QByteArray("JFIF\0", 5))) {
                d.jfif = true;
                d.unit = uchar(data[7]);
                d.x = be16(data.constData() + 8);
                d.y = be16(data.constData() + 10);
            } else if (marker == 0xE1 && d.exifX == 0 && data.startsWith(QByteArray("Exif\0\0", 6))) {
                // After the 6-byte identifier the Exif data is a little TIFF file.
                parseExif(data.mid(6), d.exifX, d.exifY);
            }
        } else if (!f.seek(f.pos() + len - 2)) {
            return d;
        }
    }
    return d;
}

} // namespace

double screenDpi()
{
    // Screens can only be asked for through a GUI application; a console one gets 96.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            return screen->logicalDotsPerInchX();
    return 96.0;
}

double jpegDensityDpi(const QString &fileName)
{
    const JpegDensity d = readJpegDensity(fileName);
    // Unit 0 (aspect ratio only) falls through to Exif, and unit 2 with 118 per cm gives 299.72
    // dpi.
    if (d.jfif && d.unit == 1 && d.x > 0)
        return d.x;
    if (d.jfif && d.unit == 2 && d.x > 0)
        return d.x * 2.54;
    return d.exifX > 0 ? d.exifX : 0.0;
}

ImageFileInfo readImageFileInfo(const QString &fileName, int index)
{
    ImageFileInfo info;
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return info;

    if (isTiffFile(fileName)) {
        info.format = "tiff";
        info.imageCount = tiffPageCount(fileName, &info.error);
        info.readable = info.imageCount > 0;
        // The resolution is read only for a page index in range; otherwise it stays 0.
        if (info.readable && index >= 0 && index < info.imageCount)
            tiffPageResolution(fileName, index, info.xDpi, info.yDpi);
        return info;
    }

    QImageReader reader(&f);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return info;
    info.format = reader.format().toLower();
    info.imageCount = reader.imageCount();
    info.readable = info.imageCount > 0;
    if (!info.readable)
        return info;

    if (info.format == "png") {
        pngResolution(f, info.xDpi, info.yDpi);
    } else if (info.format == "bmp" || info.format == "dib") {
        bmpResolution(f, info.xDpi, info.yDpi);
    } else if (info.format == "jpeg" || info.format == "jpg") {
        // Qt may call the format "jpg", so it is normalised to "jpeg".
        info.format = "jpeg";
        const JpegDensity d = readJpegDensity(fileName);
        // A JFIF header wins even with unit 0, in which case its raw aspect values, for example 1
        // and 1, are reported as dpi.
        if (d.jfif) {
            const double perInch = d.unit == 2 ? 2.54 : 1.0;
            info.xDpi = d.x * perInch;
            info.yDpi = d.y * perInch;
        } else {
            info.xDpi = d.exifX;
            info.yDpi = d.exifY;
        }
    }
    return info;
}

} // namespace vns
