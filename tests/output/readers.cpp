/*
 * Decodes written image files by calling libpng, libjpeg, libtiff and giflib directly. It returns
 * plain fact structs (size, depth, resolution fields, transparency, loop and delay data) together
 * with decoded pixels that tests compare. Each reader reports failure through an ok flag or an
 * empty result instead of throwing. libpng and libjpeg errors return through setjmp/longjmp into
 * the reading function. readBmpHeader parses the fixed BMP header bytes itself, and
 * makeSealPicture draws the picture that the writers under test are fed.
 */
#include "readers.h"

#include <QFile>
#include <QPainter>

#include <csetjmp>
#include <cstdio>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

namespace vns::test {

QByteArray readFileBytes(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

namespace {

// Lets a unique_ptr close the FILE on every return path. A null pointer from a failed fopen is
// skipped.
struct FileCloser {
    void operator()(FILE *f) const
    {
        if (f)
            std::fclose(f);
    }
};

bool readPngInto(FILE *fp, PngFacts &facts)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng longjmps here on any read error. The structs are freed and false is returned, and any
    // facts filled before the error stay in place.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, fp);
    png_read_info(png, info);
    facts.width = int(png_get_image_width(png, info));
    facts.height = int(png_get_image_height(png, info));
    facts.bitDepth = png_get_bit_depth(png, info);
    facts.colorType = png_get_color_type(png, info);
    png_color_16p trans = nullptr;
    png_bytep alpha = nullptr;
    int count = 0;
    // Recorded only when the call reports a tRNS chunk and also hands back a colour entry.
    if (png_get_tRNS(png, info, &alpha, &count, &trans) && trans) {
        facts.hasTrns = true;
        facts.trnsRed = trans->red;
        facts.trnsGreen = trans->green;
        facts.trnsBlue = trans->blue;
    }
    png_uint_32 x = 0, y = 0;
    int unit = 0;
    if (png_get_pHYs(png, info, &x, &y, &unit)) {
        facts.hasPhys = true;
        facts.physX = x;
        facts.physY = y;
        facts.physUnit = unit;
    }
    // Pixels are decoded only for 8-bit RGB, three bytes per pixel. For any other colour type or
    // depth, pixels stays a null QImage, although png_read_end is then not called.
    if (facts.colorType == PNG_COLOR_TYPE_RGB && facts.bitDepth == 8) {
        facts.pixels = QImage(facts.width, facts.height, QImage::Format_RGB32);
        std::vector<unsigned char> row(size_t(facts.width) * 3);
        for (int r = 0; r < facts.height; ++r) {
            png_read_row(png, row.data(), nullptr);
            auto *dst = reinterpret_cast<QRgb *>(facts.pixels.scanLine(r));
            for (int c = 0; c < facts.width; ++c)
                dst[c] = qRgb(row[size_t(c) * 3], row[size_t(c) * 3 + 1], row[size_t(c) * 3 + 2]);
        }
        png_read_end(png, nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// jpeg_std_error is given base, so cinfo->err points at base. Keeping base as the first member
// lets jpegExit cast that pointer back to the whole struct and reach jump.
struct JpegErr {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// Replaces libjpeg's default error exit, which ends the process, with a jump back to the caller's
// setjmp.
void jpegExit(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<JpegErr *>(cinfo->err)->jump, 1);
}

bool readJpegInto(FILE *fp, JpegFacts &facts)
{
    jpeg_decompress_struct cinfo;
    JpegErr err;
    // The error manager is installed before jpeg_create_decompress, so errors raised during
    // creation already jump.
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = jpegExit;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, fp);
    jpeg_read_header(&cinfo, TRUE);
    facts.width = int(cinfo.image_width);
    facts.height = int(cinfo.image_height);
    facts.components = cinfo.num_components;
    facts.sawJfif = cinfo.saw_JFIF_marker;
    facts.densityUnit = cinfo.density_unit;
    facts.xDensity = cinfo.X_density;
    facts.yDensity = cinfo.Y_density;
    // Requesting RGB output after the header and before start_decompress makes a grayscale source
    // decode to three components. This matches the 3-byte-per-pixel row buffer.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    facts.pixels = QImage(facts.width, facts.height, QImage::Format_RGB32);
    std::vector<unsigned char> row(size_t(facts.width) * 3);
    // Rows are read one at a time. output_scanline gives the row index before jpeg_read_scanlines
    // advances it.
    while (cinfo.output_scanline < cinfo.output_height) {
        const int r = int(cinfo.output_scanline);
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&cinfo, rows, 1);
        auto *dst = reinterpret_cast<QRgb *>(facts.pixels.scanLine(r));
        for (int c = 0; c < facts.width; ++c)
            dst[c] = qRgb(row[size_t(c) * 3], row[size_t(c) * 3 + 1], row[size_t(c) * 3 + 2]);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// Swallows libtiff errors and warnings so that damaged-file tests stay quiet. Failures still show
// through the return values checked below.
int quietTiffError(TIFF *, void *, const char *, const char *, va_list)
{
    return 1;
}

} // namespace

PngFacts readPng(const QString &fileName)
{
    PngFacts facts;
    std::unique_ptr<FILE, FileCloser> fp(std::fopen(QFile::encodeName(fileName).constData(), "rb"));
    if (fp)
        facts.ok = readPngInto(fp.get(), facts);
    return facts;
}

JpegFacts readJpeg(const QString &fileName)
{
    JpegFacts facts;
    std::unique_ptr<FILE, FileCloser> fp(std::fopen(QFile::encodeName(fileName).constData(), "rb"));
    if (fp)
        facts.ok = readJpegInto(fp.get(), facts);
    return facts;
}

std::vector<TiffPage> readTiff(const QString &fileName)
{
    std::vector<TiffPage> pages;
    // The handlers are attached through open options, so they apply to this handle. The options
    // are freed as soon as TIFFOpenExt has used them.
    TIFFOpenOptions *opts = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(opts, quietTiffError, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(opts, quietTiffError, nullptr);
    TIFF *tif = TIFFOpenExt(QFile::encodeName(fileName).constData(), "r", opts);
    TIFFOpenOptionsFree(opts);
    if (!tif)
        return pages;
    // Produces one TiffPage per directory, in file order. TIFFReadDirectory returns 0 after the
    // last one.
    do {
        TiffPage page;
        uint32_t w = 0, h = 0;
        uint16_t spp = 0, bps = 0, unit = 0;
        TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
        TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
        // The defaulted getters supply the TIFF default when the tag is absent, so a page without
        // these tags still reports values.
        TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &spp);
        TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bps);
        page.width = int(w);
        page.height = int(h);
        page.samplesPerPixel = spp;
        page.bitsPerSample = bps;
        float xr = 0, yr = 0;
        // Resolution counts as present only when both the X and Y tags exist. resolutionUnit keeps
        // its default of 0 when its own tag is missing.
        page.hasResolution = TIFFGetField(tif, TIFFTAG_XRESOLUTION, &xr) && TIFFGetField(tif, TIFFTAG_YRESOLUTION, &yr);
        page.xResolution = xr;
        page.yResolution = yr;
        if (TIFFGetField(tif, TIFFTAG_RESOLUTIONUNIT, &unit))
            page.resolutionUnit = unit;
        std::vector<uint32_t> raster(size_t(w) * h);
        // Each page is decoded to RGBA with the top row first. A zero-sized or undecodable page is
        // still pushed, with null pixels.
        if (w && h && TIFFReadRGBAImageOriented(tif, w, h, raster.data(), ORIENTATION_TOPLEFT, 0)) {
            page.pixels = QImage(int(w), int(h), QImage::Format_ARGB32);
            for (uint32_t y = 0; y < h; ++y) {
                auto *dst = reinterpret_cast<QRgb *>(page.pixels.scanLine(int(y)));
                for (uint32_t x = 0; x < w; ++x) {
                    const uint32_t p = raster[size_t(y) * w + x];
                    // TIFFGetR/G/B/A unpack each packed raster value into separate channels, which
                    // are repacked as ARGB32.
                    dst[x] = qRgba(int(TIFFGetR(p)), int(TIFFGetG(p)), int(TIFFGetB(p)), int(TIFFGetA(p)));
                }
            }
        }
        pages.push_back(page);
    } while (TIFFReadDirectory(tif));
    TIFFClose(tif);
    return pages;
}

GifFacts readGif(const QString &fileName)
{
    GifFacts facts;
    int error = 0;
    GifFileType *gif = DGifOpenFileName(QFile::encodeName(fileName).constData(), &error);
    if (!gif)
        return facts;
    // A file that opens but cannot be read in full, or that holds no image, leaves ok false.
    if (DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1) {
        DGifCloseFile(gif, &error);
        return facts;
    }
    facts.ok = true;
    // version is taken from the first six bytes of the file, the signature and version together.
    facts.version = readFileBytes(fileName).left(6);
    facts.width = gif->SWidth;
    facts.height = gif->SHeight;
    facts.imageCount = gif->ImageCount;
    const SavedImage &frame = gif->SavedImages[0];
    // The frame's local colour table wins over the global one. With neither present, palette stays
    // empty.
    const ColorMapObject *map = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
    if (map)
        for (int i = 0; i < map->ColorCount; ++i)
            facts.palette.push_back(qRgb(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue));
    for (int i = 0; i < frame.ExtensionBlockCount; ++i) {
        const ExtensionBlock &b = frame.ExtensionBlocks[i];
        // A loop extension is an 11-byte application block followed by a 3-byte sub-block starting
        // with 1. Its next two bytes are the loop count, low byte first, so the bytes 0x05 0x00
        // give 5.
        if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
            QByteArray(reinterpret_cast<const char *>(b.Bytes), 11) == "NETSCAPE2.0" &&
            i + 1 < frame.ExtensionBlockCount) {
            const ExtensionBlock &sub = frame.ExtensionBlocks[i + 1];
            if (sub.ByteCount == 3 && sub.Bytes[0] == 1) {
                facts.loopExtension = true;
                facts.loopCount = sub.Bytes[1] | (sub.Bytes[2] << 8);
            }
        }
    }
    GraphicsControlBlock gcb;
    // The graphics control fields come from image 0. hasGce is set only if a graphics extension
    // block is actually among frame 0's blocks.
    if (DGifSavedExtensionToGCB(gif, 0, &gcb) == GIF_OK) {
        for (int i = 0; i < frame.ExtensionBlockCount; ++i)
            if (frame.ExtensionBlocks[i].Function == GRAPHICS_EXT_FUNC_CODE)
                facts.hasGce = true;
        facts.delay = gcb.DelayTime;
        facts.transparentIndex = gcb.TransparentColor;
    }
    const int w = frame.ImageDesc.Width;
    const int h = frame.ImageDesc.Height;
    // indices holds frame 0's raster as stored, width × height bytes.
    facts.indices.assign(frame.RasterBits, frame.RasterBits + size_t(w) * size_t(h));
    facts.pixels = QImage(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char idx = facts.indices[size_t(y) * size_t(w) + size_t(x)];
            // An index beyond the palette maps to 0 instead of reading past the table.
            facts.pixels.setPixel(x, y, idx < facts.palette.size() ? facts.palette[idx] : 0);
        }
    DGifCloseFile(gif, &error);
    return facts;
}

BmpFacts readBmpHeader(const QString &fileName)
{
    BmpFacts facts;
    const QByteArray d = readFileBytes(fileName);
    // A file shorter than 54 bytes (the 14-byte file header plus a 40-byte info header), or one
    // without the BM signature, leaves ok false.
    if (d.size() < 54 || !d.startsWith("BM"))
        return facts;
    // le reads n bytes at an offset as a little-endian number, shifting in from the highest byte
    // down. For example, the bytes 0x23 0x2E 0x00 0x00 give 0x2E23 = 11811.
    const auto le = [&](int at, int n) {
        quint32 v = 0;
        for (int i = n - 1; i >= 0; --i)
            v = v << 8 | static_cast<unsigned char>(d[at + i]);
        return v;
    };
    facts.ok = true;
    // The offsets follow the fixed header layout: info-header size at 14, width at 18, height at
    // 22, bit count at 28, compression at 30, and pixels per metre at 38 and 42.
    facts.headerSize = int(le(14, 4));
    facts.width = int(le(18, 4));
    facts.height = int(le(22, 4));
    facts.bitCount = int(le(28, 2));
    facts.compression = int(le(30, 4));
    facts.xPelsPerMeter = int(le(38, 4));
    facts.yPelsPerMeter = int(le(42, 4));
    return facts;
}

// Every coordinate scales with size and nothing random is drawn, so tests redraw it at the same
// size to get reference pixels. The font's pixel size is size / 8, but never below 8.
QImage makeSealPicture(int size)
{
    QImage img(size, size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 0, 0), size / 40.0));
    p.drawEllipse(QRectF(size * 0.05, size * 0.05, size * 0.9, size * 0.9));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 0, 0));
    p.drawRect(QRectF(size * 0.3, size * 0.62, size * 0.4, size * 0.06));
    p.setPen(QColor(255, 0, 0));
    QFont font;
    font.setPixelSize(qMax(8, size / 8));
    p.setFont(font);
    p.drawText(QRectF(0, size * 0.25, size, size * 0.3), Qt::AlignCenter, QStringLiteral("印章 Seal"));
    p.end();
    return img;
}

} // namespace vns::test
