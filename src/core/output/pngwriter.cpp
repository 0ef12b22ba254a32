#include "imagewriters.h"

#include "outputsupport.h"

#include <libdeflate.h>
#include <zlib.h>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace vns {

using namespace output_detail;

namespace {

// A picture of few colours (a seal: its ink, the paper and the blends of the two at the edges)
// is left unfiltered: repeated pixels then stay repeated bytes, which deflate matches far
// better than any filtered form, and no filter has to be chosen. Other pictures choose the
// filter per row by the smallest sum of absolute byte values (as signed), the heuristic libpng
// uses for its adaptive filtering. The rows of pictures up to kWholeBufferLimit bytes are
// compressed at once by libdeflate, which gives smaller files than libpng's defaults (zlib
// level 6) in a fraction of their time; larger ones are streamed row by row through zlib so
// that no second picture-sized buffer is needed.
constexpr int kFewColours = 256;
constexpr int kFewColoursLevel = 2;
constexpr int kDeflateLevel = 5;
constexpr int kZlibLevel = 4;
constexpr size_t kWholeBufferLimit = size_t(64) << 20;
constexpr size_t kIdatChunk = size_t(1) << 20;
// The colours are counted in every kColourRowStep-th row: enough to tell a seal from a photo.
constexpr int kColourRowStep = 4;

enum Filter : unsigned char { None = 0, Sub = 1, Up = 2, Average = 3, Paeth = 4 };

void putBe32(unsigned char *p, quint32 v)
{
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}

void appendChunk(QByteArray &out, const char *type, const unsigned char *data, size_t length)
{
    unsigned char head[8];
    putBe32(head, quint32(length));
    std::memcpy(head + 4, type, 4);
    out.append(reinterpret_cast<const char *>(head), 8);
    if (length)
        out.append(reinterpret_cast<const char *>(data), qsizetype(length));
    quint32 crc = libdeflate_crc32(0, head + 4, 4);
    if (length) // a null buffer would start the checksum again
        crc = libdeflate_crc32(crc, data, length);
    unsigned char tail[4];
    putBe32(tail, crc);
    out.append(reinterpret_cast<const char *>(tail), 4);
}

inline unsigned char paethPredictor(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
        return static_cast<unsigned char>(a);
    return static_cast<unsigned char>(pb <= pc ? b : c);
}

inline unsigned weight(unsigned char v)
{
    return v < 128 ? v : 256u - v;
}

void toRgbPlain(const QRgb *pixels, size_t width, unsigned char *out)
{
    for (size_t x = 0; x < width; ++x, out += 3) {
        const QRgb p = pixels[x];
        out[0] = static_cast<unsigned char>(p >> 16);
        out[1] = static_cast<unsigned char>(p >> 8);
        out[2] = static_cast<unsigned char>(p);
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
// Four pixels (B, G, R, A in memory) at a time by one byte shuffle. Each store writes four
// bytes beyond the twelve it fills, so the loop leaves the last pixels to the plain one.
__attribute__((target("ssse3"))) void toRgbSsse3(const QRgb *pixels, size_t width, unsigned char *out)
{
    const __m128i order = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    size_t x = 0;
    for (; x + 8 <= width; x += 4, out += 12) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(pixels + x));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_shuffle_epi8(v, order));
    }
    toRgbPlain(pixels + x, width - x, out);
}
#endif

// Writes a row of 32-bit pixels as RGB bytes.
void toRgb(const QRgb *pixels, size_t width, unsigned char *out)
{
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    if (ssse3)
        return toRgbSsse3(pixels, width, out);
#endif
    toRgbPlain(pixels, width, out);
}

// Tells whether rows hold at most kFewColours colours. A pixel equal to the one before costs a
// comparison, so the long blank runs of a seal are nearly free.
class ColourCounter {
public:
    ColourCounter() { m_slots.fill(kEmpty); }

