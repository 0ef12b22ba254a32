/*
 * Turns a bitmap into a one-frame, looping GIF held in memory. MakeGifPicture flattens the bitmap
 * to opaque 32-bit pixels and asks libimagequant for a 256-colour palette planned around 20 fixed
 * colours read from a data table. It then dithers the image onto that palette with Floyd-Steinberg
 * error diffusion. When transparency is requested, a palette entry that some pixel uses and that
 * equals the key colour becomes the transparent index. encodeGif writes the screen descriptor,
 * loop extension, graphic control extension and rows through giflib into a QByteArray.
 */
#include "imagewriters.h"

#include <QCoreApplication>

#include "model/coredata.h"
#include "outputsupport.h"

#include <gif_lib.h>
#include <libimagequant.h>

#include <array>
#include <climits>
#include <memory>
#include <vector>

namespace vns {

using namespace output_detail;

namespace {

// The channels are ints so that distance arithmetic can go negative without casts; the defaulted
// == compares all three.
struct PaletteColour {
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator==(const PaletteColour &) const = default;
};

constexpr int kFixedColourCount = 20;
constexpr int kPaletteSize = 256;

// The fixed colours every palette starts with, from the shipped table.
const std::vector<PaletteColour> &fixedColours()
{
    // Built once, on first use, and kept for the rest of the program.
    static const std::vector<PaletteColour> colours = [] {
        std::vector<PaletteColour> list;
        const QList<QByteArray> lines = coreDataFile(QStringLiteral("system-palette-20.tsv")).split('\n');
        for (const QByteArray &line : lines) {
            const QList<QByteArray> cells = line.trimmed().split('\t');
            // A row needs exactly four tab-separated cells and its first cell is ignored; lines
            // starting with # are skipped, as are rows whose last three cells are not all
            // integers.
            if (cells.size() != 4 || line.startsWith('#'))
                continue;
            bool ok[3] = {};
            const PaletteColour c{cells[1].toInt(&ok[0]), cells[2].toInt(&ok[1]), cells[3].toInt(&ok[2])};
            if (ok[0] && ok[1] && ok[2])
                list.push_back(c);
        }
        return list;
    }();
    return colours;
}

struct LiqAttrDeleter {
    void operator()(liq_attr *p) const { liq_attr_destroy(p); }
};
struct LiqImageDeleter {
    void operator()(liq_image *p) const { liq_image_destroy(p); }
};
struct LiqResultDeleter {
    void operator()(liq_result *p) const { liq_result_destroy(p); }
};

// The fixed colours followed by the quantiser's own colours, padded to 256 entries.
std::vector<PaletteColour> buildPalette(const std::vector<liq_color> &pixels, int w, int h)
{
    const std::vector<PaletteColour> &fixed = fixedColours();
    // The palette layout assumes exactly 20 fixed entries, so a table with too few or too many
    // rows is an error rather than a shorter palette.
    if (fixed.size() != size_t(kFixedColourCount))
        throwEncodeError(QCoreApplication::translate("Output", "系统调色板数据缺失"));

    std::unique_ptr<liq_attr, LiqAttrDeleter> attr(liq_attr_create());
    if (!attr)
        throwEncodeError(QCoreApplication::translate("Output", "颜色量化失败"));
    liq_set_max_colors(attr.get(), kPaletteSize);
    std::unique_ptr<liq_image, LiqImageDeleter> image(liq_image_create_rgba(attr.get(), pixels.data(), w, h, 0));
    if (!image)
        throwEncodeError(QCoreApplication::translate("Output", "颜色量化失败"));
    // The quantiser plans around the fixed colours, so it spends its own entries elsewhere.
    for (const PaletteColour &c : fixed)
        liq_image_add_fixed_color(image.get(),
                                  liq_color{static_cast<unsigned char>(c.r), static_cast<unsigned char>(c.g),
                                            static_cast<unsigned char>(c.b), 255});
    liq_result *raw = nullptr;
    // Both the status and the result pointer are checked before result takes ownership.
    if (liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK || !raw)
        throwEncodeError(QCoreApplication::translate("Output", "颜色量化失败"));
    std::unique_ptr<liq_result, LiqResultDeleter> result(raw);
    const liq_palette *computed = liq_get_palette(result.get());

    // The fixed colours stay at indices 0 to 19, in table order.
    std::vector<PaletteColour> palette = fixed;
    std::vector<PaletteColour> extra;
    for (unsigned i = 0; i < computed->count; ++i) {
        const liq_color &e = computed->entries[i];
        extra.push_back(PaletteColour{e.r, e.g, e.b});
    }
    // The fixed colours come back among the computed ones; should one come back shifted
    // by the quantiser's colour space, its nearest entry is the one that stands for it.
    for (const PaletteColour &f : fixed) {
        if (extra.empty())
            break;
        // Each fixed colour removes at most one computed entry: the nearest one, when its squared
        // distance is at most 12, as with every channel off by 2. For example, a computed (254, 0,
        // 0) against a fixed (255, 0, 0) gives 1 and is removed, while (250, 0, 0) gives 25 and
        // stays.
        size_t best = 0;
        int bestDistance = INT_MAX;
        for (size_t i = 0; i < extra.size(); ++i) {
            const int dr = extra[i].r - f.r, dg = extra[i].g - f.g, db = extra[i].b - f.b;
            const int d = dr * dr + dg * dg + db * db;
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        if (bestDistance <= 3 * 2 * 2)
            extra.erase(extra.begin() + qsizetype(best));
    }
    // With 20 fixed entries and up to 256 computed ones, the end of the computed list can be cut
    // off here.
    for (const PaletteColour &c : extra) {
        if (palette.size() >= size_t(kPaletteSize))
            break;
        palette.push_back(c);
    }
    while (palette.size() < size_t(kPaletteSize))
        palette.push_back(fixed.front()); // never chosen: the first equal entry always wins
    return palette;
}

// Floyd-Steinberg error diffusion onto the palette, left to right in every row.
std::vector<unsigned char> ditherToPalette(const QImage &img, const std::vector<PaletteColour> &palette)
{
    const int w = img.width();
    const int h = img.height();
    // One palette index per pixel, row after row.
    std::vector<unsigned char> indices(size_t(w) * size_t(h));
    // Errors in sixteenths, with a spare column on each side.
    std::vector<int> current(size_t(w + 2) * 3, 0);
    // next gathers the error for the row below and is cleared at the start of each row.
    std::vector<int> next(size_t(w + 2) * 3, 0);
    // Direct-mapped cache of nearest entries: bounded memory however many colours there are.
    constexpr quint32 kCacheSize = 1u << 16;
    // Keys are 24-bit RGB values, so this marker never matches a real colour.
    constexpr quint32 kEmpty = 0xFFFFFFFFu;
    std::vector<quint32> cacheKeys(kCacheSize, kEmpty);
    std::vector<unsigned char> cacheValues(kCacheSize, 0);

    const auto nearest = [&](int r, int g, int b) -> unsigned char {
        const quint32 key = quint32(r) << 16 | quint32(g) << 8 | quint32(b);
        // Multiplicative hashing: the product wraps at 32 bits and the top 16 bits give a slot
        // from 0 to 65535. A colliding colour simply replaces the earlier entry, costing only a
        // fresh search.
        const quint32 slot = (key * 2654435761u) >> 16;
        if (cacheKeys[slot] == key)
            return cacheValues[slot];
        int best = 0;
        int bestDistance = INT_MAX;
        for (int i = 0; i < int(palette.size()); ++i) {
            const int dr = palette[size_t(i)].r - r, dg = palette[size_t(i)].g - g, db = palette[size_t(i)].b - b;
            const int d = dr * dr + dg * dg + db * db;
            // Strict less-than keeps the lowest index among equal distances, so the padding copies
            // of the first fixed colour never win over it.
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
                if (d == 0)
                    break;
            }
        }
        cacheKeys[slot] = key;
        cacheValues[slot] = static_cast<unsigned char>(best);
        return static_cast<unsigned char>(best);
    };
    const auto clampByte = [](int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); };

