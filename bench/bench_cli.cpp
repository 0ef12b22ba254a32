#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>

// One `vnstampary-cli render` of the default seal, start to exit, with the peak
// memory of the child process reported beside the time.
static void BM_CliRenderDefaultSeal(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("seal.png"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.path());
    long peakKb = 0;
    for (auto _ : state) {
        QProcess cli;
        cli.setProcessEnvironment(env);
        cli.start(QStringLiteral(VNS_CLI_PATH),
                  {QStringLiteral("render"), QStringLiteral("--defaults"), QStringLiteral("-o"), out});
        if (!cli.waitForFinished(10000) || cli.exitCode() != 0) {
            state.SkipWithError("render failed");
            break;
        }
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        peakKb = std::max(peakKb, usage.ru_maxrss);
    }
    state.counters["peak_MB"] = double(peakKb) / 1024.0;
}
BENCHMARK(BM_CliRenderDefaultSeal)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
