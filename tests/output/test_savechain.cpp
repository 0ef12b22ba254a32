/*
 * Integration tests for SaveSealImage, which turns a seal bitmap by the requested angle,
 * optionally cuts the white border and binarises it, and then writes PNG, GIF, BMP, JPEG or TIFF
 * according to the file's extension. The saved files are read back with the format readers from
 * the test helpers to check size, pixels, resolution and transparency. Failure tests check that
 * each error is thrown as a VnsError whose message starts with a fixed text and ends with the
 * target name. They also check that an existing file keeps its content and that no extra file is
 * left in the directory.
 */
#include "output/savechain.h"
#include "readers.h"
#include "testsupport.h"

#include "model/error.h"
#include "model/safefile.h"
#include "output/postprocess.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cmath>
#include <csignal>
#include <sys/resource.h>

using namespace vns;
using namespace vns::test;

namespace {

// Builds save options with transparency on. Binarisation defaults to off, with a threshold of 180
// when it is turned on.
SaveOptions options(int rotation, int dpi, bool crop, bool binarize = false, int threshold = 180)
{
    SaveOptions o;
    o.rotationDeg = rotation;
    o.dpi = dpi;
    o.transparent = true;
    o.cutWhiteBorder = crop;
    o.binarize = binarize;
    o.threshold = threshold;
    return o;
}

// The seal on a surface with a wide white margin, as generation leaves it.
QImage sealOnSurface()
{
    // A 160 by 140 white surface with the 100-pixel seal placed at (30,20), leaving white margins
    // on every side for the cut to remove.
    QImage surface(160, 140, QImage::Format_RGB32);
    surface.fill(Qt::white);
    const QImage seal = makeSealPicture(100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            surface.setPixel(x + 30, y + 20, seal.pixel(x, y));
    return surface;
}

// Reads a saved PNG back as pixels through the test reader, not through Qt's loader.
QImage pngPixels(const QString &name)
{
    return readPng(name).pixels;
}

QStringList entriesOf(const QString &dir)
{
    // Hidden and system entries are listed too, so any leftover temporary file would show up.
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

void writeText(const QString &name, const QByteArray &text)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

} // namespace

TEST(SaveChain, WithoutRotationOrCutTheSealIsWrittenAsItIs)
{
    const QString name = freshTempDir("chain0") + QStringLiteral("/s.png");
    const QImage seal = sealOnSurface();
    SaveSealImage(seal, name, options(0, 96, false));
    // With no rotation and no cut, the written PNG must match the source pixel for pixel.
    EXPECT_EQ(countDifferentPixels(pngPixels(name), seal), 0);
}

TEST(SaveChain, CutKeepsInkWithOnePixelMargin)
{
    const QString name = freshTempDir("chaincut") + QStringLiteral("/s.png");
    const QImage seal = sealOnSurface();
    SaveSealImage(seal, name, options(0, 96, true));
    const QImage back = pngPixels(name);
    InkBounds b;
    ASSERT_TRUE(FindInkBounds(seal, clWhite, b));
    // The expected size comes from FindInkBounds on the unsaved seal, which already includes the
    // one-pixel margin.
    EXPECT_EQ(back.size(), QSize(b.right - b.left + 1, b.bottom - b.top + 1));
    EXPECT_EQ(countDifferentPixels(back, seal.copy(b.left, b.top, back.width(), back.height())), 0);
    // One white row and column on each side, ink right inside them.
    InkBounds inner;
    ASSERT_TRUE(FindInkBounds(back, clWhite, inner));
    EXPECT_EQ(inner.left, 0);
    EXPECT_EQ(inner.top, 0);
    EXPECT_EQ(inner.right, back.width() - 1);
    EXPECT_EQ(inner.bottom, back.height() - 1);
    // Column 0 is the white margin; at least one pixel in column 1 must be ink, which shows the
    // margin is exactly one pixel wide.
    bool inkInColumn1 = false;
    for (int y = 0; y < back.height(); ++y) {
        EXPECT_EQ(back.pixel(0, y), qRgb(255, 255, 255));
        inkInColumn1 |= back.pixel(1, y) != qRgb(255, 255, 255);
    }
    EXPECT_TRUE(inkInColumn1);
}

TEST(SaveChain, RotationTurnsTheWholeSurfaceBeforeTheCut)
{
    const QString dir = freshTempDir("chainrot");
    const QImage seal = sealOnSurface();
    // The turned surface size follows from the corner extents of a 159 by 139 span. At 30 degrees
    // this gives trunc(137.70 + 69.50 + 0.5) = 207 wide and trunc(79.50 + 120.38 + 0.5) = 200
    // high.
    const double t = 30 * M_PI / 180;
    const QSize expected(int(std::trunc(std::fabs(159 * std::cos(t)) + std::fabs(139 * std::sin(t)) + 0.5)),
                         int(std::trunc(std::fabs(159 * std::sin(t)) + std::fabs(139 * std::cos(t)) + 0.5)));
    SaveSealImage(seal, dir + QStringLiteral("/full.png"), options(30, 96, false));
    const QImage full = pngPixels(dir + QStringLiteral("/full.png"));
    EXPECT_EQ(full.size(), expected);
    // The corner of the turned surface lies outside the original, so it must be white.
    EXPECT_EQ(full.pixel(0, 0), qRgb(255, 255, 255));

    // The cut file must equal the full turned file cut at its own ink bounds, which shows that
    // turning happens before cutting.
    SaveSealImage(seal, dir + QStringLiteral("/cut.png"), options(30, 96, true));
    const QImage cut = pngPixels(dir + QStringLiteral("/cut.png"));
    InkBounds b;
    ASSERT_TRUE(FindInkBounds(full, clWhite, b));
    EXPECT_EQ(cut.size(), QSize(b.right - b.left + 1, b.bottom - b.top + 1));
    EXPECT_EQ(countDifferentPixels(cut, full.copy(b.left, b.top, cut.width(), cut.height())), 0);
    // The seal bitmap itself is never changed.
    EXPECT_EQ(countDifferentPixels(seal, sealOnSurface()), 0);
}

TEST(SaveChain, BinarisedBmpIs32BitBlackAndWhite)
{
    const QString name = freshTempDir("chainbin") + QStringLiteral("/s.bmp");
    // 300 dpi with rotation, cut and binarisation together; the header must report 32 bits per
    // pixel and 11811 pixels per metre.
    SaveSealImage(sealOnSurface(), name, options(15, 300, true, true, 180));
    const BmpFacts h = readBmpHeader(name);
    ASSERT_TRUE(h.ok);
    EXPECT_EQ(h.bitCount, 32);
    EXPECT_EQ(h.xPelsPerMeter, 11811);
    const QImage back(name);
    ASSERT_FALSE(back.isNull());
    int black = 0, white = 0;
    for (int y = 0; y < back.height(); ++y)
        for (int x = 0; x < back.width(); ++x) {
            const QRgb p = back.pixel(x, y) & 0xFFFFFF;
            ASSERT_TRUE(p == 0 || p == 0xFFFFFF) << std::hex << p;
            (p == 0 ? black : white)++;
        }
    EXPECT_GT(black, 500);
    EXPECT_GT(white, black);
    // Alpha bytes are the ones binarisation kept: 255 everywhere.
    const QByteArray d = readFileBytes(name);
    // Assumes the pixel data starts right after the 54-byte file and info headers. Each 4-byte
    // pixel is stored with alpha as its fourth byte, so offsets 57, 61 and on are the alpha bytes.
    for (qsizetype i = 54 + 3; i < d.size(); i += 4)
        ASSERT_EQ(static_cast<unsigned char>(d[i]), 255);
}

TEST(SaveChain, BinarisedJpegIsBlackAndWhiteAndPlainSaveIsColourAgain)
{
    const QString dir = freshTempDir("chainbinjpg");
    SaveSealImage(sealOnSurface(), dir + QStringLiteral("/b.jpg"), options(0, 96, true, true));
    const JpegFacts bin = readJpeg(dir + QStringLiteral("/b.jpg"));
    ASSERT_TRUE(bin.ok);
    for (int y = 0; y < bin.height; ++y)
        for (int x = 0; x < bin.width; ++x) {
            const QRgb p = bin.pixels.pixel(x, y);
            // JPEG compression is lossy, so grey is accepted when the channel differences add up
            // to at most 6.
            ASSERT_LE(std::abs(qRed(p) - qGreen(p)) + std::abs(qGreen(p) - qBlue(p)), 6);
        }
    // The same save without binarisation must still contain a clearly red pixel, so the binarised
    // setting does not carry over to the next save.
    SaveSealImage(sealOnSurface(), dir + QStringLiteral("/c.jpg"), options(0, 96, true, false));
    const JpegFacts colour = readJpeg(dir + QStringLiteral("/c.jpg"));
    bool red = false;
    for (int y = 0; y < colour.height && !red; ++y)
        for (int x = 0; x < colour.width && !red; ++x)
            red = qRed(colour.pixels.pixel(x, y)) > 200 && qGreen(colour.pixels.pixel(x, y)) < 50;
    EXPECT_TRUE(red);
}

TEST(SaveChain, ThresholdZeroGivesAnAllWhiteCutSeal)
{
    const QString name = freshTempDir("chainzero") + QStringLiteral("/s.png");
    const QImage seal = sealOnSurface();
    // Threshold 0 whitens everything. The file still has the size of the ink bounds, so the cut
    // ran before binarisation removed the ink.
    SaveSealImage(seal, name, options(0, 96, true, true, 0));
    const QImage back = pngPixels(name);
    InkBounds b;
    ASSERT_TRUE(FindInkBounds(seal, clWhite, b));
    EXPECT_EQ(back.size(), QSize(b.right - b.left + 1, b.bottom - b.top + 1)); // cut before binarising
    for (int y = 0; y < back.height(); ++y)
        for (int x = 0; x < back.width(); ++x)
            ASSERT_EQ(back.pixel(x, y), qRgb(255, 255, 255));
}

TEST(SaveChain, AllWhiteSealBecomesOnePixelInEveryFormat)
{
    const QString dir = freshTempDir("chainwhite");
    QImage white(90, 70, QImage::Format_RGB32);
    white.fill(Qt::white);
    // An all-white seal with cutting on: every format must still write a valid 1 by 1 image.
    const SaveOptions o = options(0, 96, true);
    SaveSealImage(white, dir + QStringLiteral("/w.png"), o);
    SaveSealImage(white, dir + QStringLiteral("/w.gif"), o);
    SaveSealImage(white, dir + QStringLiteral("/w.bmp"), o);
    SaveSealImage(white, dir + QStringLiteral("/w.jpg"), o);
    SaveSealImage(white, dir + QStringLiteral("/w.tif"), o);
    EXPECT_EQ(readPng(dir + QStringLiteral("/w.png")).width, 1);
    const GifFacts g = readGif(dir + QStringLiteral("/w.gif"));
    EXPECT_EQ(g.width, 1);
    EXPECT_EQ(g.pixels.pixel(0, 0), qRgb(255, 255, 255));
    // In the GIF the transparent palette entry must be the white one.
    EXPECT_EQ(g.palette[size_t(g.transparentIndex)], qRgb(255, 255, 255));
    EXPECT_EQ(readBmpHeader(dir + QStringLiteral("/w.bmp")).width, 1);
    EXPECT_EQ(readJpeg(dir + QStringLiteral("/w.jpg")).width, 1);
    const std::vector<TiffPage> t = readTiff(dir + QStringLiteral("/w.tif"));
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].pixels.size(), QSize(1, 1));
}

