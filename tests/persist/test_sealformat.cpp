/*
 * Tests the seal format sections. SaveFormatToFile writes every field of a TSealParams under a
 * numbered section, and LoadFormatFromFile reads one back, both following FieldTable's list of
 * format fields. The table supplies each field's key, type, bounds and default, and fieldValue and
 * setFieldValue reach a field through its descriptor, so the round-trip tests loop over the table
 * instead of naming fields. SaveFormat and LoadFormat pick the file by section: "0" goes to the
 * settings file and other numbers to the library. Further tests cover clamping on load, the reset
 * of a never-saved slot, conversion errors that stop a load part-way, and values that cannot be
 * stored as they are.
 */
#include "persist/sealformat.h"

#include "model/error.h"
#include "model/fieldtable.h"
#include "persist/encodings.h"
#include "persist/inifile.h"
#include "persist/settings.h"
#include "persisttestutil.h"

#include <QFile>
#include <QStringDecoder>

#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

using namespace vns;
using vns::test::readBytes;
using vns::test::writeBytes;

namespace {

QString libraryIn(const QString &name)
{
    // The file name matches the real library's, in a fresh temporary folder per call.
    return vns::test::freshTempDir(name) + QStringLiteral("/VnStampary.ini");
}

// Every format field set away from its default, with texts that test the INI value rules.
TSealParams everythingChanged()
{
    // The field's 1-based position i chooses its value. A bounded integer becomes min + (37·i mod
    // range width), moved by one, or to min when already at max, if that equals the default.
    // Unbounded ones get 1000 + i. For i = 3 in a range 0..10 that is 111 mod 11 = 1.
    TSealParams p;
    const QString arcTexts[] = {QStringLiteral("  blanks at both ends  "), QStringLiteral("semi;colon=equals"),
                                QStringLiteral("\"double\" and 'single'"), QStringLiteral("😀𠀀 outside the BMP")};
    const QString subTexts[] = {QStringLiteral("第一行"),   QStringLiteral(";starts like a comment"),
                                QStringLiteral("'quoted'"), QStringLiteral("\"q\""),
                                QStringLiteral("a,b"),      QStringLiteral(" x "),
                                QStringLiteral("[section]")};
    const QString customTexts[] = {QStringLiteral(" ;"), QStringLiteral("😀"), QStringLiteral("印"),
                                   QStringLiteral("\"'=")};
    int i = 0;
    for (const FieldDescriptor *f : FieldTable::instance().formatFields()) {
        ++i;
        switch (f->type) {
        case FieldType::Int: {
            const int def = std::get<int>(f->defaultValue);
            int v = f->bounded() ? f->min + (i * 37) % (f->max - f->min + 1) : 1000 + i;
            if (v == def)
                v = v == f->max ? f->min : v + 1;
            setFieldValue(p, *f, v);
            break;
        }
        case FieldType::Bool:
            setFieldValue(p, *f, !std::get<bool>(f->defaultValue));
            break;
        case FieldType::Color:
            // Every fifth colour has bit 31 set with a low part below 20; the others are multiples
            // of 0x010203. Both kinds must then round-trip.
            setFieldValue(p, *f, i % 5 == 0 ? int(0x80000000u | unsigned(i % 20)) : 0x010203 * (i % 80));
            break;
        case FieldType::Font: {
            TFontSpec font;
            font.face = i % 2 ? QStringLiteral("黑体") : QStringLiteral("DejaVu Sans");
            font.height = -(12 + 4 * (i % 20)); // heights that survive the size in points at 96 ppi
            font.bold = i % 3 == 0;
            font.italic = i % 4 == 0;
            font.underline = i % 5 == 0;
            font.strikeOut = i % 7 == 0;
            font.charset = i % 2 ? 134 : 1;
            font.pitch = i % 3;
            font.color = 0x00FF00 + i;
            setFieldValue(p, *f, font);
            break;
        }
        // Text fields take a value from their kind's list, indexed by the field's element. Custom
        // texts wrap around their list, and a negative element is taken as 0.
        case FieldType::Text:
            if (f->path.startsWith(QLatin1String("arcTexts")))
                setFieldValue(p, *f, arcTexts[f->element]);
            else if (f->path.startsWith(QLatin1String("subTexts")))
                setFieldValue(p, *f, subTexts[f->element]);
            else
                setFieldValue(p, *f, customTexts[size_t(std::max(f->element, 0)) % std::size(customTexts)]);
            break;
        case FieldType::Path:
            // Both paths carry blanks and the picture path has a leading blank and a ';', so the
            // writer's quoting is exercised.
            setFieldValue(p, *f,
                          f->form == IniForm::PicturePath ? QStringLiteral(" /pics/a b;c.png")
                                                          : QStringLiteral("/textures/条纹 1.png"));
            break;
        }
    }
    return p;
}

std::string describe(const FieldValue &v)
{
    // Text of a field value, used in failure messages.
    return fieldValueText(v).toStdString();
}

} // namespace

