/*
 * Checks SprinkleBitmap, which paints small blocks at random points inside an outline.
 * ScriptedRandom fixes each draw and records every range, so the tests pin the order of draws per
 * attempt: x in Random(W + 1), y in Random(H + 1), and, only for a point inside the outline, a
 * sign in Random(10), two shifts in Random(15), columns and rows in Random(blockSize), a count of
 * removed pixels in Random of the block's pixel count, each block side being one more than its
 * draw, and an ink draw in Random(100) when the ink rate is above 0. Seeded TToolRandom runs cover
 * counts, bounds, colours and repeatability.
 */
#include "scriptedrandom.h"
#include "testsupport.h"
#include "tools/mosaic.h"

#include <gtest/gtest.h>

#include <set>

using namespace vns;
using vns::test::ScriptedRandom;

namespace {

// Opaque mid grey, distinct from white and the ink colours, so every painted pixel shows up in
// changed().
constexpr QRgb kGrey = 0xFF808080;
constexpr QRgb kWhite = 0xFFFFFFFF;

QImage greyPicture(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(kGrey);
    return img;
}

// Pixels that differ from the grey background.
std::set<std::pair<int, int>> changed(const QImage &img)
{
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != kGrey)
                out.insert({x, y});
    return out;
}

using Points = std::set<std::pair<int, int>>;

} // namespace

TEST(Sprinkle, CountOneMakesTwoAttempts)
{
    // An empty outline: every attempt draws just its point.
    ScriptedRandom rnd;
    QImage img = greyPicture(40, 30);
    // count 1 gives 2 attempts; on the 40 × 30 picture each draws only from Random(41) and
    // Random(31).
    const auto res = SprinkleBitmap(img, TOutlineRegion(), {.count = 1}, rnd);
    EXPECT_EQ(res.attempts, 2);
    EXPECT_EQ(res.paintedSpots, 0);
    EXPECT_EQ(rnd.ranges(), (std::vector<int>{41, 31, 41, 31}));
}

TEST(Sprinkle, DrawsItsNumbersInTheDocumentedOrder)
{
    // x, y, sign, shift x, shift y, columns, rows, removed points, ink draw.
    ScriptedRandom rnd({10, 10, 0, 2, 3, 2, 1, 4, 50});
    QImage img = greyPicture(40, 30);
    // count 0 still makes one attempt.
    const auto res = SprinkleBitmap(img, TOutlineRegion::rectangle(40, 30),
                                    {.count = 0, .blockSize = 5, .inkRate = 30, .inkColor = clRed}, rnd);
    EXPECT_EQ(res.attempts, 1);
    EXPECT_EQ(res.paintedSpots, 1);
    // Block ranges are 5 for blockSize 5; the removal range is 6 = (2 + 1) × (1 + 1).
    EXPECT_EQ(rnd.ranges(), (std::vector<int>{41, 31, 10, 15, 15, 5, 5, 6, 100}));
    EXPECT_TRUE(rnd.exhausted());
    // Point (12, 13); block 3 × 2 listed column by column: (13,14) (13,15) (14,14) (14,15)
    // (15,14) (15,15); the first 4 are dropped. 50 is not below 30: white.
    EXPECT_EQ(changed(img), (Points{{15, 14}, {15, 15}}));
    EXPECT_EQ(img.pixel(15, 14), kWhite);
}

TEST(Sprinkle, OddSignDrawShiftsUpAndLeft)
{
    // Sign 7 is odd, so the shifts 4 and 6 are subtracted.
    ScriptedRandom rnd({20, 20, 7, 4, 6, 0, 0, 0});
    QImage img = greyPicture(40, 30);
    SprinkleBitmap(img, TOutlineRegion::rectangle(40, 30), {.count = 0, .blockSize = 1, .inkRate = 0}, rnd);
    // 20 − 4 + 1, 20 − 6 + 1. No ink draw when the ink rate is 0.
    EXPECT_EQ(changed(img), (Points{{17, 15}}));
    EXPECT_EQ(rnd.ranges(), (std::vector<int>{41, 31, 10, 15, 15, 1, 1, 1}));
}

TEST(Sprinkle, PointsOutsideTheOutlineDrawNothingMore)
{
    // (35, 5) lies outside the 20 × 20 outline, so that attempt ends after two draws; (5, 5) with
    // no shift paints (6, 6).
    ScriptedRandom rnd({35, 5, /* next attempt */ 5, 5, 0, 0, 0, 0, 0, 0, 0});
    QImage img = greyPicture(40, 30);
    const auto res =
        SprinkleBitmap(img, TOutlineRegion::rectangle(20, 20), {.count = 1, .blockSize = 1, .inkRate = 1}, rnd);
    EXPECT_EQ(res.paintedSpots, 1);
    EXPECT_EQ(rnd.ranges(), (std::vector<int>{41, 31, 41, 31, 10, 15, 15, 1, 1, 1, 100}));
    // Ink draw 0 is below 1 percent: the spot takes the pen colour.
    EXPECT_EQ(changed(img), (Points{{6, 6}}));
    EXPECT_EQ(img.pixel(6, 6), qRgb(255, 0, 0));
}

