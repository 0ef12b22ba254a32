/*
 * Tests the bitmap geometry helpers: the size of a turned picture, rotation with and without a
 * white pad, in-place rotation, scaling against a background colour, centring on a canvas and the
 * resolution stored in an image. The helpers build pictures whose pixels all differ, flat fills,
 * or flat blocks on white. sameBytes compares size, format and every pixel. Rotation results are
 * checked pixel by pixel against index formulas, so any one-pixel shift fails.
 */
#include "imaging/bitmaputils.h"
#include "model/error.h"

#include "testsupport.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>

#include <cmath>

using namespace vns;

namespace {

// A picture whose every pixel differs from its neighbours, so any misplaced pixel shows.
QImage numbered(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb((x * 7) & 0xFF, (y * 5) & 0xFF, (x * 3 + y * 11) & 0xFF));
    return img;
}

QImage solid(int w, int h, QRgb c, QImage::Format format = QImage::Format_RGB32)
{
    QImage img(w, h, format);
    img.fill(c);
    return img;
}

bool sameBytes(const QImage &a, const QImage &b)
{
    // Format is compared as well as pixels, so a result that changes pixel format fails even when
    // the colours are equal.
    return a.size() == b.size() && a.format() == b.format() && test::countDifferentPixels(a, b) == 0;
}

} // namespace

struct RotatedSizeCase {
    int w, h;
    double angle;
    int rw, rh;
};

TEST(RotatedSize, GivesTheBoxOfTheTurnedPixelCentres)
{
    // Each size is the turned box of the (w - 1) x (h - 1) span between pixel centres, rounded.
    // 100 x 50 by 45 gives (99 + 49) * cos 45 = 104.65, so 105. 280 x 280 by 30 gives 279 * (cos
    // 30 + sin 30) = 381.1. A 1 x 1 picture has no span and gives 0 x 0.
    const RotatedSizeCase cases[] = {
        {100, 50, 90, 49, 99},    {100, 50, -90, 49, 99}, {100, 50, 45, 105, 105}, {100, 50, 360, 99, 49},
        {280, 280, 30, 381, 381}, {100, 50, 180, 99, 49}, {100, 50, -360, 99, 49}, {100, 50, 270, 49, 99},
        {161, 161, 30, 219, 219}, {1, 1, 37, 0, 0},
    };
    for (const auto &c : cases) {
        const QSize s = RotatedSize(c.w, c.h, c.angle);
        EXPECT_EQ(s, QSize(c.rw, c.rh)) << c.w << "x" << c.h << " by " << c.angle;
    }
}

TEST(RotateBitmap, ZeroAngleCopiesUnchangedEvenWithPad)
{
    for (bool pad : {false, true}) {
        QImage src = numbered(37, 21);
        // QImage shares data until written, so keeping before lets the test detect any write or
        // padding done to src.
        const QImage before = src;
        const QImage out = RotateBitmap(src, pad, 0.0);
        EXPECT_TRUE(sameBytes(out, before));
        EXPECT_TRUE(sameBytes(src, before)) << "the source must not be padded when nothing turns";
        QImage inPlace = before;
        RotateBitmapInPlace(inPlace, pad, 0.0);
        EXPECT_TRUE(sameBytes(inPlace, before));
    }
}

TEST(RotateBitmap, QuarterTurnsMovePixelsExactlyClockwise)
{
    // With w - h even the picture's pixel centres land on pixel centres of the box.
    const int w = 40, h = 26;
    QImage src = numbered(w, h);
    const QImage original = src;
    const QImage cw = RotateBitmap(src, false, 90);
    // The box is one pixel smaller on each axis because it spans pixel centres: 40 x 26 turns to
    // 25 x 39.
    ASSERT_EQ(cw.size(), QSize(h - 1, w - 1));
    EXPECT_EQ(cw.format(), QImage::Format_RGB32);
    // Clockwise: the source's bottom-left corner lands top-left; the source's top row and
    // right column fall outside the (h - 1) x (w - 1) box.
    int wrong = 0;
    for (int y = 0; y < cw.height(); ++y)
        for (int x = 0; x < cw.width(); ++x)
            wrong += cw.pixel(x, y) != original.pixel(y, h - 1 - x);
    EXPECT_EQ(wrong, 0);

    QImage src2 = original;
    const QImage ccw = RotateBitmap(src2, false, -90);
    ASSERT_EQ(ccw.size(), QSize(h - 1, w - 1));
    // Counter-clockwise: the source's top-right corner lands top-left (its outermost
    // row and column are the ones cut).
    wrong = 0;
    for (int y = 0; y < ccw.height(); ++y)
        for (int x = 0; x < ccw.width(); ++x)
            wrong += ccw.pixel(x, y) != original.pixel(w - 2 - y, x + 1);
    EXPECT_EQ(wrong, 0);
}

