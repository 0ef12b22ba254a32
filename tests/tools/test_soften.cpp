/*
 * Checks SoftenBitmap against softenReference, a plain box blur that averages in place column by
 * column, so each window already sees softened pixels to its left and above. The real function
 * must match it pixel for pixel over many sizes and coefficients, truncate its averages, treat an
 * even coefficient as the next odd one, return opaque RGB32 with the source's resolution, and
 * leave the source alone.
 */
#include "testsupport.h"
#include "tools/mosaic.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

using namespace vns;

namespace {

// The softening written the plain way: a [column][row] array averaged in place, each
// window summed in full.
QImage softenReference(const QImage &picture, int coefficient)
{
    const QImage src = picture.convertToFormat(QImage::Format_RGB32);
    int q = coefficient;
    // An even coefficient becomes the next odd one so that the window is symmetric: 4 → 5,
    // half-width c = 2.
    if (q % 2 == 0)
        ++q;
    const int c = q / 2;
    const int W = src.width(), H = src.height();
    using Column = std::vector<std::array<int, 3>>;
    // a[column][row] holds blue, green and red as ints.
    std::vector<Column> a(static_cast<size_t>(W), Column(static_cast<size_t>(H)));
    for (int i = 0; i < W; ++i)
        for (int j = 0; j < H; ++j) {
            const QRgb p = src.pixel(i, j);
            a[size_t(i)][size_t(j)] = {qBlue(p), qGreen(p), qRed(p)};
        }
    for (int i = 0; i < W; ++i)
        for (int j = 0; j < H; ++j) {
            std::array<int, 3> sum{0, 0, 0};
            int n = 0;
            // The window is clipped to the picture and n counts only the pixels inside it: with c
            // = 1 a corner pixel averages 4.
            for (int x = std::max(i - c, 0); x <= std::min(i + c, W - 1); ++x)
                for (int y = std::max(j - c, 0); y <= std::min(j + c, H - 1); ++y) {
                    for (int ch = 0; ch < 3; ++ch)
                        sum[size_t(ch)] += a[size_t(x)][size_t(y)][size_t(ch)];
                    ++n;
                }
            // Writing back into a before later pixels read it is what makes the result depend on
            // the order; integer division truncates.
            for (int ch = 0; ch < 3; ++ch)
                a[size_t(i)][size_t(j)][size_t(ch)] = sum[size_t(ch)] / n;
        }
    QImage out(W, H, QImage::Format_RGB32);
    for (int i = 0; i < W; ++i)
        for (int j = 0; j < H; ++j) {
            const auto &p = a[size_t(i)][size_t(j)];
            // The channels were stored blue first, so they are read back reversed.
            out.setPixel(i, j, qRgb(p[2], p[1], p[0]));
        }
    return out;
}

QImage randomPicture(int w, int h, unsigned seed)
{
    std::mt19937 gen(seed);
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(int(gen() % 256), int(gen() % 256), int(gen() % 256)));
    return img;
}

} // namespace

TEST(Soften, MatchesTheInPlaceOrderExactly)
{
    // Includes one-pixel strips and windows wider than the picture, such as q = 20 on 5 × 3.
    const QSize sizes[] = {{1, 1}, {1, 9}, {9, 1}, {2, 2}, {5, 3}, {3, 5}, {13, 9}, {40, 31}, {64, 7}};
    const int coefficients[] = {2, 3, 4, 5, 7, 10, 20};
    unsigned seed = 1;
    for (const QSize s : sizes)
        for (int q : coefficients) {
            // The seed grows with each case, so every case softens a different picture.
            const QImage img = randomPicture(s.width(), s.height(), seed++);
            const QImage got = SoftenBitmap(img, q);
            const QImage want = softenReference(img, q);
            ASSERT_EQ(got.size(), img.size());
            EXPECT_EQ(vns::test::countDifferentPixels(got, want), 0) << s.width() << "x" << s.height() << " q=" << q;
        }
}

TEST(Soften, InPlaceAveragesTruncateAndSeeTheirLeftNeighbours)
{
    // One row, blue 0, 90, 255, q = 3: (0+90)/2 = 45; (45+90+255)/3 = 130; (130+255)/2 = 192.
    // Averaging the untouched picture would give 45, 115, 172.
    QImage img(3, 1, QImage::Format_RGB32);
    img.setPixel(0, 0, qRgb(0, 0, 0));
    img.setPixel(1, 0, qRgb(0, 0, 90));
    img.setPixel(2, 0, qRgb(0, 0, 255));
    const QImage out = SoftenBitmap(img, 3);
    EXPECT_EQ(qBlue(out.pixel(0, 0)), 45);
    EXPECT_EQ(qBlue(out.pixel(1, 0)), 130);
    EXPECT_EQ(qBlue(out.pixel(2, 0)), 192);
    EXPECT_EQ(qRed(out.pixel(2, 0)), 0);

    // One column: rows above are already softened too.
    const QImage col = SoftenBitmap(img.transformed(QTransform().rotate(90)), 3);
    // A quarter turn makes a 1 × 3 column, and the values match the row case, so upper neighbours
    // are softened first just as left ones are.
    ASSERT_EQ(col.size(), QSize(1, 3));
    EXPECT_EQ(qBlue(col.pixel(0, 0)), 45);
    EXPECT_EQ(qBlue(col.pixel(0, 1)), 130);
    EXPECT_EQ(qBlue(col.pixel(0, 2)), 192);
}

TEST(Soften, CoefficientOneChangesNothingAndTwoEqualsThree)
{
    const QImage img = randomPicture(37, 23, 77);
    // q = 1 gives c = 0, so every window is the pixel alone.
    EXPECT_EQ(vns::test::countDifferentPixels(SoftenBitmap(img, 1), img), 0);
    EXPECT_EQ(vns::test::countDifferentPixels(SoftenBitmap(img, 2), SoftenBitmap(img, 3)), 0);
    EXPECT_EQ(vns::test::countDifferentPixels(SoftenBitmap(img, 20), SoftenBitmap(img, 21)), 0);
    EXPECT_GT(vns::test::countDifferentPixels(SoftenBitmap(img, 3), img), 0);
}

TEST(Soften, ResultIsOpaque24BitAndKeepsResolution)
{
    // An ARGB32 source with a translucent pixel checks that alpha is dropped.
    QImage img = randomPicture(10, 8, 3).convertToFormat(QImage::Format_ARGB32);
    img.setPixel(0, 0, qRgba(10, 20, 30, 40));
    img.setDotsPerMeterX(11811);
    img.setDotsPerMeterY(11811);
    const QImage out = SoftenBitmap(img, 5);
    EXPECT_EQ(out.format(), QImage::Format_RGB32);
    EXPECT_EQ(out.dotsPerMeterX(), 11811);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            ASSERT_EQ(qAlpha(out.pixel(x, y)), 255);
    // The source is untouched.
    EXPECT_EQ(img.pixel(0, 0), qRgba(10, 20, 30, 40));
}

TEST(Soften, UniformPictureStaysUniform)
{
    QImage img(50, 40, QImage::Format_RGB32);
    img.fill(qRgb(200, 17, 255));
    // Averages of equal values are exact, so truncation changes nothing.
    EXPECT_EQ(SoftenBitmap(img, 20), img);
}

TEST(Soften, EmptyPicture)
{
    // A null picture goes in and a null picture comes out.
    EXPECT_TRUE(SoftenBitmap(QImage(), 5).isNull());
}
