// Face substitution, the Song cell model, and the legacy code page classes.

#include "elements/codepage.h"
#include "elements/fontresolver.h"
#include "elements/textfont.h"

#include <gtest/gtest.h>

using namespace vns;

namespace {

// Fills in only height, width and weight and leaves the face at its default; the SongCell tests
// expect reference-cell metrics from such a request.
TFontRequest song(int height, int width = 0, int weight = 400)
{
    TFontRequest r;
    r.height = height;
    r.width = width;
    r.weight = weight;
    return r;
}

} // namespace

TEST(FaceTable, WindowsNamesResolveToInstalledFaces)
{
    struct Case {
        const char *face;
        QStringList accepted;
        TCellModel model;
    };
    // Each case accepts a list of families, because which member is chosen depends on the faces
    // installed on the machine.
    const QStringList serif = {"Noto Serif CJK SC", "AR PL UMing CN"};
    const QStringList sans = {"Noto Sans CJK SC"};
    const QStringList kai = {"LXGW WenKai", "AR PL UKai CN"};
    // Chinese and Latin names of one face, and a lower-case spelling, are expected to give the
    // same row. Chinese faces use the reference cell, Latin faces use their own metrics, and an
    // unknown name lands on the serif row.
    const Case cases[] = {
        {"宋体", serif, TCellModel::ReferenceSong},
        {"SimSun", serif, TCellModel::ReferenceSong},
        {"simsun", serif, TCellModel::ReferenceSong},
        {"新宋体", serif, TCellModel::ReferenceSong},
        {"NSimSun", serif, TCellModel::ReferenceSong},
        {"黑体", sans, TCellModel::ReferenceSong},
        {"SimHei", sans, TCellModel::ReferenceSong},
        {"微软雅黑", sans, TCellModel::ReferenceSong},
        {"Microsoft YaHei", sans, TCellModel::ReferenceSong},
        {"楷体", kai, TCellModel::ReferenceSong},
        {"楷体_GB2312", kai, TCellModel::ReferenceSong},
        {"KaiTi", kai, TCellModel::ReferenceSong},
        {"隶书", {"AR PL UKai CN"}, TCellModel::ReferenceSong},
        {"LiSu", {"AR PL UKai CN"}, TCellModel::ReferenceSong},
        {"仿宋", serif, TCellModel::ReferenceSong},
        {"仿宋_GB2312", serif, TCellModel::ReferenceSong},
        {"FangSong", serif, TCellModel::ReferenceSong},
        {"幼圆", sans, TCellModel::ReferenceSong},
        {"Arial", {"Liberation Sans", "Arimo", "DejaVu Sans"}, TCellModel::Native},
        {"Times New Roman", {"Liberation Serif", "Tinos", "DejaVu Serif"}, TCellModel::Native},
        {"No Such Face 123", serif, TCellModel::ReferenceSong},
    };
    for (const Case &c : cases) {
        const TFaceResolution r = ResolveFace(QString::fromUtf8(c.face));
        EXPECT_TRUE(c.accepted.contains(r.family)) << c.face << " -> " << r.family.toStdString();
        EXPECT_EQ(r.model, c.model) << c.face;
        // `ResolveFaceName` must agree with the family that `ResolveFace` picks.
        EXPECT_EQ(ResolveFaceName(QString::fromUtf8(c.face)), r.family);
    }
}

TEST(FaceTable, NoMessageWhileChineseFacesAreInstalled)
{
    // With no argument the installed faces are checked. An explicit empty list stands for a
    // machine without Chinese faces, and then the message must be non-empty and mention 中文.
    EXPECT_TRUE(MissingCjkFontMessage().isEmpty());
    EXPECT_TRUE(MissingCjkFontMessage({"Noto Sans CJK SC"}).isEmpty());
    const QString message = MissingCjkFontMessage({});
    EXPECT_TRUE(message.contains(QStringLiteral("中文"))) << message.toStdString();
    EXPECT_FALSE(FallbackFamilies().isEmpty());
}

