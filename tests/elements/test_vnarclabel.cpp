// Arc texts: angle setters, glyph items, the normal and reversed layouts, drawing.

#include "elements/vnarclabel.h"

#include "testsupport.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace vns;
using vns::test::inkBounds;
using vns::test::paintElement;

namespace {

// Tests TVnArcLabel, which lays a caption's glyphs along an arc between two angles. The covered
// parts are the setter limits, SplitGlyphs, layoutGlyphs (each glyph's angle, origin and
// escapement in normal and reversed order), glyphFont and the painted result. The example helper
// fixes a 200 x 200 element with radius 10 and 20 px glyphs, so that layout positions can be
// compared exactly. Paint tests render with paintElement and check ink bounds or compare whole
// images.
const QRgb kWhite = qRgb(255, 255, 255);

// The worked example: 200 x 200, radius 10, glyphs measuring 20 by 20.
TVnArcLabel example(const QString &caption, int begin, int end, bool reverse)
{
    TVnArcLabel a;
    a.setBounds(QRect(0, 0, 200, 200));
    a.setFont(TFontSpec::songti(20));
    a.setCaption(caption);
    a.setRadius(10);
    a.setAngleBegin(begin);
    a.setAngleEnd(end);
    a.setReverse(reverse);
    return a;
}

// In the tables below, escapement is ten times (270 - angle) for normal order and ten times (450 -
// angle) for reversed order. For example, 180 gives 900 and 45 reversed gives 4050.
struct Expected {
    int angle;
    QPoint origin;
    int escapement;
};

void expectLayout(const std::vector<TArcGlyph> &glyphs, const std::vector<Expected> &expected)
{
    // ASSERT stops the check before indexing if the counts differ.
    ASSERT_EQ(glyphs.size(), expected.size());
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        EXPECT_EQ(glyphs[i].angle, expected[i].angle) << i;
        EXPECT_EQ(glyphs[i].origin, expected[i].origin) << i;
        EXPECT_EQ(glyphs[i].escapement, expected[i].escapement) << i;
    }
}

} // namespace

TEST(ArcSetters, AnglesRadiusAndOffsets)
{
    TVnArcLabel a;
    EXPECT_EQ(a.angleBegin(), 180);
    EXPECT_EQ(a.angleEnd(), 360);
    EXPECT_EQ(a.radius(), 0);
    // Values from 0 to 720 are kept, including 720. Larger values fall back into 361..720, so 721
    // gives 361 and 800 gives 440. Negative values land in 0..359, so -10 and -730 both give 350.
    const std::pair<int, int> angles[] = {{-10, 350}, {800, 440}, {720, 720}, {721, 361}, {-730, 350}, {0, 0}};
    for (const auto &[in, out] : angles) {
        a.setAngleEnd(in);
        EXPECT_EQ(a.angleEnd(), out) << in;
        a.setAngleBegin(in);
        EXPECT_EQ(a.angleBegin(), out) << in;
    }
    a.setRadius(-5);
    EXPECT_EQ(a.radius(), 0);
    a.setRadius(9);
    EXPECT_EQ(a.radius(), 9);
    a.setWordHeight(1000);
    a.setWordWidth(1);
    a.setWordWeight(12);
    // The height is capped at 400 and the width raised to at least 5. A weight of 12 is kept.
    EXPECT_EQ(a.wordHeight(), 400);
    EXPECT_EQ(a.wordWidth(), 5);
    EXPECT_EQ(a.wordWeight(), 12);
    a.setWordLeft(7);
    a.setWordTop(7); // the value the other offset holds is stored all the same
    EXPECT_EQ(a.wordTop(), 7);
}

TEST(ArcSplit, OneItemPerCharacterSurrogatePairsWhole)
{
    // A character outside the BMP takes two UTF-16 units and must stay one item.
    const QString pair = QString::fromUcs4(U"\U00020000");
    EXPECT_EQ(TVnArcLabel::SplitGlyphs(QStringLiteral("a中") + pair + QStringLiteral("b")),
              QStringList({"a", "中", pair, "b"}));
    EXPECT_EQ(TVnArcLabel::SplitGlyphs(QStringLiteral("??")), QStringList({"?", "?"}));
    const QString lone(QChar(0xD800));
    // A lone high surrogate with no partner becomes an item of its own and is not joined to the
    // next character.
    EXPECT_EQ(TVnArcLabel::SplitGlyphs(lone + QStringLiteral("x")), QStringList({lone, "x"}));
    EXPECT_TRUE(TVnArcLabel::SplitGlyphs(QString()).isEmpty());
}

