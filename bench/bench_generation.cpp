#include "generation/generator.h"
#include "output/savechain.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

using namespace vns;

static void BM_GenerateDefaultSeal(benchmark::State &state)
{
    const TSealParams params;
    for (auto _ : state)
        benchmark::DoNotOptimize(Generate(params));
}
BENCHMARK(BM_GenerateDefaultSeal)->Unit(benchmark::kMillisecond);

static void BM_Generate42mmAt300Dpi(benchmark::State &state)
{
    TSealParams params;
    params.frames[0].width = 42;
    params.frames[0].height = 42;
    params.output.dpi = 300;
    for (auto _ : state)
        benchmark::DoNotOptimize(Generate(params));
}
BENCHMARK(BM_Generate42mmAt300Dpi)->Unit(benchmark::kMillisecond);

static void BM_GenerateRotated30(benchmark::State &state)
{
    TSealParams params;
    params.output.rotationDeg = 30;
    for (auto _ : state)
        benchmark::DoNotOptimize(Generate(params));
}
BENCHMARK(BM_GenerateRotated30)->Unit(benchmark::kMillisecond);

// The largest seal the editors allow: 900 mm at 500 dpi, 17,727 px square (1.26 GB).
// It either renders or fails with a clear message; one iteration is enough to see which.
static void BM_GenerateLargestSeal(benchmark::State &state)
{
    TSealParams params;
    params.frames[0].width = 900;
    params.frames[0].height = 900;
    params.output.dpi = 500;
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(Generate(params));
        } catch (const std::exception &e) {
            state.SkipWithError(e.what());
            break;
        }
    }
}
BENCHMARK(BM_GenerateLargestSeal)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