TEST(RotateBitmap, FullTurnResamplesToOnePixelLess)
{
    for (double angle : {360.0, -360.0}) {
        QImage src = numbered(30, 20);
        const QImage original = src;
        const QImage out = RotateBitmap(src, false, angle);
        // A full turn lands each centre back on itself, but the box of centres is still (w - 1) x
        // (h - 1). So 30 x 20 comes out 29 x 19, with the right column and bottom row dropped.
        ASSERT_EQ(out.size(), QSize(29, 19)) << angle;
        int wrong = 0;
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x)
                wrong += out.pixel(x, y) != original.pixel(x, y);
        EXPECT_EQ(wrong, 0) << angle;
    }
}

TEST(RotateBitmap, PaddedTurnOfAFullBleedPictureHasSoftEdgesAgainstWhite)
{
    const QRgb red = qRgb(255, 0, 0);
    QImage src = solid(60, 40, red);
    const QImage out = RotateBitmap(src, true, 30);
    EXPECT_EQ(out.size(), RotatedSize(60, 40, 30));
    // Padding grows the source by 10 pixels on each axis, and (4, 4) lies in the white margin. The
    // output size still follows the unpadded 60 x 40.
    EXPECT_EQ(src.size(), QSize(70, 50)) << "the source is replaced by its padded copy";
    EXPECT_EQ(src.pixel(4, 4), qRgb(255, 255, 255));

    int partial = 0;
    int offLine = 0;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = out.pixel(x, y);
            // Every pixel lies between red and white: no dark or coloured fringe.
            if (qRed(p) < 250 || std::abs(qGreen(p) - qBlue(p)) > 1)
                ++offLine;
            // Green between 20 and 235 marks a pixel that is partly red and partly white. On a
            // red-to-white blend green equals blue, which the check above requires.
            if (qGreen(p) > 20 && qGreen(p) < 235)
                ++partial;
        }
    EXPECT_EQ(offLine, 0);
    // The four turned edges, roughly 200 px long in all, are blended.
    EXPECT_GT(partial, 120);
    // The corner of the turned box lies outside the picture and shows the pad's white, while the
    // centre is fully covered by red.
    EXPECT_EQ(out.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(out.pixel(out.width() / 2, out.height() / 2), red);

    // Along the middle row the edge is a ramp, not a step.
    const int y = out.height() / 2;
    int steps = 0;
    for (int x = 0; x < out.width() / 2; ++x) {
        const int g = qGreen(out.pixel(x, y));
        steps += g > 10 && g < 245;
    }
    EXPECT_GE(steps, 1);
    // The result is written to the test output directory for inspection by eye; the test does not
    // check whether the save succeeds.
    QImage(out).save(test::outputDir() + "/rotate-pad-30.png");
}

// A seal-like picture: white with blocks of flat ink, whose insides the padded turn answers
// from a summary of one-coloured tiles.
QImage flatBlocks(int w, int h)
{
    QImage img = solid(w, h, qRgb(255, 255, 255));
    QPainter p(&img);
    // The first two rects overlap at x 26..28, y 17..21, where blue is painted last. The third
    // rect touches the left and bottom edges. So tiles on block borders are mixed while block
    // insides are one colour.
    p.fillRect(QRect(4, 3, 25, 19), QColor(200, 16, 40));
    p.fillRect(QRect(26, 17, 25, 17), QColor(30, 60, 220));
    p.fillRect(QRect(0, 26, 9, 8), QColor(200, 16, 40));
    return img;
}