// The default format writes 1246 + 15 keys in the order formatKeys gives, and the checked indices
// fix key positions so any reordering shows. The 15 are the arc_djpl, arc_zdsp and fw_zdsp keys,
// the first of them at index 1246.
TEST(SealFormat, SectionHoldsAllKeysInWritingOrder)
{
    const QString lib = libraryIn(QStringLiteral("order"));
    SaveFormatToFile(TSealParams(), lib, QStringLiteral("3"), QStringLiteral("格式名"));
    const TIniStore ini(lib);
    const QStringList keys = ini.keys(QStringLiteral("3"));
    ASSERT_EQ(keys.size(), 1246 + 15);
    EXPECT_EQ(keys, FieldTable::instance().formatKeys());
    const QStringList start = keys.mid(0, 7);
    EXPECT_EQ(start, QStringList({"name", "ImgQxd", "xzjd", "color", "tm", "frame_width1", "frame_height1"}));
    EXPECT_EQ(keys.indexOf("star_visible0"), 37);
    EXPECT_EQ(keys.indexOf("star_bmp"), 51);
    EXPECT_EQ(keys.indexOf("arc_1"), 58);
    EXPECT_EQ(keys.indexOf("fw_text1"), 106);
    EXPECT_EQ(keys.indexOf("line_color1"), 183);
    EXPECT_EQ(keys.mid(247, 7),
              QStringList({"texiao1", "texiao2", "texiao3", "texiao4", "texiao5", "tiaowen", "use_tiaowen"}));
    EXPECT_EQ(keys.mid(254, 10), QStringList({"zywz_1", "zywz_font1", "zywz_size1", "zywz_width1", "zywz_height1",
                                              "zywz_rotaion1", "zywz_ztcx1", "zywz_ph1", "zywz_left1", "zywz_top1"}));
    EXPECT_EQ(keys.mid(1244, 3), QStringList({"ezh", "ezh_fz", "arc_djpl1"}));
    EXPECT_EQ(keys.back(), QStringLiteral("fw_zdsp7"));
    EXPECT_EQ(ini.value(QStringLiteral("3"), QStringLiteral("name")), QStringLiteral("格式名"));
}

// Saving slot 3 twice updates it in place. The sections stay "1" and "3", the foreign mykey keeps
// its value, and the key count is the format's plus that one. Looking up "imgqxd" in lower case
// finds ImgQxd.
TEST(SealFormat, SavingTwiceKeepsOneSectionAndForeignKeys)
{
    const QString lib = libraryIn(QStringLiteral("twice"));
    writeBytes(lib, "[1]\r\nname=other\r\n\r\n[3]\r\nmykey=kept ; mine\r\n");
    TSealParams p;
    SaveFormatToFile(p, lib, QStringLiteral("3"), QStringLiteral("first"));
    const QByteArray once = readBytes(lib);
    p.output.dpi = 300;
    SaveFormatToFile(p, lib, QStringLiteral("3"), QStringLiteral("second"));
    const TIniStore ini(lib);
    EXPECT_EQ(ini.sections(), QStringList({"1", "3"}));
    EXPECT_EQ(ini.keys(QStringLiteral("3")).size(), 1247 + 15);
    EXPECT_EQ(ini.value(QStringLiteral("3"), QStringLiteral("mykey")), QStringLiteral("kept"));
    EXPECT_EQ(ini.value(QStringLiteral("3"), QStringLiteral("name")), QStringLiteral("second"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("3"), QStringLiteral("imgqxd"), 0), 300);
    EXPECT_EQ(ini.value(QStringLiteral("1"), QStringLiteral("name")), QStringLiteral("other"));
    // "96" became "300" and "first" "second"; the texts are re-encoded at equal length.
    EXPECT_EQ(readBytes(lib).size(), once.size() + 2);
}

// Every field but the name must round-trip and must differ from its default, which shows
// everythingChanged really moved it. That makes 1245 + 15 fields, one fewer than the keys because
// the name is skipped.
TEST(SealFormat, EveryFieldRoundTrips)
{
    const QString lib = libraryIn(QStringLiteral("roundtrip"));
    const TSealParams saved = everythingChanged();
    SaveFormatToFile(saved, lib, QStringLiteral("42"), QStringLiteral("all"));
    TSealParams loaded;
    LoadFormatFromFile(loaded, lib, QStringLiteral("42"));
    int checked = 0;
    for (const FieldDescriptor *f : FieldTable::instance().formatFields()) {
        if (f->form == IniForm::Name)
            continue;
        const FieldValue want = fieldValue(saved, *f);
        const FieldValue got = fieldValue(loaded, *f);
        EXPECT_TRUE(want == got) << f->iniKey.toStdString() << ": " << describe(want) << " vs " << describe(got);
        EXPECT_FALSE(got == fieldValue(TSealParams(), *f)) << f->iniKey.toStdString() << " kept its default";
        ++checked;
    }
    EXPECT_EQ(checked, 1245 + 15);
}

// Paths are trimmed on writing, and an empty picture path is written as "...". Loading "..." gives
// an empty path again and replaces /old.png.
TEST(SealFormat, FillPathIsWrittenTrimmedAndNoPictureIsThreeDots)
{
    const QString lib = libraryIn(QStringLiteral("paths"));
    TSealParams p;
    p.frames[0].fillPicturePath = QStringLiteral("  /a/b.png \t");
    p.picture.path.clear();
    SaveFormatToFile(p, lib, QStringLiteral("1"), QStringLiteral("n"));
    const TIniStore ini(lib);
    EXPECT_EQ(ini.value(QStringLiteral("1"), QStringLiteral("tiaowen")), QStringLiteral("/a/b.png"));
    EXPECT_EQ(ini.value(QStringLiteral("1"), QStringLiteral("star_bmp_filename")), QStringLiteral("..."));
    p.picture.path = QStringLiteral("/old.png");
    LoadFormatFromFile(p, lib, QStringLiteral("1"));
    EXPECT_EQ(p.picture.path, QString());
    EXPECT_EQ(p.frames[0].fillPicturePath, QStringLiteral("/a/b.png"));
}

