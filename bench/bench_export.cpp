// What a user causes when exporting at print resolution and zooming the preview: a 40 mm seal
// written at 600 dpi as PNG, SVG and PDF (render and write, in process), the preview repainted
// at 400 % after an edit, and the memory a 1200-dpi export needs at its peak.
#include "export/sealartwork.h"
#include "export/sealexport.h"
#include "generation/generator.h"
#include "previewsurface.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

using namespace vns;

namespace {

// Files go to memory-backed storage when there is some (VNS_BENCH_DIR overrides), as in
// bench_output: every export ends with fdatasync, and a disk's flush latency says nothing
// about the code.
QTemporaryDir &folder()
{
    static QTemporaryDir dir([] {
        QString base = qEnvironmentVariable("VNS_BENCH_DIR");
        if (base.isEmpty())
            base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        return base + QStringLiteral("/vns-bench-export-XXXXXX");
    }());
    return dir;
}

void exportAt600(benchmark::State &state, const char *extension)
{
    TSealParams params;
    const QString file = folder().filePath(QStringLiteral("seal.") + QLatin1String(extension));
    ExportOptions options;
    options.scale = 600.0 / params.output.dpi;
    int i = 0;
    for (auto _ : state) {
        // A different text each time, so nothing is drawn from a cache of the last round.
        params.subTexts[0].text = QStringLiteral("测试公章%1").arg(i++ % 1000);
        ExportSeal(params, file, options);
    }
}

// Kilobytes of a /proc/self/status field.
long statusKb(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::stol(line.substr(key.size()));
    return -1;
}

} // namespace

static void BM_Export600DpiPng(benchmark::State &state)
{
    exportAt600(state, "png");
}
BENCHMARK(BM_Export600DpiPng)->Unit(benchmark::kMillisecond);

static void BM_Export600DpiSvg(benchmark::State &state)
{
    exportAt600(state, "svg");
}
BENCHMARK(BM_Export600DpiSvg)->Unit(benchmark::kMillisecond);

static void BM_Export600DpiPdf(benchmark::State &state)
{
    exportAt600(state, "pdf");
}
BENCHMARK(BM_Export600DpiPdf)->Unit(benchmark::kMillisecond);

// An edit with the preview at 400 %: generate at the design size, then the surface repaints
// from the seal's shapes.
static void BM_PreviewAt400AfterEdit(benchmark::State &state)
{
    TSealParams params;
    gui::PreviewSurface surface;
    surface.setZoomSetting(4);
    QImage screen;
    int i = 0;
    for (auto _ : state) {
        params.arcTexts[0].startAngle = 150 + i++ % 20;
        const GenerationResult r = Generate(params);
        surface.setPicture(r.preview);
        surface.setArtwork(std::make_shared<const SealArtwork>(params, SealArtwork::Extent::Preview));
        if (screen.size() != r.preview.size() * 4) {
            surface.resize(r.preview.size() * 4);
            screen = QImage(surface.size(), QImage::Format_RGB32);
        }
        surface.render(&screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
}
BENCHMARK(BM_PreviewAt400AfterEdit)->Unit(benchmark::kMillisecond);

// Peak memory of one 1200-dpi PNG export over what the process held before, against the
// output picture's own size (4 bytes a pixel).
static void BM_Export1200DpiPeakMemory(benchmark::State &state)
{
    TSealParams params;
    const QString file = folder().filePath(QStringLiteral("seal1200.png"));
    ExportOptions options;
    options.scale = 1200.0 / params.output.dpi;
    ExportSeal(params, file, ExportOptions()); // fonts and caches loaded first
    for (auto _ : state) {
        {
            std::ofstream reset("/proc/self/clear_refs");
            reset << "5"; // the peak starts again from the current size
        }
        const long before = statusKb("VmRSS");
        ExportSeal(params, file, options);
        const long peak = statusKb("VmHWM");
        const QSize size = QImageReader(file).size();
        const double outputKb = size.width() * double(size.height()) * 4 / 1024;
        state.counters["output_MB"] = outputKb / 1024;
        state.counters["peak_MB"] = double(peak - before) / 1024;
        state.counters["peak_per_output"] = double(peak - before) / outputKb;
    }
}
BENCHMARK(BM_Export1200DpiPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
