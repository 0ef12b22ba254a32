/*
 * Checks ApplyEffects on seal-like pictures and, in its last test, RotateBitmapInPlace as well.
 * One group of tests checks that neutral settings return the input byte for byte and that each
 * effect alone changes pixels but not size or format. Another pins exact channel values for
 * brightness, saturation and contrast, and the fixed order in which brightness runs before
 * contrast. The rest cover blur symmetry, sponge scatter and its seed, clamping of out-of-range
 * values, and keeping alpha. Short memory is tested by running each operation in a forked child
 * with a tight address-space limit and reading its exit code.
 */
#include "imaging/effects.h"

#include "imaging/bitmaputils.h"
#include "model/error.h"

#include "testsupport.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <set>

#include <QFile>

#include <functional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vns;

namespace {

// Only saturation is set here; the other fields keep the values a default-constructed
// TEffectParams gives them.
TEffectParams neutral()
{
    TEffectParams e;
    e.saturation = kNeutralSaturation;
    return e;
}

// Something seal-like: a red ring and a red bar on white.
QImage seal(int size = 61)
{
    QImage img(size, size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 0, 0), 4));
    p.drawEllipse(QRectF(5, 5, size - 10, size - 10));
    p.fillRect(QRect(size / 2 - 8, size / 2 - 3, 16, 6), QColor(255, 0, 0));
    return img;
}

QImage flat(QRgb c, int w = 9, int h = 9)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

QRgb centreOf(const QImage &img)
{
    return img.pixel(img.width() / 2, img.height() / 2);
}

// Two images count as the same bytes only when their size and format match and no pixel differs.
bool sameBytes(const QImage &a, const QImage &b)
{
    return a.size() == b.size() && a.format() == b.format() && test::countDifferentPixels(a, b) == 0;
}

} // namespace

TEST(Effects, NeutralValuesGiveTheCapturedImageBack)
{
    EXPECT_TRUE(EffectsAreNeutral(TSealParams().effects)) << "the built-in defaults are the neutral positions";
    for (QImage::Format f : {QImage::Format_RGB32, QImage::Format_ARGB32}) {
        const QImage captured = seal().convertToFormat(f);
        for (bool transparent : {false, true}) {
            const QImage out = ApplyEffects(captured, neutral(), transparent);
            EXPECT_EQ(out.format(), captured.format());
            EXPECT_EQ(out.bytesPerLine(), captured.bytesPerLine());
            // The output is compared byte for byte with the input, so neutral settings must change
            // no byte, including padding.
            EXPECT_EQ(0, memcmp(out.constBits(), captured.constBits(), size_t(captured.sizeInBytes())));
        }
    }
}

struct SingleEffect {
    const char *name;
    TEffectParams params;
};

TEST(Effects, EachEffectAloneChangesThePictureButNotItsSize)
{
    auto with = [](auto set) {
        TEffectParams e = neutral();
        set(e);
        return e;
    };
    const SingleEffect cases[] = {
        {"blur", with([](TEffectParams &e) { e.gaussianBlur = 3; })},
        {"brightness", with([](TEffectParams &e) { e.brightness = 100; })},
        {"contrast", with([](TEffectParams &e) { e.contrast = -200; })},
        {"saturation", with([](TEffectParams &e) { e.saturation = 0; })},
        {"sponge", with([](TEffectParams &e) { e.sponge = 6; })},
    };
    const QImage captured = seal();
    for (const auto &c : cases) {
        // Seed 7 keeps the sponge case repeatable.
        const QImage out = ApplyEffects(captured, c.params, false, 7u);
        EXPECT_EQ(out.size(), captured.size()) << c.name;
        EXPECT_EQ(out.format(), QImage::Format_RGB32) << c.name;
        // A 61-pixel seal has a few thousand pixels, so a change in more than 20 shows the effect
        // acted.
        EXPECT_GT(test::countDifferentPixels(out, captured), 20) << c.name;
        EXPECT_FALSE(out.hasAlphaChannel()) << c.name;
    }
}

TEST(Effects, BrightnessLightensInkButKeepsWhiteWhite)
{
    TEffectParams e = neutral();
    e.brightness = 128;
    const QImage out = ApplyEffects(seal(), e, false);
    EXPECT_EQ(out.pixel(0, 0), qRgb(255, 255, 255));
    // Brightness 128 moves a 0 channel to 128 and leaves 255 as it is.
    EXPECT_EQ(centreOf(out), qRgb(255, 128, 128));
    EXPECT_EQ(centreOf(ApplyEffects(flat(qRgb(0, 0, 0)), e, false)), qRgb(128, 128, 128));
    e.brightness = 255;
    // At the top of the range ink is almost, but not quite, white.
    EXPECT_EQ(centreOf(ApplyEffects(flat(qRgb(0, 0, 0)), e, false)), qRgb(254, 254, 254));
}