TEST(ArcLayout, WorkedExampleNormal)
{
    const TVnArcLabel a = example(QStringLiteral("中中中"), 180, 360, false);
    // Glyphs are spread evenly from begin to end, with a step of (360 - 180) / (3 - 1) = 90. At
    // 270 the upright glyph is centred at 100 - 20 / 2 = 90, and its top sits at the radius, 10.
    expectLayout(a.layoutGlyphs(), {{180, {10, 110}, 900}, {270, {90, 10}, 0}, {360, {190, 90}, -900}});
    for (const TArcGlyph &g : a.layoutGlyphs())
        EXPECT_EQ(g.measured, QSize(20, 20));
}

TEST(ArcLayout, WorkedExampleReversed)
{
    const TVnArcLabel a = example(QStringLiteral("中中中"), 45, 135, true);
    // Reversed order starts at the end angle, 135, and walks back to the begin angle, 45.
    expectLayout(a.layoutGlyphs(), {{135, {43, 142}, 3150}, {90, {90, 170}, 3600}, {45, {142, 157}, 4050}});
}

TEST(ArcLayout, SingleGlyphSitsInTheMiddle)
{
    // A single glyph goes to begin + span div 2 = 180 + 90.
    expectLayout(example(QStringLiteral("中"), 180, 360, false).layoutGlyphs(), {{270, {90, 10}, 0}});
    // span div 2 truncates: 180 + 45 div 2 = 202
    EXPECT_EQ(example(QStringLiteral("中"), 180, 225, true).layoutGlyphs()[0].angle, 202);
}

TEST(ArcLayout, RunningAngleRoundsHalfToEven)
{
    // 160..385 over seven glyphs: a step of 37.5.
    const TVnArcLabel a = example(QStringLiteral("澄岚软件工作室"), 160, 385, false);
    std::vector<int> angles;
    for (const TArcGlyph &g : a.layoutGlyphs())
        angles.push_back(g.angle);
    // The step is 225 / 6 = 37.5. Halves round to even: 197.5 becomes 198, 272.5 becomes 272 and
    // 347.5 becomes 348.
    EXPECT_EQ(angles, (std::vector<int>{160, 198, 235, 272, 310, 348, 385}));
    const TVnArcLabel r = example(QStringLiteral("澄岚软件工作室"), 160, 385, true);
    EXPECT_EQ(r.layoutGlyphs().front().angle, 385);
    EXPECT_EQ(r.layoutGlyphs().back().angle, 160);
}

TEST(ArcLayout, GlyphsMeasuredAtTheFontsOwnSize)
{
    // The default main arc: 29 px bold font, forced 23 x 29 with weight 7.
    TVnArcLabel a = example(QStringLiteral("澄岚AB"), 160, 385, false);
    a.setFont(TFontSpec::songti(29, true));
    a.setMandatoryWordSize(true);
    a.setWordWidth(23);
    a.setWordHeight(29);
    const auto glyphs = a.layoutGlyphs();
    // Measurement uses the font's own 29 px and ignores the forced 23 x 29. That gives 29 x 29 for
    // a Chinese glyph and 15 x 29 for "A".
    EXPECT_EQ(glyphs[0].measured, QSize(29, 29));
    EXPECT_EQ(glyphs[2].measured, QSize(15, 29));
    // Drawn with the forced box: half the width for a caption holding Chinese.
    EXPECT_EQ(a.glyphFont(0).width, 11);
    EXPECT_EQ(a.glyphFont(0).height, -29);
    EXPECT_EQ(a.glyphFont(0).weight, 700);
    a.setCaption(QStringLiteral("ABC"));
    EXPECT_EQ(a.glyphFont(0).width, 23);
    a.setMandatoryWordSize(false);
    // Without forced size the width is left at 0, but the height still follows the font.
    EXPECT_EQ(a.glyphFont(0).width, 0);
    EXPECT_EQ(a.glyphFont(0).height, -29);
}

TEST(ArcPaint, SwappedAnglesAreStored)
{
    // The stored angles keep the given order until painting, but layout already starts from the
    // smaller angle.
    TVnArcLabel a = example(QStringLiteral("中中"), 385, 160, false);
    EXPECT_EQ(a.angleBegin(), 385);
    EXPECT_EQ(a.layoutGlyphs().front().angle, 160);
    paintElement(a, {200, 200});
    // Painting swaps the stored angles into ascending order.
    EXPECT_EQ(a.angleBegin(), 160);
    EXPECT_EQ(a.angleEnd(), 385);
}

