/*
 * Unit tests for the post-processing steps a seal goes through before saving. They check how ink
 * bounds are found against an exact background colour, and how the white border is cut to those
 * bounds with a one-pixel margin. They also check that turning only the inked part gives the same
 * cut as turning the whole image, and how binarisation thresholds the blue channel. Most tests
 * build a white image, place a few coloured pixels, run one call and compare sizes and pixels
 * against hand-worked coordinates.
 */
#include "output/postprocess.h"

#include "imaging/bitmaputils.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include <vector>

using namespace vns;

namespace {

// Filled with opaque white in the given format, so every pixel counts as background for clWhite
// until a test sets one to another colour.
QImage whiteImage(int w, int h, QImage::Format format = QImage::Format_RGB32)
{
    QImage img(w, h, format);
    img.fill(QColor(255, 255, 255));
    return img;
}

// One table row for FindInkBounds: an image size, the pixels painted as ink, and the inclusive
// left, top, right and bottom the call must report.
struct BoundsCase {
    const char *name;
    int w, h;
    std::vector<QPoint> ink;
    InkBounds expected;
};

} // namespace

TEST(FindInkBounds, GrowsByOnePixelWhereThereIsRoomAndKeepsEdges)
{
    // For example, "centre pixel" puts ink at (4,3), so the bounds grow to 3..5 across and 2..4
    // down. In "touches left edge", x=0 cannot grow below 0, so left stays 0 while right becomes
    // 1.
    const std::vector<BoundsCase> cases = {
        {"centre pixel", 10, 8, {{4, 3}}, {3, 2, 5, 4}},
        {"two corners inside", 10, 8, {{2, 5}, {6, 1}}, {1, 0, 7, 6}},
        {"touches left edge", 10, 8, {{0, 4}}, {0, 3, 1, 5}},
        {"touches right edge", 10, 8, {{9, 4}}, {8, 3, 9, 5}},
        {"touches top and bottom", 10, 8, {{5, 0}, {5, 7}}, {4, 0, 6, 7}},
        {"all four corners", 10, 8, {{0, 0}, {9, 7}}, {0, 0, 9, 7}},
        {"single pixel image", 1, 1, {{0, 0}}, {0, 0, 0, 0}},
    };
    for (const BoundsCase &c : cases) {
        QImage img = whiteImage(c.w, c.h);
        for (const QPoint &p : c.ink)
            img.setPixel(p, qRgb(255, 0, 0));
        // The -7 start values show that every field is overwritten on success, not left from
        // before.
        InkBounds b{-7, -7, -7, -7};
        ASSERT_TRUE(FindInkBounds(img, clWhite, b)) << c.name;
        EXPECT_EQ(b.left, c.expected.left) << c.name;
        EXPECT_EQ(b.top, c.expected.top) << c.name;
        EXPECT_EQ(b.right, c.expected.right) << c.name;
        EXPECT_EQ(b.bottom, c.expected.bottom) << c.name;
    }
}

TEST(FindInkBounds, ComparesExactlyAndIgnoresAlpha)
{
    // ARGB32, so the transparent pixel below keeps its zero alpha and the test can show alpha is
    // not compared.
    QImage img = whiteImage(20, 20, QImage::Format_ARGB32);
    img.setPixel(3, 4, qRgba(255, 255, 254, 255)); // near white is ink
    img.setPixel(15, 16, qRgba(255, 255, 255, 0)); // transparent white is background
    // No initial values here: success must write all four fields. Ink at (3,4) gives bounds 2..4
    // across and 3..5 down, while the transparent white at (15,16) adds nothing.
    InkBounds b;
    ASSERT_TRUE(FindInkBounds(img, clWhite, b));
    EXPECT_EQ(b.left, 2);
    EXPECT_EQ(b.top, 3);
    EXPECT_EQ(b.right, 4);
    EXPECT_EQ(b.bottom, 5);

    // Another background colour: white is ink then, the colour itself is not.
    QImage red(6, 6, QImage::Format_RGB32);
    // The white pixel at the corner (5,5) can only grow up and left, so the bounds come out as
    // 4..5 on both axes.
    red.fill(QColor(255, 0, 0));
    red.setPixel(5, 5, qRgb(255, 255, 255));
    ASSERT_TRUE(FindInkBounds(red, clRed, b));
    EXPECT_EQ(b.left, 4);
    EXPECT_EQ(b.top, 4);
    EXPECT_EQ(b.right, 5);
    EXPECT_EQ(b.bottom, 5);
}