// Each case writes one line into section 5, sets up the params, loads, and checks one field. Keys
// match case-blind and $12C reads as 300. Numbers out of range clamp: ImgQxd 9999 to 500,
// line_pen3 500 to 100, texiao4 -999 to -256, ezh_fz -4 to 0. Unreadable or rejected values differ
// by field: ImgQxd keeps 120, xzjd becomes -360, and frame_type2 keeps 3 for 9 but falls to 0 for
// x.
TEST(SealFormat, ValueFormsWhenReading)
{
    struct Case {
        const char *line;
        std::function<void(TSealParams &)> before;
        std::function<bool(const TSealParams &)> check;
    };
    const Case cases[] = {
        {"tm=2", [](TSealParams &p) { p.output.transparent = true; },
         [](const TSealParams &p) { return !p.output.transparent; }},
        {"frame_ph_1=2", [](TSealParams &p) { p.frames[0].smooth = false; },
         [](const TSealParams &p) { return p.frames[0].smooth; }},
        {"frame_ph_2=abc", [](TSealParams &p) { p.frames[1].smooth = false; },
         [](const TSealParams &p) { return p.frames[1].smooth; }}, // unreadable: the missing value
        {"IMGQXD=300", [](TSealParams &) {}, [](const TSealParams &p) { return p.output.dpi == 300; }},
        {"ImgQxd=9999", [](TSealParams &) {}, [](const TSealParams &p) { return p.output.dpi == 500; }},
        {"ImgQxd=$12C", [](TSealParams &) {}, [](const TSealParams &p) { return p.output.dpi == 300; }},
        {"ImgQxd=abc", [](TSealParams &p) { p.output.dpi = 120; },
         [](const TSealParams &p) { return p.output.dpi == 120; }},
        {"xzjd=400", [](TSealParams &) {}, [](const TSealParams &p) { return p.output.rotationDeg == 400; }},
        {"xzjd=abc", [](TSealParams &p) { p.output.rotationDeg = 5; },
         [](const TSealParams &p) { return p.output.rotationDeg == -360; }},
        {"arc_hxwz_x1=", [](TSealParams &p) { p.arcTexts[0].offsetX = 5; },
         [](const TSealParams &p) { return p.arcTexts[0].offsetX == 0; }},
        {"frame_type2=9", [](TSealParams &p) { p.frames[1].shape = 3; },
         [](const TSealParams &p) { return p.frames[1].shape == 3; }},
        {"frame_type2=7", [](TSealParams &) {}, [](const TSealParams &p) { return p.frames[1].shape == 7; }},
        {"frame_type2=x", [](TSealParams &p) { p.frames[1].shape = 3; },
         [](const TSealParams &p) { return p.frames[1].shape == 0; }},
        {"star_visible0=true", [](TSealParams &) {}, [](const TSealParams &p) { return !p.solidStar.visible; }},
        {"star_postion1=2", [](TSealParams &) {}, [](const TSealParams &p) { return !p.hollowStar.centered; }},
        {"star_bmp_wz=0", [](TSealParams &p) { p.picture.centered = false; },
         [](const TSealParams &p) { return p.picture.centered; }},
        {"line_left3=0", [](TSealParams &) {}, [](const TSealParams &p) { return p.lines[2].x == 0; }},
        {"line_pen3=500", [](TSealParams &) {}, [](const TSealParams &p) { return p.lines[2].lineWidth == 100; }},
        {"line_type3=4", [](TSealParams &p) { p.lines[2].kind = 2; },
         [](const TSealParams &p) { return p.lines[2].kind == 2; }},
        {"texiao1=99", [](TSealParams &) {}, [](const TSealParams &p) { return p.effects.gaussianBlur == 20; }},
        {"texiao4=-999", [](TSealParams &) {}, [](const TSealParams &p) { return p.effects.saturation == -256; }},
        {"ezh_fz=-4", [](TSealParams &) {}, [](const TSealParams &p) { return p.output.threshold == 0; }},
        {"hxwz_font1=000000FF", [](TSealParams &) {},
         [](const TSealParams &p) { return p.arcTexts[0].font == TSealParams().arcTexts[0].font; }},
        {"fw_text1=", [](TSealParams &) {}, [](const TSealParams &p) { return p.subTexts[0].text.isEmpty(); }},
        {"zywz_1=\"\"", [](TSealParams &p) { p.customTexts[0].text = QStringLiteral("x"); },
         [](const TSealParams &p) { return p.customTexts[0].text.isEmpty(); }},
        {"star_bmp_filename='/a;b.png'", [](TSealParams &) {},
         [](const TSealParams &p) {
             // The ';' cuts the value before the closing single quote, so no matching pair remains
             // and the opening quote stays.
             return p.picture.path == QStringLiteral("'/a");
         }}, // only double quotes protect ";"
    };
    const QString lib = libraryIn(QStringLiteral("forms"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        writeBytes(lib, QByteArray("[5]\r\n") + c.line + "\r\n");
        TSealParams p;
        c.before(p);
        LoadFormatFromFile(p, lib, QStringLiteral("5"));
        EXPECT_TRUE(c.check(p));
    }
}

// Slot 8 is absent from the library while the settings file is taken to exist. Loading it resets
// only the fields checked below: texts are cleared, only the fourth arc text gets vArc, and custom
// texts go to width 20, height 30 and weight 1. Everything else keeps the values everythingChanged
// gave it.
TEST(SealFormat, NeverSavedSlotResetsExactlyTheListedFields)
{
    const QString lib = libraryIn(QStringLiteral("never"));
    SaveFormatToFile(TSealParams(), lib, QStringLiteral("1"), QStringLiteral("one"));
    const TSealParams before = everythingChanged();
    TSealParams p = before;
    LoadFormatFromFile(p, lib, QStringLiteral("8"), /*settingsFileExisted=*/true);

    for (int i = 0; i < kArcTextCount; ++i) {
        EXPECT_TRUE(p.arcTexts[size_t(i)].text.isEmpty());
        EXPECT_EQ(p.arcTexts[size_t(i)].vArc, i == 3);
    }
    for (const auto &s : p.subTexts) {
        EXPECT_TRUE(s.text.isEmpty());
        EXPECT_FALSE(s.smooth);
    }
    EXPECT_TRUE(p.output.transparent);
    EXPECT_TRUE(p.solidStar.visible);
    EXPECT_FALSE(p.hollowStar.visible);
    for (const TStarParams *s : {&p.solidStar, &p.hollowStar}) {
        EXPECT_FALSE(s->asterisk);
        EXPECT_TRUE(s->centered);
    }
    for (const auto &l : p.lines)
        EXPECT_FALSE(l.visible);
    for (const auto &f : p.frames) {
        EXPECT_EQ(f.shape, 0);
        EXPECT_TRUE(f.smooth);
    }
    EXPECT_FALSE(p.picture.enabled);
    EXPECT_TRUE(p.picture.centered);
    EXPECT_EQ(p.effects.gaussianBlur, 0);
    EXPECT_EQ(p.effects.brightness, 0);
    EXPECT_EQ(p.effects.contrast, 0);
    EXPECT_EQ(p.effects.saturation, -1);
    EXPECT_EQ(p.effects.sponge, 0);
    EXPECT_EQ(p.frames[0].fillIndex, 0);
    EXPECT_TRUE(p.frames[0].fillPicturePath.isEmpty());
    for (const auto &a : p.arcTexts) {
        EXPECT_FALSE(a.evenSpacing);
        EXPECT_FALSE(a.autoFit);
    }
    for (const auto &s : p.subTexts)
        EXPECT_FALSE(s.autoFit);
    for (const auto &c : p.customTexts) {
        EXPECT_TRUE(c.text.isEmpty());
        EXPECT_EQ(c.forcedWidth, 20);
        EXPECT_EQ(c.forcedHeight, 30);
        EXPECT_EQ(c.rotationDeg, 0);
        EXPECT_EQ(c.forcedWeight, 1);
        EXPECT_FALSE(c.forceLook);
        EXPECT_FALSE(c.smooth);
    }

    // Everything else stays: undo the listed resets and nothing may differ.
    TSealParams expected = p;
    for (int i = 0; i < kArcTextCount; ++i) {
        expected.arcTexts[size_t(i)].text = before.arcTexts[size_t(i)].text;
        expected.arcTexts[size_t(i)].vArc = before.arcTexts[size_t(i)].vArc;
        expected.arcTexts[size_t(i)].evenSpacing = before.arcTexts[size_t(i)].evenSpacing;
        expected.arcTexts[size_t(i)].autoFit = before.arcTexts[size_t(i)].autoFit;
    }
    for (int i = 0; i < kSubTextCount; ++i) {
        expected.subTexts[size_t(i)].text = before.subTexts[size_t(i)].text;
        expected.subTexts[size_t(i)].smooth = before.subTexts[size_t(i)].smooth;
        expected.subTexts[size_t(i)].autoFit = before.subTexts[size_t(i)].autoFit;
    }
    expected.output.transparent = before.output.transparent;
    expected.solidStar.visible = before.solidStar.visible;
    expected.hollowStar.visible = before.hollowStar.visible;
    expected.solidStar.asterisk = before.solidStar.asterisk;
    expected.hollowStar.asterisk = before.hollowStar.asterisk;
    expected.solidStar.centered = before.solidStar.centered;
    expected.hollowStar.centered = before.hollowStar.centered;
    for (int i = 0; i < kLineCount; ++i)
        expected.lines[size_t(i)].visible = before.lines[size_t(i)].visible;
    for (int i = 0; i < kFrameCount; ++i) {
        expected.frames[size_t(i)].shape = before.frames[size_t(i)].shape;
        expected.frames[size_t(i)].smooth = before.frames[size_t(i)].smooth;
    }
    expected.frames[0].fillIndex = before.frames[0].fillIndex;
    expected.frames[0].fillPicturePath = before.frames[0].fillPicturePath;
    expected.picture.enabled = before.picture.enabled;
    expected.picture.centered = before.picture.centered;
    expected.effects = before.effects;
    for (int i = 0; i < kCustomTextCount; ++i) {
        auto &e = expected.customTexts[size_t(i)];
        const auto &b = before.customTexts[size_t(i)];
        e.text = b.text;
        e.forcedWidth = b.forcedWidth;
        e.forcedHeight = b.forcedHeight;
        e.rotationDeg = b.rotationDeg;
        e.forcedWeight = b.forcedWeight;
        e.forceLook = b.forceLook;
        e.smooth = b.smooth;
    }
    // The comparison runs over every descriptor in fields(), not only formatFields().
    for (const FieldDescriptor &f : FieldTable::instance().fields())
        EXPECT_TRUE(fieldValue(expected, f) == fieldValue(before, f)) << f.path.toStdString();
}

// With settingsFileExisted false, loading slot 0 from a missing library gives the sample arc and
// sub texts but clears custom text 5, which was set beforehand.
TEST(SealFormat, FirstRunKeepsArcAndSubTextsButNotCustomTexts)
{
    const QString lib = libraryIn(QStringLiteral("firstrun"));
    TSealParams p;
    p.customTexts[4].text = QStringLiteral("印");
    LoadFormatFromFile(p, lib, QStringLiteral("0"), /*settingsFileExisted=*/false);
    EXPECT_EQ(p.arcTexts[0].text, QStringLiteral("澄岚软件工作室"));
    EXPECT_EQ(p.arcTexts[3].text, QStringLiteral("１２３４５６７８９０"));
    EXPECT_EQ(p.subTexts[0].text, QStringLiteral("测试公章"));
    EXPECT_TRUE(p.customTexts[4].text.isEmpty());
}

// Fields load in key order, and an empty color throws an error naming the key. ImgQxd and xzjd
// before it are applied. color, tm and frame_width1 keep their defaults of white, transparent and
// 40, even though tm=0 and frame_width1=20 follow in the file.
TEST(SealFormat, EmptyColourStopsTheLoadAfterResolutionAndRotation)
{
    const QString lib = libraryIn(QStringLiteral("stop"));
    writeBytes(lib, "[2]\r\nImgQxd=300\r\nxzjd=45\r\ncolor=\r\ntm=0\r\nframe_width1=20\r\n");
    TSealParams p;
    try {
        LoadFormatFromFile(p, lib, QStringLiteral("2"));
        FAIL() << "no conversion error";
    } catch (const VnsError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("color")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("不是有效的整数值")));
    }
    EXPECT_EQ(p.output.dpi, 300);
    EXPECT_EQ(p.output.rotationDeg, 45);
    EXPECT_EQ(p.backgroundColor, clWhite);
    EXPECT_TRUE(p.output.transparent);
    EXPECT_EQ(p.frames[0].width, 40);
}