TEST(Sprinkle, BlockSizeOneAlwaysPaintsOnePixel)
{
    // Seeded, so the run repeats exactly.
    TToolRandom rnd(7);
    QImage img = greyPicture(120, 120);
    int calls = 0;
    QImage before = img;
    // Returning true lets the run go on; the callback comes once per painted spot, so calls must
    // equal paintedSpots.
    const auto res = SprinkleBitmap(img, TOutlineRegion::rectangle(120, 120),
                                    {.count = 400, .blockSize = 1, .inkRate = 0}, rnd, [&](int) {
                                        // Each painting attempt changes at most one pixel, and that pixel is white.
                                        const int diff = vns::test::countDifferentPixels(before, img);
                                        EXPECT_LE(diff, 1);
                                        before = img;
                                        ++calls;
                                        return true;
                                    });
    EXPECT_EQ(calls, res.paintedSpots);
    // count 400 makes 401 attempts.
    EXPECT_EQ(res.attempts, 401);
    EXPECT_GT(res.paintedSpots, 300); // the outline covers nearly the whole picture
    // A 1 × 1 block draws its removal count from Random(1), which is always 0.
    ScriptedRandom one({60, 60, 0, 0, 0, 0, 0, 0});
    QImage single = greyPicture(120, 120);
    SprinkleBitmap(single, TOutlineRegion::rectangle(120, 120), {.count = 0, .blockSize = 1, .inkRate = 0}, one);
    EXPECT_EQ(changed(single), (Points{{61, 61}}));
    EXPECT_EQ(one.ranges()[7], 1); // Random(n × m) with n × m = 1
}

TEST(Sprinkle, InkRateZeroAndHundred)
{
    struct Case {
        int rate;
        QRgb expected;
    };
    // Rate 0 paints only white and rate 100 only the ink colour, so every changed pixel must be
    // that single colour.
    for (const Case c : {Case{0, kWhite}, Case{100, qRgb(0x12, 0x34, 0x56)}}) {
        TToolRandom rnd(11);
        QImage img = greyPicture(80, 80);
        const auto res = SprinkleBitmap(
            img, TOutlineRegion::ellipse(80, 80),
            {.count = 300, .blockSize = 3, .inkRate = c.rate, .inkColor = makeColor(0x12, 0x34, 0x56)}, rnd);
        ASSERT_GT(res.paintedSpots, 0);
        const auto pts = changed(img);
        ASSERT_FALSE(pts.empty());
        for (const auto &[x, y] : pts)
            ASSERT_EQ(img.pixel(x, y), c.expected) << c.rate;
    }
}

TEST(Sprinkle, SpotsAreClampedOntoTheLastColumnAndRow)
{
    // Region larger than the picture so that the drawn W and H count as inside.
    QImage img = greyPicture(30, 20);
    // (30, 20) plus shift 14 plus 1 lands at (45, 35); the 3 × 3 block folds onto (29, 19).
    ScriptedRandom rnd({30, 20, 0, 14, 14, 2, 2, 0});
    SprinkleBitmap(img, TOutlineRegion::rectangle(60, 60), {.count = 0, .blockSize = 5}, rnd);
    EXPECT_EQ(changed(img), (Points{{29, 19}}));

    // Up and left: the block starts 13 pixels before the picture and lands on column/row 0.
    QImage img2 = greyPicture(30, 20);
    // Sign 1 subtracts: 0 − 14 + 1 = −13; the 5 × 1 block folds onto (0, 0).
    ScriptedRandom rnd2({0, 0, 1, 14, 14, 4, 0, 0});
    SprinkleBitmap(img2, TOutlineRegion::rectangle(60, 60), {.count = 0, .blockSize = 5}, rnd2);
    EXPECT_EQ(changed(img2), (Points{{0, 0}}));

    // Mixed: a 3 × 2 block at the right edge folds its columns onto the last one.
    QImage img3 = greyPicture(30, 20);
    // (27, 5) plus shifts 1 and 0 plus 1 is (29, 6); columns 29 to 31 clamp to 29, and rows 6 and
    // 7 stay.
    ScriptedRandom rnd3({27, 5, 0, 1, 0, 2, 1, 0});
    SprinkleBitmap(img3, TOutlineRegion::rectangle(60, 60), {.count = 0, .blockSize = 5}, rnd3);
    EXPECT_EQ(changed(img3), (Points{{29, 6}, {29, 7}}));
}

