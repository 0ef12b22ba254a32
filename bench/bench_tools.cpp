/*
 * Benchmarks the image tools on pseudo-random opaque pictures: softening at two coefficients,
 * sprinkling into an ellipse with few or many spots, and applying opacity. noisePicture seeds its
 * generator with a fixed value, so every run measures the same pixels.
 */
#include "tools/mosaic.h"
#include "tools/opacity.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <random>

namespace {

QImage noisePicture(int w, int h)
{
    std::mt19937 gen(1);
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = 0xFF000000u | (gen() & 0xFFFFFFu);
    }
    return img;
}

// Softening cost must not grow with the coefficient: 2000 × 2000 at 21 within half a second.
void BM_Soften2000(benchmark::State &state)
{
    const QImage img = noisePicture(2000, 2000);
    for (auto _ : state) {
        QImage out = vns::SoftenBitmap(img, int(state.range(0)));
        benchmark::DoNotOptimize(out.constBits());
    }
}
// Arguments 3 and 21 compare a small and a large coefficient; five repetitions are run and only
// their aggregates are reported.
BENCHMARK(BM_Soften2000)->Arg(3)->Arg(21)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Sprinkle(benchmark::State &state)
{
    QImage img = noisePicture(600, 600);
    const auto region = vns::TOutlineRegion::ellipse(590, 590);
    // Created once outside the loop, so each iteration continues the random sequence instead of
    // repeating the same spots.
    vns::TToolRandom rnd(3);
    for (auto _ : state) {
        auto r = vns::SprinkleBitmap(img, region, {.count = int(state.range(0)), .blockSize = 5, .inkRate = 1}, rnd);
        benchmark::DoNotOptimize(r.paintedSpots);
    }
}
// 1500 and 100000 spots show how the cost grows with the spot count.
BENCHMARK(BM_Sprinkle)->Arg(1500)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ApplyOpacity2000(benchmark::State &state)
{
    const QImage img = noisePicture(2000, 2000);
    for (auto _ : state) {
        QImage out = vns::ApplyOpacity(img, 90);
        benchmark::DoNotOptimize(out.constBits());
    }
}
BENCHMARK(BM_ApplyOpacity2000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
