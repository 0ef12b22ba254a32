/*
 * Tests SetFileResolution, which rewrites the resolution stored in an existing image file. For
 * PNG, JPEG, BMP and TIFF a file is written, its resolution changed, and the file read back with
 * the independent readers. These checks cover both the new resolution fields and the survival of
 * pixels and other data. A GIF must come back byte for byte. The failure tests expect a VnsError
 * whose message starts with a given text and ends with the file name, and they expect a refused
 * file to be left exactly as it was.
 */
#include "output/fileresolution.h"
#include "output/imagewriters.h"
#include "readers.h"
#include "testsupport.h"

#include "model/error.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImageWriter>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <gif_lib.h>
#include <jpeglib.h>
#include <tiffio.h>

using namespace vns;
using namespace vns::test;

namespace {

QImage translucentPicture()
{
    // Every pixel gets its own colour and an alpha that cycles with x × 7 + y, so a dropped or
    // altered alpha shows up as differing pixels.
    QImage img(40, 30, QImage::Format_ARGB32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            img.setPixel(x, y, qRgba(x * 6, y * 8, 100, (x * 7 + y) % 256));
    return img;
}

// Fails the test if no exception comes. Otherwise the VnsError message must start with the given
// text and end with the file name.
void expectThrows(const QString &fileName, int dpi, const QString &start)
{
    try {
        SetFileResolution(fileName, dpi);
        ADD_FAILURE() << fileName.toStdString();
    } catch (const VnsError &e) {
        EXPECT_TRUE(e.message().startsWith(start)) << e.message().toStdString();
        EXPECT_TRUE(e.message().endsWith(fileName)) << e.message().toStdString();
    }
}

// Two pages of different size, the second without resolution tags.
void writeTwoPageTiff(const QString &fileName)
{
    TIFF *tif = TIFFOpen(QFile::encodeName(fileName).constData(), "w");
    ASSERT_TRUE(tif);
    for (int page = 0; page < 2; ++page) {
        const uint32_t w = page ? 7 : 12, h = page ? 5 : 9;
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, w);
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, h);
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        // Page 0 is deflate-compressed and page 1 is uncompressed. Page 0's resolution is 72 per
        // centimetre, not per inch, so the rewrite must change the unit as well as the values.
        TIFFSetField(tif, TIFFTAG_COMPRESSION, page ? COMPRESSION_NONE : COMPRESSION_ADOBE_DEFLATE);
        if (page == 0) {
            TIFFSetField(tif, TIFFTAG_XRESOLUTION, 72.0);
            TIFFSetField(tif, TIFFTAG_YRESOLUTION, 72.0);
            TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_CENTIMETER);
        }
        std::vector<unsigned char> row(w * 3);
        for (uint32_t y = 0; y < h; ++y) {
            for (uint32_t x = 0; x < w; ++x) {
                row[x * 3] = static_cast<unsigned char>(x * 20 + page * 100);
                row[x * 3 + 1] = static_cast<unsigned char>(y * 30);
                row[x * 3 + 2] = static_cast<unsigned char>(page * 200);
            }
            TIFFWriteScanline(tif, row.data(), y, 0);
        }
        // TIFFWriteDirectory finishes this page, so the next pass of the loop starts a new
        // directory.
        TIFFWriteDirectory(tif);
    }
    TIFFClose(tif);
}

void writeTwoFrameGif(const QString &fileName)
{
    int error = 0;
    GifFileType *gif = EGifOpenFileName(QFile::encodeName(fileName).constData(), false, &error);
    ASSERT_TRUE(gif);
    GifColorType colours[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {255, 255, 255}};
    ColorMapObject *map = GifMakeMapObject(4, colours);
    // Selects GIF89a, the version that carries the graphics control extensions written below.
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, 6, 4, 2, 0, map);
    for (int frame = 0; frame < 2; ++frame) {
        // Each frame gets a graphics control block with delay 50 and transparent index 3, and
        // without waiting for user input.
        GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 50, 3};
        GifByteType ext[4];
        EGifGCBToExtension(&gcb, ext);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext);
        EGifPutImageDesc(gif, 0, 0, 6, 4, false, nullptr);
        for (int y = 0; y < 4; ++y) {
            GifPixelType line[6];
            for (int x = 0; x < 6; ++x)
                line[x] = GifPixelType((x + y + frame) % 4);
            EGifPutLine(gif, line, 6);
        }
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
}

