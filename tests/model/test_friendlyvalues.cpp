/*
 * Tests the text forms of seal values and the JSON form of all parameters. Colours parse from
 * three- or six-digit hex in any case, or from names with surrounding spaces, and print back as
 * upper-case six-digit hex. Fonts parse as a face with optional size and styles that fill in a
 * base font. applyJson must restore everything paramsToJson writes and must reject malformed
 * partial documents with VnsError.
 */
#include "model/error.h"
#include "model/fieldtable.h"
#include "model/friendlyvalues.h"
#include "model/jsonform.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace vns;

TEST(FriendlyValues, Colours)
{
    const struct {
        const char *text;
        std::optional<TColor> expected;
    } cases[] = {
        {"#FF0000", clRed},
        {"#ff0000", clRed},
        {"#f00", clRed},
        {" red ", clRed},
        {"DarkRed", makeColor(139, 0, 0)},
        {"#0000FF", makeColor(0, 0, 255)},
        {"#12", std::nullopt},
        {"#12345", std::nullopt},
        {"#FF000000", std::nullopt}, // alpha forms are not colours of a seal
        {"#GGGGGG", std::nullopt},
        {"transparent", std::nullopt},
        {"nosuchcolour", std::nullopt},
        {"255", std::nullopt}, // the stored decimal form is read elsewhere
        {"", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ParseFriendlyColor(QString::fromUtf8(c.text)), c.expected) << c.text;
    // Output is upper-case hex with leading zeros kept: 0x0C prints as 0C.
    EXPECT_EQ(FriendlyColorText(makeColor(0x12, 0xAB, 0x0C)), QStringLiteral("#12AB0C"));
}

TEST(FriendlyValues, FontsCompleteTheBaseFont)
{
    TFontSpec base = TFontSpec::songti(29, true);
    base.color = makeColor(1, 2, 3);
    base.underline = true;

    // A face alone keeps the base font's height, bold, underline and colour.
    TFontSpec f = ParseFriendlyFont(QStringLiteral("黑体"), base);
    EXPECT_EQ(f.face, QStringLiteral("黑体"));
    EXPECT_EQ(f.height, base.height);
    EXPECT_TRUE(f.bold);
    EXPECT_TRUE(f.underline);
    EXPECT_EQ(f.color, base.color);

    f = ParseFriendlyFont(QStringLiteral("楷体, 22pt ,italic"), base);
    EXPECT_EQ(f.size(), 22);
    // 22 * 96 / 72 = 29.33, kept as -29.
    EXPECT_EQ(f.height, -29); // 22 pt at 96 pixels per inch
    EXPECT_TRUE(f.italic);
    EXPECT_TRUE(f.bold);

    // A px size sets the height directly, and regular clears the bold inherited from the base.
    f = ParseFriendlyFont(QStringLiteral("仿宋,40px,regular"), base);
    EXPECT_EQ(f.height, -40);
    EXPECT_FALSE(f.bold);
    EXPECT_FALSE(f.italic);
    EXPECT_EQ(ParseFriendlyFont(QStringLiteral("宋体,12"), base).size(), 12);

    // Empty text, a blank face, a zero size, an unknown unit or style, and a negative number must
    // each throw.
    for (const char *bad : {"", " ,12pt", "宋体,0pt", "宋体,12em", "宋体,heavy", "宋体,-3"})
        EXPECT_THROW(ParseFriendlyFont(QString::fromUtf8(bad), base), VnsError) << bad;
    // Printing writes the face, the size in pt and each style in this order, so this text must
    // parse and print back unchanged.
    EXPECT_EQ(FriendlyFontText(ParseFriendlyFont(QStringLiteral("黑体,22pt,bold,italic"), base)),
              QStringLiteral("黑体,22pt,bold,italic"));
}

TEST(JsonForm, ARoundTripRestoresEveryField)
{
    TSealParams changed;
    changed.arcTexts[0].text = QStringLiteral("往返");
    changed.arcTexts[2].font = TFontSpec::songti(33, true);
    changed.arcTexts[2].font.face = QStringLiteral("黑体");
    changed.frames[1].color = makeColor(10, 20, 30);
    changed.output.dpi = 300;
    changed.solidStar.visible = !changed.solidStar.visible;
    changed.customTexts[98].text = QStringLiteral("最后");

    TSealParams restored;
    // The changed parameters go to JSON text and back before being applied to defaults. Both JSON
    // forms must then match, so every printed field must survive the round trip.
    applyJson(restored, QJsonDocument::fromJson(QJsonDocument(paramsToJson(changed)).toJson()).object());
    EXPECT_EQ(paramsToJson(restored), paramsToJson(changed));
}

TEST(JsonForm, PartialDocumentsAndTheirMistakes)
{
    TSealParams p;
    // Arrays apply by position, and {} leaves arcTexts[0] at its default. Nested objects change
    // only the fields they name, and a dotted key with an index reaches a single field.
    applyJson(p, QJsonDocument::fromJson(R"({"output": {"dpi": 200}, "arcTexts": [{}, {"font": {"size": 20}}],
                                             "frames[0].width": 50})")
                     .object());
    EXPECT_EQ(p.output.dpi, 200);
    EXPECT_EQ(p.arcTexts[1].font.size(), 20);
    EXPECT_EQ(p.arcTexts[1].font.face, TSealParams().arcTexts[1].font.face);
    EXPECT_EQ(p.frames[0].width, 50);
    EXPECT_EQ(p.arcTexts[0].text, TSealParams().arcTexts[0].text);

    // Out-of-range, fractional or string dpi, misspelled or unknown keys, wrong value types, an
    // empty face and an unknown weight must each throw rather than be ignored.
    const char *bad[] = {
        R"({"output": {"dpi": 5000}})",
        R"({"output": {"dpi": 1.5}})",
        R"({"output": {"dpi": "300"}})",
        R"({"output": {"dpii": 300}})",
        R"({"nosuch": 1})",
        R"({"arcTexts": [{"text": 3}]})",
        R"({"arcTexts": [{"font": {"face": ""}}]})",
        R"({"arcTexts": [{"font": {"weight": 9}}]})",
        R"({"solidStar": {"visible": 1}})",
    };
    for (const char *doc : bad) {
        TSealParams q;
        EXPECT_THROW(applyJson(q, QJsonDocument::fromJson(doc).object()), VnsError) << doc;
    }
}
