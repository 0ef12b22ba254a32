#include "generation/generator.h"
#include "imaging/bitmaputils.h"
#include "model/error.h"
#include "persist/sealformat.h"

#include "testsupport.h"

#include <QDir>
#include <QPainter>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace vns;

namespace {

// A parameter set that draws nothing at all.
TSealParams blankSeal()
{
    TSealParams p;
    for (auto &f : p.frames)
        f.lineWidth = 0;
    for (auto &a : p.arcTexts)
        a.text.clear();
    for (auto &s : p.subTexts)
        s.text.clear();
    p.solidStar.visible = false;
    p.hollowStar.visible = false;
    return p;
}

bool isWhite(QRgb c)
{
    return (c & 0xFFFFFF) == 0xFFFFFF;
}

int inkCount(const QImage &img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += !isWhite(img.pixel(x, y));
    return n;
}

} // namespace

TEST(Generation, DefaultSealGeometry)
{
    const TSealParams p;
    const GenerationResult r = Generate(p);
    ASSERT_EQ(r.sealBitmap.size(), QSize(161, 161));
    EXPECT_EQ(r.preview.size(), QSize(161, 161));
    // The capture shift: the first row and column stay white, the main frame's box
    // (surface x 5) begins at bitmap column 6.
    for (int i = 0; i < 161; ++i) {
        EXPECT_TRUE(isWhite(r.sealBitmap.pixel(0, i)));
        EXPECT_TRUE(isWhite(r.sealBitmap.pixel(i, 0)));
    }
    EXPECT_TRUE(isWhite(r.sealBitmap.pixel(5, 80)));
    EXPECT_FALSE(isWhite(r.sealBitmap.pixel(6, 80)));
    EXPECT_EQ(qRed(r.sealBitmap.pixel(8, 80)), 255);
    EXPECT_EQ(qGreen(r.sealBitmap.pixel(8, 80)), 0);
    // The default is transparent: the inside of the frame is not filled.
    EXPECT_TRUE(isWhite(r.sealBitmap.pixel(30, 80)));
    // The ellipse records no vertices.
    EXPECT_TRUE(r.mainFrameVertices.isEmpty());
    vns::test::outputDir();
    r.sealBitmap.save(vns::test::outputDir() + "/generation-default.png");
}

TEST(Generation, OutputRotationEnlargesOnlyThePreview)
{
    TSealParams p;
    p.output.rotationDeg = 30;
    const GenerationResult r = Generate(p);
    EXPECT_EQ(r.sealBitmap.size(), QSize(161, 161));
    EXPECT_EQ(r.preview.size(), RotatedSize(161, 161, 30));
    EXPECT_GT(r.preview.width(), 161);
}

TEST(Generation, FrameWithoutPenIsAbsent)
{
    TSealParams p = blankSeal();
    p.frames[0].fillIndex = 5;
    p.output.transparent = false;
    p.backgroundColor = makeColor(0, 0, 255);
    EXPECT_EQ(inkCount(Generate(p).sealBitmap), 0);
    p.frames[0].lineWidth = 3;
    EXPECT_GT(inkCount(Generate(p).sealBitmap), 0);
}

TEST(Generation, BackgroundFillsOnlyWhenOpaqueAndSmooth)
{
    TSealParams p = blankSeal();
    p.frames[0].lineWidth = 4;
    p.backgroundColor = makeColor(0, 0, 255);
    p.output.transparent = false;
    EXPECT_EQ(QColor(Generate(p).sealBitmap.pixel(80, 80)), QColor(0, 0, 255));
    p.frames[0].smooth = false; // the plain drawing fills with the frame's own white brush
    EXPECT_TRUE(isWhite(Generate(p).sealBitmap.pixel(80, 80)));
    p.frames[0].smooth = true;
    p.output.transparent = true;
    EXPECT_TRUE(isWhite(Generate(p).sealBitmap.pixel(80, 80)));
}

