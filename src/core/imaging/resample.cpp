#include "resample.h"

#include "imagememory.h"

#include "model/error.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vns {

namespace {

// Keys' cubic convolution kernel with a = -0.5 (Catmull-Rom).
float keys(float x)
{
    x = std::fabs(x);
    if (x <= 1.f)
        return (1.5f * x - 2.5f) * x * x + 1.f;
    if (x < 2.f)
        return ((-0.5f * x + 2.5f) * x - 4.f) * x + 2.f;
    return 0.f;
}

// Tap weights for a fractional position quantised to 1/256 of a pixel.
constexpr int kSubSteps = 256;

struct TapWeights {
    float w[4];
};

const std::array<TapWeights, kSubSteps + 1> &tapTable()
{
    static const std::array<TapWeights, kSubSteps + 1> table = [] {
        std::array<TapWeights, kSubSteps + 1> t{};
        for (int i = 0; i <= kSubSteps; ++i) {
            const float f = float(i) / kSubSteps;
            t[i] = {{keys(1.f + f), keys(f), keys(1.f - f), keys(2.f - f)}};
        }
        return t;
    }();
    return table;
}

// A premultiplied colour, clamped against the kernel's overshoot, laid onto an opaque
// background.
inline QRgb flatten(float a, float r, float g, float b, QRgb background)
{
    a = std::clamp(a, 0.f, 255.f);
    r = std::clamp(r, 0.f, a);
    g = std::clamp(g, 0.f, a);
    b = std::clamp(b, 0.f, a);
    const float k = (255.f - a) / 255.f;
    return qRgb(int(r + qRed(background) * k + 0.5f), int(g + qGreen(background) * k + 0.5f),
                int(b + qBlue(background) * k + 0.5f));
}

inline QRgb flattenPixel(quint32 p, QRgb background)
{
    const int a = int(p >> 24);
    if (a == 255)
        return p;
    const float k = (255.f - float(a)) / 255.f;
    return qRgb(int(float(qRed(p)) + qRed(background) * k + 0.5f),
                int(float(qGreen(p)) + qGreen(background) * k + 0.5f),
                int(float(qBlue(p)) + qBlue(background) * k + 0.5f));
}

// Contributions of source samples to each destination sample along one axis.
struct AxisTaps {
    std::vector<int> first; // per destination sample: start in index/weight
    std::vector<int> index;
    std::vector<float> weight;
};

AxisTaps buildTaps(int srcLen, int dstLen)
{
    AxisTaps taps;
    taps.first.reserve(dstLen + 1);
    const double scale = double(srcLen) / dstLen;
    const double filterScale = std::max(1.0, scale);
    const double support = 2.0 * filterScale;
    for (int i = 0; i < dstLen; ++i) {
        taps.first.push_back(int(taps.index.size()));
        const double centre = (i + 0.5) * scale - 0.5;
        const int lo = int(std::ceil(centre - support));
        const int hi = int(std::floor(centre + support));
        const size_t begin = taps.index.size();
        float sum = 0.f;
        for (int j = lo; j <= hi; ++j) {
            const float w = keys(float((j - centre) / filterScale));
            if (w == 0.f)
                continue;
            const int k = std::clamp(j, 0, srcLen - 1);
            if (taps.index.size() > begin && taps.index.back() == k)
                taps.weight.back() += w;
            else {
                taps.index.push_back(k);
                taps.weight.push_back(w);
            }
            sum += w;
        }
        if (sum != 0.f)
            for (size_t t = begin; t < taps.weight.size(); ++t)
                taps.weight[t] /= sum;
    }
    taps.first.push_back(int(taps.index.size()));
    return taps;
}

} // namespace