TEST(SaveChain, ResolutionIsRecordedInEveryFormat)
{
    const QString dir = freshTempDir("chaindpi");
    for (const int dpi : {96, 300}) {
        const SaveOptions o = options(0, dpi, true);
        const QString stem = dir + QStringLiteral("/s%1").arg(dpi);
        SaveSealImage(sealOnSurface(), stem + QStringLiteral(".png"), o);
        SaveSealImage(sealOnSurface(), stem + QStringLiteral(".jpg"), o);
        SaveSealImage(sealOnSurface(), stem + QStringLiteral(".bmp"), o);
        SaveSealImage(sealOnSurface(), stem + QStringLiteral(".tif"), o);
        // 96 dpi is 96 / 0.0254 = 3779.5, which rounds to 3780 per metre; 300 dpi gives 11811.
        const unsigned ppm = dpi == 96 ? 3780 : 11811;
        EXPECT_EQ(readPng(stem + QStringLiteral(".png")).physX, ppm);
        EXPECT_EQ(readJpeg(stem + QStringLiteral(".jpg")).xDensity, dpi);
        EXPECT_EQ(readBmpHeader(stem + QStringLiteral(".bmp")).xPelsPerMeter, int(ppm));
        // JPEG and TIFF store dots per inch directly, while PNG and BMP store dots per metre.
        EXPECT_FLOAT_EQ(readTiff(stem + QStringLiteral(".tif"))[0].xResolution, float(dpi));
        // Qt's own reader agrees on the physical size.
        EXPECT_NEAR(QImage(stem + QStringLiteral(".png")).dotsPerMeterX(), ppm, 1);
    }
}

