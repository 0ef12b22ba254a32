// "自动适配": arc and sub texts take the largest size at which they still fit.

#include "elements/graphics.h"
#include "elements/vnarclabel.h"
#include "generation/generator.h"
#include "generation/textfit.h"

#include "testsupport.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

using namespace vns;

namespace {

const QString kLongName = QStringLiteral("澄岚市高新技术开发区软件科技有限公司"); // 18 glyphs
const QString kSixteen = QStringLiteral("澄岚市高新区软件科技发展有限公司");

// Pixels inked by both of two neighbouring glyphs, each painted alone where the arc puts it.
int sharedInkBetweenNeighbours(const TArcTextParams &arc, const QRect &surface)
{
    const TVnArcLabel a = ArcTextLabel(arc, surface);
    const TTextFont textFont(a.glyphFont(0));
    const double thicken = arc.forceLook && arc.forcedWeight >= 10 ? arc.forcedWeight - 9 : 0;
    std::vector<QImage> glyphs;
    for (const TArcGlyphPlacement &g : a.placements()) {
        QImage img(surface.size(), QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            TGraphics gr(p, TRenderMode::Plain);
            gr.drawTextRun(textFont, g.text, g.origin, g.degrees, 0, Qt::red, thicken);
        }
        glyphs.push_back(img);
    }
    int shared = 0;
    for (size_t i = 1; i < glyphs.size(); ++i)
        for (int y = 0; y < surface.height(); ++y)
            for (int x = 0; x < surface.width(); ++x)
                shared +=
                    glyphs[i - 1].pixel(x, y) != qRgb(255, 255, 255) && glyphs[i].pixel(x, y) != qRgb(255, 255, 255);
    return shared;
}

} // namespace

TEST(TextFit, SixteenGlyphNameFitsAFortyMillimetreSeal)
{
    ASSERT_EQ(TVnArcLabel::SplitGlyphs(kSixteen).size(), 16);
    TSealParams p; // 40 mm round seal, the main arc in the forced look
    const QRect surface(0, 0, p.surfaceWidth(), p.surfaceHeight());
    TArcTextParams &arc = p.arcTexts[0];
    arc.text = kSixteen;
    // At the default forced width the glyphs run into each other.
    EXPECT_GT(sharedInkBetweenNeighbours(arc, surface), 0);

    struct Case {
        bool forced, even;
    };
    for (const Case c : {Case{true, false}, Case{true, true}, Case{false, false}, Case{false, true}}) {
        TSealParams q = p;
        TArcTextParams &a = q.arcTexts[0];
        a.forceLook = c.forced;
        a.evenSpacing = c.even;
        a.autoFit = true;
        const QStringList changed = FitTextSizes(q);
        ASSERT_EQ(changed, QStringList{c.forced ? "arcTexts[0].forcedWidth" : "arcTexts[0].font"});
        const int size = c.forced ? a.forcedWidth : a.font.pixelHeight();
        EXPECT_GE(size, 10) << c.forced << c.even;
        EXPECT_LT(size, c.forced ? 23 : 29) << c.forced << c.even;
        EXPECT_EQ(sharedInkBetweenNeighbours(a, surface), 0) << c.forced << c.even;
        // Not needlessly small: a few sizes more and the ink of neighbours meets.
        TArcTextParams bigger = a;
        int more = 0;
        while (more < 8 && sharedInkBetweenNeighbours(bigger, surface) == 0) {
            ++more;
            if (c.forced)
                ++bigger.forcedWidth;
            else
                --bigger.font.height;
        }
        EXPECT_LT(more, 8) << c.forced << c.even;
        // Fitting again finds the same size: nothing changes.
        EXPECT_TRUE(FitTextSizes(q).isEmpty());
    }
}

TEST(TextFit, ShortTextsGrowOnlyToHalfTheRadiusAndSingleGlyphsToTheirSpan)
{
    TSealParams p;
    const QRect surface(0, 0, p.surfaceWidth(), p.surfaceHeight());
    TArcTextParams arc = p.arcTexts[1];
    arc.text = QStringLiteral("专用");
    arc.startAngle = 200;
    arc.endAngle = 340;
    // rx = ry = 80 - 9: the height stops at 35.
    EXPECT_EQ(FitArcTextSize(arc, surface), 35);
    arc.text = QStringLiteral("章");
    arc.startAngle = 265;
    arc.endAngle = 275; // about 12 px of arc
    const int single = FitArcTextSize(arc, surface);
    EXPECT_GE(single, 10);
    EXPECT_LE(single, 13);
    arc.text = kLongName;
    arc.startAngle = 268;
    arc.endAngle = 272;
    EXPECT_EQ(FitArcTextSize(arc, surface), 0); // nothing fits: the size is left alone
    TSealParams q = p;
    q.arcTexts[0] = arc;
    q.arcTexts[0].autoFit = true;
    EXPECT_TRUE(FitTextSizes(q).isEmpty());
    EXPECT_EQ(q.arcTexts[0].font, arc.font);
}

TEST(TextFit, SubTextStaysInsideTheMainFrame)
{
    TSealParams p;
    p.arcTexts = {};
    p.solidStar.visible = false;
    TSubTextParams &sub = p.subTexts[0]; // "测试公章" at (41, 105)
    sub.autoFit = true;
    for (bool forced : {false, true}) {
        TSealParams q = p;
        q.subTexts[0].forceLook = forced;
        FitTextSizes(q);
        const TSubTextParams &s = q.subTexts[0];
        const int size = forced ? s.forcedWidth : s.font.pixelHeight();
        EXPECT_GT(size, forced ? 16 : 19) << forced; // room to grow below the centre

        // Its ink lies inside the frame's inner ellipse, and the next size would not.
        auto inkOutside = [&](const TSealParams &params) {
            TSealParams textOnly = params;
            textOnly.frames[0].lineWidth = 0;
            textOnly.subTexts[0].autoFit = false;
            const QImage img = Generate(textOnly).sealBitmap;
            const QPointF c(1 + 5 + 151 / 2.0, 1 + 5 + 151 / 2.0);
            const double r = 151 / 2.0 - 4;
            int outside = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    if (img.pixel(x, y) != qRgb(255, 255, 255) && QLineF(c, QPointF(x + 0.5, y + 0.5)).length() > r)
                        ++outside;
            return outside;
        };
        EXPECT_EQ(inkOutside(q), 0) << forced;
        TSealParams bigger = q;
        if (forced)
            bigger.subTexts[0].forcedWidth += 6;
        else
            bigger.subTexts[0].font.height -= 6;
        EXPECT_GT(inkOutside(bigger), 0) << forced;
    }
}

TEST(TextFit, GenerationDrawsTheFittedSize)
{
    TSealParams p;
    p.arcTexts[0].text = kSixteen;
    p.arcTexts[0].autoFit = true;
    TSealParams fitted = p;
    FitTextSizes(fitted);
    ASSERT_NE(fitted.arcTexts[0].forcedWidth, p.arcTexts[0].forcedWidth);
    fitted.arcTexts[0].autoFit = false;
    const QImage a = Generate(p).sealBitmap;
    const QImage b = Generate(fitted).sealBitmap;
    EXPECT_EQ(vns::test::countDifferentPixels(a, b), 0);
    // Without anything set to fit, nothing is fitted.
    TSealParams none;
    EXPECT_FALSE(HasAutoFit(none));
    EXPECT_TRUE(FitTextSizes(none).isEmpty());
}