TEST(SealFormat, OtherConversionErrorsStopTheLoad)
{
    struct Case {
        QByteArray line;
        std::function<bool(const TSealParams &)> check;
    };
    // Each file holds frame_width1=20, arc_1 and line_visible1=1, plus one unreadable line. Each
    // check shows where loading stopped: keys before the bad one are applied and later ones are
    // not. line_color1 stops after frame_width1 but before line_visible1, and a bad fw_font3 still
    // leaves the colour and height read before the bad character.
    const Case cases[] = {
        {"line_width2=1.5", [](const TSealParams &p) { return p.lines[0].visible && p.subTexts[0].text.isEmpty(); }},
        {"line_color1=0xFF", [](const TSealParams &p) { return p.frames[0].width == 20 && !p.lines[0].visible; }},
        {"arc_2=ZZ",
         [](const TSealParams &p) {
             return p.arcTexts[0].text == QStringLiteral("a") && p.subTexts[0].text == QStringLiteral("测试公章");
         }},
        {QStringLiteral("fw_font3=0000FF00FFFFFFX30016006008610004宋体").toUtf8(),
         [](const TSealParams &p) { return p.subTexts[2].font.color == 0xFF00 && p.subTexts[2].font.height == -19; }},
        {"zywz_5=3132333435363738393031323334353X", [](const TSealParams &p) { return p.lines[0].visible; }},
    };
    const QString lib = libraryIn(QStringLiteral("errors"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        // EncodeUserText gives the stored form of a text, so arc_1 holds a readable "a".
        const QByteArray common = "[2]\r\nframe_width1=20\r\narc_1=" + EncodeUserText(QStringLiteral("a")).toLatin1() +
                                  "\r\nline_visible1=1\r\n";
        writeBytes(lib, common);
        TIniStore ini(lib);
        // The bad line goes through TIniStore so it is written like any other value.
        ini.writeString(QStringLiteral("2"), QString::fromUtf8(c.line.left(c.line.indexOf('='))),
                        QString::fromUtf8(c.line.mid(c.line.indexOf('=') + 1)));
        ini.close();
        TSealParams p;
        EXPECT_THROW(LoadFormatFromFile(p, lib, QStringLiteral("2")), VnsError);
        EXPECT_TRUE(c.check(p));
    }
}

// Section "0" goes to the settings file and any other to the library. Each file ends up with only
// its own section, and LoadFormat reads each dpi back from the right file.
TEST(SealFormat, SectionNameChoosesTheFile)
{
    vns::test::useFreshDataHome(QStringLiteral("choose"));
    EnsureDataFolder();
    TSealParams p;
    p.output.dpi = 200;
    SaveFormat(p, QStringLiteral("0"), QStringLiteral("当前设置"));
    p.output.dpi = 300;
    SaveFormat(p, QStringLiteral("3"), QStringLiteral("three"));
    EXPECT_EQ(TIniStore(SettingsFilePath()).sections(), QStringList{"0"});
    EXPECT_EQ(TIniStore(LibraryFilePath()).sections(), QStringList{"3"});
    EXPECT_EQ(TIniStore(SettingsFilePath()).value("0", "name"), QStringLiteral("当前设置"));
    TSealParams q;
    LoadFormat(q, QStringLiteral("0"));
    EXPECT_EQ(q.output.dpi, 200);
    LoadFormat(q, QStringLiteral("3"));
    EXPECT_EQ(q.output.dpi, 300);
}

// Before slot 0 is saved there is no settings file, so a never-saved slot 7 loads the sample
// texts. After SaveFormat writes slot 0, the same load clears them.
TEST(SealFormat, LoadFormatTakesTheFirstRunTestFromTheSettingsFile)
{
    vns::test::useFreshDataHome(QStringLiteral("firstrun2"));
    EnsureDataFolder();
    TSealParams p;
    LoadFormat(p, QStringLiteral("7")); // no settings file yet
    EXPECT_EQ(p.subTexts[0].text, QStringLiteral("测试公章"));
    SaveFormat(TSealParams(), QStringLiteral("0"), QStringLiteral("当前设置"));
    LoadFormat(p, QStringLiteral("7"));
    EXPECT_TRUE(p.subTexts[0].text.isEmpty());
    EXPECT_TRUE(p.arcTexts[0].text.isEmpty());
}

// 1247 + 15 lines means the header plus one per key, each ending CR LF with no bare CR or LF. The
// default font text of hxwz_font1 is written without quotes.
TEST(SealFormat, SavedFileIsGbkWithCrLf)
{
    const QString lib = libraryIn(QStringLiteral("disk"));
    SaveFormatToFile(TSealParams(), lib, QStringLiteral("1"), QStringLiteral("测试格式"));
    const QByteArray bytes = readBytes(lib);
    EXPECT_EQ(bytes.count('\n'), 1247 + 15);
    EXPECT_EQ(bytes.count("\r\n"), 1247 + 15);
    EXPECT_EQ(bytes.count('\r'), 1247 + 15);
    QStringDecoder gbk("GBK");
    ASSERT_TRUE(gbk.isValid());
    const QString text = gbk.decode(bytes);
    EXPECT_FALSE(gbk.hasError());
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines[0], QStringLiteral("[1]"));
    EXPECT_EQ(lines[1], QStringLiteral("name=测试格式"));
    EXPECT_EQ(lines[6], QStringLiteral("frame_width1=40"));
    EXPECT_TRUE(lines.contains(QStringLiteral("hxwz_font1=000000FFFFFFFFE30016006008610004宋体")));
    EXPECT_TRUE(bytes.contains("name=\xB2\xE2\xCA\xD4\xB8\xF1\xCA\xBD")); // 测试格式 in GBK
}

