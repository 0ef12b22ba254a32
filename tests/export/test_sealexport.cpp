/*
 * Checks seal export against the designer's own drawing: each test exports through ExportSeal and
 * measures the PNG, SVG or PDF it writes. Vector files are drawn back to pixels with external
 * tools found on the search path (rsvg-convert and poppler's utilities). They are then compared
 * with the PNG written at the same scale, by ink bounds in millimetres and by pixel agreement, and
 * a test skips when a tool is absent. Ink means an opaque pixel with little green, which picks out
 * the red seal on white or transparent ground.
 */
#include "export/sealartwork.h"
#include "export/sealexport.h"
#include "generation/generator.h"
#include "model/error.h"
#include "output/outputformats.h"
#include "output/savechain.h"

#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cmath>

using namespace vns;

namespace {

// Every export in exportAll targets this resolution, and the external renderers are asked for the
// same 600, so pixel sizes compare directly.
constexpr int kDpi = 600;

QString tool(const char *name)
{
    // Empty when the program is not on the search path; the vector tests skip on that.
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    // Waits up to one minute; a nonzero exit only records a failure, and the test goes on with
    // whatever standard output was read.
    p.waitForFinished(60000);
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << " " << args.join(' ').toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Ink (red on white or on transparency) bounds in pixels; null when there is none.
QRect inkRect(const QImage &image)
{
    const QImage img = image.convertToFormat(QImage::Format_ARGB32);
    // Starts null; uniting a null rectangle with a 1×1 cell gives that cell, so the result grows
    // to the bounding box and stays null when nothing matches.
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            // Alpha above 128 drops transparent pixels and green below 128 drops white, so red
            // (255,0,0) counts as ink and (255,255,255) does not.
            if (qAlpha(p) > 128 && qGreen(p) < 128)
                r |= QRect(x, y, 1, 1);
        }
    return r;
}

double mm(int pixels, int dpi)
{
    // 25.4 millimetres per inch: 600 pixels at 600 dpi is 25.4 mm.
    return pixels * 25.4 / dpi;
}

// Share of the union of both ink masks on which they agree, aligned at their ink's top-left
// corner; a pixel agrees when the other picture has ink within one pixel of it (a pixel's
// misregistration is no difference in the seal).
double inkAgreement(const QImage &a, const QImage &b)
{
    const QImage ia = a.convertToFormat(QImage::Format_ARGB32);
    const QImage ib = b.convertToFormat(QImage::Format_ARGB32);
    // Both pictures are scanned from their own ink corner, which cancels any difference in
    // margins.
    const QPoint oa = inkRect(ia).topLeft();
    const QPoint ob = inkRect(ib).topLeft();
    auto ink = [](const QImage &img, QPoint p) {
        // Points off the picture count as no ink, so the shifted scan may safely run past either
        // edge.
        if (!img.rect().contains(p))
            return false;
        const QRgb c = img.pixel(p);
        return qAlpha(c) > 128 && qGreen(c) < 128;
    };
    auto near = [&](const QImage &img, QPoint p) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (ink(img, p + QPoint(dx, dy)))
                    return true;
        return false;
    };
    int agree = 0;
    int either = 0;
    // Scanning the larger of both sizes from each ink corner reaches all ink of both pictures.
    const int w = std::max(ia.width(), ib.width());
    const int h = std::max(ia.height(), ib.height());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QPoint pa = QPoint(x, y) + oa;
            const QPoint pb = QPoint(x, y) + ob;
            const bool x1 = ink(ia, pa);
            const bool x2 = ink(ib, pb);
            if (!x1 && !x2)
                continue;
            ++either;
            // Pixels where neither has ink were skipped above, so x1 == x2 means both are inked;
            // otherwise the inked side agrees only when the other has ink in its 3×3
            // neighbourhood.
            agree += x1 == x2 || (x1 ? near(ib, pb) : near(ia, pa));
        }
    // Two inkless pictures count as full agreement; with 100 union pixels of which 92 agree the
    // result is 0.92, above the tests' 0.9 threshold.
    return either == 0 ? 1.0 : double(agree) / either;
}

// What exportAll leaves: the folder with seal.png, seal.svg and seal.pdf at one scale, and the PNG
// reloaded as the reference for the vector checks.
struct Exported {
    QString dir;
    QImage raster; // the PNG at the export resolution
};

Exported exportAll(const TSealParams &params, const QString &name)
{
    Exported e;
    e.dir = test::freshTempDir(name);
    ExportOptions o;
    // Scale relative to the design's own resolution, so the export lands at kDpi; a design at 96
    // dpi would get 6.25.
    o.scale = kDpi / double(params.output.dpi);
    ExportSeal(params, e.dir + "/seal.png", o);
    ExportSeal(params, e.dir + "/seal.svg", o);
    ExportSeal(params, e.dir + "/seal.pdf", o);
    e.raster = QImage(e.dir + "/seal.png");
    return e;
}