void cosSinDeg(double angleDeg, double &c, double &s)
{
    const double quarter = angleDeg / 90.0;
    if (quarter == std::floor(quarter) && std::fabs(quarter) < 1e15) {
        static constexpr double kCos[4] = {1, 0, -1, 0};
        static constexpr double kSin[4] = {0, 1, 0, -1};
        const int k = int(((std::fmod(quarter, 4.0) + 4.0))) % 4;
        c = kCos[k];
        s = kSin[k];
        return;
    }
    const double t = angleDeg * M_PI / 180.0;
    c = std::cos(t);
    s = std::sin(t);
}

QImage allocateImage(int width, int height, QImage::Format format)
{
    if (width <= 0 || height <= 0)
        return QImage();
    return NewImage(width, height, format);
}

QImage resampleBicubic(const QImage &source, int width, int height, QRgb background)
{
    QImage out = allocateImage(width, height, QImage::Format_RGB32);
    if (out.isNull())
        return out;
    const QImage src = CheckedImage(source.convertToFormat(QImage::Format_ARGB32_Premultiplied), source.size());
    const int sw = src.width();
    const int sh = src.height();
    if (sw <= 0 || sh <= 0) {
        out.fill(background | 0xFF000000u);
        return out;
    }
    const AxisTaps hx = buildTaps(sw, width);
    const AxisTaps vy = buildTaps(sh, height);

    // Horizontal pass into a float buffer of sh rows x width samples (a, r, g, b).
    std::vector<float> tmp(size_t(sh) * size_t(width) * 4);
    for (int y = 0; y < sh; ++y) {
        const quint32 *row = reinterpret_cast<const quint32 *>(src.constScanLine(y));
        float *dst = tmp.data() + size_t(y) * size_t(width) * 4;
        for (int x = 0; x < width; ++x) {
            float a = 0, r = 0, g = 0, b = 0;
            for (int t = hx.first[x]; t < hx.first[x + 1]; ++t) {
                const quint32 p = row[hx.index[t]];
                const float w = hx.weight[t];
                a += w * float(p >> 24);
                r += w * float((p >> 16) & 0xFF);
                g += w * float((p >> 8) & 0xFF);
                b += w * float(p & 0xFF);
            }
            dst[4 * x] = a;
            dst[4 * x + 1] = r;
            dst[4 * x + 2] = g;
            dst[4 * x + 3] = b;
        }
    }

    // Vertical pass, then onto the background.
    std::vector<float> acc(size_t(width) * 4);
    for (int y = 0; y < height; ++y) {
        std::fill(acc.begin(), acc.end(), 0.f);
        for (int t = vy.first[y]; t < vy.first[y + 1]; ++t) {
            const float w = vy.weight[t];
            const float *srcRow = tmp.data() + size_t(vy.index[t]) * size_t(width) * 4;
            for (int i = 0; i < width * 4; ++i)
                acc[i] += w * srcRow[i];
        }
        QRgb *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = flatten(acc[4 * x], acc[4 * x + 1], acc[4 * x + 2], acc[4 * x + 3], background);
    }
    return out;
}

namespace {

// std::floor for values that fit an int, without a library call on processors that have no
// rounding instruction.
inline double floorInRange(double x)
{
    const double t = double(int(x));
    return t > x ? t - 1.0 : t;
}

// A premultiplied source as rotateBicubic reads it: transparent outside.
class PlainSource {
public:
    explicit PlainSource(const QImage &src)
        : m_bits(src.constBits()), m_bpl(src.bytesPerLine()), m_w(src.width()), m_h(src.height())
    {
    }
    int width() const { return m_w; }
    int height() const { return m_h; }
    // The 4 x 4 block whose top-left is (x, y), when it lies wholly inside.
    bool block(int x, int y, quint32 (&p)[4][4]) const
    {
        if (x < 0 || x + 3 >= m_w || y < 0 || y + 3 >= m_h)
            return false;
        for (int j = 0; j < 4; ++j) {
            const quint32 *row = rowAt(y + j) + x;
            p[j][0] = row[0];
            p[j][1] = row[1];
            p[j][2] = row[2];
            p[j][3] = row[3];
        }
        return true;
    }
    quint32 at(int x, int y) const { return (x >= 0 && x < m_w && y >= 0 && y < m_h) ? rowAt(y)[x] : 0u; }
    bool uniformBlock(int, int, quint32 &) const { return false; }

private:
    const quint32 *rowAt(int y) const { return reinterpret_cast<const quint32 *>(m_bits + m_bpl * y); }