    // False once the rows seen so far hold too many colours.
    bool addRow(const QRgb *pixels, size_t width)
    {
        if (width == 0)
            return true;
        size_t x = 0;
        if (m_count == 0) {
            m_last = pixels[x++] & 0xFFFFFFu;
            add(m_last);
        }
        quint32 last = m_last;
        while (x < width) {
            if (x + 4 <= width) {
                const quint32 diff =
                    (pixels[x] ^ last) | (pixels[x + 1] ^ last) | (pixels[x + 2] ^ last) | (pixels[x + 3] ^ last);
                if ((diff & 0xFFFFFFu) == 0) {
                    x += 4;
                    continue;
                }
            }
            const quint32 p = pixels[x++] & 0xFFFFFFu;
            if (p == last)
                continue;
            last = p;
            if (!add(p))
                return false;
        }
        m_last = last;
        return true;
    }

private:
    static constexpr int kBits = 10; // a table four times the colours it may hold
    static constexpr quint32 kEmpty = ~0u;

    bool add(quint32 p)
    {
        size_t i = (p * 2654435761u) >> (32 - kBits);
        while (m_slots[i] != kEmpty) {
            if (m_slots[i] == p)
                return true;
            i = (i + 1) & ((size_t(1) << kBits) - 1);
        }
        if (++m_count > kFewColours)
            return false;
        m_slots[i] = p;
        return true;
    }

    std::array<quint32, size_t(1) << kBits> m_slots;
    quint32 m_last = 0;
    int m_count = 0;
};

// Turns images into filtered PNG rows: the filter byte followed by the row's filtered bytes.
class RowFilter {
public:
    explicit RowFilter(int width)
        : m_bytes(size_t(width) * 3), m_previous(m_bytes, 0), m_current(m_bytes), m_best(m_bytes + 1)
    {
    }

    size_t rowSize() const { return m_bytes + 1; }

    // Filters one row of 32-bit pixels; the result stays valid until the next call.
    const unsigned char *filter(const QRgb *pixels)
    {
        toRgb(pixels, m_bytes / 3, m_current.data());
        // The choice looks at every kSampleStep-th byte, which picks the same filter as the
        // whole row nearly always at a fraction of the cost. Up goes first: on the blank rows
        // that make up most of a seal it gives zeros, which no other filter beats.
        unsigned best = ~0u;
        unsigned char chosen = Up;
        for (unsigned char f : {Up, Sub, None, Average, Paeth}) {
            const unsigned sum = sampledCost(f, best);
            if (sum < best) {
                best = sum;
                chosen = f;
                if (sum == 0)
                    break;
            }
        }
        m_best[0] = chosen;
        apply(chosen, m_best.data() + 1);
        m_previous.swap(m_current);
        return m_best.data();
    }

private:
    static constexpr size_t kSampleStep = 4;

    // The filtered byte i for filter F.
    template <unsigned char F> int filtered(size_t i) const
    {
        const unsigned char *cur = m_current.data();
        const unsigned char *up = m_previous.data();
        const int a = i >= 3 ? cur[i - 3] : 0;
        const int c = i >= 3 ? up[i - 3] : 0;
        if constexpr (F == None)
            return cur[i];
        else if constexpr (F == Sub)
            return cur[i] - a;
        else if constexpr (F == Up)
            return cur[i] - up[i];
        else if constexpr (F == Average)
            return cur[i] - ((a + up[i]) >> 1);
        else
            return cur[i] - paethPredictor(a, up[i], c);
    }

    // The heuristic's sum over the sampled bytes; stops early once it reaches limit.
    template <unsigned char F> unsigned sampledCost(unsigned limit) const
    {
        unsigned sum = 0;
        for (size_t start = 0; start < m_bytes; start += 64 * kSampleStep) {
            const size_t end = std::min(m_bytes, start + 64 * kSampleStep);
            for (size_t i = start; i < end; i += kSampleStep)
                sum += weight(static_cast<unsigned char>(filtered<F>(i)));
            if (sum >= limit)
                return sum;
        }
        return sum;
    }

    unsigned sampledCost(unsigned char f, unsigned limit) const
    {
        switch (f) {
        case None:
            return sampledCost<None>(limit);
        case Sub:
            return sampledCost<Sub>(limit);
        case Up:
            return sampledCost<Up>(limit);
        case Average:
            return sampledCost<Average>(limit);
        default:
            return sampledCost<Paeth>(limit);
        }
    }

