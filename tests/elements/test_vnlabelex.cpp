// Straight texts: setters and limits, layout with rotation, the plain label, forced letters.

#include "elements/vnlabelex.h"

#include "testsupport.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace vns;
using vns::test::inkBounds;
using vns::test::paintElement;

namespace {

// Tests TVnLabelEx, the straight text element. It is checked in canvas mode (setUseGdiplus(false))
// and smooth mode, with and without forced letter size (mandatoryWordSize). Setter tests pin the
// clamping ranges. Layout tests compare fittedSize, the bounds after adjustSize and textOrigin for
// turned text. Paint tests render with paintElement and inspect ink bounds, pixel colours and
// total coverage.
const QRgb kWhite = qRgb(255, 255, 255);

// Ink of a red text on white, in whole pixels.
double coverage(const QImage &img)
{
    // Red text keeps the red channel at 255, so the lost green measures the ink. Pure red adds 1,
    // white adds 0, and a pixel with green 128 adds about 0.5.
    double sum = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            sum += (255 - qGreen(img.pixel(x, y))) / 255.0;
    return sum;
}

// A label with a 20 px Song font: "测试" measures 40 by 20.
TVnLabelEx label20(const QString &caption)
{
    TVnLabelEx l;
    l.setFont(TFontSpec::songti(20));
    l.setCaption(caption);
    return l;
}

} // namespace

TEST(LabelSetters, LimitsAsTheElementKeepsThem)
{
    // A default label uses smooth mode, 16 x 16 letters, interval 1, weight 7 and no forced size.
    TVnLabelEx l;
    EXPECT_TRUE(l.useGdiplus());
    EXPECT_EQ(l.wordHeight(), 16);
    EXPECT_EQ(l.wordWidth(), 16);
    EXPECT_EQ(l.wordInterval(), 1);
    EXPECT_EQ(l.wordWeight(), 7);
    EXPECT_FALSE(l.mandatoryWordSize());

    // Rotation wraps into 0..359. For example, -45 gives 315 and 725 gives 5.
    const std::pair<int, int> rotations[] = {{-45, 315}, {360, 0}, {725, 5}, {-360, 0}, {90, 90}};
    for (const auto &[in, out] : rotations) {
        l.setRotation(in);
        EXPECT_EQ(l.rotation(), out) << in;
    }
    // The width is kept within 5..300, the height within 5..400, the weight within 0..15, and the
    // interval at 0 or above.
    l.setWordWidth(2);
    EXPECT_EQ(l.wordWidth(), 5);
    l.setWordWidth(301);
    EXPECT_EQ(l.wordWidth(), 300);
    l.setWordHeight(1000);
    EXPECT_EQ(l.wordHeight(), 400);
    l.setWordHeight(4);
    EXPECT_EQ(l.wordHeight(), 5);
    l.setWordWeight(20);
    EXPECT_EQ(l.wordWeight(), 15);
    l.setWordWeight(-1);
    EXPECT_EQ(l.wordWeight(), 0);
    l.setWordInterval(-3);
    EXPECT_EQ(l.wordInterval(), 0);
}

TEST(LabelSetters, WordIntervalLimitedByTheWidthWhenSet)
{
    TVnLabelEx l;
    l.setAutoSize(false);
    l.setBounds(QRect(0, 0, 8, 20));
    // For an 8 px wide label, 7 is cut to 4. Widening the label later does not restore 7; it has
    // to be set again.
    l.setWordInterval(7);
    EXPECT_EQ(l.wordInterval(), 4);
    l.setBounds(QRect(0, 0, 100, 20));
    EXPECT_EQ(l.wordInterval(), 4);
    l.setWordInterval(7);
    EXPECT_EQ(l.wordInterval(), 7);
}

TEST(LabelLayout, AutoSizeTurnsWithTheText)
{
    // Canvas drawing (no trailing spaces): "测试" measures 40 by 20.
    struct Case {
        int rotation;
        QSize size;
        QPoint origin;
    };
    // A turned 40 x 20 box spans 40 cos a + 20 sin a by 40 sin a + 20 cos a, truncated. At 45
    // degrees that is 42 x 42, and the origin's x is 20 sin 45, about 14. At 200 degrees it is 44
    // x 32.
    const Case cases[] = {
        {90, {20, 40}, {20, 0}},   {45, {42, 42}, {14, 0}},  {135, {42, 42}, {42, 14}},
        {200, {44, 32}, {38, 32}}, {300, {38, 44}, {0, 35}}, {270, {20, 40}, {0, 40}},
    };
    for (const Case &c : cases) {
        TVnLabelEx l = label20(QStringLiteral("测试"));
        l.setUseGdiplus(false);
        l.setRotation(c.rotation);
        // fittedSize gives the size in advance, and adjustSize then applies it to the bounds.
        EXPECT_EQ(l.fittedSize(), c.size) << c.rotation;
        l.adjustSize();
        EXPECT_EQ(l.bounds().size(), c.size) << c.rotation;
        EXPECT_EQ(l.textOrigin(), c.origin) << c.rotation;
    }
}

