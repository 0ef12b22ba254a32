#include "imagewriters.h"

#include "outputsupport.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace vns {

using namespace output_detail;

namespace {

// Seals are mostly flat white with antialiased ink. The Up filter on every row and a fast
// deflate level give files 10-15 % larger than libpng's adaptive filtering at level 6, in
// about a third of the time; Up stays good on blurred seals and pictures, where no filter
// at all would triple the size.
constexpr int kPngCompressionLevel = 3;
constexpr int kPngFilters = PNG_FILTER_UP;

// Everything libpng touches across its longjmp is plain data.
struct PngJob {
    const QImage *image = nullptr; // Format_RGB32 or Format_ARGB32
    bool transparent = false;
    TColor colour = clWhite;
    quint32 pixelsPerMetre = 0;
    QByteArray *out = nullptr;
    unsigned char *row = nullptr;
    bool outOfMemory = false;
    char message[200] = {};
};

void pngError(png_structp png, png_const_charp message)
{
    auto *job = static_cast<PngJob *>(png_get_error_ptr(png));
    std::strncpy(job->message, message ? message : "", sizeof job->message - 1);
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp)
{
}

void pngWrite(png_structp png, png_bytep data, size_t length)
{
    auto *job = static_cast<PngJob *>(png_get_io_ptr(png));
    try {
        job->out->append(reinterpret_cast<const char *>(data), qsizetype(length));
    } catch (...) {
        job->outOfMemory = true;
    }
    if (job->outOfMemory)
        png_error(png, "out of memory");
}

void pngFlush(png_structp)
{
}

bool runPngEncoder(PngJob &job)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, pngError, pngWarning);
    if (!png) {
        std::strcpy(job.message, "png_create_write_struct");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        std::strcpy(job.message, "png_create_info_struct");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }

    const QImage &img = *job.image;
    const int w = img.width();
    const int h = img.height();
    png_set_write_fn(png, &job, pngWrite, pngFlush);
    png_set_compression_level(png, kPngCompressionLevel);
    png_set_compression_strategy(png, Z_DEFAULT_STRATEGY);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, kPngFilters);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (job.transparent) {
        png_color_16 key{};
        key.red = png_uint_16(colorRed(job.colour));
        key.green = png_uint_16(colorGreen(job.colour));
        key.blue = png_uint_16(colorBlue(job.colour));
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    png_set_pHYs(png, info, job.pixelsPerMetre, job.pixelsPerMetre, PNG_RESOLUTION_METER);
    png_write_info(png, info);

    for (int y = 0; y < h; ++y) {
        const auto *src = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        unsigned char *dst = job.row;
        for (int x = 0; x < w; ++x) {
            const QRgb p = src[x];
            *dst++ = static_cast<unsigned char>(qRed(p));
            *dst++ = static_cast<unsigned char>(qGreen(p));
            *dst++ = static_cast<unsigned char>(qBlue(p));
        }
        png_write_row(png, job.row);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

QByteArray EncodePng(const QImage &bitmap, bool transparent, TColor colour, int dpi)
{
    checkBitmap(bitmap);
    checkDpi(dpi);
    const QImage img = as32Bit(bitmap);
    std::vector<unsigned char> row(size_t(img.width()) * 3);
    QByteArray out;
    out.reserve(qsizetype(img.width()) * img.height() / 8 + 1024);

    PngJob job;
    job.image = &img;
    job.transparent = transparent;
    job.colour = colour;
    job.pixelsPerMetre = dpiToPixelsPerMetre(dpi);
    job.out = &out;
    job.row = row.data();
    if (!runPngEncoder(job))
        throwEncodeError(QString::fromLocal8Bit(job.message));
    return out;
}

void SavePngFile(const QImage &bitmap, const QString &fileName, bool transparent, TColor colour, int dpi)
{
    saveEncoded(fileName, [&] { return EncodePng(bitmap, transparent, colour, dpi); });
}

} // namespace vns
