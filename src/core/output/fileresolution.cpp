/*
 * Rewrites the resolution recorded in an existing picture file. SetFileResolution checks that the
 * file exists and that the dpi is accepted, reads the file whole, picks a format helper by the
 * leading bytes, and writes the result back only when it differs from what was read. PNG, JPEG and
 * BMP are patched or extended byte by byte through the byte-order helpers, and TIFF goes through
 * libtiff on a memory file. Malformed data surfaces as VnsError through throwNotAPicture, with the
 * file name on the last line.
 */
#include "fileresolution.h"

#include "model/error.h"
#include "outputsupport.h"
#include "tiffmemory.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <zlib.h>

namespace vns {

using namespace output_detail;

namespace {

// Marked noreturn so the format helpers can call it in place of a return on a bad layout; detail
// goes after the base message, ahead of the line break and the name.
[[noreturn]] void throwNotAPicture(const QString &fileName, const QString &detail = QString())
{
    throw VnsError(QCoreApplication::translate("Output", "文件不是合法的图像文件!") + detail + QStringLiteral("\r\n") +
                   fileName);
}

// There is no bounds check, so callers make sure at least four bytes follow at.
quint32 getBe32(const QByteArray &d, qsizetype at)
{
    const auto *p = reinterpret_cast<const unsigned char *>(d.constData() + at);
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}

quint32 getLe32(const QByteArray &d, qsizetype at)
{
    const auto *p = reinterpret_cast<const unsigned char *>(d.constData() + at);
    return quint32(p[3]) << 24 | quint32(p[2]) << 16 | quint32(p[1]) << 8 | quint32(p[0]);
}

void appendBe32(QByteArray &d, quint32 v)
{
    d.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
}

// Only the low 16 bits are kept, which is enough for any dpi up to 65535.
void putBe16(QByteArray &d, qsizetype at, quint32 v)
{
    d[at] = char((v >> 8) & 0xFF);
    d[at + 1] = char(v & 0xFF);
}

void putLe32(QByteArray &d, qsizetype at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        d[at + i] = char((v >> (8 * i)) & 0xFF);
}

// Every chunk but pHYs is copied; a new pHYs goes right before the first IDAT.
QByteArray pngWithResolution(const QByteArray &in, int dpi, const QString &fileName)
{
    // The caller has already matched the 8-byte signature, so the chunk walk starts right after
    // it.
    QByteArray out = in.left(8);
    // The added pHYs chunk is 21 bytes: 4 of length, 4 of type, 9 of data and 4 of CRC.
    out.reserve(in.size() + 21);
    qsizetype pos = 8;
    bool placed = false;
    bool ended = false;
    while (!ended) {
        // Every chunk needs at least its length, type and CRC fields, which are 12 bytes, so data
        // that runs out before IEND is rejected here.
        if (in.size() - pos < 12)
            throwNotAPicture(fileName);
        const quint32 length = getBe32(in, pos);
        // Compared against the remaining space rather than as pos + length, so a huge length
        // cannot overflow the sum.
        if (length > quint32(in.size() - pos - 12))
            throwNotAPicture(fileName);
        const QByteArray type = in.mid(pos + 4, 4);
        const qsizetype chunkSize = 12 + qsizetype(length);
        if (pos == 8 && type != "IHDR")
            throwNotAPicture(fileName);
        // Only the first IDAT triggers the insertion, and every old pHYs is skipped below, so the
        // output holds exactly one pHYs.
        if (type == "IDAT" && !placed) {
            const quint32 ppm = dpiToPixelsPerMetre(dpi);
            QByteArray chunk("pHYs");
            appendBe32(chunk, ppm);
            appendBe32(chunk, ppm);
            chunk.append(char(1)); // unit: metre
            appendBe32(out, 9);
            out.append(chunk);
            // The PNG CRC covers type and data but not the length, which is why it is computed
            // over chunk alone.
            appendBe32(out, quint32(crc32(0, reinterpret_cast<const Bytef *>(chunk.constData()), uInt(chunk.size()))));
            placed = true;
        }
        if (type == "IEND")
            ended = true;
        if (type != "pHYs")
            out.append(in.constData() + pos, chunkSize);
        pos += chunkSize;
    }
    // An IEND reached with no IDAT before it does not make a picture.
    if (!placed)
        throwNotAPicture(fileName);
    out.append(in.mid(pos)); // whatever trails IEND stays
    return out;
}

// Patches the JFIF density, or adds a JFIF header after SOI when the file has none.
QByteArray jpegWithResolution(const QByteArray &in, int dpi, const QString &fileName)
{
    // out starts as a full copy, so a JFIF segment found later is patched in place and every other
    // byte is kept.
    QByteArray out = in;
    const auto byteAt = [&](qsizetype i) { return static_cast<unsigned char>(in[i]); };
    // Position 2 is just past SOI; each pass expects pos to sit on a marker's 0xFF.
    qsizetype pos = 2;
    for (;;) {
        if (pos + 1 >= in.size() || byteAt(pos) != 0xFF)
            throwNotAPicture(fileName);
        // Leaves pos on the last byte of a run of 0xFF, so pos + 1 is the marker code.
        while (pos + 1 < in.size() && byteAt(pos + 1) == 0xFF)
            ++pos; // fill bytes
        if (pos + 1 >= in.size())
            throwNotAPicture(fileName);
        const unsigned char marker = byteAt(pos + 1);
        if (marker == 0xDA || marker == 0xD9)
            break; // start of scan or end of image: no JFIF header in front of the data
        // These markers stand alone and have no length field.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            pos += 2;
            continue;
        }
        if (pos + 4 > in.size())
            throwNotAPicture(fileName);
        // The length counts its own two bytes, so the segment ends at pos + 2 + length.
        const qsizetype length = qsizetype(byteAt(pos + 2)) << 8 | byteAt(pos + 3);
        if (length < 2 || pos + 2 + length > in.size())
            throwNotAPicture(fileName);
        const qsizetype data = pos + 4;
        // A length of at least 16 guarantees that the identifier, version, unit and both density
        // fields lie inside the segment: data + 7 is the unit byte, and data + 8 and data + 10 are
        // the X and Y densities.
        if (marker == 0xE0 && length >= 16 && in.mid(data, 5) == QByteArray("JFIF\0", 5)) {
            out[data + 7] = char(1); // dots per inch
            putBe16(out, data + 8, quint32(dpi));
            putBe16(out, data + 10, quint32(dpi));
            return out;
        }
        pos += 2 + length;
    }
    // Reached only when the scan or the image end came before any JFIF segment; the dpi overwrites
    // the two density fields at offsets 12 and 14, and the segment goes right after SOI.
    static const char jfifTemplate[] = {'\xFF', '\xE0', 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 1, 0, 0, 0, 0, 0, 0};
    QByteArray jfif(jfifTemplate, sizeof jfifTemplate);
    putBe16(jfif, 12, quint32(dpi));
    putBe16(jfif, 14, quint32(dpi));
    out.insert(2, jfif);
    return out;
}

QByteArray bmpWithResolution(const QByteArray &in, int dpi, const QString &fileName)
{
    // 26 bytes are the 14-byte file header plus the 12-byte core header, enough to read the header
    // size at offset 14.
    if (in.size() < 26)
        throwNotAPicture(fileName);
    const quint32 headerSize = getLe32(in, 14);
    if (headerSize < 40) // the old 12-byte core header has no resolution field
        return in;
    if (in.size() < 14 + 40)
        throwNotAPicture(fileName);
    QByteArray out = in;
    const quint32 ppm = dpiToPixelsPerMetre(dpi);
    // Offsets 38 and 42 are the horizontal and vertical pixels-per-metre fields, 24 and 28 bytes
    // into the info header that follows the 14-byte file header.
    putLe32(out, 38, ppm);
    putLe32(out, 42, ppm);
    return out;
}

QByteArray tiffWithResolution(const QByteArray &in, int dpi, const QString &fileName)
{
    // Opened for update so each directory can be rewritten and the changed bytes taken back from
    // the memory file.
    TiffMemoryFile file(in, "r+");
    TIFF *tif = file.tiff();
    if (!tif)
        throwNotAPicture(fileName, file.errorText());
    const tdir_t count = TIFFNumberOfDirectories(tif);
    // Each directory, that is each page, is selected, retagged and rewritten in turn; a directory
    // that fails to load counts as a malformed file.
    for (tdir_t i = 0; i < count; ++i) {
        if (!TIFFSetDirectory(tif, i))
            throwNotAPicture(fileName, file.errorText());
        TIFFSetField(tif, TIFFTAG_XRESOLUTION, double(dpi));
        TIFFSetField(tif, TIFFTAG_YRESOLUTION, double(dpi));
        TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        if (!TIFFRewriteDirectory(tif))
            throw VnsError(QCoreApplication::translate("Output", "dpi设置失败!") + file.errorText() +
                           QStringLiteral("\r\n") + fileName);
    }
    // The data is taken back only after a successful close.
    if (!file.close())
        throw VnsError(QCoreApplication::translate("Output", "dpi设置失败!") + file.errorText() +
                       QStringLiteral("\r\n") + fileName);
    return file.data();
}

} // namespace