// Saving into a folder that does not exist throws, and no file appears.
TEST(SealFormat, UnwritableFileReportsAndWritesNothing)
{
    const QString missingDir = vns::test::freshTempDir(QStringLiteral("nodir")) + QStringLiteral("/no/such/dir/x.ini");
    EXPECT_THROW(SaveFormatToFile(TSealParams(), missingDir, QStringLiteral("1"), QStringLiteral("n")), VnsError);
    EXPECT_FALSE(QFile::exists(missingDir));
}

namespace {

QString reproducer(const char *name)
{
    // Path of a named file in the reproducers fixture folder.
    return QStringLiteral(VNS_FIXTURES "/reproducers/") + QLatin1String(name);
}

// The "--set" lines of a reproducer as key and value.
std::vector<std::pair<QString, QString>> setLines(const char *name)
{
    // Lines are split on LF. A line counts only if '=' stands after its first character, and the
    // value is everything after the first '='.
    std::vector<std::pair<QString, QString>> lines;
    const QString text = QString::fromUtf8(readBytes(reproducer(name)));
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            lines.emplace_back(line.left(eq), line.mid(eq + 1));
    }
    return lines;
}

// Every field of a section, saved and loaded again.
void expectStableThroughSaveAndLoad(const TSealParams &params, const QString &what)
{
    // Saves into slot 1 of a fresh file and requires every format field to load back equal.
    const QString file = vns::test::freshTempDir(QStringLiteral("stable")) + QStringLiteral("/f.ini");
    SaveFormatToFile(params, file, QStringLiteral("1"), QStringLiteral("n"));
    TSealParams back;
    LoadFormatFromFile(back, file, QStringLiteral("1"));
    for (const FieldDescriptor *f : FieldTable::instance().formatFields())
        EXPECT_EQ(fieldValue(back, *f), fieldValue(params, *f)) << what.toStdString() << " " << f->iniKey.toStdString();
}

} // namespace