    const uchar *m_bits;
    qsizetype m_bpl;
    int m_w;
    int m_h;
};

// An opaque 24-bit source read as if centred on a white canvas `pad` pixels larger on every
// side, without building that canvas. Huge seals are turned through it, and most of a seal is
// flat colour: a summary of which 8 x 8 tiles hold one colour only answers most samples
// without reading the 16 pixels around them, which lie on four rows far apart in memory.
class PaddedSource {
public:
    PaddedSource(const QImage &src, int pad)
        : m_bits(src.constBits()), m_bpl(src.bytesPerLine()), m_pad(pad), m_sw(src.width()), m_sh(src.height()),
          m_w(m_sw + 2 * pad), m_h(m_sh + 2 * pad)
    {
        summariseTiles();
    }
    int width() const { return m_w; }
    int height() const { return m_h; }
    bool block(int x, int y, quint32 (&p)[4][4]) const
    {
        const int sx = x - m_pad;
        const int sy = y - m_pad;
        if (sx < 0 || sx + 3 >= m_sw || sy < 0 || sy + 3 >= m_sh)
            return false;
        for (int j = 0; j < 4; ++j) {
            const quint32 *row = rowAt(sy + j) + sx;
            p[j][0] = row[0] | 0xFF000000u;
            p[j][1] = row[1] | 0xFF000000u;
            p[j][2] = row[2] | 0xFF000000u;
            p[j][3] = row[3] | 0xFF000000u;
        }
        return true;
    }
    quint32 at(int x, int y) const
    {
        if (x < 0 || x >= m_w || y < 0 || y >= m_h)
            return 0u;
        const int sx = x - m_pad;
        const int sy = y - m_pad;
        if (sx < 0 || sx >= m_sw || sy < 0 || sy >= m_sh)
            return 0xFFFFFFFFu;
        return rowAt(sy)[sx] | 0xFF000000u;
    }
    // True, with the colour, when the 4 x 4 block whose top-left is (x, y) lies inside the
    // picture in tiles of one and the same colour.
    bool uniformBlock(int x, int y, quint32 &colour) const
    {
        const int sx = x - m_pad;
        const int sy = y - m_pad;
        if (m_tiles.empty() || sx < 0 || sx + 3 >= m_sw || sy < 0 || sy + 3 >= m_sh)
            return false;
        const int tx0 = sx >> kTileShift;
        const int tx1 = (sx + 3) >> kTileShift;
        const quint32 *top = m_tiles.data() + size_t(sy >> kTileShift) * m_tilesWide;
        const quint32 *bottom = m_tiles.data() + size_t((sy + 3) >> kTileShift) * m_tilesWide;
        const quint32 c = top[tx0];
        if (c == kMixed || top[tx1] != c || bottom[tx0] != c || bottom[tx1] != c)
            return false;
        colour = c;
        return true;
    }

private:
    static constexpr int kTileShift = 3;
    static constexpr quint32 kMixed = 0; // never a colour: every colour read is opaque

    const quint32 *rowAt(int y) const { return reinterpret_cast<const quint32 *>(m_bits + m_bpl * y); }