TEST(Sprinkle, RectangleFrameBoundsTheSpotsOnALargerPicture)
{
    const int w = 50, h = 40;
    QImage img = greyPicture(200, 160);
    TToolRandom rnd(3);
    const auto res =
        SprinkleBitmap(img, TOutlineRegion::rectangle(w, h), {.count = 20000, .blockSize = 5, .inkRate = 0}, rnd);
    ASSERT_GT(res.paintedSpots, 100);
    int maxX = 0, maxY = 0;
    for (const auto &[x, y] : changed(img)) {
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    // The highest inside point is w − 1, plus shift 14, plus 1, plus block offset 4: w + 18.
    EXPECT_LE(maxX, w + 18);
    EXPECT_LE(maxY, h + 18);
    EXPECT_GE(maxX, w + 10); // the shift and the block do reach beyond the box
    EXPECT_GE(maxY, h + 10);
}

TEST(Sprinkle, EmptyPolygonOutlinePaintsNothing)
{
    QImage img = greyPicture(100, 100);
    TToolRandom rnd(5);
    int progressCalls = 0;
    // The diamond has no vertices, so its region is empty and every attempt stops after its point
    // draws.
    const auto res = SprinkleBitmap(img, FrameRegion(int(FrameShape::Diamond), QSize(100, 100), {}),
                                    {.count = 1500, .blockSize = 5, .inkRate = 50}, rnd, [&](int) {
                                        ++progressCalls;
                                        return true;
                                    });
    EXPECT_EQ(res.attempts, 1501);
    EXPECT_EQ(res.paintedSpots, 0);
    EXPECT_EQ(progressCalls, 0);
    EXPECT_TRUE(changed(img).empty());
}

TEST(Sprinkle, ProgressReportsAttemptNumbersAndCanStop)
{
    QImage img = greyPicture(50, 50);
    // (50, 0) is outside because the rectangle excludes x = 50; the second attempt paints (4, 4)
    // and the callback then stops the run, so the third attempt's values are never drawn.
    ScriptedRandom rnd({50, 0, /* second: inside */ 3, 3, 0, 0, 0, 0, 0, 0, /* third */ 4, 4});
    std::vector<int> seen;
    const auto res = SprinkleBitmap(img, TOutlineRegion::rectangle(50, 50), {.count = 9, .blockSize = 1, .inkRate = 0},
                                    rnd, [&](int k) {
                                        seen.push_back(k);
                                        return false;
                                    });
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_TRUE(res.cancelled);
    // Two attempts: the one outside and the one that painted and was cancelled.
    EXPECT_EQ(res.attempts, 2);
}

TEST(Sprinkle, SameSeedSameSpots)
{
    auto run = [](std::uint32_t seed) {
        QImage img = greyPicture(120, 90);
        TToolRandom rnd(seed);
        SprinkleBitmap(img, TOutlineRegion::ellipse(120, 90), {.count = 800, .blockSize = 4, .inkRate = 20}, rnd);
        return img;
    };
    EXPECT_EQ(run(42), run(42));
    // A different seed must change at least one pixel.
    EXPECT_NE(run(42), run(43));
}

TEST(Sprinkle, EmptyOrIndexedPicturesAreSafe)
{
    QImage empty;
    TToolRandom rnd(1);
    // An empty picture still runs all count + 1 attempts.
    const auto res = SprinkleBitmap(empty, TOutlineRegion::rectangle(10, 10), {.count = 50, .blockSize = 3}, rnd);
    EXPECT_EQ(res.attempts, 51);

    QImage indexed = greyPicture(20, 20).convertToFormat(QImage::Format_Indexed8);
    ScriptedRandom one({5, 5, 0, 0, 0, 0, 0, 0});
    SprinkleBitmap(indexed, TOutlineRegion::rectangle(20, 20), {.count = 0, .blockSize = 1, .inkRate = 0}, one);
    // The picture, passed by reference, is converted to RGB32 in place before painting.
    EXPECT_EQ(indexed.format(), QImage::Format_RGB32);
    EXPECT_EQ(indexed.pixel(6, 6), kWhite);
}

TEST(ToolRandom, StaysInRangeAndReachesEveryValue)
{
    TToolRandom rnd(99);
    std::vector<int> hits(15, 0);
    for (int i = 0; i < 3000; ++i) {
        const int v = rnd.Random(15);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 15);
        ++hits[size_t(v)];
    }
    // 3000 draws over 15 values give 200 each on average; 120 leaves room for chance.
    for (int h : hits)
        EXPECT_GT(h, 120); // 200 expected each
    EXPECT_EQ(rnd.Random(1), 0);
    // Ranges of 1 and 0 both give 0.
    EXPECT_EQ(rnd.Random(0), 0);
}