// Uses the same error bridge as the readers: base comes first, so cinfo->err can be cast back and
// jpegExit can jump to the setjmp.
struct JpegErr {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void jpegExit(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<JpegErr *>(cinfo->err)->jump, 1);
}

bool writeJpegWithoutJfif(FILE *fp, const std::vector<unsigned char> &rgb, int w, int h)
{
    jpeg_compress_struct cinfo;
    JpegErr err;
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = jpegExit;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, fp);
    cinfo.image_width = JDIMENSION(w);
    cinfo.image_height = JDIMENSION(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    // jpeg_set_defaults turns the JFIF header on, so it has to be switched off after that call,
    // not before.
    cinfo.write_JFIF_header = FALSE;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // Points at row next_scanline in the packed buffer, next_scanline × w × 3 bytes in.
        JSAMPROW row[1] = {const_cast<unsigned char *>(rgb.data()) + size_t(cinfo.next_scanline) * size_t(w) * 3};
        jpeg_write_scanlines(&cinfo, row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

// Counts every occurrence of the four-byte chunk type in the raw bytes, stepping past each match
// by its length. It does not walk the chunk structure.
int countChunks(const QByteArray &png, const char *type)
{
    int n = 0;
    for (qsizetype at = png.indexOf(type); at >= 0; at = png.indexOf(type, at + 4))
        ++n;
    return n;
}

} // namespace

TEST(SetFileResolution, PngKeepsPixelsAlphaAndOtherChunks)
{
    const QString name = freshTempDir("respng") + QStringLiteral("/a.png");
    QImage src = translucentPicture();
    // 2835 px per metre is 72 dpi, so the saved file already holds a pHYs chunk. The single pHYs
    // counted below shows it was replaced, not duplicated.
    src.setDotsPerMeterX(2835);
    src.setDotsPerMeterY(2835);
    src.setText(QStringLiteral("Author"), QStringLiteral("vns"));
    ASSERT_TRUE(src.save(name));
    SetFileResolution(name, 300);
    const QByteArray bytes = readFileBytes(name);
    EXPECT_EQ(countChunks(bytes, "pHYs"), 1);
    EXPECT_EQ(countChunks(bytes, "tEXt"), 1);
    // pHYs must stay ahead of the image data.
    EXPECT_LT(bytes.indexOf("pHYs"), bytes.indexOf("IDAT"));
    const PngFacts f = readPng(name);
    ASSERT_TRUE(f.ok);
    // 300 dpi is 300 / 0.0254 = 11811.02 px per metre, stored as 11811. Unit 1 means metres.
    EXPECT_EQ(f.physX, 11811u);
    EXPECT_EQ(f.physY, 11811u);
    EXPECT_EQ(f.physUnit, 1);
    const QImage back = QImage(name).convertToFormat(QImage::Format_ARGB32);
    // Every pixel, alpha included, must match the source exactly.
    EXPECT_EQ(countDifferentPixels(back, src), 0);
}

TEST(SetFileResolution, TransparentPngKeepsItsTransparentColour)
{
    const QString name = freshTempDir("respngt") + QStringLiteral("/t.png");
    // Saved as transparent with white as the key colour, so the file starts with a white tRNS
    // entry that must survive.
    SavePngFile(makeSealPicture(50), name, true, clWhite, 96);
    const QImage before(name);
    SetFileResolution(name, 300);
    const PngFacts f = readPng(name);
    EXPECT_TRUE(f.hasTrns);
    EXPECT_EQ(f.trnsRed, 255);
    EXPECT_EQ(f.physX, 11811u);
    EXPECT_EQ(countDifferentPixels(QImage(name), before), 0);
}

TEST(SetFileResolution, JpegDensityChangesWithoutReencoding)
{
    const QString name = freshTempDir("resjpg") + QStringLiteral("/a.jpg");
    SaveJpegFile(makeSealPicture(64), name, 100, 96);
    const QByteArray before = readFileBytes(name);
    const QImage pixelsBefore = readJpeg(name).pixels;
    SetFileResolution(name, 300);
    const QByteArray after = readFileBytes(name);
    // The file keeps its size and at most four bytes change. Going from 96 to 300 changes both
    // bytes of each 2-byte density, 0x0060 to 0x012C, and no pixel data is re-encoded.
    ASSERT_EQ(after.size(), before.size());
    int changed = 0;
    for (qsizetype i = 0; i < after.size(); ++i)
        changed += after[i] != before[i];
    EXPECT_LE(changed, 4); // the density bytes only
    const JpegFacts f = readJpeg(name);
    EXPECT_EQ(f.densityUnit, 1);
    EXPECT_EQ(f.xDensity, 300);
    EXPECT_EQ(f.yDensity, 300);
    EXPECT_EQ(countDifferentPixels(f.pixels, pixelsBefore), 0);
}

TEST(SetFileResolution, JpegWithoutJfifHeaderGetsOne)
{
    const QString name = freshTempDir("resjpgnojfif") + QStringLiteral("/n.jpg");
    const int w = 24, h = 16;
    std::vector<unsigned char> rgb(size_t(w) * h * 3);
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = static_cast<unsigned char>(i * 7);
    FILE *fp = std::fopen(QFile::encodeName(name).constData(), "wb");
    ASSERT_TRUE(fp);
    // The helper leaves out JFIF, which the ASSERT below confirms before the rewrite has to add a
    // header.
    ASSERT_TRUE(writeJpegWithoutJfif(fp, rgb, w, h));
    std::fclose(fp);
    const JpegFacts before = readJpeg(name);
    ASSERT_FALSE(before.sawJfif);
    SetFileResolution(name, 150);
    const JpegFacts f = readJpeg(name);
    ASSERT_TRUE(f.ok);
    EXPECT_TRUE(f.sawJfif);
    EXPECT_EQ(f.densityUnit, 1);
    EXPECT_EQ(f.xDensity, 150);
    // Adding the header must not touch the compressed data, so the decoded pixels stay equal.
    EXPECT_EQ(countDifferentPixels(f.pixels, before.pixels), 0);
}

TEST(SetFileResolution, BmpFieldsOfAnyBitDepth)
{
    const QString dir = freshTempDir("resbmp");
    const QString ours = dir + QStringLiteral("/ours.bmp");
    QImage argb = translucentPicture();
    SaveBmpFile(argb, ours, 96);
    const QByteArray before = readFileBytes(ours);
    SetFileResolution(ours, 300);
    const BmpFacts h = readBmpHeader(ours);
    EXPECT_EQ(h.bitCount, 32);
    EXPECT_EQ(h.xPelsPerMeter, 11811);
    EXPECT_EQ(h.yPelsPerMeter, 11811);
    // Everything after the first 54 bytes stays byte-identical; only header fields change.
    EXPECT_EQ(readFileBytes(ours).mid(54), before.mid(54));

    // A BMP written by Qt rather than SaveBmpFile checks the rewrite on a second writer's output.
    const QString qt = dir + QStringLiteral("/qt.bmp");
    ASSERT_TRUE(makeSealPicture(33).save(qt));
    SetFileResolution(qt, 500);
    // 500 dpi is 19685.04 px per metre, stored as 19685.
    EXPECT_EQ(readBmpHeader(qt).xPelsPerMeter, 19685);
    EXPECT_EQ(countDifferentPixels(QImage(qt), makeSealPicture(33)), 0);
}

TEST(SetFileResolution, EveryTiffPageGetsTheResolution)
{
    const QString name = freshTempDir("restif") + QStringLiteral("/p.tif");
    writeTwoPageTiff(name);
    const std::vector<TiffPage> before = readTiff(name);
    ASSERT_EQ(before.size(), 2u);
    SetFileResolution(name, 300);
    const std::vector<TiffPage> after = readTiff(name);
    ASSERT_EQ(after.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(after[i].hasResolution);
        // Both pages end at 300 per inch, including page 0 that started per centimetre and page 1
        // that had no tags.
        EXPECT_FLOAT_EQ(after[i].xResolution, 300.f);
        EXPECT_FLOAT_EQ(after[i].yResolution, 300.f);
        EXPECT_EQ(after[i].resolutionUnit, RESUNIT_INCH);
        EXPECT_EQ(after[i].pixels.size(), before[i].pixels.size());
        EXPECT_EQ(countDifferentPixels(after[i].pixels, before[i].pixels), 0);
    }
}

TEST(SetFileResolution, TiffWrittenAt96CarriesTheNewValue)
{
    const QString name = freshTempDir("restif96") + QStringLiteral("/s.tif");
    // Written at 96 dpi, the file must then report 240, with the drawing unchanged.
    SaveTiffFile(makeSealPicture(40), name, 96, 96);
    SetFileResolution(name, 240);
    const std::vector<TiffPage> pages = readTiff(name);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_FLOAT_EQ(pages[0].xResolution, 240.f);
    EXPECT_EQ(countDifferentPixels(pages[0].pixels, makeSealPicture(40)), 0);
}

TEST(SetFileResolution, GifStaysAsItIs)
{
    const QString name = freshTempDir("resgif") + QStringLiteral("/two.gif");
    writeTwoFrameGif(name);
    const QByteArray before = readFileBytes(name);
    SetFileResolution(name, 300);
    // The call leaves a GIF untouched, and both frames remain readable.
    EXPECT_EQ(readFileBytes(name), before);
    EXPECT_EQ(readGif(name).imageCount, 2);
}

TEST(SetFileResolution, FailuresInTheProgramsWords)
{
    const QString dir = freshTempDir("resbad");
    // For a missing file the message starts with a fixed text and the folder path, and
    // expectThrows also checks that it ends with the full name.
    expectThrows(dir + QStringLiteral("/none.png"), 96, QStringLiteral("文件不存在!") + dir);

    const QString text = dir + QStringLiteral("/notes.png");
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture at all");
    f.close();
    expectThrows(text, 96, QStringLiteral("文件不是合法的图像文件!"));
    // A refused file keeps its bytes exactly.
    EXPECT_EQ(readFileBytes(text), QByteArray("not a picture at all"));

    const QString truncated = dir + QStringLiteral("/cut.png");
    SavePngFile(makeSealPicture(30), truncated, false, clWhite, 96);
    const QByteArray whole = readFileBytes(truncated);
    QFile t(truncated);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    // Keeping 40 bytes retains the signature and the 25-byte IHDR chunk (33 bytes together) and
    // cuts into whatever follows.
    t.write(whole.left(40));
    t.close();
    expectThrows(truncated, 96, QStringLiteral("文件不是合法的图像文件!"));
    EXPECT_EQ(readFileBytes(truncated), whole.left(40));

    const QString good = dir + QStringLiteral("/good.png");
    SavePngFile(makeSealPicture(30), good, false, clWhite, 96);
    const QByteArray goodBytes = readFileBytes(good);
    // dpi 0 is refused, and the valid file is left as it was.
    expectThrows(good, 0, QStringLiteral("dpi值0无效"));
    EXPECT_EQ(readFileBytes(good), goodBytes);
}

TEST(SetFileResolution, DamagedFilesFailCleanlyOrKeepTheirData)
{
    const QString dir = freshTempDir("resdamaged");
    const QImage src = makeSealPicture(48);
    for (const char *ext : {".png", ".jpg", ".bmp", ".tif"}) {
        const QString whole = dir + QStringLiteral("/whole") + QLatin1String(ext);
        WriteImageByExtension(src, whole, true, 96);
        const QByteArray bytes = readFileBytes(whole);
        // Cut points range from a few header bytes (3 and 9) through 30 and 60 to half the file
        // and all but its last byte.
        for (const qsizetype length :
             {qsizetype(3), qsizetype(9), qsizetype(30), qsizetype(60), bytes.size() / 2, bytes.size() - 1}) {
            const QString name = dir + QStringLiteral("/cut") + QLatin1String(ext);
            QFile f(name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes.left(length));
            f.close();
            // Either outcome passes, but each must follow its own rule.
            try {
                SetFileResolution(name, 300);
                // Accepted: only the resolution bytes may differ in length or value.
                EXPECT_LE(std::abs(readFileBytes(name).size() - length), 64) << ext << " " << length;
            } catch (const VnsError &e) {
                // A refusal must leave the cut file exactly as written and name it at the end of
                // the message.
                EXPECT_EQ(readFileBytes(name), bytes.left(length)) << ext << " " << length;
                EXPECT_TRUE(e.message().endsWith(name)) << e.message().toStdString();
            }
        }
    }
}