    for (int y = 0; y < h; ++y) {
        std::fill(next.begin(), next.end(), 0);
        const auto *src = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        unsigned char *out = indices.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x) {
            int *err = &current[size_t(x + 1) * 3];
            // Errors are held in sixteenths, and adding 8 before the shift rounds to the nearest
            // unit; for example, 24 becomes (24 + 8) >> 4 = 2. Clamping keeps each channel within
            // 0..255, so the cache key stays within 24 bits.
            const int value[3] = {clampByte(qRed(src[x]) + ((err[0] + 8) >> 4)),
                                  clampByte(qGreen(src[x]) + ((err[1] + 8) >> 4)),
                                  clampByte(qBlue(src[x]) + ((err[2] + 8) >> 4))};
            const unsigned char index = nearest(value[0], value[1], value[2]);
            out[x] = index;
            const PaletteColour &chosen = palette[index];
            const int e[3] = {value[0] - chosen.r, value[1] - chosen.g, value[2] - chosen.b};
            int *right = &current[size_t(x + 2) * 3];
            int *below = &next[size_t(x + 1) * 3];
            // Weights of 7, 3, 5 and 1 sixteenths go right, below-left, below and below-right. At
            // x = 0 the below-left share, and at the last column the right share, land in spare
            // columns that are never read.
            for (int c = 0; c < 3; ++c) {
                right[c] += e[c] * 7;
                below[c - 3] += e[c] * 3;
                below[c] += e[c] * 5;
                below[c + 3] += e[c];
            }
        }
        // After the swap, current holds the errors for the coming row, and the old buffer is
        // zeroed at the top of the loop.
        std::swap(current, next);
    }
    return indices;
}

