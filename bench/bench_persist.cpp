/*
 * Google Benchmark measures reading one slot from a format library that already holds all 99
 * slots, and writing one slot into it. fullLibrary builds that library once, in a temporary
 * directory kept for the whole run. Both benchmarks use the same file, so the save benchmark
 * rewrites slot 50 of the library that the load benchmark reads. main creates the QCoreApplication
 * before any benchmark runs.
 */
#include "model/sealparams.h"
#include "persist/sealformat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace vns;

namespace {

// A library with all 99 slots saved, every custom text holding a text.
const QString &fullLibrary()
{
    // Static so the directory, and the library in it, lasts until program exit and is shared by
    // both benchmarks.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.path() + QStringLiteral("/VnStampary.ini");
        TSealParams p;
        for (int i = 0; i < kCustomTextCount; ++i)
            p.customTexts[size_t(i)].text = QStringLiteral("印%1").arg(i % 10);
        for (int slot = 1; slot <= 99; ++slot) {
            // Each slot gets its own dpi (slot 1 → 51, slot 99 → 149), so no two saved slots are
            // alike.
            p.output.dpi = 50 + slot;
            SaveFormatToFile(p, file, QString::number(slot), QStringLiteral("格式 %1").arg(slot));
        }
        return file;
    }();
    return path;
}

void BM_LoadOneSlotOfFullLibrary(benchmark::State &state)
{
    // Built outside the timed loop, so creating the library is never part of a measurement.
    const QString file = fullLibrary();
    for (auto _ : state) {
        TSealParams p;
        LoadFormatFromFile(p, file, QStringLiteral("50"));
        benchmark::DoNotOptimize(p.output.dpi);
    }
    // The library's size is reported beside the time, so the cost can be read against how much
    // text the file holds.
    state.counters["bytes"] = double(QFile(file).size());
}
BENCHMARK(BM_LoadOneSlotOfFullLibrary)->Unit(benchmark::kMillisecond);

void BM_SaveOneSlotIntoFullLibrary(benchmark::State &state)
{
    const QString file = fullLibrary();
    TSealParams p;
    int round = 0;
    for (auto _ : state) {
        // round alternates the dpi between 101 and 100, so every save stores a value that differs
        // from the one already in slot 50.
        p.output.dpi = 100 + (++round % 2); // a real change every time
        SaveFormatToFile(p, file, QStringLiteral("50"), QStringLiteral("格式 50"));
    }
}
BENCHMARK(BM_SaveOneSlotIntoFullLibrary)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