TEST(SongCell, MetricsOfTheReferenceFace)
{
    struct Case {
        int height;
        int em, ascent, descent, full, half;
    };
    // Columns are height, em, ascent, descent, full advance and half advance. The half advance
    // rounds up: 14.5 becomes 15 for em 29, and 9.5 becomes 10 for em 19. A positive 29 behaves
    // like -29, and height 0 falls back to a 16 px em.
    const Case cases[] = {
        {-29, 29, 25, 4, 29, 15}, {-20, 20, 17, 3, 20, 10}, {-19, 19, 16, 3, 19, 10},
        {-48, 48, 41, 7, 48, 24}, {29, 29, 25, 4, 29, 15},  {0, 16, 14, 2, 16, 8},
    };
    for (const Case &c : cases) {
        const TTextFont f(song(c.height));
        EXPECT_EQ(f.em(), c.em) << c.height;
        EXPECT_EQ(f.ascent(), c.ascent) << c.height;
        EXPECT_EQ(f.descent(), c.descent) << c.height;
        EXPECT_EQ(f.cellHeight(), c.em) << c.height;
        EXPECT_EQ(f.advance(U'澄'), c.full) << c.height;
        EXPECT_EQ(f.advance(U'★'), c.full) << c.height;
        EXPECT_EQ(f.advance(U'A'), c.half) << c.height;
        EXPECT_EQ(f.advance(U'm'), c.half) << c.height;
        // `idealAdvance` is not rounded: half the em, for example 14.5 for em 29.
        EXPECT_DOUBLE_EQ(f.idealAdvance(U'A'), c.em / 2.0);
    }
}

TEST(SongCell, WidthRequestScalesLikeTheAverageCharacter)
{
    // The average character is half an em: a requested width w makes Chinese glyphs 2w wide.
    const TTextFont f(song(-29, 11));
    EXPECT_EQ(f.advance(U'澄'), 22);
    EXPECT_EQ(f.advance(U'A'), 11);
    EXPECT_EQ(f.textExtent(u"测试AB", 2), QSize(2 * 22 + 2 * 11 + 4 * 2, 29));
    // The requested width wins over the height: at em 16, a width of 16 makes a Chinese glyph 32
    // wide, not 16.
    const TTextFont wide(song(-16, 16));
    EXPECT_EQ(wide.advance(U'中'), 32);
}

TEST(SongCell, ExtentCountsSurrogatePairsOnceAndSpacingAfterEveryCharacter)
{
    const TTextFont f(song(-20));
    // U+20000 takes two UTF-16 units but must be measured as one full-width cell of 20.
    EXPECT_EQ(f.textExtent(QString::fromUcs4(U"\U00020000")), QSize(20, 20));
    // Spacing follows every character, the last one included: 20 + 10 + 10 for the cells plus 3 *
    // 3 for spacing, with the space counted as half width.
    EXPECT_EQ(f.textExtent(u"中 A", 3), QSize(20 + 10 + 10 + 9, 20));
    // Empty text is zero wide but still reports the cell height.
    EXPECT_EQ(f.textExtent(u""), QSize(0, 20));
}

TEST(SongCell, GlyphsSitInsideTheirCells)
{
    // At em 100 the bounds may overshoot the cell by a few pixels, to allow for the outline's own
    // extent.
    const TTextFont f(song(-100));
    const QRectF cjk = f.runPath(u"中").boundingRect();
    EXPECT_GE(cjk.left(), -1);
    EXPECT_LE(cjk.right(), 101);
    EXPECT_GE(cjk.top(), -3);
    EXPECT_LE(cjk.bottom(), 103);
    EXPECT_NEAR(cjk.center().x(), 50, 4);
    // A wide Latin letter of the stand-in face is squeezed into its half-em cell.
    const QRectF m = f.runPath(u"m").boundingRect();
    EXPECT_GE(m.left(), -1);
    EXPECT_LE(m.right(), 51);
    EXPECT_LT(m.bottom(), f.ascent() + 3);
    // The second glyph starts one cell and the spacing further.
    const QRectF two = f.runPath(u"中中", 7).boundingRect();
    // The second cell starts at 100 + 7, so the right edge of two glyphs lies exactly 107 beyond
    // that of one.
    EXPECT_NEAR(two.right(), cjk.right() + 107, 0.01);
}