// Hex is read as 32 bits before the sign is applied. -0xFFFFFFFF is -(-1) = 1, and -0x80000000
// gives INT_MIN without overflowing.
TEST(SealFormat, HexadecimalIntegersWrapAt32BitsWithoutOverflow)
{
    EXPECT_EQ(TIniStore::parseInteger(QStringLiteral("-0x80000000")), INT_MIN);
    EXPECT_EQ(TIniStore::parseInteger(QStringLiteral("-$1")), -1);
    EXPECT_EQ(TIniStore::parseInteger(QStringLiteral("0xFFFFFFFF")), -1);
    EXPECT_EQ(TIniStore::parseInteger(QStringLiteral("-0xFFFFFFFF")), 1);
    TSealParams p;
    LoadFormatFromFile(p, reproducer("parseinteger-negate-intmin.ini"), QStringLiteral("1"));
    EXPECT_EQ(p.output.dpi, 50); // INT_MIN, clamped to the resolution's range
}

// What loading gives, saving keeps: a path or a face name read with a bare carriage return,
// a font of another resolution, a face ending in control characters come back as they were
// loaded, after a save and another load.
TEST(SealFormat, ALoadedSectionSurvivesSavingAndLoading)
{
    // Each fixture is loaded, with any conversion error caught. Whatever was read must then
    // survive another save and load unchanged.
    for (const char *name : {"path-with-CR.ini", "render-int-overflow-line-width.ini", "formatload-font-height.ini",
                             "formatload-face-control-characters.ini", "formatload-face-with-CR.ini",
                             "formatload-path-quotes-and-semicolons.ini"}) {
        TSealParams p;
        try {
            LoadFormatFromFile(p, reproducer(name), QStringLiteral("1"));
        } catch (const VnsError &) {
            // a conversion error keeps what was read before it
        }
        expectStableThroughSaveAndLoad(p, QString::fromLatin1(name));
    }
}

// Loading applies the editors' length limits, so a section cannot bring in texts of a
// hundred thousand characters.
TEST(SealFormat, LoadingKeepsTheTextLengthLimits)
{
    const QString file = vns::test::freshTempDir(QStringLiteral("longtext")) + QStringLiteral("/f.ini");
    // 100000 copies of U+5370 in each of the three texts. On load each is cut to the max of its
    // own field descriptor.
    const QString longText(100000, QChar(0x5370));
    writeBytes(file, "[1]\r\narc_1=" + EncodeUserText(longText).toLatin1() +
                         "\r\nfw_text1=" + EncodeUserText(longText).toLatin1() +
                         "\r\nzywz_1=" + EncodeUserText(longText).toLatin1() + "\r\n");
    TSealParams p;
    LoadFormatFromFile(p, file, QStringLiteral("1"));
    EXPECT_EQ(p.arcTexts[0].text.size(), FieldTable::instance().byIniKey(QStringLiteral("arc_1"))->max);
    EXPECT_EQ(p.subTexts[0].text.size(), FieldTable::instance().byIniKey(QStringLiteral("fw_text1"))->max);
    EXPECT_EQ(p.customTexts[0].text.size(), FieldTable::instance().byIniKey(QStringLiteral("zywz_1"))->max);
}