    // Each tile's colour (opaque) when all its pixels have it, else kMixed. Without memory for
    // the summary every sample reads its pixels.
    void summariseTiles()
    {
        const int side = 1 << kTileShift;
        m_tilesWide = (size_t(m_sw) + side - 1) >> kTileShift;
        const size_t tilesHigh = (size_t(m_sh) + side - 1) >> kTileShift;
        try {
            m_tiles.resize(m_tilesWide * tilesHigh);
        } catch (const std::bad_alloc &) {
            m_tiles.clear();
            return;
        }
        for (size_t ty = 0; ty < tilesHigh; ++ty) {
            quint32 *tiles = m_tiles.data() + ty * m_tilesWide;
            const int y0 = int(ty) << kTileShift;
            const int y1 = std::min(m_sh, y0 + side);
            const quint32 *first = rowAt(y0);
            for (size_t tx = 0; tx < m_tilesWide; ++tx)
                tiles[tx] = first[tx << kTileShift] | 0xFF000000u;
            for (int y = y0; y < y1; ++y) {
                const quint32 *row = rowAt(y);
                for (size_t tx = 0; tx < m_tilesWide; ++tx) {
                    const quint32 c = tiles[tx];
                    if (c == kMixed)
                        continue;
                    const int x0 = int(tx) << kTileShift;
                    const int x1 = std::min(m_sw, x0 + side);
                    for (int x = x0; x < x1; ++x) {
                        if ((row[x] | 0xFF000000u) != c) {
                            tiles[tx] = kMixed;
                            break;
                        }
                    }
                }
            }
        }
    }

    const uchar *m_bits;
    qsizetype m_bpl;
    int m_pad;
    int m_sw;
    int m_sh;
    int m_w;
    int m_h;
    size_t m_tilesWide = 0;
    std::vector<quint32> m_tiles;
};

// The turn itself: the pixels of `window` of the size x size canvas go to out.
template <typename Source>
void rotateInto(QImage &out, const Source &src, QSize size, QPoint offset, QPoint window, double angleDeg,
                QRgb background)
{
    const QRgb opaqueBackground = background | 0xFF000000u;
    const int sw = src.width();
    const int sh = src.height();
    double c = 1;
    double s = 0;
    cosSinDeg(angleDeg, c, s);
    const double cx = size.width() / 2.0;
    const double cy = size.height() / 2.0;
    const auto &table = tapTable();

    auto sample = [&](double u, double v) -> QRgb {
        if (!(u >= -2.0 && u < sw + 1.0 && v >= -2.0 && v < sh + 1.0))
            return opaqueBackground;
        const double fu = floorInRange(u);
        const double fv = floorInRange(v);
        const int ix = int(fu);
        const int iy = int(fv);
        quint32 same;
        if (src.uniformBlock(ix - 1, iy - 1, same))
            return flattenPixel(same, background);
        const TapWeights &wx = table[int((u - fu) * kSubSteps + 0.5)];
        const TapWeights &wy = table[int((v - fv) * kSubSteps + 0.5)];

        quint32 p[4][4];
        if (!src.block(ix - 1, iy - 1, p)) {
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i)
                    p[j][i] = src.at(ix - 1 + i, iy - 1 + j);
        }

        // Most of a seal is flat colour: a uniform neighbourhood needs no filtering.
        const quint32 p0 = p[0][0];
        bool uniform = true;
        for (int j = 0; j < 4 && uniform; ++j)
            uniform = p[j][0] == p0 && p[j][1] == p0 && p[j][2] == p0 && p[j][3] == p0;
        if (uniform)
            return flattenPixel(p0, background);

#if defined(__SSE2__)
        // The four channels side by side, each summed in the very order of the plain code
        // below, so the pixels are the same.
        const __m128i zero = _mm_setzero_si128();
        __m128 sum = _mm_setzero_ps();
        for (int j = 0; j < 4; ++j) {
            __m128 row = _mm_setzero_ps();
            for (int i = 0; i < 4; ++i) {
                const __m128i q = _mm_cvtsi32_si128(int(p[j][i]));
                const __m128i channels = _mm_unpacklo_epi16(_mm_unpacklo_epi8(q, zero), zero); // b, g, r, a
                row = _mm_add_ps(row, _mm_mul_ps(_mm_set1_ps(wx.w[i]), _mm_cvtepi32_ps(channels)));
            }
            sum = _mm_add_ps(sum, _mm_mul_ps(_mm_set1_ps(wy.w[j]), row));
        }
        alignas(16) float bgra[4];
        _mm_store_ps(bgra, sum);
        return flatten(bgra[3], bgra[2], bgra[1], bgra[0], background);
#else
        float a = 0, r = 0, g = 0, b = 0;
        for (int j = 0; j < 4; ++j) {
            float ra = 0, rr = 0, rg = 0, rb = 0;
            for (int i = 0; i < 4; ++i) {
                const quint32 q = p[j][i];
                const float w = wx.w[i];
                ra += w * float(q >> 24);
                rr += w * float((q >> 16) & 0xFF);
                rg += w * float((q >> 8) & 0xFF);
                rb += w * float(q & 0xFF);
            }
            const float w = wy.w[j];
            a += w * ra;
            r += w * rr;
            g += w * rg;
            b += w * rb;
        }
        return flatten(a, r, g, b, background);
#endif
    };

