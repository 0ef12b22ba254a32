/*
 * Checks ApplyOpacity and SaveOpacityPng: only pure white becomes fully transparent, every other
 * pixel keeps its colour and takes an alpha set by the percentage, the source's alpha is ignored,
 * percentages outside 0 to 100 throw, and the saved PNG keeps alpha and dpi.
 */
#include "model/error.h"
#include "testsupport.h"
#include "tools/opacity.h"

#include <QDir>
#include <QImageReader>

#include <gtest/gtest.h>

using namespace vns;

namespace {

// A red seal stroke on white with one near-white antialiased pixel.
QImage redSeal()
{
    // A 20 × 10 white picture with red on row 5 from column 2 to 17; pixels (1, 5) and (0, 0) are
    // one step off white in some channels and must not be keyed out.
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int x = 2; x < 18; ++x)
        img.setPixel(x, 5, qRgb(255, 0, 0));
    img.setPixel(1, 5, qRgb(255, 254, 254));
    img.setPixel(0, 0, qRgb(254, 255, 255));
    return img;
}

} // namespace

TEST(Opacity, FullOpacityKeysOnlyPureWhite)
{
    const QImage src = redSeal();
    const QImage out = ApplyOpacity(src, 100);
    ASSERT_EQ(out.format(), QImage::Format_ARGB32);
    ASSERT_EQ(out.size(), src.size());
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            const QRgb s = src.pixel(x, y);
            const QRgb o = out.pixel(x, y);
            // Masking off alpha compares colour only, as the RGB32 source always has alpha 255; at
            // 100 every pixel that is not pure white must equal its source pixel, alpha 255
            // included.
            if ((s & 0xFFFFFF) == 0xFFFFFF)
                ASSERT_EQ(qAlpha(o), 0) << x << "," << y;
            else
                ASSERT_EQ(o, s) << x << "," << y;
        }
}

TEST(Opacity, ZeroMakesEverythingInvisible)
{
    const QImage out = ApplyOpacity(redSeal(), 0);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            ASSERT_EQ(qAlpha(out.pixel(x, y)), 0);
}

TEST(Opacity, NinetyOnARedSeal)
{
    const QImage out = ApplyOpacity(redSeal(), 90);
    const QRgb red = out.pixel(5, 5);
    // 90 % of 255 is 229.5, so either rounding is accepted.
    EXPECT_TRUE(qAlpha(red) == 229 || qAlpha(red) == 230) << qAlpha(red);
    EXPECT_EQ(red & 0xFFFFFF, 0xFF0000u);
    // (5, 0) is pure white, so it is keyed out.
    EXPECT_EQ(qAlpha(out.pixel(5, 0)), 0);
    // Near-white antialiased pixels keep their colour at the same opacity.
    EXPECT_EQ(out.pixel(1, 5), qRgba(255, 254, 254, qAlpha(red)));
    EXPECT_EQ(out.pixel(0, 0), qRgba(254, 255, 255, qAlpha(red)));
}

TEST(Opacity, AlphaFollowsThePercentage)
{
    struct Case {
        int percent, alpha;
    };
    // The values fit 255 × percent / 100 rounded to nearest: 2.55 → 3, 127.5 → 128, 252.45 → 252.
    for (const Case c : {Case{1, 3}, Case{50, 128}, Case{99, 252}, Case{100, 255}})
        EXPECT_EQ(OpacityAlpha(c.percent), c.alpha) << c.percent;
}

TEST(Opacity, SourceAlphaIsIgnored)
{
    QImage src(2, 1, QImage::Format_ARGB32);
    src.setPixel(0, 0, qRgba(255, 255, 255, 10)); // white whatever its alpha
    src.setPixel(1, 0, qRgba(0, 0, 255, 0));
    const QImage out = ApplyOpacity(src, 100);
    EXPECT_EQ(qAlpha(out.pixel(0, 0)), 0);
    // Alpha 0 in the source still comes out as 255 at full opacity.
    EXPECT_EQ(out.pixel(1, 0), qRgba(0, 0, 255, 255));
}

TEST(Opacity, OutOfRangeIsRefused)
{
    for (int p : {-1, 101})
        EXPECT_THROW(ApplyOpacity(redSeal(), p), VnsError) << p;
}

TEST(Opacity, SavedPngHoldsAlphaAndResolution)
{
    const QString dir = vns::test::freshTempDir("opacity");
    const QString file = dir + "/seal.png";
    const QImage result = ApplyOpacity(redSeal(), 90);
    SaveOpacityPng(result, file, 300);

    QImageReader reader(file);
    EXPECT_EQ(reader.format(), "png");
    const QImage back = reader.read();
    ASSERT_FALSE(back.isNull());
    EXPECT_TRUE(back.hasAlphaChannel());
    // Zero differing pixels, alpha included, after the round trip through the file.
    EXPECT_EQ(vns::test::countDifferentPixels(back, result), 0);
    // 300 dpi → 11811 dots per metre.
    EXPECT_EQ(back.dotsPerMeterX(), 11811);
    EXPECT_EQ(back.dotsPerMeterY(), 11811);
    // Nothing but the file is left in the folder.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{"seal.png"});

    // Overwriting keeps working and takes the new resolution.
    SaveOpacityPng(ApplyOpacity(redSeal(), 100), file, 96);
    // 96 dpi → 3780 dots per metre.
    EXPECT_EQ(QImage(file).dotsPerMeterX(), 3780);
}

TEST(Opacity, UnwritableTargetFailsWithAMessage)
{
    const QString dir = vns::test::freshTempDir("opacity-bad");
    try {
        SaveOpacityPng(ApplyOpacity(redSeal(), 90), dir + "/missing/seal.png", 96);
        FAIL() << "no error";
    } catch (const VnsError &e) {
        EXPECT_TRUE(e.message().contains("seal.png"));
    }
}