// Seals that exercise the vector path and each of its picture fallbacks.
std::vector<std::pair<const char *, TSealParams>> seals()
{
    std::vector<std::pair<const char *, TSealParams>> out;
    out.emplace_back("default", TSealParams());
    TSealParams turned;
    turned.output.rotationDeg = 30;
    out.emplace_back("turned", turned);
    TSealParams hatch;
    hatch.frames[0].fillIndex = 5;
    hatch.frames[0].lineWidth = 8;
    out.emplace_back("hatch", hatch);
    TSealParams blurred;
    blurred.effects.gaussianBlur = 2;
    out.emplace_back("blurred", blurred);
    return out;
}

} // namespace

TEST(OutputFormats, VectorDocumentsAreFormats)
{
    // The vector formats come last in the name list, and looking up by file ignores the
    // extension's case.
    EXPECT_TRUE(OutputFormatNameList().endsWith(QStringLiteral("svg, pdf")));
    EXPECT_EQ(OutputFormatOfFile("a/b/Seal.SVG")->kind, ImageFileKind::Svg);
    EXPECT_TRUE(OutputFormatOfFile("seal.pdf")->vector);
    EXPECT_FALSE(OutputFormatOfFile("seal.png")->vector);
    EXPECT_EQ(OutputFormatByName("PDF")->kind, ImageFileKind::Pdf);
    // The designer's rule stays: a vector extension is no picture kind.
    EXPECT_EQ(ImageFileKindOf("seal.svg"), ImageFileKind::Gif);
}

TEST(SealExport, PictureKeepsItsSizeInMillimetresAndRecordsTheResolution)
{
    const TSealParams p;
    const QString dir = test::freshTempDir("export-dpi");
    const QImage design = Generate(p).sealBitmap;
    for (const int dpi : {300, 1200}) {
        ExportOptions o;
        // The design counts as 96 dpi here, so 300 dpi is scale 3.125 and 1200 dpi scale 12.5.
        o.scale = dpi / 96.0;
        ExportSeal(p, dir + "/s.png", o);
        const QImage img(dir + "/s.png");
        // Dots per metre times 0.0254 gives dots per inch; 11811 per metre rounds to 300.
        EXPECT_EQ(std::lround(img.dotsPerMeterX() * 0.0254), dpi);
        const QRect ink = inkRect(img);
        const QRect designInk = inkRect(design);
        // The ink width in millimetres must match the design's within 0.4 mm at either resolution.
        EXPECT_NEAR(mm(ink.width(), dpi), mm(designInk.width(), 96), 0.4) << dpi;
    }
}

TEST(SealExport, BadScalesWriteNothingAndKeepTheOldFile)
{
    const TSealParams p;
    const QString dir = test::freshTempDir("export-bad");
    for (const QString name : {"s.png", "s.svg", "s.pdf"}) {
        QFile old(dir + "/" + name);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        // Zero, negative, 1e5 and NaN must each throw, and the planted content must still be there
        // after every attempt.
        for (const double s : {0.0, -2.0, 1e5, std::nan("")}) {
            ExportOptions o;
            o.scale = s;
            EXPECT_THROW(ExportSeal(p, dir + "/" + name, o), VnsError) << s;
            QFile f(dir + "/" + name);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), QByteArray("old"));
        }
    }
    // Only the three planted files remain, so a refused export leaves no stray file behind.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files).size(), 3);
}

TEST(SealExport, SvgIsPathsSizedInMillimetresAndDrawsTheSameSeal)
{
    const QString rsvg = tool("rsvg-convert");
    if (rsvg.isEmpty())
        GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
    for (const auto &[name, params] : seals()) {
        const Exported e = exportAll(params, QStringLiteral("svg-") + name);
        QFile f(e.dir + "/seal.svg");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString svg = QString::fromUtf8(f.readAll());
        // No text elements: lettering must be written as paths.
        EXPECT_FALSE(svg.contains("<text")) << name;
        const QRegularExpression size(
            R"re(width="([0-9.]+)mm" height="([0-9.]+)mm" viewBox="0 0 ([0-9.]+) ([0-9.]+)")re");
        const QRegularExpressionMatch m = size.match(svg);
        ASSERT_TRUE(m.hasMatch()) << name;
        // The viewBox equals the millimetre size, so one user unit is one millimetre.
        EXPECT_EQ(m.captured(1), m.captured(3));
        EXPECT_EQ(m.captured(2), m.captured(4));
        // 0.2 mm is under 5 pixels at 600 dpi.
        EXPECT_NEAR(m.captured(1).toDouble(), mm(e.raster.width(), kDpi), 0.2) << name;
        EXPECT_NEAR(m.captured(2).toDouble(), mm(e.raster.height(), kDpi), 0.2) << name;

        // -d and -p set the horizontal and vertical rendering resolution to kDpi.
        run(rsvg, {"-d", "600", "-p", "600", e.dir + "/seal.svg", "-o", e.dir + "/svg.png"});
        const QImage drawn(e.dir + "/svg.png");
        ASSERT_FALSE(drawn.isNull());
        const QRect a = inkRect(drawn);
        const QRect b = inkRect(e.raster);
        EXPECT_NEAR(mm(a.width(), kDpi), mm(b.width(), kDpi), 0.2) << name;
        EXPECT_NEAR(mm(a.height(), kDpi), mm(b.height(), kDpi), 0.2) << name;
        EXPECT_GE(inkAgreement(drawn, e.raster), 0.9) << name;
        // Transparent outside the ink, as the PNG's white is.
        EXPECT_EQ(qAlpha(drawn.pixel(2, 2)), 0) << name;
    }
}

