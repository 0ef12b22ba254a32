/*
 * Checks each image writer by saving seal pictures to fresh temporary folders and reading the
 * files back, either with the byte-level readers from readers.h or with Qt's own decoders. The
 * PNG, JPEG, BMP, TIFF and GIF tests compare header facts such as colour type, bit depth, density
 * unit and resolution with the dpi passed in. They then compare the decoded pixels with the
 * source: exactly for the lossless formats, and within a bound for JPEG and dithered GIF. The last
 * two tests cover choosing the writer from the file extension, and the errors raised for an empty
 * picture or an out-of-range dpi.
 */
#include "output/imagewriters.h"
#include "readers.h"
#include "testsupport.h"

#include "model/error.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <cstdlib>

using namespace vns;
using namespace vns::test;

namespace {

// A picture with pure white, near white (opaque in every writer) and ink.
QImage mixedPicture()
{
    // Two pixels each sit one step below pure white in a single channel; they must stay opaque
    // wherever pure white becomes transparent.
    QImage img = makeSealPicture(120);
    img.setPixel(2, 2, qRgb(254, 255, 255));
    img.setPixel(3, 2, qRgb(255, 255, 254));
    return img;
}

// Largest absolute difference in any one of red, green or blue over all pixels, with alpha
// ignored; it walks the size of a, so b must be at least as large.
int maxChannelDifference(const QImage &a, const QImage &b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max(
                {worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

// Twenty entries that the GIF writer's 256-entry palette must contain, checked one by one in
// PaletteLoopAndControlExtension.
const QRgb kFixedColours[20] = {qRgb(0, 0, 0),       qRgb(128, 0, 0),     qRgb(0, 128, 0),     qRgb(128, 128, 0),
                                qRgb(0, 0, 128),     qRgb(128, 0, 128),   qRgb(0, 128, 128),   qRgb(192, 192, 192),
                                qRgb(192, 220, 192), qRgb(166, 202, 240), qRgb(255, 251, 240), qRgb(160, 160, 164),
                                qRgb(128, 128, 128), qRgb(255, 0, 0),     qRgb(0, 255, 0),     qRgb(255, 255, 0),
                                qRgb(0, 0, 255),     qRgb(255, 0, 255),   qRgb(0, 255, 255),   qRgb(255, 255, 255)};

} // namespace

TEST(PngWriter, RgbWithWhiteAsOnlyTransparentColourAndResolution)
{
    const QString dir = freshTempDir("png");
    const QImage src = mixedPicture();
    for (const int dpi : {96, 300}) {
        for (const bool transparent : {false, true}) {
            const QString name = dir + QStringLiteral("/seal_%1_%2.png").arg(dpi).arg(transparent);
            // Both passes use clWhite as the key colour; only the flag decides whether a tRNS
            // chunk is written.
            SavePngFile(src, name, transparent, clWhite, dpi);
            const PngFacts f = readPng(name);
            ASSERT_TRUE(f.ok) << name.toStdString();
            // PNG colour type 2 is truecolour RGB without alpha, so transparency can only come
            // from the tRNS chunk.
            EXPECT_EQ(f.colorType, 2);
            EXPECT_EQ(f.bitDepth, 8);
            EXPECT_EQ(f.width, src.width());
            EXPECT_EQ(f.hasTrns, transparent);
            if (transparent) {
                EXPECT_EQ(f.trnsRed, 255);
                EXPECT_EQ(f.trnsGreen, 255);
                EXPECT_EQ(f.trnsBlue, 255);
            }
            ASSERT_TRUE(f.hasPhys);
            EXPECT_EQ(f.physUnit, 1); // metre
            // Pixels per metre are dpi times 39.370079, rounded: 96 gives 3779.53, so 3780, and
            // 300 gives 11811.02, so 11811.
            EXPECT_EQ(f.physX, dpi == 96 ? 3780u : 11811u);
            EXPECT_EQ(f.physY, f.physX);
            // The near-white pixels are stored unchanged; tRNS marks transparency without altering
            // any stored colour.
            EXPECT_EQ(countDifferentPixels(f.pixels, src), 0);
        }
    }
}

// Pictures of up to 64 MB of rows are compressed at once, larger ones streamed; pictures of
// many colours are filtered, those of few (a seal's ink and its blends) are not. Each way must
// give back every pixel.
TEST(PngWriter, SmallAndStreamedPicturesDecodeToTheSamePixels)
{
    // 301 by 97 stays small, while 4700 by 4800 is over 22 million pixels, whose rows at three
    // bytes a pixel pass the 64 MB named above.
    for (const QSize size : {QSize(301, 97), QSize(4700, 4800)}) {
        for (const bool fewColours : {false, true}) {
            QImage img(size, QImage::Format_RGB32);
            img.fill(Qt::white);
            for (int y = 0; y < img.height(); ++y) {
                auto *row = reinterpret_cast<QRgb *>(img.scanLine(y));
                // Ink starts at (y*7)%13 and steps every 3 to 7 pixels, so rows differ; the
                // few-colour branch uses red 255 with equal green and blue of at most 127, at most
                // 128 colours plus white.
                for (int x = (y * 7) % 13; x < img.width(); x += 3 + y % 5)
                    row[x] = fewColours ? qRgb(255, (x + y) & 0x7F, (x + y) & 0x7F)
                                        : qRgb((x * 13 + y) & 0xFF, (y * 3) & 0xFF, (x ^ y) & 0xFF);
            }
            // EncodePng returns the bytes without touching disk; with transparency off, Qt's
            // decoder gives an opaque image to compare.
            const QImage back = QImage::fromData(EncodePng(img, false, clWhite, 300), "PNG");
            ASSERT_EQ(back.size(), size);
            // Converting to RGB32 keeps the comparison independent of the format Qt chose while
            // decoding.
            EXPECT_TRUE(back.convertToFormat(QImage::Format_RGB32) == img) << size.width() << " " << fewColours;
        }
    }
}

TEST(PngWriter, OnlyExactWhiteIsTransparentForQtReader)
{
    const QString name = freshTempDir("pngqt") + QStringLiteral("/t.png");
    const QImage src = mixedPicture();
    SavePngFile(src, name, true, clWhite, 96);
    // Qt applies the tRNS colour key when reading, so exact-white pixels come back with alpha 0.
    const QImage back = QImage(name).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(qAlpha(back.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(back.pixel(2, 2)), 255); // 254,255,255
    EXPECT_EQ(qAlpha(back.pixel(3, 2)), 255); // 255,255,254
    // Every pixel is transparent exactly when its source RGB is 255,255,255; the mask drops the
    // alpha byte before the comparison.
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            ASSERT_EQ(qAlpha(back.pixel(x, y)) == 0, (src.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) << x << "," << y;
    // The stored 3780 per metre for 96 dpi must reach Qt's dotsPerMeterX, allowed to be off by
    // one.
    EXPECT_NEAR(back.dotsPerMeterX(), 3780, 1);
}

TEST(PngWriter, DropsAlphaOfA32BitBitmap)
{
    // Opaque, fully transparent and partly transparent pixels in ARGB32; the PNG keeps RGB only.
    QImage src(4, 1, QImage::Format_ARGB32);
    src.setPixel(0, 0, qRgba(0, 0, 0, 255));
    src.setPixel(1, 0, qRgba(255, 255, 255, 0));
    src.setPixel(2, 0, qRgba(10, 20, 30, 40));
    src.setPixel(3, 0, qRgba(255, 255, 255, 255));
    const QString name = freshTempDir("png32") + QStringLiteral("/a.png");
    SavePngFile(src, name, false, clWhite, 200);
    const PngFacts f = readPng(name);
    ASSERT_TRUE(f.ok);
    // A fully transparent white pixel keeps its colour rather than being blended or zeroed.
    EXPECT_EQ(f.pixels.pixel(1, 0), qRgb(255, 255, 255));
    // Alpha 40 is dropped, and the colour comes back as it was set, not scaled by alpha.
    EXPECT_EQ(f.pixels.pixel(2, 0), qRgb(10, 20, 30));
    EXPECT_EQ(f.physX, 7874u); // 200 * 39.370079 = 7874.0158
}

TEST(JpegWriter, JfifDensityInDotsPerInchAtQuality100)
{
    const QString dir = freshTempDir("jpg");
    const QImage src = makeSealPicture(160);
    for (const int dpi : {96, 300}) {
        const QString name = dir + QStringLiteral("/seal%1.jpg").arg(dpi);
        SaveJpegFile(src, name, 100, dpi);
        const JpegFacts f = readJpeg(name);
        ASSERT_TRUE(f.ok);
        EXPECT_TRUE(f.sawJfif);
        // JFIF density unit 1 means dots per inch, so the density fields carry the dpi itself
        // rather than a per-metre value.
        EXPECT_EQ(f.densityUnit, 1);
        EXPECT_EQ(f.xDensity, dpi);
        EXPECT_EQ(f.yDensity, dpi);
        EXPECT_EQ(f.components, 3);
        EXPECT_EQ(f.pixels.size(), src.size());
        // Quality 100: flat areas are exact, edges close.
        EXPECT_EQ(f.pixels.pixel(2, 2), qRgb(255, 255, 255));
        // 12 is the largest per-channel error allowed anywhere, which in practice means along the
        // edges.
        EXPECT_LE(maxChannelDifference(f.pixels, src), 12);
    }
    // A lower quality gives a smaller file: the quality reaches the encoder.
    const QString low = dir + QStringLiteral("/low.jpg");
    SaveJpegFile(src, low, 30, 96);
    // Compared with the quality 100 file written at the same 96 dpi in the loop above.
    EXPECT_LT(QFile(low).size(), QFile(dir + QStringLiteral("/seal96.jpg")).size());
}

TEST(BmpWriter, TwentyFourBitWithPixelsPerMetre)
{
    const QString dir = freshTempDir("bmp");
    const QImage src = makeSealPicture(101); // odd width: rows are padded
    for (const int dpi : {96, 300}) {
        const QString name = dir + QStringLiteral("/seal%1.bmp").arg(dpi);
        SaveBmpFile(src, name, dpi);
        const BmpFacts h = readBmpHeader(name);
        ASSERT_TRUE(h.ok);
        EXPECT_EQ(h.headerSize, 40);
        EXPECT_EQ(h.bitCount, 24);
        EXPECT_EQ(h.compression, 0);
        EXPECT_EQ(h.width, 101);
        EXPECT_EQ(h.height, 101);
        EXPECT_EQ(h.xPelsPerMeter, dpi == 96 ? 3780 : 11811);
        EXPECT_EQ(h.yPelsPerMeter, h.xPelsPerMeter);
        // 54 header bytes (14 file plus 40 info), then 101 rows of 303 pixel bytes, each padded to
        // a multiple of four, 304.
        EXPECT_EQ(QFile(name).size(), 54 + 304 * 101);
        const QImage back(name);
        // Qt's reader undoes the bottom-up order and the padding, so every pixel must match.
        EXPECT_EQ(countDifferentPixels(back.convertToFormat(QImage::Format_RGB32), src), 0);
    }
}

TEST(BmpWriter, ThirtyTwoBitKeepsAlphaBytes)
{
    // An ARGB32 source gives 32 bits per pixel; a row of 3 pixels is 12 bytes and needs no
    // padding.
    QImage src(3, 2, QImage::Format_ARGB32);
    src.fill(qRgba(255, 255, 255, 255));
    src.setPixel(1, 0, qRgba(0, 0, 0, 255));
    src.setPixel(2, 1, qRgba(0, 0, 0, 9));
    const QString name = freshTempDir("bmp32") + QStringLiteral("/b.bmp");
    SaveBmpFile(src, name, 96);
    const BmpFacts h = readBmpHeader(name);
    EXPECT_EQ(h.bitCount, 32);
    const QByteArray d = readFileBytes(name);
    ASSERT_EQ(d.size(), 54 + 3 * 2 * 4);
    // Bottom-up: the last source row comes first; pixel (2,1) is bytes 8..11 of the data.
    EXPECT_EQ(static_cast<unsigned char>(d[54 + 8 + 3]), 9);
    // Source row 0 is the second stored row, starting at byte 12; pixel 1 begins 4 bytes into it.
    EXPECT_EQ(static_cast<unsigned char>(d[54 + 12 + 4 + 0]), 0); // (1,0) blue
    EXPECT_EQ(static_cast<unsigned char>(d[54 + 12 + 4 + 3]), 255);
}

TEST(TiffWriter, LosslessRgbWithResolutionTags)
{
    const QString dir = freshTempDir("tif");
    const QImage src = makeSealPicture(90);
    for (const int dpi : {96, 300}) {
        const QString name = dir + QStringLiteral("/seal%1.tif").arg(dpi);
        // Horizontal and vertical dpi are separate arguments; here both get the same value.
        SaveTiffFile(src, name, dpi, dpi);
        const std::vector<TiffPage> pages = readTiff(name);
        ASSERT_EQ(pages.size(), 1u);
        const TiffPage &p = pages[0];
        EXPECT_EQ(p.samplesPerPixel, 3);
        EXPECT_EQ(p.bitsPerSample, 8);
        ASSERT_TRUE(p.hasResolution);
        EXPECT_FLOAT_EQ(p.xResolution, float(dpi));
        EXPECT_FLOAT_EQ(p.yResolution, float(dpi));
        // TIFF resolution unit 2 is inches, so the resolution tags hold the dpi itself.
        EXPECT_EQ(p.resolutionUnit, 2);
        EXPECT_EQ(countDifferentPixels(p.pixels, src), 0);
    }
    // Different horizontal and vertical values are kept apart.
    const QString name = dir + QStringLiteral("/xy.tif");
    SaveTiffFile(src, name, 72, 144);
    const std::vector<TiffPage> pages = readTiff(name);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_FLOAT_EQ(pages[0].xResolution, 72.f);
    EXPECT_FLOAT_EQ(pages[0].yResolution, 144.f);
}

TEST(GifWriter, PaletteLoopAndControlExtension)
{
    const QString name = freshTempDir("gif") + QStringLiteral("/seal.gif");
    const QImage src = makeSealPicture(150);
    // With transparency off, the control extension must name no transparent index whatever the key
    // colour.
    SaveGifFile(src, name, false, clWhite);
    const GifFacts g = readGif(name);
    ASSERT_TRUE(g.ok);
    EXPECT_EQ(g.version, QByteArray("GIF89a"));
    EXPECT_EQ(g.imageCount, 1);
    EXPECT_EQ(g.width, 150);
    ASSERT_EQ(g.palette.size(), 256u);
    // Each of the 20 listed colours must appear somewhere in the palette, whatever the remaining
    // entries are.
    for (const QRgb c : kFixedColours)
        EXPECT_NE(std::find(g.palette.begin(), g.palette.end(), c), g.palette.end()) << std::hex << c;
    EXPECT_TRUE(g.loopExtension);
    // A loop count of 0 in the looping extension means repeat without end.
    EXPECT_EQ(g.loopCount, 0);
    EXPECT_TRUE(g.hasGce);
    EXPECT_EQ(g.delay, 0);
    EXPECT_EQ(g.transparentIndex, -1); // transparency not asked
    // Flat areas keep their exact colour; dithered edges stay close.
    EXPECT_EQ(g.pixels.pixel(1, 1), qRgb(255, 255, 255));
    // Pure red is one of the listed palette colours, so a flat red area is reproduced exactly.
    EXPECT_EQ(g.pixels.pixel(75, 96), qRgb(255, 0, 0)); // inside the bar
    int far = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 150; ++x) {
            const QRgb p = g.pixels.pixel(x, y), q = src.pixel(x, y);
            // A pixel counts as far when its summed channel difference exceeds 60; the bool adds 0
            // or 1.
            far += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 60;
        }
    // Fewer than 1 percent of the 22500 pixels, that is under 225, may be far.
    EXPECT_LT(far, 150 * 150 / 100);
    // Saves the decoded picture for inspection by eye; nothing checks the saved file.
    g.pixels.save(outputDir() + QStringLiteral("/output-gif-decoded.png"));
}

TEST(GifWriter, DithersGradientsWithTheQuantisedPalette)
{
    // Many more colours than the palette holds: the result must still look like the source.
    QImage src(128, 128, QImage::Format_RGB32);
    // Red and green run from 0 to 254 in steps of 2 and blue wraps at 256, giving far more
    // distinct colours than 256 entries.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            src.setPixel(x, y, qRgb(x * 2, y * 2, (x + y) % 256));
    const QString name = freshTempDir("gifgrad") + QStringLiteral("/g.gif");
    SaveGifFile(src, name, false, clWhite);
    const GifFacts g = readGif(name);
    ASSERT_TRUE(g.ok);
    std::vector<bool> used(256);
    // Marks each palette index the pixels use; more than 150 used shows the picture spreads across
    // most of the palette.
    for (unsigned char i : g.indices)
        used[i] = true;
    EXPECT_GT(std::count(used.begin(), used.end(), true), 150);
    // Average colour over 8x8 blocks stays close (error diffusion keeps local means).
    for (int by = 0; by < 128; by += 8)
        for (int bx = 0; bx < 128; bx += 8) {
            // Row 0 sums the decoded picture and row 1 the source, per channel, over one 8 by 8
            // block of 64 pixels.
            long sum[2][3] = {};
            for (int y = by; y < by + 8; ++y)
                for (int x = bx; x < bx + 8; ++x) {
                    const QRgb p = g.pixels.pixel(x, y), q = src.pixel(x, y);
                    sum[0][0] += qRed(p), sum[0][1] += qGreen(p), sum[0][2] += qBlue(p);
                    sum[1][0] += qRed(q), sum[1][1] += qGreen(q), sum[1][2] += qBlue(q);
                }
            // Each block mean must be within 6 of the source's in every channel.
            for (int c = 0; c < 3; ++c)
                ASSERT_NEAR(sum[0][c] / 64.0, sum[1][c] / 64.0, 6.0) << bx << "," << by;
        }
}

TEST(GifWriter, FirstUsedWhiteEntryBecomesTransparent)
{
    const QString name = freshTempDir("gift") + QStringLiteral("/t.gif");
    SaveGifFile(makeSealPicture(100), name, true, clWhite);
    const GifFacts g = readGif(name);
    ASSERT_TRUE(g.ok);
    ASSERT_GE(g.transparentIndex, 0);
    EXPECT_EQ(g.palette[size_t(g.transparentIndex)], qRgb(255, 255, 255));
    const auto firstWhite = std::find(g.palette.begin(), g.palette.end(), qRgb(255, 255, 255)) - g.palette.begin();
    EXPECT_EQ(g.transparentIndex, firstWhite); // the first white entry is the one pixels use
    // Index 0 is the top-left pixel, expected to be white in the seal picture, so it must use the
    // transparent entry.
    EXPECT_EQ(g.indices[0], g.transparentIndex);
}

TEST(GifWriter, StaysOpaqueWithoutPureWhite)
{
    QImage src(64, 64, QImage::Format_RGB32);
    // Near white 250,250,250 everywhere, so no pixel matches the white key exactly.
    src.fill(qRgb(250, 250, 250));
    for (int y = 20; y < 40; ++y)
        for (int x = 10; x < 50; ++x)
            src.setPixel(x, y, qRgb(220, 30, 30));
    const QString name = freshTempDir("gifo") + QStringLiteral("/o.gif");
    SaveGifFile(src, name, true, clWhite);
    const GifFacts g = readGif(name);
    ASSERT_TRUE(g.ok);
    EXPECT_TRUE(g.hasGce);
    // With no pixel of the key colour, the control extension is still written but names no
    // transparent index.
    EXPECT_EQ(g.transparentIndex, -1);
    // Only two colours are in use, and both are kept exactly.
    EXPECT_EQ(g.pixels.pixel(0, 0), qRgb(250, 250, 250));
    EXPECT_EQ(g.pixels.pixel(30, 30), qRgb(220, 30, 30));

    // The transparent colour is a parameter: a used red entry becomes transparent.
    const QString red = freshTempDir("gifr") + QStringLiteral("/r.gif");
    QImage redSeal = src;
    // The whole picture becomes pure red, so red is a used entry when clRed is the key colour.
    redSeal.fill(qRgb(255, 0, 0));
    SaveGifFile(redSeal, red, true, clRed);
    const GifFacts r = readGif(red);
    ASSERT_GE(r.transparentIndex, 0);
    EXPECT_EQ(r.palette[size_t(r.transparentIndex)], qRgb(255, 0, 0));
}

TEST(ImageFileKind, ExtensionSelectsTheWriter)
{
    struct Case {
        const char *name;
        ImageFileKind kind;
        const char *magic;
    };
    // Extensions match regardless of case and a trailing space; unknown or missing extensions and
    // a .png folder name fall back to GIF.
    const Case cases[] = {
        {"a.png", ImageFileKind::Png, "\x89PNG"},
        {"b.PNG", ImageFileKind::Png, "\x89PNG"},
        {"c.bmp", ImageFileKind::Bmp, "BM"},
        {"d.jpg", ImageFileKind::Jpeg, "\xFF\xD8\xFF"},
        {"e.jpeg", ImageFileKind::Jpeg, "\xFF\xD8\xFF"},
        {"f.tif", ImageFileKind::Tiff, "II*"},
        {"g.TIFF", ImageFileKind::Tiff, "II*"},
        {"h.gif", ImageFileKind::Gif, "GIF89a"},
        {"i.webp", ImageFileKind::Gif, "GIF89a"},
        {"noext", ImageFileKind::Gif, "GIF89a"},
        {"dir.png/seal.x", ImageFileKind::Gif, "GIF89a"},
        {"j.png ", ImageFileKind::Png, "\x89PNG"},
    };
    const QString dir = freshTempDir("kinds");
    // The folder named dir.png must exist for the file inside it to be written; its name must not
    // choose the writer.
    QDir().mkpath(dir + QStringLiteral("/dir.png"));
    const QImage src = makeSealPicture(40);
    for (const Case &c : cases) {
        const QString name = dir + QLatin1Char('/') + QString::fromLatin1(c.name);
        EXPECT_EQ(ImageFileKindOf(name), c.kind) << c.name;
        // The leading magic bytes show which writer actually ran, separately from what
        // ImageFileKindOf reports.
        WriteImageByExtension(src, name, true, 300);
        EXPECT_TRUE(readFileBytes(name).startsWith(c.magic)) << c.name;
    }
}

TEST(Writers, RejectEmptyBitmapAndBadDpiNamingTheFile)
{
    const QString dir = freshTempDir("bad");
    const QImage src = makeSealPicture(20);
    const struct {
        QImage image;
        int dpi;
        const char *text;
    } cases[] = {{QImage(), 96, "没有可保存的图像!"}, {src, 0, "dpi值0无效"}, {src, 70000, "dpi值70000无效"}};
    for (const char *ext : {".png", ".jpg", ".bmp", ".tif", ".gif"}) {
        for (const auto &c : cases) {
            const QString name = dir + QStringLiteral("/x") + QLatin1String(ext);
            try {
                WriteImageByExtension(c.image, name, true, c.dpi);
                ADD_FAILURE() << ext << " " << c.text;
            } catch (const VnsError &e) {
                EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.text))) << e.message().toStdString();
                // The message ends with a CR LF line break followed by the full file name.
                EXPECT_TRUE(e.message().endsWith(QStringLiteral("\r\n") + name)) << e.message().toStdString();
            }
            // A refused call must leave no file behind, not even an empty one.
            EXPECT_FALSE(QFile::exists(name));
        }
    }
}