TEST(SaveChain, TransparencyOffGivesOpaqueFiles)
{
    const QString dir = freshTempDir("chainopaque");
    SaveOptions o = options(0, 96, true);
    // With transparency off, the PNG must carry no tRNS chunk and the GIF no transparent index.
    o.transparent = false;
    SaveSealImage(sealOnSurface(), dir + QStringLiteral("/o.png"), o);
    SaveSealImage(sealOnSurface(), dir + QStringLiteral("/o.gif"), o);
    EXPECT_FALSE(readPng(dir + QStringLiteral("/o.png")).hasTrns);
    EXPECT_EQ(readGif(dir + QStringLiteral("/o.gif")).transparentIndex, -1);
}

TEST(SaveChain, OptionsComeFromTheOutputPage)
{
    TSealOutputParams out;
    out.rotationDeg = -45;
    out.dpi = 250;
    out.threshold = 12;
    out.transparent = false;
    out.cutWhiteBorder = false;
    out.binarizeFlag = true;
    // fromOutput copies the page's fields one to one, except for binarisation.
    const SaveOptions o = SaveOptions::fromOutput(out);
    EXPECT_EQ(o.rotationDeg, -45);
    EXPECT_EQ(o.dpi, 250);
    EXPECT_EQ(o.threshold, 12);
    EXPECT_FALSE(o.transparent);
    EXPECT_FALSE(o.cutWhiteBorder);
    // The stored switch does not binarise; only the binarised save command does.
    EXPECT_FALSE(o.binarize);
}

