/*
 * Runs a fixed chain of picture effects on a captured image: lightness, sponge scatter,
 * saturation, blur and contrast, in that order, each only when its amount is not neutral.
 * ApplyEffects clamps every amount into its range, brings the picture to a 32-bit format with or
 * without alpha, and runs the steps on one copy inside GuardMemory. When scale is not 1, the
 * sponge and the blur switch to variants that count distance in design pixels, so grain and spread
 * keep their size on a magnified picture. A given sponge seed makes the scatter repeatable;
 * without one, a random seed is drawn.
 */
#include "effects.h"

#include "imagememory.h"

#include <QPoint>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace vns {

namespace {

using Lut = std::array<uchar, 256>;

inline int clampByte(double v)
{
    // std::lround sends halves away from zero before the clamp, so 127.5 gives 128 and -3 gives 0.
    return std::clamp(int(std::lround(v)), 0, 255);
}

// Maps only the colour channels through the table and keeps alpha; it reads each pixel as a QRgb,
// so img must already be a 32-bit format, which ApplyEffects ensures.
void applyLut(QImage &img, const Lut &lut)
{
    for (int y = 0; y < img.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = line[x];
            line[x] = qRgba(lut[qRed(p)], lut[qGreen(p)], lut[qBlue(p)], qAlpha(p));
        }
    }
}

// Toward white by amount/256 of the distance from 255; white stays white.
void lightness(QImage &img, int amount)
{
    Lut lut{};
    for (int c = 0; c < 256; ++c)
        lut[c] = uchar(clampByte(c + (255 - c) * amount / 256.0));
    applyLut(img, lut);
}

// Each pixel is taken from a random neighbour of the unchanged picture.
void sponge(QImage &img, int amount, std::uint32_t seed)
{
    // Amount 3 gives radius 2, so offsets run from -2 to 2 on each axis; amount 0 would give a
    // span of 1 and no movement.
    const int radius = (amount + 1) / 2;
    const int span = 2 * radius + 1;
    // Reads come from this copy so that pixels already moved in this pass are not picked up again.
    const QImage src = CheckedImage(img.copy(), img.size());
    const int w = img.width();
    const int h = img.height();
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // One draw feeds both axes: the low 16 bits give dx and the high 16 bits give dy.
            const std::uint32_t r = rng();
            const int dx = int((r & 0xFFFF) % std::uint32_t(span)) - radius;
            const int dy = int((r >> 16) % std::uint32_t(span)) - radius;
            const int sx = std::clamp(x + dx, 0, w - 1);
            const int sy = std::clamp(y + dy, 0, h - 1);
            line[x] = reinterpret_cast<const QRgb *>(src.constScanLine(sy))[sx];
        }
    }
}

// The sponge on a magnified picture: every block of scale x scale pixels (one design pixel)
// takes the block a random number of design pixels away, so the grain keeps its size.
void scaledSponge(QImage &img, int amount, std::uint32_t seed, double scale)
{
    const int radius = (amount + 1) / 2;
    const int span = 2 * radius + 1;
    const QImage src = img.copy();
    const int w = img.width();
    const int h = img.height();
    // The extra cell covers the index int(x / scale) at the right edge when w / scale is not a
    // whole number.
    const int cellsX = int(std::ceil(w / scale)) + 1;
    std::vector<QPoint> offsets(static_cast<size_t>(cellsX));
    std::mt19937 rng(seed);
    int cellRow = -1;
    for (int y = 0; y < h; ++y) {
        const int cy = int(y / scale);
        // A while loop rather than an if: when scale is below 1, one pixel row can step over
        // several cell rows, and each of them still uses up its draws, so the sequence stays tied
        // to cell rows.
        while (cellRow < cy) {
            ++cellRow;
            for (QPoint &o : offsets) {
                const std::uint32_t r = rng();
                const int dx = int((r & 0xFFFF) % std::uint32_t(span)) - radius;
                const int dy = int((r >> 16) % std::uint32_t(span)) - radius;
                // Design-pixel offsets become picture pixels: with scale 2.5, dx = 1 becomes
                // lround(2.5) = 3.
                o = QPoint(int(std::lround(dx * scale)), int(std::lround(dy * scale)));
            }
        }
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const QPoint o = offsets[size_t(int(x / scale))];
            const int sx = std::clamp(x + o.x(), 0, w - 1);
            const int sy = std::clamp(y + o.y(), 0, h - 1);
            line[x] = reinterpret_cast<const QRgb *>(src.constScanLine(sy))[sx];
        }
    }
}