TEST(Effects, SaturationZeroIsGreyAndNegativePassesThroughGrey)
{
    TEffectParams e = neutral();
    e.saturation = 0;
    const QImage grey = ApplyEffects(seal(), e, false);
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb p = grey.pixel(x, y);
            ASSERT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) << x << "," << y;
        }
    // Grey is the mean of the channels: (255 + 0 + 0) / 3 = 85.
    EXPECT_EQ(centreOf(grey), qRgb(85, 85, 85));

    e.saturation = 254;
    const QRgb near = centreOf(ApplyEffects(seal(), e, false));
    EXPECT_GE(qRed(near), 253);
    EXPECT_LE(qGreen(near), 2);

    e.saturation = -256;
    const QRgb opposite = centreOf(ApplyEffects(seal(), e, false));
    // The expected values match mirroring each channel around the grey value 85: 255 gives -85,
    // which clamps to 0, and 0 gives 170.
    EXPECT_EQ(opposite, qRgb(0, 170, 170));
}

TEST(Effects, BlurSpreadsASpotSymmetricallyAndMoreWithTheAmount)
{
    QImage dot = flat(qRgb(255, 255, 255), 41, 41);
    dot.setPixel(20, 20, qRgb(0, 0, 0));
    int previousReach = 0;
    for (int amount : {1, 4, 12}) {
        TEffectParams e = neutral();
        e.gaussianBlur = amount;
        const QImage out = ApplyEffects(dot, e, false);
        // The three checks compare pixels 3 pixels from the spot to the right, to the left, above
        // and below, so the spread must be the same in both axes.
        EXPECT_EQ(out.pixel(17, 20), out.pixel(23, 20)) << amount;
        EXPECT_EQ(out.pixel(20, 17), out.pixel(20, 23)) << amount;
        EXPECT_EQ(out.pixel(17, 20), out.pixel(20, 17)) << amount;
        EXPECT_GT(qRed(out.pixel(20, 20)), 0) << amount;
        int reach = 0;
        // Reach counts how many pixels right of the spot, including the spot itself, are no longer
        // pure white.
        for (int x = 20; x < 41; ++x)
            reach += qRed(out.pixel(x, 20)) < 255;
        EXPECT_GT(reach, previousReach) << amount;
        previousReach = reach;
        // Flat areas stay flat.
        EXPECT_EQ(centreOf(ApplyEffects(flat(qRgb(10, 200, 30)), e, false)), qRgb(10, 200, 30));
    }
}

TEST(Effects, ContrastMovesAwayFromOrTowardTheMiddle)
{
    QImage img(2, 1, QImage::Format_RGB32);
    img.setPixel(0, 0, qRgb(200, 60, 128));
    img.setPixel(1, 0, qRgb(255, 0, 255));
    TEffectParams e = neutral();
    e.contrast = 128;
    QImage out = ApplyEffects(img, e, false);
    // Contrast 128 scales distance from 128 by 1.5: 200 gives 128 + 72 * 1.5 = 236, and 60 gives
    // 128 - 68 * 1.5 = 26; 255 and 0 clamp back to themselves.
    EXPECT_EQ(out.pixel(0, 0), qRgb(236, 26, 128));
    EXPECT_EQ(out.pixel(1, 0), qRgb(255, 0, 255));
    e.contrast = -128;
    out = ApplyEffects(img, e, false);
    // At -128 the factor is 0.5: 128 + 72 * 0.5 = 164, and 128 - 68 * 0.5 = 94.
    EXPECT_EQ(out.pixel(0, 0), qRgb(164, 94, 128));
    e.contrast = -500;
    out = ApplyEffects(img, e, false);
    // At -500 contrast is clamped, and both pixels collapse to mid-grey.
    EXPECT_EQ(out.pixel(0, 0), qRgb(128, 128, 128));
    EXPECT_EQ(out.pixel(1, 0), qRgb(128, 128, 128));
}

TEST(Effects, SpongeScattersPixelsOfThePictureWithinItsReach)
{
    TEffectParams e = neutral();
    // The red square covers 20..39 in both axes.
    e.sponge = 8; // reach of 4 pixels
    QImage img = flat(qRgb(255, 255, 255), 60, 60);
    for (int y = 20; y < 40; ++y)
        for (int x = 20; x < 40; ++x)
            img.setPixel(x, y, qRgb(255, 0, 0));
    const QImage a = ApplyEffects(img, e, false, 1u);
    const QImage b = ApplyEffects(img, e, false, 1u);
    const QImage c = ApplyEffects(img, e, false, 2u);
    EXPECT_TRUE(sameBytes(a, b)) << "a seed makes the sponge repeatable";
    EXPECT_GT(test::countDifferentPixels(a, c), 20);
    // Without a seed, two runs must give different scatter.
    EXPECT_GT(test::countDifferentPixels(ApplyEffects(img, e, false), ApplyEffects(img, e, false)), 20)
        << "unseeded generations differ";

    std::set<QRgb> colours;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            colours.insert(a.pixel(x, y));
            // These pixels are more than 4 pixels outside the square, beyond the sponge's reach,
            // so they must stay white.
            const bool farOutside = x < 16 || x > 43 || y < 16 || y > 43;
            // These pixels are at least 4 pixels inside the square's edges, so only red can land
            // on them.
            const bool deepInside = x >= 24 && x < 36 && y >= 24 && y < 36;
            if (farOutside) {
                EXPECT_EQ(a.pixel(x, y), qRgb(255, 255, 255));
            }
            if (deepInside) {
                EXPECT_EQ(a.pixel(x, y), qRgb(255, 0, 0));
            }
        }
    // Only two colours remain, so the sponge moves pixels and never blends them.
    EXPECT_EQ(colours.size(), 2u);
}