TEST(LabelLayout, SmoothTextMeasuresTrailingSpaces)
{
    TVnLabelEx l = label20(QStringLiteral("测试"));
    l.moveTo(5, 6);
    l.adjustSize();
    // The added 10 px is the width of one space in this font.
    EXPECT_EQ(l.bounds(), QRect(5, 6, 50, 20)); // one space at rotation 0
    l.setRotation(90);
    l.adjustSize();
    EXPECT_EQ(l.bounds(), QRect(5, 6, 20, 60)); // two spaces when turned
}

TEST(LabelLayout, ForcedLookMeasuresWithTheFullWidthAndSpacing)
{
    TVnLabelEx l = label20(QStringLiteral("测试"));
    l.setUseGdiplus(false);
    l.setMandatoryWordSize(true);
    l.setWordHeight(18);
    l.setWordWidth(16);
    l.setBounds(QRect(0, 0, 100, 20));
    l.setWordInterval(3);
    l.adjustSize();
    // The measuring width stays 16 for Chinese: each letter 32 wide, plus 3 after each.
    EXPECT_EQ(l.bounds().size(), QSize(2 * 32 + 2 * 3, 18));
    // The measuring font keeps the full 16 px width. The drawing font halves it to 8 for a caption
    // holding Chinese, and uses the full 16 for Latin text alone.
    EXPECT_EQ(l.measuringFont().width, 16);
    EXPECT_EQ(l.canvasFont().width, 8);
    EXPECT_EQ(l.canvasFont().height, -18);
    EXPECT_EQ(l.canvasFont().weight, 700);
    l.setCaption(QStringLiteral("AB"));
    EXPECT_EQ(l.canvasFont().width, 16);
    l.setRotation(30);
    // The escapement is -10 times the rotation, in tenths of a degree.
    EXPECT_EQ(l.canvasFont().escapement, -300);
}

TEST(LabelLayout, FixedSizeCentresTheTurnedText)
{
    TVnLabelEx l = label20(QStringLiteral("测试"));
    l.setAutoSize(false);
    l.setBounds(QRect(0, 0, 100, 50));
    l.setUseGdiplus(false);
    l.setRotation(90);
    // With auto size off, adjustSize leaves the bounds as they are.
    l.adjustSize();
    EXPECT_EQ(l.bounds().size(), QSize(100, 50));
    paintElement(l, {100, 50});
    // textOrigin is read after painting. The turned 20 x 40 text is centred at x (100 - 20) / 2 +
    // 20 = 60 and y (50 - 40) / 2 = 5.
    EXPECT_EQ(l.textOrigin(), QPoint(60, 5));
    l.setRotation(0);
    l.setMandatoryWordSize(false);
    l.setUseGdiplus(true);
    paintElement(l, {100, 50});
    // Flat 40 x 20 text is centred at (100 - 40) / 2 = 30 and (50 - 20) / 2 = 15.
    EXPECT_EQ(l.textOrigin(), QPoint(30, 15));
}

TEST(LabelPaint, CanvasTextTurnsAboutItsOrigin)
{
    TVnLabelEx l = label20(QStringLiteral("测试"));
    l.setUseGdiplus(false);
    l.setRotation(90);
    l.moveTo(10, 10);
    const QImage img = paintElement(l, {60, 80});
    // Auto size gives the turned text 20 x 40 bounds at its new place, and the ink stays inside
    // them.
    EXPECT_EQ(l.bounds(), QRect(10, 10, 20, 40));
    const QRect ink = inkBounds(img);
    EXPECT_TRUE(QRect(10, 10, 20, 40).contains(ink));
    EXPECT_GT(ink.height(), 30);
    EXPECT_LT(ink.width(), 22);
}

