// The pictures of a table of seals, pinned by digests of their decoded pixels: the seal bitmap,
// the preview and the saved PNG read back. Work on speed must leave every byte as it was; a
// deliberate change to drawing updates the digests here in the same commit.
#include "generation/generator.h"
#include "output/imagewriters.h"
#include "output/savechain.h"

#include "testsupport.h"

#include <QCryptographicHash>
#include <QDir>

#include <gtest/gtest.h>

#include <functional>

using namespace vns;

namespace {

// Width, height and every pixel's bytes (alpha included) of the image as ARGB32.
QByteArray pixelDigest(const QImage &image)
{
    // Converting to ARGB32 gives every source format the same 4-byte pixel layout, so a format
    // change alone does not move the digest.
    const QImage img = image.convertToFormat(QImage::Format_ARGB32);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // Width and height are hashed first, so two images with the same pixel bytes but a different
    // shape still get different digests.
    const qint32 size[2] = {img.width(), img.height()};
    hash.addData(QByteArrayView(reinterpret_cast<const char *>(size), sizeof size));
    for (int y = 0; y < img.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char *>(img.constScanLine(y)), qsizetype(img.width()) * 4));
    // The 16 hex characters (64 bits of the SHA-1) are the form of the digest literals in the
    // table below.
    return hash.result().toHex().left(16);
}

// One row of the table: a name for tracing, a change applied to default parameters, and the
// expected digests of the seal bitmap, the preview and the decoded PNG.
struct PinnedSeal {
    const char *name;
    std::function<void(TSealParams &)> change;
    const char *seal;
    const char *preview;
    const char *png;
};

// Builds a red font spec and passes height through unchanged, including the negative value used
// for the Latin italic row.
TFontSpec font(const QString &face, int height, bool bold = false, bool italic = false)
{
    TFontSpec f;
    f.face = face;
    f.height = height;
    f.bold = bold;
    f.italic = italic;
    f.color = clRed;
    return f;
}