// A value a format cannot store is named as such before it is lost: font faces with ";" or
// control characters, sizes beyond the font text's fields, paths with line breaks. Ordinary
// values pass.
TEST(SealFormat, ValuesTheFormatCannotStoreAreNamed)
{
    // Sets one field from text, through TextToFont for font fields, and returns
    // FormatValueProblem's message; an empty result means the value can be stored. A font text
    // that does not parse returns a fixed marker so the caller sees a refusal. A key missing from
    // the table fails the test and returns an empty text.
    const auto problemAfterSetting = [](const QString &key, const QString &value) {
        TSealParams p;
        const FieldDescriptor *f = FieldTable::instance().byIniKey(key);
        EXPECT_NE(f, nullptr) << key.toStdString();
        if (!f)
            return QString();
        FieldValue v = fieldValue(p, *f);
        if (TFontSpec *font = std::get_if<TFontSpec>(&v)) {
            try {
                TextToFont(value, *font);
            } catch (const VnsError &) {
                return QStringLiteral("not a font text");
            }
        } else {
            v = value;
        }
        setFieldValue(p, *f, v);
        return FormatValueProblem(p, *f);
    };
    // In each of these two files at least one --set line must be refused.
    for (const char *name : {"setopt-font-face-CR.txt", "setopt-path-with-CR.txt"}) {
        bool refused = false;
        for (const auto &[key, value] : setLines(name))
            refused = refused || !problemAfterSetting(key, value).isEmpty();
        EXPECT_TRUE(refused) << name;
    }
    // An ordinary font text and the paths below are storable; quoting is left to the writer.
    EXPECT_EQ(problemAfterSetting(QStringLiteral("hxwz_font1"),
                                  QStringLiteral("000000FFFFFFFFE50014006008600004") + QStringLiteral("宋体")),
              QString());
    EXPECT_EQ(problemAfterSetting(QStringLiteral("star_bmp_filename"), QStringLiteral(" /tmp/a;b.png ")), QString());
    EXPECT_EQ(problemAfterSetting(QStringLiteral("star_bmp_filename"), QStringLiteral("/tmp/\"c\".png")), QString());
    // A face with ";" goes in quotes.
    EXPECT_EQ(problemAfterSetting(QStringLiteral("hxwz_font1"),
                                  QStringLiteral("000000FFFFFFFFE50014006008600005") + QStringLiteral("宋;体")),
              QString());
    // 20488 pt at 5 ppi is 393365 pt: too large for the size field, but the height is what
    // 20488 pt gives at the screen's resolution, and that is stored.
    for (const char *name : {"setopt-font-face-semicolon.txt", "setopt-font-size-over-65535.txt"})
        for (const auto &[key, value] : setLines(name))
            EXPECT_EQ(problemAfterSetting(key, value), QString()) << name << " " << key.toStdString();
    // A height beyond what the largest size gives cannot be stored.
    TSealParams huge;
    // A height of -100000 is beyond the largest storable size, so the problem text is expected.
    huge.arcTexts[0].font.height = -100000;
    EXPECT_TRUE(FormatValueProblem(huge, *FieldTable::instance().byIniKey(QStringLiteral("hxwz_font1")))
                    .startsWith(QStringLiteral("字体不能按原样保存")));
}

// A font text whose resolution is not the screen's (found by fuzzing: 27 px, saved and loaded
// again, came back as 0 px) keeps its height through a save.
TEST(SealFormat, FontOfAnotherResolutionSurvivesASave)
{
    // The fixture's first arc font has height -27 at pixelsPerInch 0x6000. After a save and load
    // the whole font must compare equal.
    TSealParams loaded;
    LoadFormatFromFile(loaded, reproducer("formatload-font-height.ini"), QStringLiteral("1"));
    const TFontSpec font = loaded.arcTexts[0].font;
    EXPECT_EQ(font.height, -27);
    EXPECT_EQ(font.pixelsPerInch, 0x6000);
    const QString lib = libraryIn(QStringLiteral("otherppi"));
    SaveFormatToFile(loaded, lib, QStringLiteral("1"), QStringLiteral("ppi"));
    TSealParams again;
    LoadFormatFromFile(again, lib, QStringLiteral("1"));
    EXPECT_EQ(again.arcTexts[0].font, font);
}

// The face name ends the font text, where the reading rules trim blanks and control
// characters and take ";" for a comment (found by fuzzing: a loaded face "宋", VT, NUL came
// back as "宋"). Such a text goes in quotes; an ordinary one is written as it is.
TEST(SealFormat, FaceNamesKeepTheirEnds)
{
    // Only 黑体 may be written without quotes. A trailing blank, a trailing vertical tab and a ';'
    // would each be lost to the reading rules if left bare.
    const QString faces[] = {QStringLiteral("Arial "), QStringLiteral("宋\v"), QStringLiteral("a;b"),
                             QStringLiteral("黑体")};
    for (const QString &face : faces) {
        TSealParams p;
        p.arcTexts[0].font.face = face;
        const QString lib = libraryIn(QStringLiteral("faces"));
        SaveFormatToFile(p, lib, QStringLiteral("1"), QStringLiteral("faces"));
        TSealParams again;
        LoadFormatFromFile(again, lib, QStringLiteral("1"));
        EXPECT_EQ(again.arcTexts[0].font, p.arcTexts[0].font) << face.toStdString();
        const bool quoted = readBytes(lib).contains("hxwz_font1=\"");
        EXPECT_EQ(quoted, face != QStringLiteral("黑体")) << face.toStdString();
    }
    TSealParams loaded;
    LoadFormatFromFile(loaded, reproducer("formatload-face-control-characters.ini"), QStringLiteral("1"));
    // The fixture's face keeps both trailing control characters, the NUL included.
    EXPECT_EQ(loaded.arcTexts[0].font.face, QStringLiteral("宋\v") + QChar(0));
    // A line break cannot be written: it is read as the blank that writing would leave.
    LoadFormatFromFile(loaded, reproducer("formatload-face-with-CR.ini"), QStringLiteral("1"));
    EXPECT_TRUE(loaded.arcTexts[0].font.face.contains(QStringLiteral("png 4060086")))
        << loaded.arcTexts[0].font.face.toStdString();
}