// Distance from the pixel's grey (mean of its channels) scaled by amount/256, in integers:
// grey + (c - grey) * amount / 256 = (sum * 256 + (3c - sum) * amount) / 768.
void saturation(QImage &img, int amount)
{
    auto channel = [amount](int c, int sum) {
        // Adding 384, half of 768, makes the division round to the nearest value. Amount 256 gives
        // (768c + 384) / 768 = c, and amount 0 gives the grey, sum / 3. A non-positive numerator
        // is sent to 0 instead of being divided, because integer division truncates toward zero.
        const int num = sum * 256 + (3 * c - sum) * amount + 384;
        return num <= 0 ? 0 : std::min(255, num / 768);
    };
    for (int y = 0; y < img.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = line[x];
            const int sum = qRed(p) + qGreen(p) + qBlue(p);
            line[x] = qRgba(channel(qRed(p), sum), channel(qGreen(p), sum), channel(qBlue(p), sum), qAlpha(p));
        }
    }
}

// One pass of the binomial kernel of 2n + 1 taps equals n passes of [1 2 1] / 4.
std::vector<float> binomialKernel(int n)
{
    // Repeated halving and shifting builds the normalised binomial row: n = 1 goes [1] → [.5 .5] →
    // [.25 .5 .25], with 2n + 1 taps that sum to 1.
    std::vector<double> row{1.0};
    for (int i = 0; i < 2 * n; ++i) {
        std::vector<double> next(row.size() + 1, 0.0);
        for (size_t k = 0; k < row.size(); ++k) {
            next[k] += row[k] / 2;
            next[k + 1] += row[k] / 2;
        }
        row = std::move(next);
    }
    return std::vector<float>(row.begin(), row.end());
}

// Separable blur with edges extended; premultiplied so transparent pixels add no colour.
void gaussianBlur(QImage &img, int passes)
{
    const QImage::Format original = img.format();
    const bool alpha = img.hasAlphaChannel();
    if (alpha)
        img = CheckedImage(img.convertToFormat(QImage::Format_ARGB32_Premultiplied), img.size());
    const int w = img.width();
    const int h = img.height();
    const std::vector<float> kernel = binomialKernel(passes);
    const int r = passes;

    // The horizontal pass writes all four channels as floats into a buffer of w·h·4, and the
    // vertical pass reads them back from it.
    std::vector<float> tmp(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        float *out = tmp.data() + size_t(y) * size_t(w) * 4;
        for (int x = 0; x < w; ++x) {
            float a = 0, rr = 0, g = 0, b = 0;
            for (int k = -r; k <= r; ++k) {
                const QRgb p = line[std::clamp(x + k, 0, w - 1)];
                const float wt = kernel[size_t(k + r)];
                a += wt * float(qAlpha(p));
                rr += wt * float(qRed(p));
                g += wt * float(qGreen(p));
                b += wt * float(qBlue(p));
            }
            out[4 * x] = a;
            out[4 * x + 1] = rr;
            out[4 * x + 2] = g;
            out[4 * x + 3] = b;
        }
    }
    std::vector<float> acc(size_t(w) * 4);
    for (int y = 0; y < h; ++y) {
        std::fill(acc.begin(), acc.end(), 0.f);
        for (int k = -r; k <= r; ++k) {
            const float wt = kernel[size_t(k + r)];
            const float *row = tmp.data() + size_t(std::clamp(y + k, 0, h - 1)) * size_t(w) * 4;
            for (int i = 0; i < w * 4; ++i)
                acc[i] += wt * row[i];
        }
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // Without alpha every pixel is opaque; with alpha each colour is capped at alpha, so
            // the premultiplied pixel stays valid before it is converted back.
            const int a = alpha ? clampByte(acc[4 * x]) : 255;
            line[x] = qRgba(std::min(a, clampByte(acc[4 * x + 1])), std::min(a, clampByte(acc[4 * x + 2])),
                            std::min(a, clampByte(acc[4 * x + 3])), a);
        }
    }
    if (alpha)
        img = CheckedImage(img.convertToFormat(original), img.size());
}

