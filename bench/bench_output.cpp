// Saving the seal: the whole chain per format, and the PNG encoder against libpng's defaults.
#include "output/imagewriters.h"
#include "output/postprocess.h"
#include "output/savechain.h"

#include "generation/generator.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <png.h>

#include <vector>

namespace {

// What the save command receives: the seal bitmap Generate makes of a 42 mm round seal at
// 300 dpi (506 px square).
QImage makeSeal()
{
    vns::TSealParams params;
    params.frames[0].width = 42;
    params.frames[0].height = 42;
    params.output.dpi = 300;
    return vns::Generate(params).sealBitmap;
}

// The static is built on the first call only, and every benchmark then shares that one bitmap.
const QImage &seal()
{
    static const QImage s = makeSeal();
    return s;
}

// Files go to memory-backed storage when there is some (VNS_BENCH_DIR overrides): every save
// ends with fdatasync, and a disk's flush latency says nothing about the code.
QString benchDir()
{
    // The XXXXXX in the template is replaced to make a unique folder; because the static lives
    // until exit, one folder serves every save.
    static QTemporaryDir dir([] {
        QString base = qEnvironmentVariable("VNS_BENCH_DIR");
        if (base.isEmpty())
            base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        return base + QStringLiteral("/vns-bench-output-XXXXXX");
    }());
    return dir.path();
}

QString diskDir()
{
    // Always uses the system temporary folder, with no environment override, so this timing
    // includes a real disk flush.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/vns-bench-output-XXXXXX"));
    return dir.path();
}

// libpng with nothing tuned: the size reference for the PNG writer.
void appendPng(png_structp png, png_bytep data, size_t n)
{
    // libpng passes each piece of compressed output here; it is appended to the vector given as
    // the I/O pointer in png_set_write_fn.
    auto *out = static_cast<std::vector<unsigned char> *>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

// The output is kept in memory, so there is nothing to flush.
void flushPng(png_structp)
{
}

// Returns the byte count of an 8-bit RGB PNG with libpng's default compression and filters, or 0
// if libpng reports an error. Each pixel is read as a QRgb, so img must be a 32-bit-per-pixel
// format; alpha is dropped. For a row of 506 px, the row buffer holds 1518 bytes.
size_t libpngDefaultSize(const QImage &img)
{
    std::vector<unsigned char> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<unsigned char> row(size_t(img.width()) * 3);
    // libpng signals errors by jumping back here, so this must be set before any libpng call that
    // can fail; that path frees the structures and returns 0.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return 0;
    }
    png_set_write_fn(png, &out, appendPng, flushPng);
    png_set_IHDR(png, info, png_uint_32(img.width()), png_uint_32(img.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < img.height(); ++y) {
        const auto *s = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            row[size_t(x) * 3] = static_cast<unsigned char>(qRed(s[x]));
            row[size_t(x) * 3 + 1] = static_cast<unsigned char>(qGreen(s[x]));
            row[size_t(x) * 3 + 2] = static_cast<unsigned char>(qBlue(s[x]));
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out.size();
}

// Only the dpi is changed; every other field keeps its default, so every save benchmark uses the
// same options.
vns::SaveOptions saveOptions()
{
    vns::SaveOptions o;
    o.dpi = 300;
    return o;
}

void saveAs(benchmark::State &state, const char *ext)
{
    // The extension is the only thing that differs between the save benchmarks.
    const QString name = benchDir() + QStringLiteral("/seal") + QLatin1String(ext);
    for (auto _ : state)
        vns::SaveSealImage(seal(), name, saveOptions());
    // Read after the loop, this is the size of the last save, which overwrote the same file each
    // round.
    state.counters["bytes"] = double(QFile(name).size());
}

void BM_SaveSealPng(benchmark::State &state)
{
    saveAs(state, ".png");
    // The reference encodes the prepared bitmap outside the timed loop. A size_ratio below 1 means
    // the saved PNG is smaller than libpng's default; for example, 40,000 bytes against 50,000
    // gives 0.8.
    const QImage out = vns::PrepareOutputBitmap(seal(), saveOptions());
    const double reference = double(libpngDefaultSize(out));
    state.counters["libpng_default_bytes"] = reference;
    state.counters["size_ratio"] = state.counters["bytes"] / reference;
}

// The same save onto the temporary folder's disk, flush included, for information.
void BM_SaveSealPngOnDisk(benchmark::State &state)
{
    const QString name = diskDir() + QStringLiteral("/seal.png");
    for (auto _ : state)
        vns::SaveSealImage(seal(), name, saveOptions());
}

void BM_EncodePng(benchmark::State &state)
{
    // The bitmap is prepared once, so only encoding is timed; size keeps the byte count of the
    // last round.
    const QImage out = vns::PrepareOutputBitmap(seal(), saveOptions());
    size_t size = 0;
    for (auto _ : state)
        size = size_t(vns::EncodePng(out, true, vns::clWhite, 300).size());
    state.counters["bytes"] = double(size);
}

void BM_LibpngDefaults(benchmark::State &state)
{
    const QImage out = vns::PrepareOutputBitmap(seal(), saveOptions());
    size_t size = 0;
    for (auto _ : state)
        size = libpngDefaultSize(out);
    state.counters["bytes"] = double(size);
}

void BM_PrepareOutputBitmap(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(vns::PrepareOutputBitmap(seal(), saveOptions()));
}

void BM_SaveSealGif(benchmark::State &state)
{
    saveAs(state, ".gif");
}

void BM_SaveSealJpeg(benchmark::State &state)
{
    saveAs(state, ".jpg");
}

void BM_SaveSealBmp(benchmark::State &state)
{
    saveAs(state, ".bmp");
}

void BM_SaveSealTiff(benchmark::State &state)
{
    saveAs(state, ".tif");
}

} // namespace

// Nine repetitions, with only mean, median and deviation reported, for the three PNG sizes and
// timings that are compared with each other.
BENCHMARK(BM_SaveSealPng)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveSealPngOnDisk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodePng)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_LibpngDefaults)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_PrepareOutputBitmap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveSealGif)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveSealJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveSealBmp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveSealTiff)->Unit(benchmark::kMillisecond);

// Text needs a QGuiApplication; the offscreen platform needs no display.
int main(int argc, char **argv)
{
    // An offscreen platform is chosen only when none is already set, so a platform named in the
    // environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize removes the flags it recognises; anything left over is reported, and the program
    // stops with status 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