TEST(FindInkBounds, AllBackgroundLeavesBoundsUntouched)
{
    // Both an all-white image and a null QImage must return false without writing the sentinel
    // values 1, 2, 3, 4.
    InkBounds b{1, 2, 3, 4};
    EXPECT_FALSE(FindInkBounds(whiteImage(30, 12), clWhite, b));
    EXPECT_FALSE(FindInkBounds(QImage(), clWhite, b));
    EXPECT_EQ(b.left, 1);
    EXPECT_EQ(b.top, 2);
    EXPECT_EQ(b.right, 3);
    EXPECT_EQ(b.bottom, 4);
}

TEST(CropWhiteBorder, CutsToInkWithOnePixelMargin)
{
    // Ink at (10,12) and (20,15) gives bounds 9..21 across and 11..16 down, hence 13 by 6. The
    // first ink pixel then lands at (1,1) and the second at (11,4).
    QImage img = whiteImage(40, 30);
    img.setPixel(10, 12, qRgb(200, 0, 0));
    img.setPixel(20, 15, qRgb(0, 0, 200));
    // 11811 dots per metre is 300 dpi; the cut must carry it over unchanged.
    img.setDotsPerMeterX(11811);
    img.setDotsPerMeterY(11811);
    ASSERT_TRUE(CropWhiteBorder(img));
    EXPECT_EQ(img.size(), QSize(13, 6));
    EXPECT_EQ(img.format(), QImage::Format_RGB32);
    EXPECT_EQ(img.pixel(1, 1), qRgb(200, 0, 0));
    EXPECT_EQ(img.pixel(11, 4), qRgb(0, 0, 200));
    // The margin rows above and below the ink must stay pure white.
    for (int x = 0; x < img.width(); ++x) {
        EXPECT_EQ(img.pixel(x, 0), qRgb(255, 255, 255));
        EXPECT_EQ(img.pixel(x, img.height() - 1), qRgb(255, 255, 255));
    }
    EXPECT_EQ(img.dotsPerMeterX(), 11811);
}

TEST(CropWhiteBorder, TheCutOutlivesTheUncutAndWritingItLeavesTheUncutAlone)
{
    QImage seal = whiteImage(30, 20);
    seal.setPixel(12, 9, qRgb(255, 0, 0));
    // Ink at (12,9) cuts to 11..13 by 8..10, a 3 by 3 image. Writing its (0,0) must not reach the
    // seal's (11,8), so the cut needs its own pixel buffer.
    QImage cut = seal; // shares the seal's pixels, as the save chain's copy does
    ASSERT_TRUE(CropWhiteBorder(cut));
    ASSERT_EQ(cut.size(), QSize(3, 3));
    cut.setPixel(0, 0, qRgb(0, 0, 0));
    EXPECT_EQ(seal.pixel(11, 8), qRgb(255, 255, 255));
    EXPECT_EQ(cut.pixel(1, 1), qRgb(255, 0, 0));

    // The cut result is kept past the scope of the image it was cut from. Reading it afterwards,
    // directly and through copy(), must still show the ink at (1,1).
    QImage alone;
    {
        QImage uncut = whiteImage(30, 20);
        uncut.setPixel(5, 5, qRgb(0, 0, 255));
        CropWhiteBorder(uncut);
        alone = uncut;
    }
    EXPECT_EQ(alone.pixel(1, 1), qRgb(0, 0, 255));
    EXPECT_EQ(alone.copy().pixel(1, 1), qRgb(0, 0, 255));
}