    // Tiles of the output keep the source reads of a turned row close together; each row's
    // position is carried from tile to tile, so every pixel sees the sums a plain row walk
    // would give.
    constexpr int kBand = 32;
    constexpr int kTile = 128;
    double rowU[kBand];
    double rowV[kBand];
    for (int y0 = 0; y0 < out.height(); y0 += kBand) {
        const int y1 = std::min(out.height(), y0 + kBand);
        for (int y = y0; y < y1; ++y) {
            // Inverse mapping: a destination pixel centre turned back by the angle about the
            // canvas centre gives the source position (pixel centres at +0.5).
            const double dy = y + window.y() + 0.5 - cy;
            const double dx0 = 0.5 - cx;
            double u = c * dx0 + s * dy + cx - offset.x() - 0.5;
            double v = -s * dx0 + c * dy + cy - offset.y() - 0.5;
            // The steps are summed from the canvas's first column, so a window sees the very
            // positions the whole canvas would.
            for (int x = 0; x < window.x(); ++x, u += c, v -= s) {
            }
            rowU[y - y0] = u;
            rowV[y - y0] = v;
        }
        for (int x0 = 0; x0 < out.width(); x0 += kTile) {
            const int x1 = std::min(out.width(), x0 + kTile);
            for (int y = y0; y < y1; ++y) {
                QRgb *line = reinterpret_cast<QRgb *>(out.scanLine(y));
                double u = rowU[y - y0];
                double v = rowV[y - y0];
                for (int x = x0; x < x1; ++x, u += c, v -= s)
                    line[x] = sample(u, v);
                rowU[y - y0] = u;
                rowV[y - y0] = v;
            }
        }
    }
}

} // namespace

QImage rotateBicubic(const QImage &source, QSize size, QPoint offset, double angleDeg, QRgb background)
{
    QImage out = allocateImage(size.width(), size.height(), QImage::Format_RGB32);
    if (out.isNull())
        return out;
    const QImage src = CheckedImage(source.convertToFormat(QImage::Format_ARGB32_Premultiplied), source.size());
    if (src.width() <= 0 || src.height() <= 0) {
        out.fill(background | 0xFF000000u);
        return out;
    }
    rotateInto(out, PlainSource(src), size, offset, QPoint(0, 0), angleDeg, background);
    return out;
}

QImage rotateBicubicPadded(const QImage &source, int pad, QSize size, QPoint offset, QRect window, double angleDeg,
                           QRgb background)
{
    QImage out = allocateImage(window.width(), window.height(), QImage::Format_RGB32);
    if (out.isNull())
        return out;
    rotateInto(out, PaddedSource(source, pad), size, offset, window.topLeft(), angleDeg, background);
    return out;
}

} // namespace vns
