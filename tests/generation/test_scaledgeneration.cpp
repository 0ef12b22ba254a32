#include "generation/generator.h"
#include "imaging/effects.h"
#include "model/error.h"

#include "testsupport.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

using namespace vns;

namespace {

bool inked(QRgb c, int limit = 128)
{
    // Ink is red on white: the green channel says how much of a pixel is covered.
    return qGreen(c) < limit;
}

// The picture reduced to the design size by averaging, then the share of the union of both
// ink masks on which they agree.
double inkAgreement(const QImage &design, const QImage &large)
{
    const QImage reduced = large.scaled(design.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int both = 0;
    int either = 0;
    for (int y = 0; y < design.height(); ++y)
        for (int x = 0; x < design.width(); ++x) {
            const bool a = inked(design.pixel(x, y));
            const bool b = inked(reduced.pixel(x, y));
            both += a && b;
            either += a || b;
        }
    return either == 0 ? 1.0 : double(both) / either;
}

// Width in pixels of the ink on the middle row, from the outer edge of the first inked pixel
// to the last one's, each edge placed within its pixel by the pixel's coverage.
double inkSpanOnMiddleRow(const QImage &img)
{
    const int y = img.height() / 2;
    auto coverage = [&](int x) { return (255 - qGreen(img.pixel(x, y))) / 255.0; };
    int first = -1;
    int last = -1;
    for (int x = 0; x < img.width(); ++x)
        if (coverage(x) > 0.02) {
            if (first < 0)
                first = x;
            last = x;
        }
    if (first < 0)
        return 0;
    return (last + coverage(last)) - (first + 1 - coverage(first));
}

int partialPixels(const QImage &img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const int g = qGreen(img.pixel(x, y));
            n += g > 20 && g < 235;
        }
    return n;
}

} // namespace

TEST(ScaledGeneration, PictureIsTheScaledSurface)
{
    const TSealParams p;
    for (const double s : {2.0, 3.125, 6.25}) {
        GenerateOptions o;
        o.scale = s;
        const GenerationResult r = Generate(p, o);
        EXPECT_EQ(r.sealBitmap.size(), QSize(int(std::lround(161 * s)), int(std::lround(161 * s)))) << s;
        EXPECT_EQ(r.sealBitmap.size(), ScaledSurfaceSize(p, s));
    }
}

TEST(ScaledGeneration, ReducedToTheDesignSizeItMatchesTheDesignedSeal)
{
    // Every kind of element: frames, lines, stars, sub and arc texts, plain and smooth.
    TSealParams p;
    p.lines[0].visible = true;
    p.lines[0].kind = 0;
    p.lines[0].x = 30;
    p.lines[0].y = 100;
    p.lines[0].width = 100;
    p.lines[0].height = 5;
    p.lines[0].lineWidth = 1;
    p.frames[1].lineWidth = 2;
    p.frames[1].smooth = false;
    p.frames[1].width = 60;
    p.frames[1].height = 30;
    const GenerationResult design = Generate(p);
    for (const double s : {600.0 / 96, 3.0}) {
        GenerateOptions o;
        o.scale = s;
        const GenerationResult large = Generate(p, o);
        EXPECT_GE(inkAgreement(design.sealBitmap, large.sealBitmap), 0.9) << s;
    }
}

TEST(ScaledGeneration, OutlinesAreSmoothNotMagnifiedPixels)
{
    // A magnified aliased picture has partial pixels only where the design had them; drawn from
    // outlines, every edge of the large picture is antialiased.
    // A frame drawn without smoothing at the design size is antialiased when magnified.
    TSealParams frameOnly;
    for (auto &a : frameOnly.arcTexts)
        a.text.clear();
    for (auto &t : frameOnly.subTexts)
        t.text.clear();
    frameOnly.solidStar.visible = false;
    frameOnly.frames[0].smooth = false;
    GenerateOptions o;
    o.scale = 4;
    auto magnified = [](const TSealParams &p, QSize size) {
        return Generate(p).sealBitmap.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    };
    QImage large = Generate(frameOnly, o).sealBitmap;
    EXPECT_EQ(partialPixels(magnified(frameOnly, large.size())), 0);
    EXPECT_GT(partialPixels(large), 500);

    // Text edges stay one pixel soft instead of growing into blocks of 4 x 4.
    TSealParams textOnly = frameOnly;
    textOnly.frames[0].lineWidth = 0;
    textOnly.arcTexts[0].text = QStringLiteral("澄岚印鉴工坊");
    large = Generate(textOnly, o).sealBitmap;
    EXPECT_LT(2 * partialPixels(large), partialPixels(magnified(textOnly, large.size())));
}