// The save chain turns only the part of a seal that can hold ink when the border is cut next;
// the cut must come out exactly as from the whole turn.
TEST(CropWhiteBorder, TurningOnlyTheInkedPartCutsTheSameAsTheWholeTurn)
{
    struct Case {
        const char *name;
        std::vector<QRect> ink;
    };
    const std::vector<Case> cases = {
        {"one pixel", {QRect(20, 17, 1, 1)}},
        {"ring-like", {QRect(3, 3, 50, 2), QRect(3, 3, 2, 40), QRect(3, 41, 50, 2), QRect(51, 3, 2, 40)}},
        {"touching every edge", {QRect(0, 0, 3, 3), QRect(57, 44, 3, 3), QRect(30, 0, 1, 45)}},
        {"nothing", {}},
    };
    for (const Case &c : cases) {
        // The angles cover oblique, diagonal, negative, right-angle, small and near-full turns.
        // Each must match pixel for pixel, because the pipeline relies on the partial turn being
        // interchangeable with the full one.
        for (const double angle : {30.0, 45.0, -135.0, 90.0, 7.5, 359.0}) {
            QImage seal = whiteImage(60, 47);
            for (const QRect &r : c.ink)
                for (int y = r.top(); y <= r.bottom(); ++y)
                    for (int x = r.left(); x <= r.right(); ++x)
                        seal.setPixel(x, y, qRgb(255, (x * 9) & 0xFF, (y * 5) & 0x7F));
            seal.setDotsPerMeterX(11811);
            seal.setDotsPerMeterY(11811);
            // The whole-turn path: turn the full seal in place, then cut.
            QImage whole = seal;
            RotateBitmapInPlace(whole, true, angle);
            CropWhiteBorder(whole);
            // The partial path under test, starting from the same unturned seal.
            QImage part = seal;
            RotateBitmapForCrop(part, angle);
            CropWhiteBorder(part);
            EXPECT_TRUE(part == whole) << c.name << " at " << angle;
            EXPECT_EQ(part.dotsPerMeterX(), 11811) << c.name;
        }
    }
}

TEST(CropWhiteBorder, InkTouchingEdgesIsKeptWhole)
{
    QImage img = whiteImage(50, 40);
    for (int y = 5; y < 20; ++y) {
        img.setPixel(0, y, qRgb(255, 0, 0));  // left edge
        img.setPixel(49, y, qRgb(255, 0, 0)); // right edge
    }
    img.setPixel(25, 39, qRgb(255, 0, 0)); // bottom edge
    // The left and right columns span rows 5..19, and (25,39) lies on the bottom row. Top grows to
    // 4, bottom is clamped at 39, and left and right stay at 0 and 49.
    ASSERT_TRUE(CropWhiteBorder(img));
    EXPECT_EQ(img.size(), QSize(50, 36)); // rows 4..39
    // Row 5 of the source becomes row 1 after cutting from row 4, and row 39 becomes row 35.
    EXPECT_EQ(img.pixel(0, 1), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(49, 15), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(25, 35), qRgb(255, 0, 0));
}