    // Writes the row filtered with f into out.
    void apply(unsigned char f, unsigned char *out) const
    {
        const unsigned char *cur = m_current.data();
        const unsigned char *up = m_previous.data();
        const size_t n = m_bytes;
        const size_t lead = std::min<size_t>(3, n);
        switch (f) {
        case None:
            std::memcpy(out, cur, n);
            break;
        case Sub:
            std::memcpy(out, cur, lead);
            for (size_t i = 3; i < n; ++i)
                out[i] = static_cast<unsigned char>(cur[i] - cur[i - 3]);
            break;
        case Up:
            for (size_t i = 0; i < n; ++i)
                out[i] = static_cast<unsigned char>(cur[i] - up[i]);
            break;
        case Average:
            for (size_t i = 0; i < lead; ++i)
                out[i] = static_cast<unsigned char>(cur[i] - (up[i] >> 1));
            for (size_t i = 3; i < n; ++i)
                out[i] = static_cast<unsigned char>(cur[i] - ((cur[i - 3] + up[i]) >> 1));
            break;
        default:
            for (size_t i = 0; i < n; ++i)
                out[i] = static_cast<unsigned char>(filtered<Paeth>(i));
            break;
        }
    }

    size_t m_bytes;
    std::vector<unsigned char> m_previous;
    std::vector<unsigned char> m_current;
    std::vector<unsigned char> m_best;
};

struct CompressorDeleter {
    void operator()(libdeflate_compressor *c) const { libdeflate_free_compressor(c); }
};

// What encoding a picture at once needs, kept per thread between pictures: a compressor sets
// up tables of some hundred kilobytes, and fresh buffers of a picture's size cost a page fault
// for every page. Buffers larger than kKeptBytes are given back after each picture.
class WholeBufferScratch {
public:
    static WholeBufferScratch &local()
    {
        thread_local WholeBufferScratch scratch;
        return scratch;
    }

    libdeflate_compressor *compressor(int level)
    {
        auto &c = level == kFewColoursLevel ? m_fewColours : m_manyColours;
        if (!c) {
            c.reset(libdeflate_alloc_compressor(level));
            if (!c)
                throw std::bad_alloc();
        }
        return c.get();
    }

    std::vector<unsigned char> rows;
    std::vector<unsigned char> packed;

    // Trims what a large picture left.
    void release()
    {
        for (std::vector<unsigned char> *v : {&rows, &packed})
            if (v->capacity() > kKeptBytes)
                std::vector<unsigned char>().swap(*v);
    }

private:
    static constexpr size_t kKeptBytes = size_t(4) << 20;
    std::unique_ptr<libdeflate_compressor, CompressorDeleter> m_fewColours;
    std::unique_ptr<libdeflate_compressor, CompressorDeleter> m_manyColours;
};

void appendIdatWhole(QByteArray &out, const QImage &img)
{
    WholeBufferScratch &scratch = WholeBufferScratch::local();
    struct Release {
        WholeBufferScratch &s;
        ~Release() { s.release(); }
    } release{scratch};
    const size_t width = size_t(img.width());
    const size_t rowSize = width * 3 + 1;
    std::vector<unsigned char> &filtered = scratch.rows;
    filtered.resize(rowSize * size_t(img.height()));
    // Unfiltered rows first; a picture that turns out to have many colours is filtered anew.
    ColourCounter colours;
    bool few = true;
    for (int y = 0; y < img.height() && few; ++y) {
        const auto *pixels = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        unsigned char *row = filtered.data() + rowSize * size_t(y);
        row[0] = None;
        toRgb(pixels, width, row + 1);
        if (y % kColourRowStep == 0)
            few = colours.addRow(pixels, width);
    }
    if (!few) {
        RowFilter rows(img.width());
        for (int y = 0; y < img.height(); ++y)
            std::memcpy(filtered.data() + rowSize * size_t(y),
                        rows.filter(reinterpret_cast<const QRgb *>(img.constScanLine(y))), rowSize);
    }
    libdeflate_compressor *compressor = scratch.compressor(few ? kFewColoursLevel : kDeflateLevel);
    std::vector<unsigned char> &packed = scratch.packed;
    packed.resize(libdeflate_zlib_compress_bound(compressor, filtered.size()));
    const size_t n =
        libdeflate_zlib_compress(compressor, filtered.data(), filtered.size(), packed.data(), packed.size());
    if (n == 0)
        throwEncodeError(QStringLiteral("deflate"));
    for (size_t at = 0; at < n; at += kIdatChunk)
        appendChunk(out, "IDAT", packed.data() + at, std::min(kIdatChunk, n - at));
}

