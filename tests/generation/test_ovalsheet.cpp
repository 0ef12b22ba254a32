// Oval seals in the default and the equal arc-length layout, side by side, for a person to look at.

#include "generation/generator.h"

#include "testsupport.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace vns;

namespace {

// A finance-style oval: company name over the top, a number along the bottom, a title in the middle.
TSealParams ovalSeal(int widthMm, int heightMm, const QString &name, bool even, bool fit)
{
    // Starts from the default parameters and resizes frame 0 to the given size; the star is hidden
    // so that it does not cover the title in the middle.
    TSealParams p;
    p.frames[0].width = widthMm;
    p.frames[0].height = heightMm;
    p.frames[0].lineWidth = 3;
    p.solidStar.visible = false;
    // The top arc sweeps 210 degrees, from 165 to 375, so its end runs past 360.
    TArcTextParams &top = p.arcTexts[0];
    top.text = name;
    top.startAngle = 165;
    top.endAngle = 375;
    top.borderDistance = 8;
    top.forcedWidth = 16;
    top.forcedHeight = 20;
    // even selects the equal arc-length layout and fit lets the generator choose the top text's
    // size; only the top arc takes fit.
    top.evenSpacing = even;
    top.autoFit = fit;
    TArcTextParams &bottom = p.arcTexts[3];
    bottom.text = QStringLiteral("１２３４５６７８９０１２");
    // The bottom number sweeps 70 degrees, from 55 to 125.
    bottom.startAngle = 55;
    bottom.endAngle = 125;
    bottom.borderDistance = 8;
    bottom.evenSpacing = even;
    p.subTexts[0].text = QStringLiteral("财务专用章");
    p.subTexts[0].font = TFontSpec::songti(17);
    // The title is placed from the surface centre, which is read after frame 0 has been resized
    // above.
    const int cx = p.surfaceWidth() / 2;
    p.subTexts[0].x = cx - 43;
    p.subTexts[0].y = p.surfaceHeight() / 2 - 9;
    return p;
}

} // namespace

TEST(OvalSheet, BothLayoutsOnOvalSeals)
{
    const QString names[] = {QStringLiteral("澄岚软件工作室有限公司"),
                             QStringLiteral("澄岚市高新区软件科技发展有限公司")};
    const QSize sizes[] = {{40, 30}, {45, 30}};
    // Four columns of 200 px and four rows of 150 px, since 2 sizes times 2 names make 4 rows,
    // plus margins and a 40 px band at the top for the column titles.
    QImage sheet(4 * 200 + 20, 4 * 150 + 40, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    p.setPen(Qt::black);
    const char *const titles[] = {"default", "equal arc length", "default + fit", "equal + fit"};
    for (int col = 0; col < 4; ++col)
        p.drawText(10 + col * 200, 20, QString::fromLatin1(titles[col]));
    int row = 0;
    for (const QSize &mm : sizes)
        for (const QString &name : names) {
            for (int col = 0; col < 4; ++col) {
                // Column 1 is even only, column 2 is fit only and column 3 is both, in the same
                // order as the titles.
                const GenerationResult r = Generate(ovalSeal(mm.width(), mm.height(), name, col % 2 == 1, col >= 2));
                p.drawImage(10 + col * 200, 30 + row * 150, r.sealBitmap);
            }
            ++row;
        }
    p.end();
    const QString path = vns::test::outputDir() + "/oval-arc-layouts.png";
    // The sheet is only for looking at, so the one assertion is that it saved.
    ASSERT_TRUE(sheet.save(path));
}