TEST(Generation, StackingOrder)
{
    // A blue star under a green sub text under a black arc text: where all three
    // overlap, the arc text wins; where star and sub text overlap, the sub text.
    TSealParams p = blankSeal();
    p.solidStar.visible = true;
    p.solidStar.font.color = makeColor(0, 0, 255);
    p.solidStar.font.height = -150;
    p.subTexts[0].text = QStringLiteral("■■■■■■■■");
    p.subTexts[0].font.color = makeColor(0, 255, 0);
    p.subTexts[0].font.height = -19;
    p.subTexts[0].x = 0;
    p.subTexts[0].y = 70;
    const QImage withSub = Generate(p).sealBitmap;
    // The fifth square lies on the star's centre.
    EXPECT_EQ(withSub.pixelColor(86, 80), QColor(0, 255, 0));
    EXPECT_EQ(withSub.pixelColor(80, 100), QColor(0, 0, 255));

    p.arcTexts[0].text = QStringLiteral("■");
    p.arcTexts[0].font.color = clBlack;
    p.arcTexts[0].font.height = -60;
    p.arcTexts[0].forceLook = false;
    p.arcTexts[0].startAngle = 270;
    p.arcTexts[0].endAngle = 271;
    p.arcTexts[0].borderDistance = 50;
    const QImage withArc = Generate(p).sealBitmap;
    EXPECT_EQ(withArc.pixelColor(86, 80), QColor(0, 0, 0));
}

TEST(Generation, MissingPictureIsLeftOut)
{
    TSealParams p = blankSeal();
    p.picture.enabled = true;
    p.picture.path = QStringLiteral("/no/such/picture.png");
    EXPECT_EQ(inkCount(Generate(p).sealBitmap), 0);
    p.picture.path.clear();
    EXPECT_EQ(inkCount(Generate(p).sealBitmap), 0);
}

TEST(Generation, PictureIsCentredWithItsBackgroundKeyedOut)
{
    const QString dir = vns::test::freshTempDir("picture");
    QImage pic(41, 21, QImage::Format_RGB32);
    pic.fill(QColor(200, 200, 0)); // the bottom-left colour becomes transparent
    QPainter(&pic).fillRect(10, 5, 21, 11, QColor(0, 0, 255));
    const QString file = dir + "/pic.png";
    ASSERT_TRUE(pic.save(file));

    TSealParams p = blankSeal();
    p.picture.enabled = true;
    p.picture.path = file;
    const QImage img = Generate(p).sealBitmap;
    // Centred on the 161 x 161 surface: left (161 - 41) / 2 = 60, top 70, plus the capture shift.
    EXPECT_EQ(img.pixelColor(61 + 10, 71 + 5), QColor(0, 0, 255));
    EXPECT_EQ(img.pixelColor(61 + 30, 71 + 15), QColor(0, 0, 255));
    EXPECT_TRUE(isWhite(img.pixel(61 + 2, 71 + 2)));
    EXPECT_EQ(inkCount(img), 21 * 11);

    p.picture.centered = false;
    p.picture.x = 0;
    p.picture.y = 0;
    EXPECT_EQ(Generate(p).sealBitmap.pixelColor(1 + 10, 1 + 5), QColor(0, 0, 255));
}

TEST(Generation, UnreadablePictureThrows)
{
    const QString dir = vns::test::freshTempDir("badpicture");
    const QString file = dir + "/broken.png";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    TSealParams p = blankSeal();
    p.picture.enabled = true;
    p.picture.path = file;
    EXPECT_THROW(Generate(p), VnsError);
}

TEST(Generation, TriangleFrameRecordsVertices)
{
    TSealParams p = blankSeal();
    p.frames[0].lineWidth = 2;
    p.frames[0].shape = int(FrameShape::TriangleUp);
    const GenerationResult r = Generate(p);
    ASSERT_EQ(r.mainFrameVertices.size(), 3);
    // Apex at the top centre of the box, shifted by the capture offset.
    EXPECT_EQ(r.mainFrameVertices[2].y(), 5 + 1 + 1);
}

TEST(Generation, SubFramesKeepToTheirLimit)
{
    TSealParams p = blankSeal();
    p.frames[3].lineWidth = 1;
    p.frames[3].x = 1;
    p.frames[3].y = 1;
    p.frames[3].width = 900;
    p.frames[3].height = 900;
    p.frames[3].shape = int(FrameShape::Rectangle);
    p.frames[3].smooth = false;
    GenerateOptions o;
    o.subFrameLimit = QSize(100, 80);
    const QImage img = Generate(p, o).sealBitmap;
    // The plain rectangle's right edge is at x + 100 - 1 on the surface.
    EXPECT_FALSE(isWhite(img.pixel(1 + 1 + 99, 40)));
    EXPECT_TRUE(isWhite(img.pixel(1 + 1 + 101, 40)));
}

