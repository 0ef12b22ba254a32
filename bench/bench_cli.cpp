#include <QCoreApplication>
#include <QDir>
#include <QFile>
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
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    state.counters["cpu_ms_per_seal"] = (double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
                                         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0) /
                                        double(state.iterations());
}
BENCHMARK(BM_CliRenderDefaultSeal)->Unit(benchmark::kMillisecond)->UseRealTime();

// `vnstampary-cli batch` of 1,000 default seals to PNG on all cores, start to exit; the
// counter gives seals per second. Compare with 1,000 × BM_CliRenderDefaultSeal.
static void BM_CliBatchThousandDefaultSeals(benchmark::State &state)
{
    constexpr int kSeals = 1000;
    QTemporaryDir dir;
    QFile table(dir.filePath(QStringLiteral("table.csv")));
    if (!table.open(QIODevice::WriteOnly))
        return state.SkipWithError("no table");
    // One column the pattern uses and nothing else: every row is the default seal.
    QByteArray rows = "id\n";
    for (int i = 0; i < kSeals; ++i)
        rows += QByteArray::number(i) + '\n';
    table.write(rows);
    table.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.path());
    // The CPU time of the children says what the machine would do unloaded: seals per second
    // on two free cores is 2000 / cpu_ms_per_seal.
    auto childCpuSeconds = [] {
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    };
    const double cpuBefore = childCpuSeconds();
    for (auto _ : state) {
        QDir(dir.filePath(QStringLiteral("out"))).removeRecursively();
        QProcess cli;
        cli.setProcessEnvironment(env);
        cli.start(QStringLiteral(VNS_CLI_PATH),
                  {QStringLiteral("batch"), table.fileName(), QStringLiteral("--defaults"), QStringLiteral("-o"),
                   dir.filePath(QStringLiteral("out/{id}.png"))});
        if (!cli.waitForFinished(600000) || cli.exitCode() != 0) {
            state.SkipWithError("batch failed");
            break;
        }
    }
    state.counters["cpu_ms_per_seal"] =
        (childCpuSeconds() - cpuBefore) * 1000.0 / (double(kSeals) * double(state.iterations()));
    state.counters["seals_per_s"] =
        benchmark::Counter(double(kSeals) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CliBatchThousandDefaultSeals)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