TEST(LabelPaint, PlainLabelAlignsAndLaysOut)
{
    struct Case {
        TAlignment align;
        TTextLayout layout;
        QRect area;
    };
    // "AB" in a 20 px font is 20 by 20; the label is 100 by 60.
    const Case cases[] = {
        {TAlignment::taLeftJustify, TTextLayout::tlTop, {0, 0, 20, 20}},
        {TAlignment::taRightJustify, TTextLayout::tlBottom, {80, 40, 20, 20}},
        {TAlignment::taCenter, TTextLayout::tlCenter, {40, 20, 20, 20}},
    };
    for (const Case &c : cases) {
        TVnLabelEx l = label20(QStringLiteral("AB"));
        l.setUseGdiplus(false);
        l.setAutoSize(false);
        l.setBounds(QRect(0, 0, 100, 60));
        l.setAlignment(c.align);
        l.setLayout(c.layout);
        const QRect ink = inkBounds(paintElement(l, {100, 60}));
        // A 1 px tolerance allows for glyph edges.
        EXPECT_TRUE(c.area.adjusted(-1, -1, 1, 1).contains(ink)) << int(c.align);
        EXPECT_GT(ink.width(), 10);
    }
}

TEST(LabelPaint, PlainLabelIgnoresTheForcedSettings)
{
    TVnLabelEx l = label20(QStringLiteral("测试AB"));
    l.setUseGdiplus(false);
    l.moveTo(3, 4);
    // Two Chinese glyphs at 20 plus "AB" at 20 make 60 px.
    EXPECT_EQ(l.bounds(), QRect(3, 4, 60, 20));
    const QImage before = paintElement(l, {80, 30});
    l.setWordHeight(40);
    l.setWordWidth(30);
    l.setWordWeight(15);
    // Without forced size, the canvas label draws the same pixels whatever letter size and weight
    // are stored.
    EXPECT_EQ(vns::test::countDifferentPixels(before, paintElement(l, {80, 30})), 0);
}

TEST(LabelPaint, PlainAutoSizeFollowsCaptionAndFont)
{
    TVnLabelEx l;
    l.setUseGdiplus(false);
    l.setFont(TFontSpec::songti(19));
    l.moveTo(41, 105);
    l.setCaption(QStringLiteral("测试公章"));
    // Four glyphs at 19 px make 76 px.
    EXPECT_EQ(l.bounds(), QRect(41, 105, 76, 19));
    l.setCaption(QString());
    EXPECT_EQ(l.bounds().size(), QSize(10, 19)); // an empty caption measures one space
    l.setAlignment(TAlignment::taRightJustify);
    l.setCaption(QStringLiteral("AB"));
    // Right alignment keeps the right edge at 41 + 10 = 51, so the 20 px text starts at 31.
    EXPECT_EQ(l.bounds(), QRect(31, 105, 20, 19)); // the right edge stays
    l.setWordWrap(true);
    l.setAutoSize(false);
    l.setBounds(QRect(0, 0, 25, 19));
    l.setCaption(QStringLiteral("AB CD"));
    l.setAutoSize(true);
    // "AB CD" does not fit in 25 px, so it wraps onto two 19 px lines.
    EXPECT_EQ(l.bounds().height(), 38);
}

TEST(LabelPaint, CentredStarFillsTheSurface)
{
    for (bool smooth : {false, true}) {
        TVnLabelEx star;
        star.setFont(TFontSpec::songti(48));
        star.setCaption(QStringLiteral("★"));
        star.setUseGdiplus(smooth);
        star.setAutoSize(false);
        star.setBounds(QRect(0, 0, 161, 161));
        star.setAlignment(TAlignment::taCenter);
        star.setLayout(TTextLayout::tlCenter);
        const QRect ink = inkBounds(paintElement(star, {161, 161}));
        EXPECT_NEAR(ink.center().x(), 80, 2) << smooth;
        // The smooth text box starts 3 px down.
        EXPECT_NEAR(ink.center().y(), smooth ? 83 : 80, 3) << smooth;
        EXPECT_GT(ink.width(), 35);
    }
}

TEST(LabelPaint, ForcedLettersInBoxesOneStepFromTheLeft)
{
    TVnLabelEx l = label20(QStringLiteral("中国"));
    l.setAutoSize(false);
    l.setBounds(QRect(0, 0, 100, 30));
    l.setMandatoryWordSize(true);
    l.setWordWidth(16);
    l.setWordHeight(16);
    l.setWordInterval(1);
    l.setWordWeight(4);
    const QImage img = paintElement(l, {100, 30});
    // The first letter's ink lies in 17..33, one 17 px step (16 wide plus interval 1) from the
    // left edge. The second lies in the next step, 34..50.
    const QRect first = inkBounds(img.copy(0, 0, 34, 30));
    const QRect second = inkBounds(img.copy(34, 0, 66, 30));
    EXPECT_GE(first.left(), 17);
    EXPECT_LE(first.right(), 33);
    EXPECT_GE(second.left(), 0);
    EXPECT_LE(second.right(), 16);
    EXPECT_GT(first.width(), 10);
    EXPECT_GT(second.width(), 10);
}