void SetFileResolution(const QString &fileName, int dpi)
{
    // The checks come in this order: existence, dpi, reading, format; a bad dpi keeps checkDpi's
    // message and gets the file name appended.
    if (!QFileInfo(fileName).isFile())
        throw VnsError(QCoreApplication::translate("Output", "文件不存在!") + fileName);
    try {
        checkDpi(dpi);
    } catch (const VnsError &e) {
        throw VnsError(e.message() + QStringLiteral("\r\n") + fileName);
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw VnsError(QCoreApplication::translate("Output", "文件读取失败!") + file.errorString() +
                       QStringLiteral("\r\n") + fileName);
    const QByteArray in = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw VnsError(QCoreApplication::translate("Output", "文件读取失败!") + file.errorString() +
                       QStringLiteral("\r\n") + fileName);
    file.close();

    QByteArray out;
    // The format is taken from the leading bytes, not the extension; the four TIFF tests cover the
    // classic and BigTIFF headers in both byte orders.
    if (in.startsWith("\x89PNG\r\n\x1a\n"))
        out = pngWithResolution(in, dpi, fileName);
    else if (in.startsWith("\xFF\xD8\xFF"))
        out = jpegWithResolution(in, dpi, fileName);
    else if (in.startsWith("BM"))
        out = bmpWithResolution(in, dpi, fileName);
    else if (in.startsWith(QByteArray("II*\0", 4)) || in.startsWith(QByteArray("MM\0*", 4)) ||
             in.startsWith(QByteArray("II+\0", 4)) || in.startsWith(QByteArray("MM\0+", 4)))
        out = tiffWithResolution(in, dpi, fileName);
    else if (in.startsWith("GIF87a") || in.startsWith("GIF89a"))
        return; // no resolution field: the file stays as it is
    else
        throwNotAPicture(fileName);
    // Output equal to the input, such as a BMP with the core header, leaves the file untouched.
    if (out != in)
        writeFileAtomically(fileName, out);
}

} // namespace vns