bool hasFewColours(const QImage &img, int rowStep)
{
    ColourCounter colours;
    for (int y = 0; y < img.height(); y += rowStep)
        if (!colours.addRow(reinterpret_cast<const QRgb *>(img.constScanLine(y)), size_t(img.width())))
            return false;
    return true;
}

struct ZStream {
    z_stream z{};
    bool open = false;
    ~ZStream()
    {
        if (open)
            deflateEnd(&z);
    }
};

void appendIdatStreamed(QByteArray &out, const QImage &img)
{
    const bool few = hasFewColours(img, kColourRowStep);
    RowFilter rows(img.width());
    std::vector<unsigned char> plain(rows.rowSize());
    plain[0] = None;
    ZStream s;
    if (deflateInit(&s.z, kZlibLevel) != Z_OK)
        throwEncodeError(QStringLiteral("deflateInit"));
    s.open = true;
    std::vector<unsigned char> chunk(kIdatChunk);
    s.z.next_out = chunk.data();
    s.z.avail_out = uInt(chunk.size());
    auto drain = [&](bool all) {
        if (s.z.avail_out == 0 || (all && s.z.avail_out < chunk.size())) {
            appendChunk(out, "IDAT", chunk.data(), chunk.size() - s.z.avail_out);
            s.z.next_out = chunk.data();
            s.z.avail_out = uInt(chunk.size());
        }
    };
    for (int y = 0; y < img.height(); ++y) {
        const auto *pixels = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        const unsigned char *row = plain.data();
        if (few)
            toRgb(pixels, size_t(img.width()), plain.data() + 1);
        else
            row = rows.filter(pixels);
        s.z.next_in = const_cast<unsigned char *>(row);
        s.z.avail_in = uInt(rows.rowSize());
        while (s.z.avail_in > 0) {
            if (deflate(&s.z, Z_NO_FLUSH) == Z_STREAM_ERROR)
                throwEncodeError(QStringLiteral("deflate"));
            drain(false);
        }
    }
    for (;;) {
        const int rc = deflate(&s.z, Z_FINISH);
        if (rc == Z_STREAM_ERROR)
            throwEncodeError(QStringLiteral("deflate"));
        drain(rc == Z_STREAM_END);
        if (rc == Z_STREAM_END)
            break;
    }
}

} // namespace

QByteArray EncodePng(const QImage &bitmap, bool transparent, TColor colour, int dpi)
{
    checkBitmap(bitmap);
    checkDpi(dpi);
    const QImage img = as32Bit(bitmap);
    const int w = img.width();
    const int h = img.height();
    QByteArray out;
    out.reserve(qsizetype(w) * h / 8 + 1024);

    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.append(reinterpret_cast<const char *>(signature), 8);
    unsigned char ihdr[13] = {};
    putBe32(ihdr, quint32(w));
    putBe32(ihdr + 4, quint32(h));
    ihdr[8] = 8; // bits per channel
    ihdr[9] = 2; // RGB
    appendChunk(out, "IHDR", ihdr, sizeof ihdr);
    if (transparent) {
        // One 16-bit sample per channel: the single transparent colour.
        const unsigned char trns[6] = {0, static_cast<unsigned char>(colorRed(colour)),
                                       0, static_cast<unsigned char>(colorGreen(colour)),
                                       0, static_cast<unsigned char>(colorBlue(colour))};
        appendChunk(out, "tRNS", trns, sizeof trns);
    }
    unsigned char phys[9] = {};
    const quint32 ppm = dpiToPixelsPerMetre(dpi);
    putBe32(phys, ppm);
    putBe32(phys + 4, ppm);
    phys[8] = 1; // the unit is the metre
    appendChunk(out, "pHYs", phys, sizeof phys);

    if ((size_t(w) * 3 + 1) * size_t(h) <= kWholeBufferLimit)
        appendIdatWhole(out, img);
    else
        appendIdatStreamed(out, img);
    appendChunk(out, "IEND", nullptr, 0);
    return out;
}

void SavePngFile(const QImage &bitmap, const QString &fileName, bool transparent, TColor colour, int dpi)
{
    saveEncoded(fileName, [&] { return EncodePng(bitmap, transparent, colour, dpi); });
}

} // namespace vns