// Widths of three box filters whose succession approximates a Gaussian of this sigma.
std::array<int, 3> boxesForGauss(double sigma)
{
    // For n = 3 boxes the ideal width is sqrt(12σ²/n + 1). Example σ = 2: ideal 4.12, lower 4
    // becomes 3, upper 5, m = (48 − 27 − 36 − 9) / −16 = 1.5, which rounds to 2, giving widths {3,
    // 3, 5}.
    const double ideal = std::sqrt(12 * sigma * sigma / 3 + 1);
    int lower = int(std::floor(ideal));
    // Box widths must be odd so that each box has a centre pixel.
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const double m = (12 * sigma * sigma - 3.0 * lower * lower - 12.0 * lower - 9) / (-4.0 * lower - 4);
    const int lowerCount = int(std::lround(m));
    return {0 < lowerCount ? lower : upper, 1 < lowerCount ? lower : upper, 2 < lowerCount ? lower : upper};
}

// One box pass along rows (step 4 floats) or columns of an interleaved four-channel buffer,
// edges extended.
void boxPass(std::vector<float> &data, std::vector<float> &line, int w, int h, int radius, bool rows)
{
    const int count = rows ? h : w;
    const int length = rows ? w : h;
    const size_t stride = rows ? 4 : size_t(w) * 4;
    const float norm = 1.0f / float(2 * radius + 1);
    // Each row or column is copied to the scratch line first, because the results overwrite the
    // same buffer in place.
    line.resize(size_t(length) * 4);
    for (int i = 0; i < count; ++i) {
        float *base = data.data() + (rows ? size_t(i) * size_t(w) * 4 : size_t(i) * 4);
        for (int k = 0; k < length; ++k)
            for (int c = 0; c < 4; ++c)
                line[size_t(k) * 4 + size_t(c)] = base[size_t(k) * stride + size_t(c)];
        for (int c = 0; c < 4; ++c) {
            auto at = [&](int k) { return line[size_t(std::clamp(k, 0, length - 1)) * 4 + size_t(c)]; };
            float sum = 0;
            for (int k = -radius; k <= radius; ++k)
                sum += at(k);
            for (int k = 0; k < length; ++k) {
                base[size_t(k) * stride + size_t(c)] = sum * norm;
                // A sliding sum: the value leaving at k − radius is dropped and the one at k +
                // radius + 1 is added, so each output costs constant time whatever the radius;
                // clamped indices repeat the edge values.
                sum += at(k + radius + 1) - at(k - radius);
            }
        }
    }
}

