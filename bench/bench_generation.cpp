// Rendering seals. A user's edit changes the layout every time, so besides the repeated render
// (which meets warm caches) every case has a variant that changes an angle, a text or a size at
// each iteration, and the default seal has a cold render after every cache is emptied. Drawn
// text is cached per turn and there are only 360 whole degrees, so a run with new angles
// starts by forgetting the drawn text and stays within 300 iterations: every one of them turns
// the whole main arc by a degree, to turns none of its glyphs has been drawn at. The other
// elements stay cached, as in a real edit; one variant forgets all drawn text every time.
#include "elements/graphics.h"
#include "generation/generator.h"
#include "output/imagewriters.h"
#include "output/savechain.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

using namespace vns;

namespace {

TSealParams seal42mmAt300Dpi()
{
    TSealParams params;
    params.frames[0].width = 42;
    params.frames[0].height = 42;
    params.output.dpi = 300;
    return params;
}

constexpr int kNewLayouts = 300;

// The i-th main arc layout (i < kNewLayouts): the default arc turned by i degrees.
void newArcAngles(TSealParams &params, int i)
{
    params.arcTexts[0].startAngle = 60 + i;
    params.arcTexts[0].endAngle = 285 + i;
}

void renderRepeated(benchmark::State &state, const TSealParams &params)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Generate(params));
}

void renderWithNewArcAngles(benchmark::State &state, TSealParams params, bool forgetDrawnText = false)
{
    ClearDrawnTextCache();
    int i = 0;
    for (auto _ : state) {
        newArcAngles(params, i++ % kNewLayouts);
        if (forgetDrawnText)
            ClearDrawnTextCache();
        benchmark::DoNotOptimize(Generate(params));
    }
}

void BM_GenerateDefaultSeal(benchmark::State &state)
{
    renderRepeated(state, TSealParams());
}

void BM_GenerateDefaultSealNewArcAngle(benchmark::State &state)
{
    renderWithNewArcAngles(state, TSealParams());
}

// Every text of the seal drawn anew from its outlines, fonts and frames kept.
void BM_GenerateDefaultSealNewArcAngleNothingDrawn(benchmark::State &state)
{
    renderWithNewArcAngles(state, TSealParams(), true);
}

// A new sub text each time (a running number), so no drawn run can come from a cache.
void BM_GenerateDefaultSealNewText(benchmark::State &state)
{
    TSealParams params;
    std::int64_t i = 0;
    for (auto _ : state) {
        params.subTexts[0].text = QStringLiteral("合同专用章%1").arg(i++);
        benchmark::DoNotOptimize(Generate(params));
    }
}

// A new arc font size and forced width each time, with a new angle.
void BM_GenerateDefaultSealNewSize(benchmark::State &state)
{
    TSealParams params;
    ClearDrawnTextCache();
    int i = 0;
    for (auto _ : state) {
        params.arcTexts[0].font.height = -(20 + i % 17);
        params.arcTexts[0].forcedWidth = 15 + (i / 17) % 19;
        newArcAngles(params, i++ % kNewLayouts);
        benchmark::DoNotOptimize(Generate(params));
    }
}

// The first render after start: fonts opened, outlines read, nothing drawn before.
void BM_GenerateDefaultSealCold(benchmark::State &state)
{
    const TSealParams params;
    for (auto _ : state) {
        state.PauseTiming();
        ClearDrawingCaches();
        state.ResumeTiming();
        benchmark::DoNotOptimize(Generate(params));
    }
}

void BM_Generate42mmAt300Dpi(benchmark::State &state)
{
    renderRepeated(state, seal42mmAt300Dpi());
}

void BM_Generate42mmAt300DpiNewArcAngle(benchmark::State &state)
{
    renderWithNewArcAngles(state, seal42mmAt300Dpi());
}

void BM_GenerateRotated30(benchmark::State &state)
{
    TSealParams params;
    params.output.rotationDeg = 30;
    renderRepeated(state, params);
}

void BM_GenerateRotatedNewArcAngle(benchmark::State &state)
{
    TSealParams params;
    params.output.rotationDeg = 30;
    renderWithNewArcAngles(state, params);
}

// What "保存图章" costs for the default seal, file system aside: render, prepare, PNG in memory.
void renderAndEncodePng(benchmark::State &state, bool newAngles)
{
    TSealParams params;
    qsizetype bytes = 0;
    ClearDrawnTextCache();
    int i = 0;
    for (auto _ : state) {
        if (newAngles)
            newArcAngles(params, i++ % kNewLayouts);
        const GenerationResult r = Generate(params);
        const QImage out = PrepareOutputBitmap(r.sealBitmap, SaveOptions::fromOutput(params.output));
        bytes = EncodePng(out, params.output.transparent, clWhite, params.output.dpi).size();
    }
    state.counters["bytes"] = double(bytes);
}

void BM_RenderAndEncodePngDefaultSeal(benchmark::State &state)
{
    renderAndEncodePng(state, false);
}

void BM_RenderAndEncodePngDefaultSealNewArcAngle(benchmark::State &state)
{
    renderAndEncodePng(state, true);
}

double peakResidentBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) * 1024;
}

// The largest seal the editors allow: 900 mm at 500 dpi, 17,727 px square (1.26 GB), rendered
// and saved as PNG in memory, unturned and at 45°. The peak memory counter covers the whole
// process, so run one of these alone (--benchmark_filter) to read it.
void BM_RenderAndEncodePngLargestSeal(benchmark::State &state)
{
    TSealParams params;
    params.frames[0].width = 900;
    params.frames[0].height = 900;
    params.output.dpi = 500;
    params.output.rotationDeg = int(state.range(0));
    double image = 0;
    double bytes = 0;
    for (auto _ : state) {
        try {
            const GenerationResult r = Generate(params, GenerateOptions{.preview = false});
            image = double(r.sealBitmap.sizeInBytes());
            const QImage out = PrepareOutputBitmap(r.sealBitmap, SaveOptions::fromOutput(params.output));
            bytes = double(EncodePng(out, params.output.transparent, clWhite, params.output.dpi).size());
        } catch (const std::exception &e) {
            state.SkipWithError(e.what());
            break;
        }
    }
    state.counters["png_bytes"] = bytes;
    state.counters["seal_bitmap_GB"] = image / 1e9;
    state.counters["peak_rss_GB"] = peakResidentBytes() / 1e9;
    state.counters["peak_per_bitmap"] = image > 0 ? peakResidentBytes() / image : 0;
}

} // namespace

BENCHMARK(BM_GenerateDefaultSeal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateDefaultSealNewArcAngle)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kNewLayouts)
    ->Repetitions(9)
    ->ReportAggregatesOnly();
BENCHMARK(BM_GenerateDefaultSealNewArcAngleNothingDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateDefaultSealNewText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateDefaultSealNewSize)->Unit(benchmark::kMillisecond)->Iterations(kNewLayouts);
BENCHMARK(BM_GenerateDefaultSealCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Generate42mmAt300Dpi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Generate42mmAt300DpiNewArcAngle)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kNewLayouts)
    ->Repetitions(9)
    ->ReportAggregatesOnly();
BENCHMARK(BM_GenerateRotated30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateRotatedNewArcAngle)->Unit(benchmark::kMillisecond)->Iterations(kNewLayouts);
BENCHMARK(BM_RenderAndEncodePngDefaultSeal)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_RenderAndEncodePngDefaultSealNewArcAngle)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kNewLayouts)
    ->Repetitions(9)
    ->ReportAggregatesOnly();
BENCHMARK(BM_RenderAndEncodePngLargestSeal)->Arg(0)->Arg(45)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
