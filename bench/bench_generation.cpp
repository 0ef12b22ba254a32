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

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