// A ";" is a comment unless double quotes enclose it on the line, so a path with quotes and
// semicolons goes in the kind of quotes that keeps all its semicolons; one needing both kinds
// is refused.
TEST(SealFormat, PathsWithQuotesAndSemicolonsReadBack)
{
    struct Case {
        const char *path;
        const char *written; // after "star_bmp_filename="
    };
    // Each case gives a path and its exact written form. Plain paths and ones whose ';' already
    // follows a '"' stay bare. " /tmp/a;b.png " and the path with two ';' take double quotes. "
    // /a\"b;c.png" and the fully quoted "\"q\"" take single quotes.
    const Case cases[] = {
        {"/tmp/a.png", "/tmp/a.png"},
        {"/tmp/\"c\".png", "/tmp/\"c\".png"},
        {" /tmp/a;b.png ", "\" /tmp/a;b.png \""},
        {"/a;b\"c.png", "\"/a;b\"c.png\""},
        {"/a\"b;c.png", "/a\"b;c.png"}, // the ";" stands after an opening quote already
        {" /a\"b;c.png", "' /a\"b;c.png'"},
        {"a;b \" x \" c;d ", "\"a;b \" x \" c;d \""},
        {"\"q\"", "'\"q\"'"},
    };
    const FieldDescriptor &f = *FieldTable::instance().byIniKey(QStringLiteral("star_bmp_filename"));
    for (const Case &c : cases) {
        TSealParams p;
        setFieldValue(p, f, QString::fromUtf8(c.path));
        EXPECT_EQ(FormatValueProblem(p, f), QString()) << c.path;
        const QString lib = libraryIn(QStringLiteral("quotes"));
        SaveFormatToFile(p, lib, QStringLiteral("1"), QStringLiteral("q"));
        EXPECT_TRUE(readBytes(lib).contains("\r\nstar_bmp_filename=" + QByteArray(c.written) + "\r\n")) << c.path;
        TSealParams again;
        LoadFormatFromFile(again, lib, QStringLiteral("1"));
        EXPECT_EQ(fieldValue(again, f), fieldValue(p, f)) << c.path;
    }
    TSealParams mixed;
    // Here a '"' stands between two ';', the case the heading calls refused.
    setFieldValue(mixed, f, QStringLiteral("/a;b\"c;d.png"));
    EXPECT_FALSE(FormatValueProblem(mixed, f).isEmpty());
}

TEST(SealFormat, SectionWithoutTheTextLayoutKeysLoadsAsBefore)
{
    // A section as written before "等距排列" and "自动适配" existed: every other key, no new one.
    const QString lib = libraryIn(QStringLiteral("older"));
    TSealParams saved = everythingChanged();
    SaveFormatToFile(saved, lib, QStringLiteral("5"), QStringLiteral("older"));
    // Dropping the lines of the 15 layout keys turns the saved section into the older form of 1246
    // keys.
    QByteArray bytes = readBytes(lib);
    int dropped = 0;
    QList<QByteArray> kept;
    for (const QByteArray &line : bytes.split('\n')) {
        if (line.startsWith("arc_djpl") || line.startsWith("arc_zdsp") || line.startsWith("fw_zdsp")) {
            ++dropped;
            continue;
        }
        kept << line;
    }
    ASSERT_EQ(dropped, 15);
    writeBytes(lib, kept.join('\n'));
    ASSERT_EQ(TIniStore(lib).keys(QStringLiteral("5")).size(), 1246);

    // The loaded params start with the newer flags set. The load must clear them, so a missing key
    // counts as false rather than keeping the earlier value. The saved copy is cleared the same
    // way before every field is compared.
    TSealParams loaded;
    for (auto &a : loaded.arcTexts)
        a.evenSpacing = a.autoFit = true;
    for (auto &s : loaded.subTexts)
        s.autoFit = true;
    LoadFormatFromFile(loaded, lib, QStringLiteral("5"));
    for (auto &a : saved.arcTexts)
        a.evenSpacing = a.autoFit = false;
    for (auto &s : saved.subTexts)
        s.autoFit = false;
    for (const FieldDescriptor &f : FieldTable::instance().fields())
        EXPECT_TRUE(fieldValue(loaded, f) == fieldValue(saved, f)) << f.path.toStdString();

    // Saving it again keeps the old lines and adds the new keys behind the section's last key.
    loaded.arcTexts[2].evenSpacing = true;
    // Saving into the older section keeps its lines and adds the layout keys, so the key order
    // once more equals formatKeys.
    SaveFormatToFile(loaded, lib, QStringLiteral("5"), QStringLiteral("older"));
    const QStringList keys = TIniStore(lib).keys(QStringLiteral("5"));
    EXPECT_EQ(keys, FieldTable::instance().formatKeys());
    // The changed flag is written as 1 and an untouched neighbour as 0.
    EXPECT_EQ(TIniStore(lib).value(QStringLiteral("5"), QStringLiteral("arc_djpl3")), QStringLiteral("1"));
    EXPECT_EQ(TIniStore(lib).value(QStringLiteral("5"), QStringLiteral("arc_djpl2")), QStringLiteral("0"));
}