TEST(ArcPaint, EqualAnglesOrEmptyCaptionDrawNothing)
{
    TVnArcLabel same = example(QStringLiteral("中中"), 200, 200, false);
    // Equal angles give no glyphs at all, and an empty caption gives no ink.
    EXPECT_TRUE(same.layoutGlyphs().empty());
    EXPECT_TRUE(inkBounds(paintElement(same, {200, 200})).isNull());
    TVnArcLabel empty = example(QString(), 180, 360, false);
    EXPECT_TRUE(inkBounds(paintElement(empty, {200, 200})).isNull());
}

TEST(ArcPaint, UprightGlyphTouchesTheTopAtRadiusZero)
{
    TVnArcLabel a = example(QStringLiteral("中"), 180, 360, false);
    a.setRadius(0);
    // With radius 0 the upright glyph touches the top edge, centred at 100 - 20 / 2 = 90.
    EXPECT_EQ(a.layoutGlyphs()[0].origin, QPoint(90, 0));
    const QRect ink = inkBounds(paintElement(a, {200, 200}));
    EXPECT_LE(ink.top(), 3);
    EXPECT_NEAR(ink.center().x(), 100, 2);
    EXPECT_LE(ink.bottom(), 21);
}

TEST(ArcPaint, GlyphsStandOnTheArc)
{
    // Normal: the glyph at 9 o'clock lies on its side left of the centre, its top outward.
    TVnArcLabel left = example(QStringLiteral("中"), 170, 190, false); // one glyph at 180
    const QRect l = inkBounds(paintElement(left, {200, 200}));
    // One glyph is placed at 170 + 20 / 2 = 180. It lies on its side between the 10 px radius and
    // 10 + 20 px from the left edge, with 1 px of tolerance.
    EXPECT_GE(l.left(), 9);
    EXPECT_LE(l.right(), 31);
    EXPECT_NEAR(l.center().y(), 100, 2);
    // Reversed: the glyph at 6 o'clock stands upright with its bottom on the arc.
    TVnArcLabel bottom = example(QStringLiteral("中"), 80, 100, true);
    const QRect b = inkBounds(paintElement(bottom, {200, 200}));
    EXPECT_NEAR(b.center().x(), 100, 2);
    EXPECT_LE(b.bottom(), 190);
    EXPECT_GE(b.top(), 168);
}

TEST(ArcPaint, OffsetsMoveEveryGlyph)
{
    TVnArcLabel a = example(QStringLiteral("中国人"), 180, 360, false);
    const QImage plain = paintElement(a, {200, 200});
    a.setWordLeft(5);
    a.setWordTop(7);
    const QImage moved = paintElement(a, {200, 200});
    // The offsets shift the whole drawing by exactly (5, 7). The cropped regions match pixel for
    // pixel.
    EXPECT_EQ(inkBounds(moved), inkBounds(plain).translated(5, 7));
    EXPECT_EQ(vns::test::countDifferentPixels(plain.copy(0, 0, 190, 190), moved.copy(5, 7, 190, 190)), 0);
}

TEST(ArcPaint, PaintsInSurfaceCoordinates)
{
    TVnArcLabel a = example(QStringLiteral("中国人"), 180, 360, false);
    const QImage atOrigin = paintElement(a, {200, 200});
    QImage shifted(201, 201, QImage::Format_RGB32);
    shifted.fill(kWhite);
    {
        QPainter p(&shifted);
        p.translate(1, 1);
        a.paint(p);
    }
    // The painter's translation carries through to the output, so paint draws in the coordinates
    // the painter is given.
    EXPECT_EQ(vns::test::countDifferentPixels(atOrigin, shifted.copy(1, 1, 200, 200)), 0);
}

TEST(ArcPaint, WeightThickensOnlyFromTen)
{
    // Forces a 24 x 24 letter so that only the weight differs between the two images.
    auto paintWeight = [](int weight) {
        TVnArcLabel a = example(QStringLiteral("中"), 180, 360, false);
        a.setMandatoryWordSize(true);
        a.setWordHeight(24);
        a.setWordWidth(24);
        a.setWordWeight(weight);
        return paintElement(a, {200, 200});
    };
    // Counts pixels that are neither white nor pure red, which are left by anti-aliasing.
    auto partial = [](const QImage &img) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixel(x, y) != kWhite && img.pixel(x, y) != qRgb(255, 0, 0);
        return n;
    };
    const QImage w9 = paintWeight(9);
    const QImage w12 = paintWeight(12);
    EXPECT_GT(partial(w9), 20);
    // From weight 10 up the letter is drawn without smoothing, so no partial pixels appear. At
    // weight 9 there are many.
    EXPECT_EQ(partial(w12), 0);
    // A 3 px pen: the letter grows by about 3 px.
    EXPECT_NEAR(inkBounds(w12).width(), inkBounds(w9).width() + 3, 2);
}