TEST(CropWhiteBorder, AllWhiteBecomesOneWhitePixel)
{
    // Covers an ordinary size, a single pixel and an empty image; each must come back as one white
    // pixel while returning false.
    for (const QSize size : {QSize(80, 60), QSize(1, 1), QSize(0, 0)}) {
        QImage img = whiteImage(size.width(), size.height(), QImage::Format_ARGB32);
        EXPECT_FALSE(CropWhiteBorder(img));
        EXPECT_EQ(img.size(), QSize(1, 1));
        // Alpha is masked off because the input was ARGB32; only the colour must be white.
        EXPECT_EQ(img.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
    }
}

TEST(CropWhiteBorder, OtherFormatsComeBack24Bit)
{
    // RGB888 input checks that the output is converted to RGB32. Ink at (4,4) in a 9 by 9 image
    // cuts to 3..5 on both axes.
    QImage img = whiteImage(9, 9, QImage::Format_RGB888);
    img.setPixel(4, 4, qRgb(1, 2, 3));
    ASSERT_TRUE(CropWhiteBorder(img));
    EXPECT_EQ(img.format(), QImage::Format_RGB32);
    EXPECT_EQ(img.size(), QSize(3, 3));
    EXPECT_EQ(img.pixel(1, 1), qRgb(1, 2, 3));
}

TEST(BinariseBitmap, ComparesBlueWithThreshold)
{
    struct Case {
        QRgb in;
        int threshold;
        bool white;
    };
    // A pixel turns black only when its blue value is below the threshold. For example, 179 < 180
    // is black, 180 is white, and pale pink with blue 254 goes black at threshold 255.
    const std::vector<Case> cases = {
        {qRgb(255, 0, 0), 180, false},     // ink
        {qRgb(255, 255, 255), 180, true},  // paper
        {qRgb(0, 0, 179), 180, false},     // blue just below
        {qRgb(0, 0, 180), 180, true},      // blue equal
        {qRgb(255, 255, 0), 1, false},     // only blue counts
        {qRgb(0, 0, 0), 0, true},          // threshold 0: nothing is below
        {qRgb(255, 200, 254), 255, false}, // pale pink turns black at 255
        {qRgb(0, 0, 255), 255, true},      // blue 255 stays white
    };
    for (const Case &c : cases) {
        QImage img(1, 1, QImage::Format_RGB32);
        img.setPixel(0, 0, c.in);
        // The threshold is passed as an unsigned byte, so the table keeps it within 0..255.
        BinariseBitmap(img, std::uint8_t(c.threshold));
        // Whatever the input format, the result is ARGB32, and opaque input gives fully opaque
        // black or white.
        EXPECT_EQ(img.format(), QImage::Format_ARGB32);
        EXPECT_EQ(img.pixel(0, 0), c.white ? 0xFFFFFFFFu : 0xFF000000u)
            << std::hex << c.in << " threshold " << std::dec << c.threshold;
    }
}

TEST(BinariseBitmap, ThresholdZeroWhitensEverything)
{
    QImage img(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            img.setPixel(x, y, qRgb(x * 16, y * 16, (x * 16 + y) & 0xFF));
    // With threshold 0 no blue value can be below it, so a gradient covering many colours must
    // turn entirely white.
    BinariseBitmap(img, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(img.pixel(x, y), 0xFFFFFFFFu);
}

TEST(BinariseBitmap, Keeps32BitAlphaAndGives24BitFullAlpha)
{
    QImage argb(2, 1, QImage::Format_ARGB32);
    argb.setPixel(0, 0, qRgba(255, 0, 0, 77));
    argb.setPixel(1, 0, qRgba(250, 250, 250, 3));
    BinariseBitmap(argb, 128);
    // In a 32-bit image only the colour changes, so alphas 77 and 3 survive binarisation.
    EXPECT_EQ(argb.pixel(0, 0), qRgba(0, 0, 0, 77));
    EXPECT_EQ(argb.pixel(1, 0), qRgba(255, 255, 255, 3));

    // A 24-bit image has no alpha, so the ARGB32 result is fully opaque.
    QImage rgb(2, 1, QImage::Format_RGB888);
    rgb.setPixel(0, 0, qRgb(255, 0, 0));
    rgb.setPixel(1, 0, qRgb(250, 250, 250));
    BinariseBitmap(rgb, 128);
    EXPECT_EQ(rgb.format(), QImage::Format_ARGB32);
    EXPECT_EQ(rgb.pixel(0, 0), qRgba(0, 0, 0, 255));
    EXPECT_EQ(rgb.pixel(1, 0), qRgba(255, 255, 255, 255));
}
