/*
 * Tests the picture loaders against files written on the fly into one temporary directory. PNG,
 * BMP, JPEG and ICO come from QImageWriter, a two-frame GIF from giflib, a three-page TIFF from
 * libtiff, and some JPEGs have their JFIF or Exif resolution bytes patched by hand. allLoaders
 * wraps the loading entry points so one loop can check that each reports a missing file, a
 * non-picture and an oversized picture with the same VnsError message. Further tests cover frame
 * indexes, image counts, alpha flattened onto white, format chosen by content, and how each
 * format's recorded resolution is read or replaced.
 */
#include "imaging/bitmaputils.h"
#include "imaging/imagefileinfo.h"
#include "model/error.h"

#include "testsupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QElapsedTimer>
#include <QImageWriter>

#include <gif_lib.h>
#include <tiffio.h>

#include <functional>
#include <vector>

using namespace vns;

namespace {

QString dir()
{
    // A function-local static: freshTempDir is called once, on first use, and every later call
    // returns the same path.
    static const QString d = test::freshTempDir("loading");
    return d;
}

QImage solid(int w, int h, QRgb c, QImage::Format format = QImage::Format_ARGB32)
{
    QImage img(w, h, format);
    img.fill(c);
    return img;
}

QString savePicture(const QString &name, QImage img, double dpi = 0, const char *format = nullptr)
{
    if (dpi > 0) {
        // dpi / 0.0254 converts dots per inch to the dots per metre QImage stores; a dpi of 0
        // leaves the image's own value.
        img.setDotsPerMeterX(qRound(dpi / 0.0254));
        img.setDotsPerMeterY(qRound(dpi / 0.0254));
    }
    const QString path = dir() + "/" + name;
    // A null format lets QImageWriter choose from the file suffix; passing one forces that format
    // whatever the name says.
    QImageWriter writer(path, format);
    EXPECT_TRUE(writer.write(img)) << name.toStdString() << writer.errorString().toStdString();
    return path;
}

QString writeBytes(const QString &name, const QByteArray &bytes)
{
    const QString path = dir() + "/" + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // The file is closed by QFile's destructor when f goes out of scope, after the write.
    f.write(bytes);
    return path;
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// Two 6 x 4 frames: the first red with a transparent top-left pixel, the second blue.
QString twoFrameGif()
{
    const QString path = dir() + "/two.gif";
    int err = 0;
    // Passing false allows an existing file to be overwritten, so each call rebuilds the same
    // two.gif.
    GifFileType *gif = EGifOpenFileName(QFile::encodeName(path).constData(), false, &err);
    EXPECT_NE(gif, nullptr);
    // Index 0 is red, 1 blue, 2 black and 3 white. Black is the transparent index of the first
    // frame.
    GifColorType colors[4] = {{255, 0, 0}, {0, 0, 255}, {0, 0, 0}, {255, 255, 255}};
    ColorMapObject *map = GifMakeMapObject(4, colors);
    // True selects GIF89, the version that carries the graphics control extension holding the
    // transparent index.
    EGifSetGifVersion(gif, true);
    // The screen is 6 x 4 with colour resolution 2, background index 0 and the global map.
    EGifPutScreenDesc(gif, 6, 4, 2, 0, map);
    for (int frame = 0; frame < 2; ++frame) {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSE_BACKGROUND;
        // Only frame 0 has a transparent index; frame 1 is opaque everywhere.
        gcb.TransparentColor = frame == 0 ? 2 : NO_TRANSPARENT_COLOR;
        GifByteType ext[4];
        EGifGCBToExtension(&gcb, ext);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext);
        // Not interlaced, and nullptr makes the frame use the global colour map.
        EGifPutImageDesc(gif, 0, 0, 6, 4, false, nullptr);
        for (int y = 0; y < 4; ++y) {
            GifPixelType row[6];
            for (int x = 0; x < 6; ++x)
                row[x] = GifPixelType(frame == 0 ? (x == 0 && y == 0 ? 2 : 0) : 1);
            EGifPutLine(gif, row, 6);
        }
    }
    EGifCloseFile(gif, &err);
    GifFreeMapObject(map);
    return path;
}

// Pages: 0 green at 200 dpi, 1 black at 100 dots per cm, 2 white without resolution.
QString threePageTiff()
{
    const QString path = dir() + "/three.tif";
    TIFF *tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
    EXPECT_NE(tif, nullptr);
    const uint8_t colours[3][3] = {{0, 160, 0}, {0, 0, 0}, {255, 255, 255}};
    for (int page = 0; page < 3; ++page) {
        // Every page sets its own tags because TIFFWriteDirectory starts a fresh directory for the
        // next page.
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, 5);
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 3);
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        if (page < 2) {
            // Page 0 records 200 per inch and page 1 records 100 per centimetre, which is 254 per
            // inch; page 2 gets no resolution tags.
            TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, page == 0 ? RESUNIT_INCH : RESUNIT_CENTIMETER);
            TIFFSetField(tif, TIFFTAG_XRESOLUTION, page == 0 ? 200.0f : 100.0f);
            TIFFSetField(tif, TIFFTAG_YRESOLUTION, page == 0 ? 200.0f : 100.0f);
        }
        for (uint32_t y = 0; y < 3; ++y) {
            // 5 pixels * 3 samples gives 15 bytes per scanline.
            uint8_t row[15];
            for (int x = 0; x < 5; ++x)
                for (int c = 0; c < 3; ++c)
                    row[x * 3 + c] = colours[page][c];
            TIFFWriteScanline(tif, row, y, 0);
        }
        // Each call closes one page, giving the three directories that ImageCountOfFile must
        // count.
        TIFFWriteDirectory(tif);
    }
    TIFFClose(tif);
    return path;
}