TEST(ScaledGeneration, FrameKeepsItsPhysicalSizeAtEveryResolution)
{
    // The frame's ink, measured in millimetres from the resolution, is the same at every
    // export resolution and is the frame's own size.
    TSealParams p;
    for (auto &a : p.arcTexts)
        a.text.clear();
    for (auto &t : p.subTexts)
        t.text.clear();
    std::vector<double> widths;
    for (const int dpi : {96, 300, 600, 1200}) {
        GenerateOptions o;
        o.scale = dpi / double(p.output.dpi);
        const QImage img = Generate(p, o).sealBitmap;
        widths.push_back(inkSpanOnMiddleRow(img) * 25.4 / dpi);
    }
    for (const double w : widths) {
        EXPECT_NEAR(w, widths.front(), 0.2);
        EXPECT_NEAR(w, 40.0, 0.4);
    }
}

TEST(ScaledGeneration, AtScaleOneNothingChanges)
{
    TSealParams p;
    p.output.rotationDeg = 30;
    GenerateOptions o;
    o.scale = 1.0;
    EXPECT_EQ(test::countDifferentPixels(Generate(p).preview, Generate(p, o).preview), 0);
}

TEST(ScaledGeneration, RotationWorksOnTheLargePicture)
{
    TSealParams p;
    p.output.rotationDeg = 30;
    GenerateOptions o;
    o.scale = 3;
    const GenerationResult r = Generate(p, o);
    EXPECT_EQ(r.sealBitmap.size(), QSize(483, 483));
    EXPECT_GT(r.preview.width(), 483 * 1.3);
}

TEST(ScaledGeneration, ScalesBeyondTheLargestSealAreRefused)
{
    const TSealParams p;
    for (const double s : {0.0, -1.0, std::nan(""), 1e6}) {
        GenerateOptions o;
        o.scale = s;
        EXPECT_THROW(Generate(p, o), VnsError) << s;
    }
    EXPECT_NO_THROW(CheckExportScale(p, 100));
}

TEST(ScaledGeneration, BlurKeepsItsLookWhenMagnified)
{
    // Reduced again, the large blurred picture is close to the designed one; a blur with its
    // radius unscaled would leave it sharp.
    TSealParams p;
    p.effects.gaussianBlur = 4;
    const QImage design = Generate(p).sealBitmap;
    GenerateOptions o;
    o.scale = 4;
    const QImage large = Generate(p, o).sealBitmap;
    const QImage reduced = large.scaled(design.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double diff = 0;
    for (int y = 0; y < design.height(); ++y)
        for (int x = 0; x < design.width(); ++x)
            diff += std::abs(qGreen(design.pixel(x, y)) - qGreen(reduced.pixel(x, y)));
    EXPECT_LT(diff / (design.width() * design.height()), 6.0);
    const double designSoft = partialPixels(design) / double(design.width() * design.height());
    const double largeSoft = partialPixels(large) / double(large.width() * large.height());
    EXPECT_NEAR(largeSoft, designSoft, designSoft * 0.35);
}

TEST(ScaledGeneration, SpongeMovesInkByScaledDistancesAndStaysSeedable)
{
    // The sponge moves ink at most its radius (3 px for amount 6) at the design size, and
    // that many design pixels when magnified.
    TSealParams sharp;
    TSealParams p;
    p.effects.sponge = 6;
    for (const double s : {1.0, 4.0}) {
        GenerateOptions o;
        o.scale = s;
        o.spongeSeed = 7;
        const QImage plain = Generate(sharp, o).sealBitmap;
        const QImage sponged = Generate(p, o).sealBitmap;
        EXPECT_EQ(Generate(p, o).sealBitmap, sponged) << "the seed decides the sponge";
        const QRect a = test::inkBounds(plain);
        const QRect b = test::inkBounds(sponged);
        const double grown =
            std::max({a.left() - b.left(), a.top() - b.top(), b.right() - a.right(), b.bottom() - a.bottom()}) / s;
        EXPECT_GE(grown, 2.0) << s;
        EXPECT_LE(grown, 3.0) << s;
    }
}