TEST(RotateBitmap, PadKeepsTheUnpaddedSizeAndInPlaceAgrees)
{
    const double angles[] = {30, -45, 90, 135, 359.5, 360};
    // Each angle, including 90 and a full turn, runs on both the all-distinct picture and the
    // flat-block picture. The copying and in-place forms must agree byte for byte, format
    // included.
    for (QImage (*make)(int, int) : {numbered, flatBlocks}) {
        for (double a : angles) {
            QImage src = make(51, 34);
            const QImage out = RotateBitmap(src, true, a);
            EXPECT_EQ(out.size(), RotatedSize(51, 34, a)) << a;
            QImage inPlace = make(51, 34);
            RotateBitmapInPlace(inPlace, true, a);
            EXPECT_TRUE(sameBytes(inPlace, out)) << a;
        }
    }
}

TEST(RotateBitmap, TransparentSourceTurnsOntoWhite)
{
    QImage src = solid(20, 20, qRgba(0, 0, 0, 0), QImage::Format_ARGB32);
    const QImage out = RotateBitmap(src, false, 30);
    ASSERT_FALSE(out.isNull());
    // Fully transparent input ends up all white, so transparency is flattened onto white rather
    // than kept or turned black.
    EXPECT_EQ(test::countDifferentPixels(out, solid(out.width(), out.height(), qRgb(255, 255, 255))), 0);
}

TEST(RotateBitmap, RejectsAnAngleThatIsNotANumber)
{
    QImage src = numbered(5, 5);
    // std::nan("") gives a quiet NaN; the call must throw VnsError rather than return a picture.
    EXPECT_THROW(RotateBitmap(src, true, std::nan("")), VnsError);
}

TEST(RotateBitmap, KeepsTheResolution)
{
    QImage src = numbered(20, 10);
    SetBitmapResolution(src, 300);
    // The in-place padded turn replaces the pixels of src but must keep its 300 dpi.
    RotateBitmapInPlace(src, true, 30);
    EXPECT_EQ(BitmapResolutionDpi(src), 300);
}

TEST(ScaleBitmap, RoundsTheSizeHalfToEven)
{
    const QImage src = numbered(101, 101);
    // 101 * 0.5 = 50.5 rounds down to the even 50. 103 * 0.5 = 51.5 and 7 * 0.5 = 3.5 round up to
    // the even 52 and 4.
    EXPECT_EQ(ScaleBitmap(src, clWhite, 0.5).size(), QSize(50, 50));
    EXPECT_EQ(ScaleBitmap(numbered(103, 7), clWhite, 0.5).size(), QSize(52, 4));
    EXPECT_EQ(ScaleBitmap(src, clWhite, 2.0).size(), QSize(202, 202));
}

TEST(ScaleBitmap, ByOneIsAnExactCopy)
{
    const QImage src = numbered(33, 17);
    const QImage out = ScaleBitmap(src, clWhite, 1.0);
    // Even by a factor of one the output must be RGB32 and pixel-identical, so no resampling blur
    // is allowed.
    EXPECT_EQ(out.format(), QImage::Format_RGB32);
    EXPECT_EQ(test::countDifferentPixels(out, src), 0);
}

TEST(ScaleBitmap, FlatColourStaysFlatUpToTheBorder)
{
    const QRgb blue = qRgb(10, 40, 200);
    for (double f : {0.37, 0.5, 1.7, 3.0}) {
        // At shrinking and growing factors alike, a flat colour must stay exactly that colour
        // right to the edges, with no white background mixed in.
        const QImage out = ScaleBitmap(solid(45, 31, blue), clWhite, f);
        EXPECT_EQ(test::countDifferentPixels(out, solid(out.width(), out.height(), blue)), 0) << f;
    }
}

TEST(ScaleBitmap, TransparencyShowsTheBackgroundColour)
{
    QImage src = solid(10, 10, qRgba(0, 0, 0, 0), QImage::Format_ARGB32);
    const TColor green = makeColor(0, 200, 0);
    const QImage out = ScaleBitmap(src, green, 1.5);
    // The given background colour, not white, must show through fully transparent pixels.
    EXPECT_EQ(out.pixel(7, 7), qRgb(0, 200, 0));
}