// giflib's output callback appends to the QByteArray passed as user data. It returns 0 when
// appending throws, so giflib reports a write error instead of an exception passing through the C
// library.
int gifWrite(GifFileType *gif, const GifByteType *data, int length)
{
    auto *out = static_cast<QByteArray *>(gif->UserData);
    try {
        out->append(reinterpret_cast<const char *>(data), length);
    } catch (...) {
        return 0;
    }
    return length;
}

// Closes an encoder left open by an early throw; any error from that close is ignored.
struct GifFileCloser {
    void operator()(GifFileType *gif) const
    {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};

struct ColourMapDeleter {
    void operator()(ColorMapObject *map) const { GifFreeMapObject(map); }
};

QByteArray encodeGif(int w, int h, const std::vector<PaletteColour> &palette, const std::vector<unsigned char> &indices,
                     int transparentIndex)
{
    QByteArray out;
    int error = 0;
    // out receives every byte giflib writes through gifWrite.
    std::unique_ptr<GifFileType, GifFileCloser> gif(EGifOpen(&out, gifWrite, &error));
    // Throws with giflib's text for the code; the unique_ptrs then close the encoder and free the
    // colour map.
    const auto fail = [&](int code) {
        const char *text = GifErrorString(code);
        throwEncodeError(QString::fromLatin1(text ? text : "GIF"));
    };
    if (!gif)
        fail(error);

    // buildPalette always returns 256 entries, so every index read here exists.
    std::array<GifColorType, kPaletteSize> colours{};
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = GifColorType{static_cast<GifByteType>(palette[i].r), static_cast<GifByteType>(palette[i].g),
                                  static_cast<GifByteType>(palette[i].b)};
    std::unique_ptr<ColorMapObject, ColourMapDeleter> map(GifMakeMapObject(kPaletteSize, colours.data()));
    if (!map)
        fail(E_GIF_ERR_NOT_ENOUGH_MEM);

    EGifSetGifVersion(gif.get(), true);
    // A global colour map of 256 entries, 8 bits of colour resolution and background index 0.
    if (EGifPutScreenDesc(gif.get(), w, h, 8, 0, map.get()) == GIF_ERROR)
        fail(gif->Error);

    // Loop forever: the application extension of the first frame.
    static const GifByteType netscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    // Sub-block 1 carries a 16-bit little-endian loop count of 0, which repeats forever.
    static const GifByteType loop[] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif.get(), APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif.get(), sizeof netscape, netscape) == GIF_ERROR ||
        EGifPutExtensionBlock(gif.get(), sizeof loop, loop) == GIF_ERROR ||
        EGifPutExtensionTrailer(gif.get()) == GIF_ERROR)
        fail(gif->Error);

    GraphicsControlBlock gcb{};
    gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
    gcb.UserInputFlag = false;
    gcb.DelayTime = 0;
    // Holds NO_TRANSPARENT_COLOR when no transparent entry was chosen.
    gcb.TransparentColor = transparentIndex;
    GifByteType gce[4] = {};
    const size_t gceLength = EGifGCBToExtension(&gcb, gce);
    if (EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, int(gceLength), gce) == GIF_ERROR)
        fail(gif->Error);

    // The single frame covers the whole screen, is not interlaced and uses the global map.
    if (EGifPutImageDesc(gif.get(), 0, 0, w, h, false, nullptr) == GIF_ERROR)
        fail(gif->Error);
    for (int y = 0; y < h; ++y)
        if (EGifPutLine(gif.get(), const_cast<GifPixelType *>(indices.data() + size_t(y) * size_t(w)), w) == GIF_ERROR)
            fail(gif->Error);

    // Released before the explicit close so the deleter cannot close the same handle a second
    // time.
    GifFileType *raw = gif.release();
    if (EGifCloseFile(raw, &error) == GIF_ERROR)
        fail(error);
    return out;
}

} // namespace