// A JPEG whose JFIF header is rewritten to a unit and densities of our choosing.
QString jpegWithJfif(const QString &name, int unit, int x, int y)
{
    // An 8 x 8 JPEG written by Qt supplies the JFIF APP0 segment that is then patched.
    const QString source = savePicture(name + ".src.jpg", solid(8, 8, qRgb(200, 0, 0), QImage::Format_RGB32), 72);
    QByteArray bytes = readBytes(source);
    // Bytes 0..5 are SOI, the APP0 marker and its length, so the JFIF identifier starts at byte 6.
    EXPECT_EQ(bytes.mid(6, 5), QByteArray("JFIF\0", 5));
    // After the 5-byte identifier (6..10) and the version (11..12), byte 13 is the density unit: 0
    // aspect only, 1 per inch, 2 per cm. Bytes 14..17 hold the big-endian X and Y densities.
    bytes[13] = char(unit);
    bytes[14] = char(x >> 8);
    bytes[15] = char(x & 0xFF);
    bytes[16] = char(y >> 8);
    bytes[17] = char(y & 0xFF);
    return writeBytes(name, bytes);
}

// Inserts an Exif block with XResolution/YResolution (per inch) after the JFIF header.
QString withExifResolution(const QString &name, const QString &jpeg, quint32 dpi)
{
    // Little-endian TIFF header: byte order II, magic 42, first IFD at offset 8.
    QByteArray tiff("II*\0\x08\0\0\0", 8);
    auto le16 = [&](quint32 v) { tiff.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    auto le32 = [&](quint32 v) {
        le16(v & 0xFFFF);
        le16(v >> 16);
    };
    le16(3);
    // The rational values sit after an 8-byte header, a 2-byte entry count, three 12-byte entries
    // and a 4-byte next-IFD link, at offset 50.
    const quint32 rationals = 8 + 2 + 3 * 12 + 4;
    // Tags 0x011A and 0x011B are XResolution and YResolution. Each is type 5 (rational) with count
    // 1 and points at an 8-byte numerator and denominator pair.
    le16(0x011A), le16(5), le32(1), le32(rationals);
    le16(0x011B), le16(5), le32(1), le32(rationals + 8);
    // Tag 0x0128 is ResolutionUnit, type 3 (short), with value 2 for inches stored inline.
    le16(0x0128), le16(3), le32(1), le32(2);
    le32(0);
    // Each resolution is written as dpi / 1.
    le32(dpi), le32(1), le32(dpi), le32(1);
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xFF\xE1", 2);
    // The big-endian segment length counts its own 2 bytes plus the payload, but not the FF E1
    // marker.
    segment.append(char((payload.size() + 2) >> 8)).append(char((payload.size() + 2) & 0xFF)).append(payload);
    QByteArray bytes = readBytes(jpeg);
    // The APP0 length at bytes 4..5 counts the segment from the length field on, so APP0 ends at 4
    // + length and the Exif segment goes right after it.
    const int app0End = 4 + ((uchar(bytes[4]) << 8) | uchar(bytes[5]));
    bytes.insert(app0End, segment);
    return writeBytes(name, bytes);
}

QString messageOf(const std::function<void()> &call)
{
    // Returns the VnsError message, or a marker text when nothing was thrown, so tests can compare
    // messages with EXPECT_EQ. Other exception types propagate.
    try {
        call();
    } catch (const VnsError &e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

struct Loader {
    const char *name;
    std::function<void(const QString &)> call;
};

// Each entry runs one loader, at frame 0 or with resolution recording on, and discards the result;
// only a thrown VnsError matters.
std::vector<Loader> allLoaders()
{
    return {
        {"LoadPictureFrame",
         [](const QString &f) {
             double r = 0;
             LoadPictureFrame(f, r, 0);
         }},
        {"LoadPictureFile", [](const QString &f) { LoadPictureFile(f, true); }},
        {"LoadGifFile", [](const QString &f) { LoadGifFile(f); }},
        {"LoadPngFile", [](const QString &f) { LoadPngFile(f); }},
        {"OpenPictureAsBitmap", [](const QString &f) { OpenPictureAsBitmap(f); }},
        {"FileResolution", [](const QString &f) { FileResolution(f, 0); }},
        {"ImageCountOfFile", [](const QString &f) { ImageCountOfFile(f); }},
    };
}

} // namespace

TEST(Loading, MissingFileIsReportedByName)
{
    const QString missing = dir() + "/没有.png";
    for (const auto &l : allLoaders())
        EXPECT_EQ(messageOf([&] { l.call(missing); }), QStringLiteral("文件不存在!") + missing) << l.name;
}

TEST(Loading, FileThatIsNotAPictureIsRefused)
{
    for (const char *ext : {".png", ".gif", ".jpg", ".txt"}) {
        // The same plain text is saved under four suffixes, so the refusal must not depend on the
        // extension.
        const QString bogus = writeBytes(QStringLiteral("bogus") + ext, "just some text, not a picture\n");
        for (const auto &l : allLoaders())
            EXPECT_EQ(messageOf([&] { l.call(bogus); }), QStringLiteral("文件不是合法的图像文件!\r\n") + bogus)
                << l.name << ext;
    }
}

TEST(Loading, FrameIndexIsChecked)
{
    const QString gif = twoFrameGif();
    const QString png = savePicture("one.png", solid(3, 3, qRgb(1, 2, 3)));
    double r = 0;
    // Negative indexes and indexes at or past the count are refused, with the count in the
    // message: 2 for the GIF, 1 for a single PNG.
    EXPECT_EQ(messageOf([&] { LoadPictureFrame(gif, r, -1); }), QStringLiteral("文件中图片序号不能小于0\r\n") + gif);
    EXPECT_EQ(messageOf([&] { LoadPictureFrame(gif, r, 2); }),
              QStringLiteral("文件中图片序号不能大于或等于2\r\n") + gif);
    EXPECT_EQ(messageOf([&] { LoadPictureFrame(png, r, 1); }),
              QStringLiteral("文件中图片序号不能大于或等于1\r\n") + png);
    // FileResolution checks the frame index the same way LoadPictureFrame does.
    EXPECT_EQ(messageOf([&] { FileResolution(png, 3); }), QStringLiteral("文件中图片序号不能大于或等于1\r\n") + png);
}

TEST(Loading, CountsImagesOfEachKindOfFile)
{
    EXPECT_EQ(ImageCountOfFile(twoFrameGif()), 2);
    EXPECT_EQ(ImageCountOfFile(threePageTiff()), 3);
    EXPECT_EQ(ImageCountOfFile(savePicture("count.png", solid(2, 2, qRgb(0, 0, 0)))), 1);
    EXPECT_EQ(ImageCountOfFile(savePicture("count.jpg", solid(2, 2, qRgb(0, 0, 0)))), 1);
    const QString ico = savePicture("count.ico", solid(16, 16, qRgb(0, 90, 0)), 0, "ico");
    EXPECT_EQ(ImageCountOfFile(ico), 1);
    // The ICO must also decode through OpenPictureAsBitmap, not just be counted.
    EXPECT_EQ(OpenPictureAsBitmap(ico).pixel(8, 8), qRgb(0, 90, 0));
}

TEST(Loading, GifFramesAreReadOneByOneWithTransparencyOnWhite)
{
    const QString gif = twoFrameGif();
    double r = 0;
    const QImage first = LoadPictureFrame(gif, r, 0);
    const QImage second = LoadPictureFrame(gif, r, 1);
    ASSERT_EQ(first.size(), QSize(6, 4));
    EXPECT_EQ(first.format(), QImage::Format_RGB32);
    // The transparent top-left pixel of frame 0 comes out white, not the black of its palette
    // entry.
    EXPECT_EQ(first.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(first.pixel(3, 2), qRgb(255, 0, 0));
    EXPECT_EQ(second.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(second.pixel(5, 3), qRgb(0, 0, 255));

    const QImage viaGifLoader = LoadGifFile(gif);
    // LoadGifFile must return the same pixels as frame 0.
    EXPECT_EQ(test::countDifferentPixels(viaGifLoader, first), 0);
}

TEST(Loading, TiffPagesAndTheirResolutions)
{
    const QString tif = threePageTiff();
    double r = 0;
    const QImage page0 = LoadPictureFrame(tif, r, 0);
    EXPECT_EQ(page0.size(), QSize(5, 3));
    EXPECT_EQ(page0.pixel(4, 2), qRgb(0, 160, 0));
    // LoadPictureFrame reports the frame's resolution through r.
    EXPECT_DOUBLE_EQ(r, 200);
    const QImage page1 = LoadPictureFrame(tif, r, 1);
    EXPECT_EQ(page1.pixel(0, 0), qRgb(0, 0, 0));
    // 100 per cm is 100 * 2.54 = 254 per inch.
    EXPECT_NEAR(r, 254, 1e-3);
    EXPECT_NEAR(FileResolution(tif, 1), 254, 1e-3);
    // A page without resolution tags gives the screen's dpi.
    EXPECT_DOUBLE_EQ(FileResolution(tif, 2), screenDpi());
}

TEST(Loading, AlphaIsCompositedOverWhite)
{
    QImage img(4, 1, QImage::Format_ARGB32);
    img.setPixel(0, 0, qRgba(0, 0, 0, 0));
    img.setPixel(1, 0, qRgba(0, 0, 0, 255));
    img.setPixel(2, 0, qRgba(255, 0, 0, 128));
    img.setPixel(3, 0, qRgba(0, 0, 255, 255));
    const QString png = savePicture("alpha.png", img);
    const QImage viaFrame = LoadPictureFile(png, false);
    const QImage viaPng = LoadPngFile(png);
    for (const QImage &out : {viaFrame, viaPng}) {
        EXPECT_EQ(out.format(), QImage::Format_RGB32);
        EXPECT_EQ(out.pixel(0, 0), qRgb(255, 255, 255));
        EXPECT_EQ(out.pixel(1, 0), qRgb(0, 0, 0));
        EXPECT_EQ(qRed(out.pixel(2, 0)), 255);
        // Red at alpha 128 over white keeps red at 255 and gives green 255 * (1 - 128 / 255) =
        // 127.
        EXPECT_NEAR(qGreen(out.pixel(2, 0)), 127, 1);
        EXPECT_EQ(out.pixel(3, 0), qRgb(0, 0, 255));
    }
}

TEST(Loading, ContentDecidesTheFormatForTheGeneralLoader)
{
    // A PNG that calls itself .jpg still loads; the dedicated GIF loader wants a GIF.
    const QString path = savePicture("really-png.jpg", solid(5, 5, qRgb(9, 8, 7)), 0, "png");
    // The content, not the .jpg suffix, picks the decoder for both general loaders.
    EXPECT_EQ(LoadPictureFile(path, false).pixel(2, 2), qRgb(9, 8, 7));
    EXPECT_EQ(OpenPictureAsBitmap(path).pixel(2, 2), qRgb(9, 8, 7));

    QFile::copy(path, dir() + "/really-png.GIF");
    const QString asGif = dir() + "/really-png.GIF";
    // Under a GIF suffix, in upper case too, OpenPictureAsBitmap refuses PNG bytes. A real GIF
    // under an upper-case suffix loads.
    EXPECT_EQ(messageOf([&] { OpenPictureAsBitmap(asGif); }), QStringLiteral("文件不是合法的图像文件!\r\n") + asGif);
    QFile::copy(twoFrameGif(), dir() + "/upper.GIF");
    EXPECT_EQ(OpenPictureAsBitmap(dir() + "/upper.GIF").pixel(3, 3), qRgb(255, 0, 0));
}

TEST(Loading, LoadPictureFileRecordsTheResolutionWhenAsked)
{
    const QString png = savePicture("res300.png", solid(4, 4, qRgb(0, 0, 0)), 300);
    QImage withRes = LoadPictureFile(png, true);
    // 300 / 0.0254 = 11811.02, stored as 11811 on both axes.
    EXPECT_EQ(withRes.dotsPerMeterX(), 11811);
    EXPECT_EQ(withRes.dotsPerMeterY(), 11811);
    EXPECT_EQ(BitmapResolutionDpi(withRes), 300);
    // With false the picture still loads; only its size is checked.
    const QImage without = LoadPictureFile(png, false);
    EXPECT_EQ(without.size(), QSize(4, 4));
}

struct ResolutionCase {
    const char *what;
    std::function<QString()> make;
    double dpi; // 0: the screen's
};

TEST(FileResolution, ReadsWhatEachFormatRecords)
{
    const QImage px = solid(6, 6, qRgb(10, 20, 30), QImage::Format_RGB32);
    const ResolutionCase cases[] = {
        {"png 300", [&] { return savePicture("r300.png", px, 300); }, 300},
        {"png without pHYs",
         [&] {
             // Qt writes pHYs whenever the image has a resolution; strip the chunk.
             QByteArray bytes = readBytes(savePicture("nophys.src.png", px, 150));
             // The index of the chunk type minus 4 reaches the chunk's length field. The removed
             // span is length (4), type (4), 9 data bytes and CRC (4).
             const int at = int(bytes.indexOf("pHYs")) - 4;
             EXPECT_GT(at, 0);
             bytes.remove(at, 4 + 4 + 9 + 4);
             return writeBytes("nophys.png", bytes);
         },
         0},
        {"bmp 72", [&] { return savePicture("r72.bmp", px, 72); }, 72},
        {"jpeg per inch", [&] { return jpegWithJfif("inch.jpg", 1, 200, 200); }, 200},
        {"jpeg per cm", [&] { return jpegWithJfif("cm.jpg", 2, 100, 100); }, 254},
        {"jpeg aspect only", [&] { return jpegWithJfif("aspect.jpg", 0, 1, 1); }, 0},
        {"jpeg aspect with exif",
         [&] { return withExifResolution("exif.jpg", jpegWithJfif("aspect2.jpg", 0, 1, 1), 180); }, 180},
        {"gif", [&] { return twoFrameGif(); }, 0},
    };
    for (const auto &c : cases) {
        const QString path = c.make();
        // A zero dpi in the table means the result must equal screenDpi: PNG without pHYs, JPEG
        // with aspect only, and GIF.
        const double expected = c.dpi > 0 ? c.dpi : screenDpi();
        EXPECT_NEAR(FileResolution(path, 0), expected, 0.01) << c.what;
        double r = 0;
        // LoadPictureFrame must report the same resolution as FileResolution for frame 0.
        LoadPictureFrame(path, r, 0);
        EXPECT_NEAR(r, expected, 0.01) << c.what;
    }
}

namespace {

QString reproducer(const char *name)
{
    // VNS_FIXTURES must be a string literal, since it is joined to the following literal inside
    // QStringLiteral.
    return QStringLiteral(VNS_FIXTURES "/reproducers/") + QLatin1String(name);
}

QString pngWithPixelsPerMetre(const QString &name, int perMetre)
{
    QImage img = solid(4, 4, qRgb(255, 0, 0), QImage::Format_RGB32);
    img.setDotsPerMeterX(perMetre);
    img.setDotsPerMeterY(perMetre);
    // Passing dpi 0 keeps the dots per metre set here, and "png" forces the format.
    return savePicture(name, img, 0, "png");
}

} // namespace

// The tools record a file's resolution again when they save: only 1..65535 dpi can be
// recorded, so anything else becomes 96 dpi with a notice, and nothing overflows on the way.
TEST(FileResolution, UnusableValuesFallBackTo96WithANotice)
{
    struct Case {
        QString file;
        int dpi;
        bool notice;
    };
    // 1 per metre is 0.0254 dpi and 0x7FFFFFFF per metre is about 54.5 million dpi, both outside
    // 1..65535. 11811 per metre is 300 dpi and needs no notice.
    const Case cases[] = {
        {pngWithPixelsPerMetre(QStringLiteral("ppm1.png"), 1), 96, true},
        {pngWithPixelsPerMetre(QStringLiteral("ppmmax.png"), 0x7FFFFFFF), 96, true},
        {pngWithPixelsPerMetre(QStringLiteral("ppm300.png"), 11811), 300, false},
        {reproducer("exif-huge-dpi.jpg"), 96, true},
        {reproducer("tiff-huge-dpi.tif"), 96, true},
        {reproducer("opacity-dpi-overflow.tif"), 96, true},
    };
    for (const Case &c : cases) {
        // The result pairs a dpi with a notice text that is empty when the recorded value was
        // usable.
        const TFileDpi got = UsableFileResolution(c.file);
        EXPECT_EQ(got.dpi, c.dpi) << c.file.toStdString();
        EXPECT_EQ(!got.notice.isEmpty(), c.notice) << c.file.toStdString();
        if (c.notice) {
            EXPECT_TRUE(got.notice.endsWith(QStringLiteral("dpi无效,按96dpi处理。"))) << got.notice.toStdString();
        }
        // The seal's picture loader takes the same rule and records a usable resolution.
        const QImage loaded = LoadPictureFile(c.file, true);
        // LoadPictureFile with resolution recording must store the same usable dpi.
        EXPECT_EQ(BitmapResolutionDpi(loaded), c.dpi) << c.file.toStdString();
    }
}

// A picture far larger than any seal is refused from its header, at once, by every loader
// that decodes pixels: a 156-byte BMP claiming 134 million pixels, a 76 KB PNG of 20000 x 20000.
TEST(Loading, PicturesFarBeyondAnySealAreRefusedAtOnce)
{
    for (const char *name : {"slow-157-bytes.bmp", "png-20000x20000-76KB.png"}) {
        for (const Loader &loader : allLoaders()) {
            // Header-only loaders are skipped. Every remaining loader must refuse within 2000 ms.
            if (QLatin1String(loader.name) == QLatin1String("FileResolution") ||
                QLatin1String(loader.name) == QLatin1String("ImageCountOfFile"))
                continue; // these read headers only
            if (QLatin1String(loader.name) == QLatin1String("LoadGifFile"))
                continue; // not a GIF: refused as such
            // The BMP is not handed to the PNG loader.
            if (QLatin1String(loader.name) == QLatin1String("LoadPngFile") &&
                QLatin1String(name).endsWith(QLatin1String(".bmp")))
                continue;
            QElapsedTimer timer;
            timer.start();
            const QString message = messageOf([&] { loader.call(reproducer(name)); });
            EXPECT_LT(timer.elapsed(), 2000) << loader.name << " " << name;
            // The message must begin with the refusal prefix followed by size text, and must
            // contain the too-large phrase.
            EXPECT_TRUE(message.startsWith(QStringLiteral("文件不是合法的图像文件!图片尺寸")) &&
                        message.contains(QStringLiteral("像素太大,无法处理")))
                << loader.name << " " << name << ": " << message.toStdString();
        }
    }
}
