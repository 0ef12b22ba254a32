/*
 * Checks SaveMosaicPicture: the file extension picks the image writer whatever its case, with GIF
 * for any other extension or none; PNG output carries the dpi, keys white out when transparent and
 * binarises only the saved copy; binarised BMPs are 32-bit; and failures throw VnsError.
 */
#include "model/error.h"
#include "testsupport.h"
#include "tools/mosaicsave.h"

#include <QDir>
#include <QFile>
#include <QImageReader>

#include <gtest/gtest.h>

using namespace vns;

namespace {

// A 16 × 12 white picture with a red line on row 6, columns 3 to 12.
QImage sample()
{
    QImage img(16, 12, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int x = 3; x < 13; ++x)
        img.setPixel(x, 6, qRgb(230, 20, 20));
    return img;
}

QByteArray head(const QString &file, int n)
{
    QFile f(file);
    // A failed open is reported but still returns an empty array, so the caller's comparison fails
    // instead of crashing.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    return f.read(n);
}

} // namespace

TEST(MosaicSave, ExtensionChoosesTheWriterAsForTheSealAndEverythingElseIsGif)
{
    const QString dir = vns::test::freshTempDir("mosaic-save");
    struct Case {
        const char *name;
        QByteArray magic;
    };
    const Case cases[] = {
        {"a.png", QByteArray("\x89PNG", 4)},  {"b.bmp", "BM"},
        {"c.jpg", QByteArray("\xFF\xD8", 2)}, {"d.gif", "GIF8"},
        {"e.tif", QByteArray("II*\0", 4)},    {"f.jpeg", QByteArray("\xFF\xD8", 2)},
        {"g.PNG", QByteArray("\x89PNG", 4)},  {"h", "GIF8"},
        {"i.tiff", QByteArray("II*\0", 4)},   {"j.webp", "GIF8"},
    };
    const QImage img = sample();
    for (const Case &c : cases) {
        const QString file = dir + "/" + c.name;
        SaveMosaicPicture(img, file, {.transparent = false, .dpi = 96});
        // Only the first magic.size() bytes are compared, so each case names just the file's
        // signature.
        EXPECT_EQ(head(file, int(c.magic.size())), c.magic) << c.name;
    }
}

TEST(MosaicSave, PngRecordsResolutionTransparencyAndBinarisation)
{
    const QString dir = vns::test::freshTempDir("mosaic-save-png");
    const QImage img = sample();

    SaveMosaicPicture(img, dir + "/plain.png", {.transparent = true, .binarise = false, .dpi = 300});
    const QImage plain(dir + "/plain.png");
    // 300 dpi is 300 / 0.0254 ≈ 11811.02 dots per metre, stored as 11811.
    EXPECT_EQ(plain.dotsPerMeterX(), 11811);
    EXPECT_EQ(qAlpha(plain.pixel(0, 0)), 0);         // white keyed out
    EXPECT_EQ(plain.pixel(5, 6), qRgb(230, 20, 20)); // ink kept as it is

    SaveMosaicPicture(img, dir + "/bw.png", {.transparent = false, .binarise = true, .threshold = 180, .dpi = 96});
    const QImage bw(dir + "/bw.png");
    EXPECT_EQ(bw.pixel(5, 6), qRgb(0, 0, 0));
    EXPECT_EQ(bw.pixel(0, 0), qRgb(255, 255, 255));
    // 96 / 0.0254 ≈ 3779.5, stored as 3780.
    EXPECT_EQ(bw.dotsPerMeterX(), 3780);

    // The picture itself is not binarised.
    EXPECT_EQ(img.pixel(5, 6), qRgb(230, 20, 20));
}

TEST(MosaicSave, BinarisedBmpIs32Bit)
{
    const QString dir = vns::test::freshTempDir("mosaic-save-bmp");
    SaveMosaicPicture(sample(), dir + "/bw.bmp", {.binarise = true, .threshold = 180, .dpi = 96});
    const QByteArray h = head(dir + "/bw.bmp", 30);
    // Stops the test before h[28] is read from a short header.
    ASSERT_EQ(h.size(), 30);
    EXPECT_EQ(quint8(h[28]), 32); // bits per pixel
}

TEST(MosaicSave, FailuresNameTheFile)
{
    const QString dir = vns::test::freshTempDir("mosaic-save-bad");
    try {
        SaveMosaicPicture(sample(), dir + "/no/such/seal.png", {});
        FAIL() << "no error";
    } catch (const VnsError &e) {
        EXPECT_TRUE(e.message().contains("seal.png")) << e.message().toStdString();
    }
    // A threshold of 256 must be refused.
    EXPECT_THROW(SaveMosaicPicture(sample(), dir + "/x.png", {.binarise = true, .threshold = 256}), VnsError);
}