QByteArray MakeGifPicture(const QImage &bitmap, bool transparent, TColor colour)
{
    checkBitmap(bitmap);
    // GIF stores width and height as 16-bit values.
    if (bitmap.width() > 65535 || bitmap.height() > 65535)
        throwEncodeError(QCoreApplication::translate("Output", "图像尺寸超出GIF格式的限制"));
    const QImage img = as32Bit(bitmap);
    const int w = img.width();
    const int h = img.height();

    // Alpha is forced to 255, so the quantiser sees every pixel as opaque.
    std::vector<liq_color> pixels(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const auto *src = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        liq_color *dst = pixels.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x)
            dst[x] = liq_color{static_cast<unsigned char>(qRed(src[x])), static_cast<unsigned char>(qGreen(src[x])),
                               static_cast<unsigned char>(qBlue(src[x])), 255};
    }
    const std::vector<PaletteColour> palette = buildPalette(pixels, w, h);
    // Frees the quantiser's copy of the pixels before dithering allocates its own buffers.
    pixels = {};
    const std::vector<unsigned char> indices = ditherToPalette(img, palette);

    int transparentIndex = NO_TRANSPARENT_COLOR;
    if (transparent) {
        // Only an index that appears in the dithered output can become transparent, so a matching
        // entry that no pixel uses leaves the frame opaque.
        std::array<bool, kPaletteSize> used{};
        for (unsigned char i : indices)
            used[i] = true;
        const PaletteColour key{colorRed(colour), colorGreen(colour), colorBlue(colour)};
        for (int i = 0; i < kPaletteSize; ++i)
            if (used[size_t(i)] && palette[size_t(i)] == key) {
                transparentIndex = i;
                break;
            }
    }
    return encodeGif(w, h, palette, indices, transparentIndex);
}

void SaveGifFile(const QImage &bitmap, const QString &fileName, bool transparent, TColor colour)
{
    saveEncoded(fileName, [&] { return MakeGifPicture(bitmap, transparent, colour); });
}

} // namespace vns