// The blur of `passes` on a picture magnified by scale: a Gaussian of the same spread in
// design pixels (the binomial passes have variance passes / 2), by three box filters.
void scaledGaussianBlur(QImage &img, int passes, double scale)
{
    const QImage::Format original = img.format();
    const bool alpha = img.hasAlphaChannel();
    if (alpha)
        img.convertTo(QImage::Format_ARGB32_Premultiplied);
    const int w = img.width();
    const int h = img.height();
    std::vector<float> data(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        const QRgb *src = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        float *out = data.data() + size_t(y) * size_t(w) * 4;
        for (int x = 0; x < w; ++x) {
            out[4 * x] = float(qAlpha(src[x]));
            out[4 * x + 1] = float(qRed(src[x]));
            out[4 * x + 2] = float(qGreen(src[x]));
            out[4 * x + 3] = float(qBlue(src[x]));
        }
    }
    std::vector<float> line;
    // Binomial passes have variance passes / 2, so σ = scale·sqrt(passes / 2): two passes at scale
    // 3 give σ = 3. Each box width runs over rows and then over columns.
    for (const int width : boxesForGauss(scale * std::sqrt(passes / 2.0))) {
        boxPass(data, line, w, h, (width - 1) / 2, true);
        boxPass(data, line, w, h, (width - 1) / 2, false);
    }
    for (int y = 0; y < h; ++y) {
        QRgb *dst = reinterpret_cast<QRgb *>(img.scanLine(y));
        const float *in = data.data() + size_t(y) * size_t(w) * 4;
        for (int x = 0; x < w; ++x) {
            const int a = alpha ? clampByte(in[4 * x]) : 255;
            dst[x] = qRgba(std::min(a, clampByte(in[4 * x + 1])), std::min(a, clampByte(in[4 * x + 2])),
                           std::min(a, clampByte(in[4 * x + 3])), a);
        }
    }
    if (alpha)
        img.convertTo(original);
}

// Away from 128 by amount/256 of the distance; negative amounts move toward 128 and stop
// there rather than turning the picture over.
void contrast(QImage &img, int amount)
{
    // The factor is held at 0 or above, so amount −256 or lower flattens everything to 128 instead
    // of inverting. Example amount 128: factor 1.5, and c = 200 maps to 236.
    const double factor = std::max(0.0, 1.0 + amount / 256.0);
    Lut lut{};
    for (int c = 0; c < 256; ++c)
        lut[c] = uchar(clampByte(128 + (c - 128) * factor));
    applyLut(img, lut);
}

} // namespace

// Saturation is neutral at kNeutralSaturation, not at 0, while the other effects are neutral at 0.
bool EffectsAreNeutral(const TEffectParams &e)
{
    return e.brightness == 0 && e.sponge == 0 && e.saturation == kNeutralSaturation && e.gaussianBlur == 0 &&
           e.contrast == 0;
}

QImage ApplyEffects(const QImage &captured, const TEffectParams &effects, bool /*transparent*/,
                    std::optional<std::uint32_t> spongeSeed, double scale)
{
    // A neutral or null input is returned as it is, with no copy and no format change.
    if (EffectsAreNeutral(effects) || captured.isNull())
        return captured;

    const int brightness = std::clamp(effects.brightness, 0, kBrightnessMax);
    const int spongeAmount = std::clamp(effects.sponge, 0, kSpongeMax);
    const int saturationAmount = std::clamp(effects.saturation, kSaturationMin, kSaturationMax);
    const int blur = std::clamp(effects.gaussianBlur, 0, kBlurMax);
    const int contrastAmount = std::clamp(effects.contrast, kContrastMin, kContrastMax);

    return GuardMemory(captured.size(), [&] {
        QImage img = CheckedImage(
            captured.convertToFormat(captured.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32),
            captured.size());
        // The in-place steps write through scanLine, so img must hold data of its own rather than
        // data it may share with captured.
        DetachChecked(img);
        if (brightness != 0)
            lightness(img, brightness);
        if (spongeAmount != 0) {
            const std::uint32_t seed = spongeSeed ? *spongeSeed : std::random_device{}();
            // Only an exact scale of 1 takes the plain variants; any other value, even one close
            // to 1, takes the scaled ones.
            if (scale == 1.0)
                sponge(img, spongeAmount, seed);
            else
                scaledSponge(img, spongeAmount, seed, scale);
        }
        if (saturationAmount != kNeutralSaturation)
            saturation(img, saturationAmount);
        if (blur != 0 && scale == 1.0)
            gaussianBlur(img, blur);
        else if (blur != 0)
            scaledGaussianBlur(img, blur, scale);
        if (contrastAmount != 0)
            contrast(img, contrastAmount);
        return img;
    });
}

} // namespace vns