TEST(SaveChain, UnwritablePathNamesTheFileAndLeavesNothing)
{
    const QString dir = freshTempDir("chainunwritable");
    writeText(dir + QStringLiteral("/plainfile"), "x");
    // Covers a missing directory, a parent that is a plain file, and a target name that is an
    // existing directory.
    const QString names[] = {dir + QStringLiteral("/missing/s.png"), dir + QStringLiteral("/plainfile/s.gif"),
                             dir + QStringLiteral("/plainfile")};
    QDir().mkpath(dir + QStringLiteral("/adir.png"));
    for (const QString &name : {names[0], names[1], dir + QStringLiteral("/adir.png")}) {
        try {
            SaveSealImage(sealOnSurface(), name, options(0, 96, true));
            ADD_FAILURE() << name.toStdString();
        } catch (const VnsError &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("文件保存失败!"))) << e.message().toStdString();
            // The message ends with a CR-LF line break followed by the full target name.
            EXPECT_TRUE(e.message().endsWith(QStringLiteral("\r\n") + name)) << e.message().toStdString();
        }
    }
    // After all three failures the directory holds only the plain file, and its content is
    // unchanged.
    EXPECT_EQ(entriesOf(dir), QStringList{QStringLiteral("plainfile")});
    EXPECT_EQ(readFileBytes(dir + QStringLiteral("/plainfile")), QByteArray("x"));
}

TEST(SaveChain, FullDiskKeepsTheExistingFile)
{
    const QString dir = freshTempDir("chainfull");
    const QString name = dir + QStringLiteral("/seal.png");
    writeText(name, "previous seal");
    // Noise does not compress: the file cannot fit under the size limit below.
    QImage noisy(300, 300, QImage::Format_RGB32);
    // A fixed seed makes the noise repeatable. Random pixels keep the PNG and BMP well above the
    // 64 KiB limit.
    QRandomGenerator rng(7);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x)
            noisy.setPixel(x, y, rng.generate() | 0xFF000000u);

    // A file size limit stands in for a full disk: writes beyond it fail with EFBIG.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Exceeding RLIMIT_FSIZE raises SIGXFSZ, which would end the process. Ignoring it makes the
    // write fail with EFBIG, so the error reaches SaveSealImage instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    QString message;
    for (const char *ext : {".png", ".bmp"}) {
        const QString target = dir + QStringLiteral("/seal") + QLatin1String(ext);
        try {
            // If no exception is thrown, message stays empty and both checks below fail.
            SaveSealImage(noisy, target, options(0, 96, false));
        } catch (const VnsError &e) {
            message = e.message();
        }
        EXPECT_TRUE(message.startsWith(QStringLiteral("文件保存失败!"))) << message.toStdString();
        EXPECT_TRUE(message.endsWith(target)) << message.toStdString();
        message.clear();
    }
    // The limit and the signal handler are restored before the checks, so later tests are not
    // affected.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(readFileBytes(name), QByteArray("previous seal"));
    // The BMP target did not exist before, and no file for it is left behind; the PNG still holds
    // its old content.
    EXPECT_EQ(entriesOf(dir), QStringList{QStringLiteral("seal.png")});
}