TEST(ScaleBitmap, ShrinkingAveragesInsteadOfSkipping)
{
    // One-pixel black and white stripes shrunk to a quarter come out mid-grey, not
    // whichever stripe a point sampler happened to hit.
    QImage src(80, 8, QImage::Format_RGB32);
    for (int x = 0; x < 80; ++x)
        for (int y = 0; y < 8; ++y)
            src.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    const QImage out = ScaleBitmap(src, clWhite, 0.25);
    ASSERT_EQ(out.size(), QSize(20, 2));
    // Only columns 2..17 are checked, leaving two columns at each end out of the test.
    for (int x = 2; x < 18; ++x)
        EXPECT_NEAR(qGray(out.pixel(x, 1)), 128, 12) << x;
}

TEST(ScaleBitmap, RejectsANegativeFactor)
{
    EXPECT_THROW(ScaleBitmap(numbered(4, 4), clWhite, -1.0), VnsError);
}

TEST(CentreOnCanvas, CropsAndPadsEvenlyWithTheOddPixelRightAndBottom)
{
    const QImage src = numbered(10, 7);
    // Smaller: 3 columns go, 1 from the left and 2 from the right; 2 rows, 1 and 1.
    const QImage small = CentreOnCanvas(src, 7, 5);
    ASSERT_EQ(small.size(), QSize(7, 5));
    EXPECT_EQ(small.pixel(0, 0), src.pixel(1, 1));
    EXPECT_EQ(small.pixel(6, 4), src.pixel(7, 5));
    // Larger: 3 columns of white, 1 left and 2 right; 1 row, below.
    const QImage big = CentreOnCanvas(src, 13, 8);
    // Enlarging gives an RGB32 canvas whose added area is white.
    EXPECT_EQ(big.format(), QImage::Format_RGB32);
    EXPECT_EQ(big.pixel(1, 0), src.pixel(0, 0));
    EXPECT_EQ(big.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(big.pixel(10, 6), src.pixel(9, 6));
    EXPECT_EQ(big.pixel(11, 6), qRgb(255, 255, 255));
    EXPECT_EQ(big.pixel(5, 7), qRgb(255, 255, 255));
}

TEST(CentreOnCanvas, CompositesAlphaOverWhite)
{
    const QImage src = solid(4, 4, qRgba(0, 0, 255, 128), QImage::Format_ARGB32);
    const QImage out = CentreOnCanvas(src, 4, 4);
    const QRgb p = out.pixel(2, 2);
    // For half-transparent blue over white, red and green are 255 * (1 - 128 / 255) = 127 and blue
    // stays 255.
    EXPECT_EQ(qBlue(p), 255);
    EXPECT_NEAR(qRed(p), 127, 1);
    EXPECT_EQ(qRed(p), qGreen(p));
}

struct DpiCase {
    double dpi;
    int dpm;
};

TEST(SetBitmapResolution, StoresPixelsPerMetreOnBothAxes)
{
    // Pixels per metre are dpi / 0.0254 rounded: 96 gives 3779.5, so 3780, and 50 gives 1968.5, so
    // 1969. Reading back must give the whole dpi.
    const DpiCase cases[] = {{96, 3780}, {300, 11811}, {500, 19685}, {72, 2835}, {50, 1969}, {2400, 94488}};
    for (const auto &c : cases) {
        QImage img = numbered(3, 3);
        SetBitmapResolution(img, c.dpi);
        EXPECT_EQ(img.dotsPerMeterX(), c.dpm) << c.dpi;
        EXPECT_EQ(img.dotsPerMeterY(), c.dpm) << c.dpi;
        EXPECT_EQ(BitmapResolutionDpi(img), int(c.dpi)) << c.dpi;
    }
}

TEST(SetBitmapResolution, RejectsAResolutionThatIsNotPositive)
{
    // Zero, negative and NaN must all throw with the same exact message; ADD_FAILURE fires if
    // nothing is thrown.
    for (double dpi : {0.0, -96.0, std::nan("")}) {
        QImage img = numbered(3, 3);
        try {
            SetBitmapResolution(img, dpi);
            ADD_FAILURE() << dpi;
        } catch (const VnsError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("dpi设置失败0!"));
        }
    }
}
