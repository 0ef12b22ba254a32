#include "editors/numberedit.h"
#include "mainwindow.h"
#include "previewsurface.h"
#include "sealcontroller.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <memory>

using namespace vns::gui;

namespace {

// One edit of the main arc's start angle, through the editor, generation and the repaint of
// the preview, at the default seal. Every edit sets a value the run has not drawn yet (the
// end angle moves on after each sweep), as a user turning the spin box does.
void BM_EditStartAngleToRepaintedPreview(benchmark::State &state)
{
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    Tf_main window;
    window.show();
    QElapsedTimer waited;
    waited.start();
    while (window.controller().preview().isNull() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (window.controller().preview().isNull()) {
        state.SkipWithError("the main window did not start");
        return;
    }
    auto *startAngle = window.findChild<NumberEdit *>(QStringLiteral("e_jjfw"));
    auto *endAngle = window.findChild<NumberEdit *>(QStringLiteral("e_xz"));
    int generations = 0;
    QObject::connect(&window.controller(), &SealController::generated, [&] { ++generations; });
    int edit = 0;
    for (auto _ : state) {
        const int sweep = edit % 300;
        if (sweep == 0 && edit > 0) {
            state.PauseTiming();
            endAngle->setValue(420 + (edit / 300) % 200);
            state.ResumeTiming();
        }
        startAngle->setValue(100 + sweep);
        ++edit;
        window.surface()->repaint();
    }
    // Every edit must have produced a new picture, or the time means nothing.
    if (generations != int(state.iterations()) + (edit - 1) / 300)
        state.SkipWithError("an edit did not regenerate the seal");
    window.close();
}
BENCHMARK(BM_EditStartAngleToRepaintedPreview)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