const std::vector<PinnedSeal> &pinnedSeals()
{
    // Built once, on the first call. In the six rows with no output rotation, the seal and preview
    // digests are equal; the two rows that set output.rotationDeg have a different preview digest.
    static const std::vector<PinnedSeal> seals = {
        {"default", [](TSealParams &) {}, "8cf25c7d7c62dd65", "8cf25c7d7c62dd65", "349fc262bee570ca"},
        {"42mm_300dpi",
         [](TSealParams &p) {
             p.frames[0].width = 42;
             p.frames[0].height = 42;
             p.output.dpi = 300;
         },
         "cf87654ab5a96ba6", "cf87654ab5a96ba6", "bd68c462a5d760e0"},
        {"new_arc_angles",
         [](TSealParams &p) {
             p.arcTexts[0].startAngle = 151;
             p.arcTexts[0].endAngle = 397;
             p.arcTexts[0].borderDistance = 7;
         },
         "ea189a99e91428f9", "ea189a99e91428f9", "0cc40a60757067cd"},
        {"forced_look_everywhere",
         [](TSealParams &p) {
             // The forced look is applied to every arc text, not only to the main one.
             for (auto &a : p.arcTexts) {
                 a.forceLook = true;
                 a.forcedWidth = 31;
                 a.forcedHeight = 27;
                 a.forcedWeight = 12;
             }
             p.subTexts[0].text = QStringLiteral("合同专用章");
             p.subTexts[0].forceLook = true;
             p.subTexts[0].forcedWidth = 17;
             p.subTexts[0].forcedHeight = 22;
             p.subTexts[0].forcedWeight = 9;
             p.subTexts[0].letterSpacing = 3;
         },
         "4a38503cbb798be2", "4a38503cbb798be2", "823efd862f094acb"},
        {"v_arc_offsets_rotated_subtext",
         [](TSealParams &p) {
             p.arcTexts[1].text = QStringLiteral("ABC有限公司");
             p.arcTexts[1].vArc = true;
             p.arcTexts[1].offsetX = 3;
             p.arcTexts[1].offsetY = -2;
             p.subTexts[1].text = QStringLiteral("Seal 2026");
             p.subTexts[1].rotationDeg = 33;
             p.subTexts[1].x = 50;
             p.subTexts[1].y = 40;
         },
         "d13963873e7c9526", "d13963873e7c9526", "43a61b47d4d2425c"},
        {"smooth_fonts_latin_italic",
         [](TSealParams &p) {
             p.subTexts[0].smooth = true;
             p.subTexts[0].rotationDeg = 350;
             p.subTexts[0].font = font(QStringLiteral("Arial"), -17, true, true);
             p.subTexts[0].text = QStringLiteral("Approved");
             p.customTexts[0].text = QStringLiteral("编号 No.1");
             p.customTexts[0].smooth = true;
             p.customTexts[0].x = 30;
             p.customTexts[0].y = 60;
             p.customTexts[0].forceLook = true;
             p.customTexts[0].forcedWidth = 12;
             p.customTexts[0].forcedHeight = 14;
             p.customTexts[0].forcedWeight = 7;
             p.frames[0].smooth = true;
         },
         "a08f6344ae694b8e", "a08f6344ae694b8e", "6856096e5194fe53"},
        {"oval_hatch_filled_rotated_output",
         [](TSealParams &p) {
             p.frames[0].width = 45;
             p.frames[0].height = 30;
             p.frames[0].fillIndex = 8;
             // An opaque output with a background colour, so the hatch fill and the background
             // both reach the pixels.
             p.output.transparent = false;
             p.backgroundColor = 0xE0F0FF;
             p.solidStar.rotationDeg = 20;
             p.output.rotationDeg = 30;
             p.lines[0].visible = true;
         },
         "f7eaa58cc2ce6ed3", "82a03600711f3df4", "85fb70d983fdb597"},
        {"rectangle_effects_rotated_negative",
         [](TSealParams &p) {
             // The shape is stored as an int, so the enum is cast.
             p.frames[0].shape = int(FrameShape::Rectangle);
             p.frames[1].lineWidth = 2;
             p.effects.gaussianBlur = 2;
             p.effects.brightness = 20;
             p.output.rotationDeg = -135;
             p.output.cutWhiteBorder = false;
         },
         "d8ebeebebd1f4736", "c6798fccd7a12deb", "0f42d122c6debac1"},
    };
    return seals;
}

} // namespace

TEST(PixelStability, PinnedSealsDrawTheSameBytes)
{
    for (const PinnedSeal &s : pinnedSeals()) {
        SCOPED_TRACE(s.name);
        // Each row starts from fresh defaults, so one row's changes cannot leak into the next.
        TSealParams p;
        s.change(p);
        const GenerationResult r = Generate(p);
        // The PNG goes through the same steps as saving: prepare the bitmap from the output
        // options, encode, then decode, so the digest covers pixels and not file bytes.
        const QImage out = PrepareOutputBitmap(r.sealBitmap, SaveOptions::fromOutput(p.output));
        const QImage png = QImage::fromData(EncodePng(out, p.output.transparent, clWhite, p.output.dpi), "PNG");
        // A null image means the PNG failed to decode; there would be nothing to hash.
        ASSERT_FALSE(png.isNull());
        const QByteArray seal = pixelDigest(r.sealBitmap);
        const QByteArray preview = pixelDigest(r.preview);
        const QByteArray file = pixelDigest(png);
        // All three digests must match. On failure the message prints a ready-made table row with
        // the new digests, which can be pasted in when a drawing change is deliberate.
        const bool same = seal == s.seal && preview == s.preview && file == s.png;
        EXPECT_TRUE(same) << "{\"" << s.name << "\", ..., \"" << seal.constData() << "\", \"" << preview.constData()
                          << "\", \"" << file.constData() << "\"}";
        // On a mismatch the seal bitmap is saved under the row's name so that a person can look at
        // it.
        if (!same)
            r.sealBitmap.save(test::outputDir() + QStringLiteral("/pinned-%1.png").arg(QLatin1String(s.name)));
    }
}