TEST(Generation, EffectsApplyToTheSealBitmap)
{
    TSealParams p;
    p.effects.saturation = 0; // grey
    const QImage img = Generate(p).sealBitmap;
    const QColor c = img.pixelColor(8, 80);
    EXPECT_EQ(c.red(), c.green());
    EXPECT_EQ(c.green(), c.blue());
}

namespace {

// Left and right ink columns of each separate run of inked columns, left to right.
std::vector<std::pair<int, int>> inkRuns(const QImage &img)
{
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < img.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < img.height() && !ink; ++y)
            ink = !isWhite(img.pixel(x, y));
        if (!ink)
            continue;
        if (!runs.empty() && runs.back().second == x - 1)
            runs.back().second = x;
        else
            runs.emplace_back(x, x);
    }
    return runs;
}

QByteArray fixturePath(const char *name)
{
    return QByteArray(VNS_FIXTURES "/reproducers/") + name;
}

} // namespace

// The letter spacing of a straight text grows as asked until the settled label's limit: the
// limit is half the width the label has with its spacing, not without it.
TEST(Generation, LetterSpacingGrowsUpToTheSettledLimit)
{
    for (const bool smooth : {false, true}) {
        std::vector<int> gaps;
        for (const int spacing : {10, 32, 40, 80}) {
            TSealParams p = blankSeal();
            p.frames[0].width = 80;
            TSubTextParams &t = p.subTexts[0];
            t.text = QStringLiteral("财务");
            t.x = 10;
            t.y = 10;
            t.forceLook = true;
            t.forcedWidth = 16;
            t.forcedHeight = 16;
            t.forcedWeight = 7;
            t.letterSpacing = spacing;
            t.smooth = smooth;
            const auto runs = inkRuns(Generate(p).sealBitmap);
            ASSERT_GE(runs.size(), 2u) << spacing;
            gaps.push_back(runs.back().first - runs.front().second);
        }
        for (size_t i = 1; i < gaps.size(); ++i)
            EXPECT_GT(gaps[i], gaps[i - 1]) << "smooth " << smooth << ", spacing step " << i;
    }
}

// Sizes are reckoned in 64 bits: a frame of two billion millimetres is refused with its true
// size, never a wrapped negative one.
TEST(Generation, AHugeFrameIsRefusedWithItsTrueSize)
{
    TSealParams p = blankSeal();
    p.frames[0].width = 2000000000;
    p.output.dpi = 96;
    try {
        Generate(p);
        FAIL() << "a frame of two billion millimetres cannot be made";
    } catch (const VnsError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("内存不足,无法生成7559055128×161像素的图章!"));
    }
}

// A section with extreme positions, angles and widths draws without overflowing anywhere
// (the sanitizer build turns an overflow into a failure).
TEST(Generation, ExtremeValuesFromASectionDoNotOverflow)
{
    TSealParams p;
    LoadFormatFromFile(p, QString::fromUtf8(fixturePath("render-int-overflow-line-width.ini")), QStringLiteral("1"));
    EXPECT_NO_THROW(Generate(p));
}

// A main frame whose pen is wider than the frame inks every point within half the pen of its
// outline: a filled disc, not nothing.
TEST(Generation, APenWiderThanTheFrameGivesADisc)
{
    for (const bool smooth : {false, true}) {
        TSealParams p = blankSeal();
        p.frames[0].lineWidth = 150;
        p.frames[0].smooth = smooth;
        const QImage seal = Generate(p).sealBitmap;
        // The 151-pixel box starts at (6, 6); its centre and a ring well inside are ink.
        const int c = 6 + 75;
        for (const QPoint &at : {QPoint(c, c), QPoint(c + 40, c), QPoint(c, c - 40), QPoint(c - 60, c)})
            EXPECT_FALSE(isWhite(seal.pixel(at))) << "smooth " << smooth << " at " << at.x() << "," << at.y();
    }
}
