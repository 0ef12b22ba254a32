// Drawing the default seal's elements into a surface picture.

#include "elements/shapeex.h"
#include "elements/vnarclabel.h"
#include "elements/vnlabelex.h"
#include "generation/textfit.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

using namespace vns;

namespace {

// Builds the five elements once, in the constructor, so the timed loops measure only painting or
// layout. The star and both arcs use the full 161 px surface as bounds; the frame is inset 5 px on
// each side (5 + 151 = 156).
struct DefaultSeal {
    TShapeEx frame;
    TVnLabelEx star;
    TVnLabelEx sub;
    TVnArcLabel arc1;
    TVnArcLabel arc4;

    DefaultSeal()
    {
        const QRect surface(0, 0, 161, 161);
        frame.setBounds(QRect(5, 5, 151, 151));
        frame.setShape(TShapeType::stEllipse);
        frame.setPenColor(clRed);
        frame.setPenWidth(4);
        frame.setBrushStyle(TBrushStyle::bsClear);

        star.setFont(TFontSpec::songti(48));
        star.setCaption(QStringLiteral("★"));
        star.setAutoSize(false);
        star.setBounds(surface);
        star.setAlignment(TAlignment::taCenter);
        star.setLayout(TTextLayout::tlCenter);

        sub.setUseGdiplus(false);
        sub.setFont(TFontSpec::songti(19));
        sub.setCaption(QStringLiteral("测试公章"));
        // Only a position is set for this label, not bounds, unlike the other elements.
        sub.moveTo(41, 105);

        arc1.setBounds(surface);
        arc1.setFont(TFontSpec::songti(29, true));
        arc1.setCaption(QStringLiteral("澄岚软件工作室"));
        arc1.setAngleBegin(160);
        // The span runs past 360: 385 − 160 = 225 degrees. arc4 below spans 134 − 44 = 90 degrees.
        arc1.setAngleEnd(385);
        arc1.setRadius(9);
        arc1.setWordWidth(23);
        arc1.setWordHeight(29);
        arc1.setWordWeight(7);
        arc1.setMandatoryWordSize(true);

        arc4.setBounds(surface);
        arc4.setFont(TFontSpec::songti(15));
        arc4.setCaption(QStringLiteral("１２３４５６７８９０"));
        arc4.setAngleBegin(44);
        arc4.setAngleEnd(134);
        arc4.setRadius(13);
        arc4.setWordWidth(23);
        arc4.setWordHeight(29);
        arc4.setWordWeight(1);
        arc4.setReverse(true);
    }

    // Painting order matters: the frame goes down first and each later element is drawn over the
    // earlier ones. The white fill is needed because the same image is reused across iterations
    // and would otherwise keep the previous round's pixels.
    void paint(QImage &image)
    {
        image.fill(Qt::white);
        QPainter p(&image);
        // Shifts every element one pixel right and down, so the frame's 5..156 box is drawn at
        // 6..157.
        p.translate(1, 1);
        frame.paint(p);
        star.paint(p);
        sub.paint(p);
        arc1.paint(p);
        arc4.paint(p);
    }
};

// The seal and the 161 px image are made outside the loop and reused; DoNotOptimize on the pixel
// data keeps the painting from being discarded.
void BM_DefaultSealElements(benchmark::State &state)
{
    DefaultSeal seal;
    QImage image(161, 161, QImage::Format_RGB32);
    for (auto _ : state) {
        seal.paint(image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_DefaultSealElements)->Unit(benchmark::kMillisecond);

void BM_ArcLayout(benchmark::State &state)
{
    // Times only arc1's glyph placement, with no painting.
    DefaultSeal seal;
    for (auto _ : state)
        benchmark::DoNotOptimize(seal.arc1.layoutGlyphs());
}
BENCHMARK(BM_ArcLayout)->Unit(benchmark::kMicrosecond);

// "等距排列" on a 40 x 30 mm oval: twenty glyphs at equal arc length.
void BM_ArcEvenLayout(benchmark::State &state)
{
    TVnArcLabel arc;
    // A width of 161 and a height of 123 give the oval; the arc spans 390 − 150 = 240 degrees.
    arc.setBounds(QRect(0, 0, 161, 123));
    arc.setFont(TFontSpec::songti(15, true));
    arc.setCaption(QStringLiteral("澄岚市高新技术开发区软件科技发展有限公司"));
    arc.setAngleBegin(150);
    arc.setAngleEnd(390);
    arc.setRadius(8);
    arc.setEvenSpacing(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(arc.layoutEvenGlyphs());
}
BENCHMARK(BM_ArcEvenLayout)->Unit(benchmark::kMicrosecond);

// "自动适配" of that arc's size, as every generation with it switched on does.
void BM_ArcAutoFit(benchmark::State &state)
{
    // The same arc as BM_ArcEvenLayout, written as generation parameters with forced sizes, and
    // fitted into the same 161 x 123 rectangle.
    TArcTextParams arc;
    arc.text = QStringLiteral("澄岚市高新技术开发区软件科技发展有限公司");
    arc.font = TFontSpec::songti(15, true);
    arc.startAngle = 150;
    arc.endAngle = 390;
    arc.borderDistance = 8;
    arc.forcedHeight = 20;
    arc.forcedWidth = 16;
    arc.forcedWeight = 7;
    arc.evenSpacing = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(FitArcTextSize(arc, QRect(0, 0, 161, 123)));
}
BENCHMARK(BM_ArcAutoFit)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // The variable must be set before QGuiApplication is constructed, since the platform is chosen
    // then; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