TEST(SealExport, PdfPageIsTheSealWithoutFonts)
{
    const QString pdfinfo = tool("pdfinfo");
    const QString pdffonts = tool("pdffonts");
    const QString pdftoppm = tool("pdftoppm");
    if (pdfinfo.isEmpty() || pdffonts.isEmpty() || pdftoppm.isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed";
    for (const auto &[name, params] : seals()) {
        const Exported e = exportAll(params, QStringLiteral("pdf-") + name);
        const QString info = run(pdfinfo, {e.dir + "/seal.pdf"});
        const QRegularExpressionMatch m = QRegularExpression(R"(Page size:\s+([0-9.]+) x ([0-9.]+) pts)").match(info);
        ASSERT_TRUE(m.hasMatch()) << info.toStdString();
        // 72 points per inch: 72 pt is 25.4 mm.
        EXPECT_NEAR(m.captured(1).toDouble() * 25.4 / 72, mm(e.raster.width(), kDpi), 0.2) << name;
        EXPECT_NEAR(m.captured(2).toDouble() * 25.4 / 72, mm(e.raster.height(), kDpi), 0.2) << name;
        // The font list is its two heading lines only.
        EXPECT_EQ(run(pdffonts, {e.dir + "/seal.pdf"}).trimmed().split('\n').size(), 2) << name;

        // -singlefile writes the one page under the given prefix plus .png, here pdf.png.
        run(pdftoppm, {"-r", "600", "-png", "-singlefile", e.dir + "/seal.pdf", e.dir + "/pdf"});
        const QImage drawn(e.dir + "/pdf.png");
        ASSERT_FALSE(drawn.isNull());
        const QRect a = inkRect(drawn);
        const QRect b = inkRect(e.raster);
        EXPECT_NEAR(mm(a.width(), kDpi), mm(b.width(), kDpi), 0.2) << name;
        EXPECT_NEAR(mm(a.height(), kDpi), mm(b.height(), kDpi), 0.2) << name;
        EXPECT_GE(inkAgreement(drawn, e.raster), 0.9) << name;
    }
}

TEST(SealExport, PdfSealOnAPagePlacedInMillimetres)
{
    const QString pdftoppm = tool("pdftoppm");
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed";
    const TSealParams p;
    const QString dir = test::freshTempDir("pdf-page");
    ExportOptions o;
    o.scale = 300 / 96.0;
    // An A4 page with the seal placed at 50 mm from the left and 100 mm from the top; the checks
    // below measure both in millimetres.
    o.page = QPageSize(QPageSize::A4);
    o.at = QPointF(50, 100);
    ExportSeal(p, dir + "/a4.pdf", o);
    // At 100 dpi the A4 page is about 827 × 1169 pixels, and 50 mm is about 197 pixels.
    run(pdftoppm, {"-r", "100", "-png", "-singlefile", dir + "/a4.pdf", dir + "/a4"});
    const QImage page(dir + "/a4.png");
    EXPECT_NEAR(mm(page.width(), 100), 210, 0.5);
    EXPECT_NEAR(mm(page.height(), 100), 297, 0.5);
    const QRect ink = inkRect(page);
    EXPECT_NEAR(mm(ink.left(), 100), 50, 1.0);
    EXPECT_NEAR(mm(ink.top(), 100), 100, 1.0);
}

TEST(SealArtwork, PreviewExtentIsTheTurnedSurface)
{
    TSealParams p;
    p.output.rotationDeg = 30;
    const SealArtwork art(p, SealArtwork::Extent::Preview);
    // The artwork's design size must match the generated preview, which a rotation makes larger
    // than the seal bitmap.
    EXPECT_EQ(art.designSize(), QSizeF(Generate(p).preview.size()));
}

TEST(SealExport, AtTheDesignResolutionPicturesAreTheSaveCommands)
{
    // Scale 1 writes the very bytes the designer's save chain writes, for every picture kind,
    // turned or not.
    const QString dir = test::freshTempDir("export-same");
    auto bytes = [](const QString &file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    for (const int rotation : {0, 30}) {
        TSealParams p;
        p.output.rotationDeg = rotation;
        for (const QString ext : {"png", "bmp", "gif", "jpg", "tif"}) {
            // No options: the default export, compared byte for byte with the save chain fed the
            // same output settings.
            ExportSeal(p, dir + "/a." + ext);
            SaveSealImage(Generate(p).sealBitmap, dir + "/b." + ext, SaveOptions::fromOutput(p.output));
            EXPECT_EQ(bytes(dir + "/a." + ext), bytes(dir + "/b." + ext)) << ext.toStdString() << " " << rotation;
        }
    }
}