// A small picture sits in the write buffer until it is flushed; on a full disk only the flush
// fails, and the old file must survive that too.
TEST(SaveChain, ASmallPictureOnAFullDiskKeepsTheExistingFile)
{
    const auto saveEveryKind = [](const QString &dir) {
        for (const char *ext : {".png", ".gif", ".bmp", ".jpg", ".tif"}) {
            const QString target = dir + QStringLiteral("/seal") + QLatin1String(ext);
            writeText(target, "previous seal");
            try {
                SaveSealImage(sealOnSurface(), target, options(0, 96, true));
                ADD_FAILURE() << ext;
            } catch (const VnsError &e) {
                EXPECT_EQ(e.message(), QStringLiteral("文件保存失败!磁盘已满\r\n") + target);
            }
            EXPECT_EQ(readFileBytes(target), QByteArray("previous seal")) << ext;
        }
    };
    {
        const QString dir = freshTempDir("chainsmallfull");
        // SetWriteSpaceForTesting simulates little free space, and -1 turns the simulation off
        // again.
        SetWriteSpaceForTesting(100);
        saveEveryKind(dir);
        SetWriteSpaceForTesting(-1);
        EXPECT_EQ(entriesOf(dir).size(), 5);
    }
    // The same check on a small real file system, which is filled before the saves; the test is
    // skipped when it cannot be set up.
    TinyFileSystem fs(QStringLiteral("chaintmpfs"));
    if (!fs.ok())
        GTEST_SKIP() << fs.why().toStdString();
    for (const char *ext : {".png", ".gif", ".bmp", ".jpg", ".tif"})
        writeText(fs.path() + QStringLiteral("/seal") + QLatin1String(ext), "previous seal");
    fs.fill();
    saveEveryKind(fs.path());
}

TEST(SaveChain, EncoderFailureKeepsTheExistingFile)
{
    const QString dir = freshTempDir("chainenc");
    const QString name = dir + QStringLiteral("/wide.gif");
    writeText(name, "previous");
    // The GIF width field holds at most 65535, so this image cannot be encoded and must fail with
    // the encoding message, not the save message.
    QImage wide(65536, 1, QImage::Format_RGB32); // wider than GIF can say
    wide.fill(Qt::red);
    try {
        SaveSealImage(wide, name, options(0, 96, false));
        ADD_FAILURE();
    } catch (const VnsError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("图像编码失败!"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().endsWith(QStringLiteral("\r\n") + name));
    }
    EXPECT_EQ(readFileBytes(name), QByteArray("previous"));
    EXPECT_EQ(entriesOf(dir), QStringList{QStringLiteral("wide.gif")});
}

TEST(SaveChain, ReplacesAnExistingFileAndLeavesNoTemporaryFile)
{
    const QString dir = freshTempDir("chainreplace");
    const QString name = dir + QStringLiteral("/seal.png");
    writeText(name, "old");
    // The old text is replaced by a readable PNG, and only the target name remains in the
    // directory.
    SaveSealImage(sealOnSurface(), name, options(0, 96, true));
    EXPECT_TRUE(readPng(name).ok);
    EXPECT_EQ(entriesOf(dir), QStringList{QStringLiteral("seal.png")});
}

TEST(SaveChain, BadOptionsAreRefusedBeforeWriting)
{
    const QString dir = freshTempDir("chainbadopt");
    // A dpi of 0 and thresholds outside 0..255 must be refused, with messages naming the bad value
    // and ending with the target name.
    const struct {
        SaveOptions o;
        const char *text;
    } cases[] = {{options(0, 0, true), "dpi值0无效"},
                 {options(0, 96, true, true, 256), "二值化阀值256无效"},
                 {options(0, 96, true, true, -1), "二值化阀值-1无效"}};
    for (const auto &c : cases) {
        const QString name = dir + QStringLiteral("/s.png");
        try {
            SaveSealImage(sealOnSurface(), name, c.o);
            ADD_FAILURE() << c.text;
        } catch (const VnsError &e) {
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.text))) << e.message().toStdString();
            EXPECT_TRUE(e.message().endsWith(name));
        }
        // A null image is refused with its own message, before any option is used.
        try {
            SaveSealImage(QImage(), name, options(0, 96, true));
            ADD_FAILURE();
        } catch (const VnsError &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("没有可保存的图像!")));
        }
    }
    // No case wrote anything, so the directory is still empty.
    EXPECT_TRUE(entriesOf(dir).isEmpty());
}
