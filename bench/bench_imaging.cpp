/*
 * Times three imaging routines (rotation, scaling and colour effects) on a seal-like picture drawn
 * with QPainter rather than generated by the seal code. Each benchmark builds its source picture
 * once, outside the timed loop, so only the routine itself is measured. The benchmark argument
 * chooses the picture size for rotation, the scale percentage for scaling, or which effect case to
 * set up. main selects the offscreen platform before the QGuiApplication exists, because the
 * platform is chosen when the application is constructed.
 */
#include "imaging/bitmaputils.h"
#include "imaging/effects.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace {

// A seal-like picture: red rings, a star-ish bar and text on white.
QImage sealPicture(int size)
{
    QImage img(size, size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The ring width grows with the picture: size / 40 gives about 4 px at 161 px and 12.5 px at
    // 500 px.
    p.setPen(QPen(QColor(255, 0, 0), size / 40.0));
    p.drawEllipse(QRectF(size * 0.05, size * 0.05, size * 0.9, size * 0.9));
    p.drawEllipse(QRectF(size * 0.12, size * 0.12, size * 0.76, size * 0.76));
    p.fillRect(QRectF(size * 0.3, size * 0.45, size * 0.4, size * 0.1), QColor(255, 0, 0));
    QFont f = p.font();
    f.setPixelSize(size / 10);
    p.setFont(f);
    p.drawText(QRectF(0, size * 0.6, size, size * 0.2), Qt::AlignCenter, QStringLiteral("VnStampary"));
    return img;
}

void BM_RotateBitmapInPlace(benchmark::State &state)
{
    const QImage seal = sealPicture(int(state.range(0)));
    for (auto _ : state) {
        // Assigning from seal at the start of each round means every iteration rotates the
        // unrotated picture, not the result of the round before.
        QImage img = seal;
        vns::RotateBitmapInPlace(img, true, 30.0);
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_RotateBitmapInPlace)->Arg(161)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_ScaleBitmap(benchmark::State &state)
{
    const QImage seal = sealPicture(500);
    // The argument is a percentage: Arg(50) gives 0.5 and Arg(170) gives 1.7, one shrink and one
    // enlarge of the 500 px picture.
    const double factor = state.range(0) / 100.0;
    for (auto _ : state) {
        QImage out = vns::ScaleBitmap(seal, vns::clWhite, factor);
        benchmark::DoNotOptimize(out.constBits());
    }
}
BENCHMARK(BM_ScaleBitmap)->Arg(50)->Arg(170)->Unit(benchmark::kMillisecond);

// The values run 0 to 5 with no gaps, so DenseRange(Defaults, Sponge) registers one run for each
// case.
enum EffectCase { Defaults, Blur, Brightness, Contrast, Saturation, Sponge };

void BM_ApplyEffects(benchmark::State &state)
{
    const QImage seal = sealPicture(500);
    vns::TEffectParams e;
    // Saturation starts at its neutral value, so each case differs from Defaults in one field
    // only; the Saturation case then overrides it with 0.
    e.saturation = vns::kNeutralSaturation;
    switch (EffectCase(state.range(0))) {
    case Defaults:
        state.SetLabel("defaults");
        break;
    case Blur:
        e.gaussianBlur = 10;
        state.SetLabel("blur 10");
        break;
    case Brightness:
        e.brightness = 100;
        state.SetLabel("brightness 100");
        break;
    case Contrast:
        e.contrast = 100;
        state.SetLabel("contrast 100");
        break;
    case Saturation:
        e.saturation = 0;
        state.SetLabel("saturation 0");
        break;
    case Sponge:
        e.sponge = 10;
        state.SetLabel("sponge 10");
        break;
    }
    for (auto _ : state) {
        QImage out = vns::ApplyEffects(seal, e, false, 1u);
        benchmark::DoNotOptimize(out.constBits());
    }
}
BENCHMARK(BM_ApplyEffects)->DenseRange(Defaults, Sponge)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