TEST(Effects, RunInTheFixedOrderLightnessBeforeContrast)
{
    TEffectParams e = neutral();
    e.brightness = 128;
    e.contrast = 256;
    // Lightness first: 64 -> 160 -> 192. Contrast first would give 64 -> 0 -> 128.
    EXPECT_EQ(centreOf(ApplyEffects(flat(qRgb(64, 64, 64)), e, false)), qRgb(192, 192, 192));
}

TEST(Effects, ValuesOutsideTheSliderRangesAreClamped)
{
    TEffectParams wild = neutral();
    wild.gaussianBlur = 1000;
    wild.brightness = 999;
    wild.contrast = -9999;
    TEffectParams edge = neutral();
    edge.gaussianBlur = kBlurMax;
    edge.brightness = kBrightnessMax;
    edge.contrast = kContrastMin;
    // Each out-of-range value must give the same output as the matching limit constant.
    EXPECT_TRUE(sameBytes(ApplyEffects(seal(), wild, false), ApplyEffects(seal(), edge, false)));
}

TEST(Effects, KeepsTransparencyOfAPictureWithAlpha)
{
    QImage img(5, 5, QImage::Format_ARGB32);
    img.fill(qRgba(0, 0, 0, 0));
    img.setPixel(2, 2, qRgba(255, 0, 0, 255));
    TEffectParams e = neutral();
    e.gaussianBlur = 1;
    e.brightness = 50;
    const QImage out = ApplyEffects(img, e, true);
    EXPECT_EQ(out.format(), QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(out.pixel(0, 0)), 0);
    const QRgb mid = out.pixel(2, 2);
    EXPECT_GT(qAlpha(mid), 0);
    EXPECT_LT(qAlpha(mid), 255);
    // Red 255 at the partly transparent centre shows that the transparent black around it did not
    // darken the colour.
    EXPECT_EQ(qRed(mid), 255) << "blurring against transparency adds no dark fringe";
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VNS_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VNS_TEST_ASAN 1
#endif

#ifdef VNS_TEST_ASAN
// Under the address sanitizer a failed allocation returns null, as it does without it, instead
// of stopping the process: the short-memory test sees what the program sees.
extern "C" const char *__asan_default_options();
// The sanitizer runtime reads this hook at start-up.
extern "C" const char *__asan_default_options()
{
    return "allocator_may_return_null=1";
}
#endif

namespace {

// The process's address space in bytes, as the kernel counts it for RLIMIT_AS.
long long addressSpace()
{
    // VmSize in this file is given in kB, hence the multiply by 1024; an unreadable file or a
    // missing line yields -1.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').front().toLongLong() * 1024;
    return -1;
}

} // namespace

// With too little memory for their working copies, the effects and the rotation
// report "内存不足" in the program's words instead of crashing. Each runs in a child process
// whose address space is limited to what it has plus a little.
TEST(Effects, ShortMemoryIsReportedNotACrash)
{
    struct Case {
        const char *name;
        std::function<void(QImage &)> run;
    };
    // Fields missing from the designated initializers take their member defaults.
    const Case cases[] = {
        {"sponge", [](QImage &img) { ApplyEffects(img, {.sponge = 3}, true, 1u); }},
        {"blur", [](QImage &img) { ApplyEffects(img, {.gaussianBlur = 3}, true); }},
        {"brightness", [](QImage &img) { ApplyEffects(img, {.brightness = 40}, true); }},
        {"rotation", [](QImage &img) { RotateBitmapInPlace(img, true, 30); }},
    };
    for (const Case &c : cases) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // 4000 x 4000 x 4 bytes is 64 000 000 bytes, far more than the 16 MiB headroom, so any
            // full working copy must fail.
            QImage img(4000, 4000, QImage::Format_RGB32);
            img.fill(Qt::red);
            QImage shared = img; // in-place work must not write through a failed copy
            const long long now = addressSpace();
            // The soft and hard limits are both set to the current address space plus 16 MiB.
            rlimit limit{rlim_t(now + 16 * 1024 * 1024), rlim_t(now + 16 * 1024 * 1024)};
            // Exit code 3 means the limit could not be set up.
            if (now <= 0 || setrlimit(RLIMIT_AS, &limit) != 0)
                _exit(3);
            try {
                c.run(img);
            } catch (const VnsError &e) {
                // Exit code 0 means the program's out-of-memory error was raised; 2 means some
                // other VnsError was raised; 4 below means an exception of another type.
                _exit(e.message().startsWith(QStringLiteral("内存不足")) ? 0 : 2);
            } catch (...) {
                _exit(4);
            }
            _exit(5); // it had enough memory after all: the test proves nothing
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A child killed by a signal means a crash, not a reported error.
        ASSERT_TRUE(WIFEXITED(status)) << c.name << " died of signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0) << c.name;
    }
}
