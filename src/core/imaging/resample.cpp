#include "resample.h"

#include "imagememory.h"

#include "model/error.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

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

QImage rotateBicubic(const QImage &source, QSize size, QPoint offset, double angleDeg, QRgb background)
{
    QImage out = allocateImage(size.width(), size.height(), QImage::Format_RGB32);
    if (out.isNull())
        return out;
    const QRgb opaqueBackground = background | 0xFF000000u;
    const QImage src = CheckedImage(source.convertToFormat(QImage::Format_ARGB32_Premultiplied), source.size());
    const int sw = src.width();
    const int sh = src.height();
    if (sw <= 0 || sh <= 0) {
        out.fill(opaqueBackground);
        return out;
    }

    double c = 1;
    double s = 0;
    cosSinDeg(angleDeg, c, s);
    const double cx = size.width() / 2.0;
    const double cy = size.height() / 2.0;
    const auto &table = tapTable();
    const uchar *bits = src.constBits();
    const qsizetype bpl = src.bytesPerLine();
    auto rowAt = [&](int y) { return reinterpret_cast<const quint32 *>(bits + bpl * y); };

    for (int y = 0; y < size.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        // Inverse mapping: a destination pixel centre turned back by the angle about the
        // canvas centre gives the source position (pixel centres at +0.5).
        const double dy = y + 0.5 - cy;
        const double dx0 = 0.5 - cx;
        double u = c * dx0 + s * dy + cx - offset.x() - 0.5;
        double v = -s * dx0 + c * dy + cy - offset.y() - 0.5;
        for (int x = 0; x < size.width(); ++x, u += c, v -= s) {
            const double fu = std::floor(u);
            const double fv = std::floor(v);
            if (fu < -2.0 || fu > sw || fv < -2.0 || fv > sh) {
                line[x] = opaqueBackground;
                continue;
            }
            const int ix = int(fu);
            const int iy = int(fv);
            const TapWeights &wx = table[int((u - fu) * kSubSteps + 0.5)];
            const TapWeights &wy = table[int((v - fv) * kSubSteps + 0.5)];

            quint32 p[4][4];
            if (ix >= 1 && ix + 2 < sw && iy >= 1 && iy + 2 < sh) {
                for (int j = 0; j < 4; ++j) {
                    const quint32 *row = rowAt(iy - 1 + j) + (ix - 1);
                    p[j][0] = row[0];
                    p[j][1] = row[1];
                    p[j][2] = row[2];
                    p[j][3] = row[3];
                }
            } else {
                for (int j = 0; j < 4; ++j) {
                    const int yy = iy - 1 + j;
                    for (int i = 0; i < 4; ++i) {
                        const int xx = ix - 1 + i;
                        p[j][i] = (xx >= 0 && xx < sw && yy >= 0 && yy < sh) ? rowAt(yy)[xx] : 0u;
                    }
                }
            }

            // Most of a seal is flat colour: a uniform neighbourhood needs no filtering.
            const quint32 p0 = p[0][0];
            bool uniform = true;
            for (int j = 0; j < 4 && uniform; ++j)
                uniform = p[j][0] == p0 && p[j][1] == p0 && p[j][2] == p0 && p[j][3] == p0;
            if (uniform) {
                line[x] = flattenPixel(p0, background);
                continue;
            }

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
            line[x] = flatten(a, r, g, b, background);
        }
    }
    return out;
}

} // namespace vns