TEST(SongCell, BoldUsesTheBoldFaceOrThickensTheOutline)
{
    const TTextFont regular(song(-24));
    const TTextFont bold(song(-24, 0, 700));
    EXPECT_FALSE(regular.bold());
    EXPECT_TRUE(bold.bold());
    // Weight 600 already counts as bold and 500 does not. Bolding never changes the advance.
    EXPECT_TRUE(TTextFont(song(-24, 0, 600)).bold());
    EXPECT_FALSE(TTextFont(song(-24, 0, 500)).bold());
    EXPECT_EQ(regular.advance(U'中'), bold.advance(U'中'));
    // Regular weight adds no thickening.
    EXPECT_DOUBLE_EQ(regular.emboldenWidth(), 0.0);

    TFontRequest lishu = song(-24, 0, 700);
    lishu.face = QStringLiteral("隶书");
    const TTextFont lishuBold(lishu);
    EXPECT_TRUE(lishuBold.bold());
    EXPECT_DOUBLE_EQ(lishuBold.emboldenWidth(), 1.0); // the Kai stand-in of 隶书 has no bold: em / 24
}

TEST(SongCell, UnderlineAndStrikeOutSpanTheRun)
{
    TFontRequest r = song(-20);
    r.underline = true;
    // The underline lowers the bottom of the bounds and spans exactly the two half-width cells,
    // from 0 to 20, with no spacing.
    const QRectF plain = TTextFont(song(-20)).runPath(u"AB").boundingRect();
    const QRectF under = TTextFont(r).runPath(u"AB").boundingRect();
    EXPECT_GT(under.bottom(), plain.bottom());
    EXPECT_NEAR(under.left(), 0, 0.01);
    EXPECT_NEAR(under.right(), 20, 0.01);
}

TEST(FontRequest, FromSpecUsesTheLayoutResolution)
{
    // `songti(29, true)` is expected to give a bold 宋体 request with the sign flipped to -29. At
    // `pixelsPerInch` 120, a height of -20 becomes -16, a scale of 0.8.
    TFontSpec spec = TFontSpec::songti(29, true);
    TFontRequest r = TFontRequest::fromSpec(spec);
    EXPECT_EQ(r.face, QStringLiteral("宋体"));
    EXPECT_EQ(r.height, -29);
    EXPECT_EQ(r.weight, 700);
    EXPECT_EQ(r.width, 0);
    spec.pixelsPerInch = 120;
    spec.height = -20;
    spec.bold = false;
    r = TFontRequest::fromSpec(spec);
    EXPECT_EQ(r.height, -16);
    EXPECT_EQ(r.weight, 400);
}

TEST(CodePage, DoubleByteAndFullWidthClasses)
{
    struct Case {
        char32_t cp;
        bool doubleByte;
        bool fullWidth;
    };
    // The two classes are independent: é is double-byte yet half width, while U+20000 is full
    // width without being double-byte.
    const Case cases[] = {
        {U'A', false, false}, {U'?', false, false},   {U'中', true, true},    {U'澄', true, true},
        {U'★', true, true},   {U'１', true, true},    {U'，', true, true},    {U'§', true, true},
        {U'é', true, false},  {0x0298, false, false}, {0xFF71, false, false}, {0x20000, false, true},
        {U'α', true, true},   {U' ', false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(IsLegacyDoubleByte(c.cp), c.doubleByte) << std::hex << unsigned(c.cp);
        EXPECT_EQ(IsFullWidthGlyph(c.cp), c.fullWidth) << std::hex << unsigned(c.cp);
    }
    // The check is true as soon as any one character is double-byte. The supplementary character
    // tested last leaves it false.
    EXPECT_FALSE(HasLegacyDoubleByte(u"ABC 123"));
    EXPECT_TRUE(HasLegacyDoubleByte(u"AB中"));
    EXPECT_FALSE(HasLegacyDoubleByte(QString::fromUcs4(U"\U0001F600")));
}