TEST(LabelPaint, WeightThickensOnlyFromTen)
{
    auto paintWeight = [](int weight) {
        TVnLabelEx l = label20(QStringLiteral("中"));
        l.setUseGdiplus(false);
        l.setMandatoryWordSize(true);
        l.setWordHeight(24);
        l.setWordWidth(24);
        l.setWordWeight(weight);
        l.moveTo(10, 10);
        return paintElement(l, {80, 60});
    };
    // Detects any pixel that is neither white nor pure red, which means anti-aliasing is present.
    auto hasPartial = [](const QImage &img) {
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) != kWhite && img.pixel(x, y) != qRgb(255, 0, 0))
                    return true;
        return false;
    };
    const QImage w9 = paintWeight(9);
    const QImage w10 = paintWeight(10);
    const QImage w15 = paintWeight(15);
    EXPECT_TRUE(hasPartial(w9));   // smooth glyphs, no stroke
    EXPECT_FALSE(hasPartial(w10)); // stroked and filled outlines, no smoothing
    // The stroked outlines add more than 20 whole pixels of ink.
    EXPECT_GT(coverage(w10), coverage(w9) + 20);
    // A 6 px pen grows each letter by 5 px more than the 1 px pen.
    EXPECT_NEAR(inkBounds(w15).width(), inkBounds(w10).width() + 5, 1);
}

TEST(LabelPaint, DisabledLookAndBackground)
{
    const QRgb blue = qRgb(0, 0, 255);
    TVnLabelEx l = label20(QStringLiteral("中"));
    l.setUseGdiplus(false);
    l.setRotation(10);
    l.setEnabled(false);
    l.moveTo(5, 5);
    // A disabled label is drawn with a white highlight and a 160 grey shadow, and the red font
    // colour never appears.
    const QImage img = paintElement(l, {60, 60}, blue);
    bool highlight = false, shadow = false, fontColour = false;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            highlight |= img.pixel(x, y) == qRgb(255, 255, 255);
            shadow |= img.pixel(x, y) == qRgb(160, 160, 160);
            fontColour |= qRed(img.pixel(x, y)) > 200 && qGreen(img.pixel(x, y)) < 50;
        }
    EXPECT_TRUE(highlight);
    EXPECT_TRUE(shadow);
    EXPECT_FALSE(fontColour);

    TVnLabelEx filled = label20(QStringLiteral("中"));
    // An opaque label fills its bounds with its colour. (39, 39) is the last pixel inside the
    // bounds, and (40, 40) keeps the background.
    filled.setTransparent(false);
    filled.setColor(makeColor(0, 255, 0));
    filled.setAutoSize(false);
    filled.setBounds(QRect(10, 10, 30, 30));
    const QImage f = paintElement(filled, {60, 60}, blue);
    EXPECT_EQ(f.pixel(11, 11), qRgb(0, 255, 0));
    EXPECT_EQ(f.pixel(39, 39), qRgb(0, 255, 0));
    EXPECT_EQ(f.pixel(40, 40), blue);
}

TEST(LabelPaint, SmoothTextTurnsAboutTheCentre)
{
    TVnLabelEx l = label20(QStringLiteral("中中中中"));
    l.setAutoSize(false);
    l.setBounds(QRect(0, 0, 100, 100));
    // Smooth text with 4 glyphs at 20 px spans about 80 px flat. Turned 90 degrees about the
    // centre, it spans that height, centred at y 50.
    const QRect flat = inkBounds(paintElement(l, {100, 100}));
    l.setRotation(90);
    const QRect upright = inkBounds(paintElement(l, {100, 100}));
    EXPECT_GT(flat.width(), 70);
    EXPECT_LT(flat.height(), 22);
    EXPECT_GT(upright.height(), 70);
    EXPECT_LT(upright.width(), 22);
    EXPECT_NEAR(upright.center().y(), 50, 3);
}

TEST(LabelPaint, EmptyAndBlankCaptionsDrawNothing)
{
    // Both an empty caption and one of spaces only must leave no ink in either mode, even when
    // turned and with forced size.
    for (const QString &caption : {QString(), QStringLiteral("   ")}) {
        for (bool smooth : {false, true}) {
            TVnLabelEx l = label20(caption);
            l.setUseGdiplus(smooth);
            l.setRotation(smooth ? 30 : 0);
            l.setMandatoryWordSize(smooth);
            l.moveTo(5, 5);
            EXPECT_TRUE(inkBounds(paintElement(l, {60, 60})).isNull());
        }
    }
}
