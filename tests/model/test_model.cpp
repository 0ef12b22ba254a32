/*
 * Checks the seal parameter model with googletest: the defaults a fresh TSealParams carries, the
 * FieldTable that ties each member to an INI key, a dotted path and an editor name, and the unit
 * conversions and font sizes those defaults rest on. The field table tests run from layout (key
 * order and count) to lookup (by key, path, editor or member pointer, where a miss either returns
 * null or throws UnknownFieldName) to behaviour. In the behaviour test every row is written
 * through setFieldValue, and the dump from paramsToJson is compared with the defaults to prove
 * that the row touches only its own path. The helpers differences and changed serve only that last
 * test.
 */
#include "model/fieldtable.h"
#include "model/jsonform.h"
#include "model/sealparams.h"
#include "model/units.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace vns;

// At 96 dpi the main frame is 151 px, the value MmToPixels(40, 96) gives in the Units test (40 /
// 25.4 × 96 = 151.18). The surface of 161 px is 10 px larger, the same margin the 500 dpi case
// below shows.
TEST(SealParamsDefaults, SurfaceAndMainFrameAt96Dpi)
{
    const TSealParams p;
    EXPECT_EQ(p.output.dpi, 96);
    EXPECT_EQ(p.mainFrameWidthPx(), 151);
    EXPECT_EQ(p.mainFrameHeightPx(), 151);
    EXPECT_EQ(p.surfaceWidth(), 161);
    EXPECT_EQ(p.surfaceHeight(), 161);
    EXPECT_EQ(p.frames[0].x, 5);
    EXPECT_EQ(p.frames[0].y, 5);
    EXPECT_EQ(p.frames[0].lineWidth, 4);
    EXPECT_EQ(p.frames[0].shape, int(FrameShape::Ellipse));
    EXPECT_EQ(p.frames[0].color, clRed);
}

// 900 mm at 500 dpi is 17716.54 px, rounded to 17717, and the surface adds the same 10 px to reach
// 17727.
TEST(SealParamsDefaults, LargestSurface)
{
    TSealParams p;
    p.output.dpi = 500;
    p.frames[0].width = 900;
    EXPECT_EQ(p.surfaceWidth(), 17727);
}

TEST(SealParamsDefaults, PerElementDefaults)
{
    const TSealParams p;
    const int lineX[] = {10, 10, 10, 10, 20, 30, 40, 50};
    const int lineY[] = {19, 29, 39, 49, 10, 10, 10, 10};
    for (int i = 0; i < kLineCount; ++i) {
        SCOPED_TRACE(i);
        const auto &l = p.lines[size_t(i)];
        EXPECT_EQ(l.kind, i < 4 ? 0 : 1);
        EXPECT_EQ(l.x, lineX[i]);
        EXPECT_EQ(l.y, lineY[i]);
        EXPECT_EQ(l.width, i < 4 ? 33 : 9);
        EXPECT_EQ(l.height, i < 4 ? 9 : 33);
        EXPECT_EQ(l.lineWidth, 2);
        EXPECT_FALSE(l.visible);
    }
    EXPECT_EQ(p.frames[1].lineWidth, 0);
    EXPECT_EQ(p.frames[2].y, 20);
    EXPECT_EQ(p.arcTexts[0].text, QStringLiteral("澄岚软件工作室"));
    EXPECT_EQ(p.arcTexts[3].text, QStringLiteral("１２３４５６７８９０"));
    EXPECT_EQ(p.arcTexts[0].font.height, -29);
    EXPECT_TRUE(p.arcTexts[0].font.bold);
    // size() is derived from the height: 29 px at 96 dpi is 29 × 72 / 96 = 21.75 pt, which rounds
    // to 22.
    EXPECT_EQ(p.arcTexts[0].font.size(), 22);
    EXPECT_EQ(p.arcTexts[0].startAngle, 160);
    EXPECT_EQ(p.arcTexts[0].endAngle, 385);
    EXPECT_TRUE(p.arcTexts[0].forceLook);
    EXPECT_EQ(p.arcTexts[0].forcedWeight, 7);
    EXPECT_TRUE(p.arcTexts[3].vArc);
    EXPECT_EQ(p.arcTexts[3].startAngle, 44);
    EXPECT_EQ(p.arcTexts[3].borderDistance, 13);
    EXPECT_EQ(p.subTexts[0].text, QStringLiteral("测试公章"));
    EXPECT_EQ(p.subTexts[0].x, 41);
    EXPECT_EQ(p.subTexts[1].y, 104);
    // Index 98 is the element whose y the typed lookup test below finds under the key zywz_top99.
    EXPECT_EQ(p.customTexts[98].font.height, -35);
    EXPECT_EQ(p.customTexts[98].forcedWeight, 7);
    EXPECT_EQ(p.solidStar.font.height, -48);
    EXPECT_EQ(p.hollowStar.font.height, -64);
    EXPECT_EQ(p.effects.saturation, -1);
    EXPECT_TRUE(p.output.transparent);
    EXPECT_TRUE(p.output.cutWhiteBorder);
    EXPECT_EQ(p.output.threshold, 180);
    EXPECT_EQ(p.picture.scalePercent, 100);
}

TEST(SealParamsDefaults, StarGlyphs)
{
    TSealParams p;
    EXPECT_EQ(p.solidStarGlyph(), QStringLiteral("★"));
    EXPECT_EQ(p.hollowStarGlyph(), QString()); // hidden by default
    p.hollowStar.visible = true;
    EXPECT_EQ(p.hollowStarGlyph(), QStringLiteral("☆"));
    // asterisk changes the glyph only while the star is visible. Turning visible off below gives
    // an empty string again, even though asterisk is still set.
    p.hollowStar.asterisk = true;
    EXPECT_EQ(p.hollowStarGlyph(), QStringLiteral("*"));
    p.hollowStar.visible = false;
    EXPECT_EQ(p.hollowStarGlyph(), QString());
}

TEST(FieldTableTest, FormatKeysInWritingOrder)
{
    const QStringList keys = FieldTable::instance().formatKeys();
    // The count is 1246 base keys plus 15 appended ones: 8 arc layout keys (two for each of arcs
    // 1–4) from index 1246, and 7 sub-text keys from index 1254.
    ASSERT_EQ(keys.size(), 1246 + 15);
    EXPECT_EQ(keys.mid(0, 5), (QStringList{"name", "ImgQxd", "xzjd", "color", "tm"}));
    EXPECT_EQ(keys.mid(5, 8), (QStringList{"frame_width1", "frame_height1", "frame_line_width1", "frame_type1",
                                           "frame_color1", "left_frame1", "top_frame1", "frame_ph_1"}));
    EXPECT_EQ(keys[37], "star_visible0");
    EXPECT_EQ(keys[51], "star_bmp");
    EXPECT_EQ(keys[58], "arc_1");
    // Block starts are running sums. Arc keys start at 58 and take 48, sub-text keys take 77 and
    // line keys take 64, so line_color1 sits at 183 and texiao1 at 247. Six effect keys later
    // comes use_tiaowen at 253, and the custom-text block begins at 254.
    EXPECT_EQ(keys.indexOf("fw_text1"), 58 + 48);
    EXPECT_EQ(keys.indexOf("line_color1"), 58 + 48 + 77);
    EXPECT_EQ(keys.indexOf("texiao1"), 58 + 48 + 77 + 64);
    EXPECT_EQ(keys.indexOf("use_tiaowen"), 58 + 48 + 77 + 64 + 6);
    EXPECT_EQ(keys.indexOf("zywz_1"), 58 + 48 + 77 + 64 + 7);
    // The custom-text block runs from 254 to 1243, which is 990 keys.
    EXPECT_EQ(keys.indexOf("zywz_top99"), 1243);
    EXPECT_EQ(keys.mid(1244, 2), (QStringList{"ezh", "ezh_fz"}));
    // The text layout options come after the original layout's last key.
    EXPECT_EQ(keys.mid(1246, 4), (QStringList{"arc_djpl1", "arc_zdsp1", "arc_djpl2", "arc_zdsp2"}));
    EXPECT_EQ(keys.mid(1254),
              (QStringList{"fw_zdsp1", "fw_zdsp2", "fw_zdsp3", "fw_zdsp4", "fw_zdsp5", "fw_zdsp6", "fw_zdsp7"}));
    // removeDuplicates returns how many entries it dropped, so 0 means every key is distinct.
    QStringList unique = keys;
    EXPECT_EQ(unique.removeDuplicates(), 0);
}

TEST(FieldTableTest, LookupIgnoresCaseAndFindsEditors)
{
    const FieldTable &t = FieldTable::instance();
    // Lookup by INI key ignores case: the stored key is "ImgQxd" at index 1, and "IMGQXD" still
    // finds it.
    const FieldDescriptor *dpi = t.byIniKey("IMGQXD");
    ASSERT_NE(dpi, nullptr);
    EXPECT_EQ(dpi->path, "output.dpi");
    EXPECT_EQ(dpi->editor, "se_qxd");
    EXPECT_EQ(dpi->min, 50);
    EXPECT_EQ(dpi->max, 500);
    // One editor name can serve many rows: se4 returns one descriptor for each custom text.
    EXPECT_EQ(t.byEditor("se4").size(), size_t(kCustomTextCount));
    const FieldDescriptor *w4 = t.byPath("frames[3].width");
    ASSERT_NE(w4, nullptr);
    EXPECT_EQ(w4->editor, "e_width4");
    // Editor numbers do not follow key numbers: frame_line_width2 uses e_line1. Some rows, such as
    // arc_hxwz_x2, carry no bounds at all.
    EXPECT_EQ(t.byIniKey("arc_hxwz_x2")->bounded(), false);
    EXPECT_EQ(t.byIniKey("frame_line_width2")->editor, "e_line1");
}

// Names the program asks for itself fail loudly, naming what they missed; names from
// outside (files, the command line) only come back empty.
TEST(FieldTableTest, MissedNamesThrowWithTheName)
{
    const FieldTable &t = FieldTable::instance();
    // at() returns a reference to the same row that byPath finds. The two differ only on a miss.
    EXPECT_EQ(&t.at("frames[3].width"), t.byPath("frames[3].width"));
    // A misspelt path or INI key returns null instead of throwing.
    EXPECT_EQ(t.byPath("frames[3].widht"), nullptr);
    EXPECT_EQ(t.byIniKey("frame_widht1"), nullptr);
    // Each case pairs a throwing lookup with the name the exception must carry. The out-of-range
    // index frames[4] counts as a miss like a misspelling, and the empty editor name checks that
    // even "" is reported.
    const struct {
        std::function<void()> lookup;
        QString missed;
    } cases[] = {
        {[&] { t.at("frames[3].widht"); }, "frames[3].widht"},
        {[&] { t.at("frames[4].width"); }, "frames[4].width"},
        {[&] { t.byEditor("e_widht"); }, "e_widht"},
        {[&] { t.byEditor(""); }, ""},
    };
    for (const auto &c : cases) {
        try {
            c.lookup();
            ADD_FAILURE() << "no exception for " << c.missed.toStdString();
        } catch (const UnknownFieldName &e) {
            EXPECT_EQ(e.name(), c.missed);
            // what() must contain the name between double quotes, so for the empty name it must
            // contain two adjacent quotes.
            EXPECT_NE(std::string(e.what()).find('"' + c.missed.toStdString() + '"'), std::string::npos) << e.what();
        }
    }
}

TEST(FieldTableTest, SetAndGetThroughDescriptors)
{
    TSealParams p;
    // INI keys count from 1 and arrays from 0, so fw_text3 reaches subTexts[2] and line_visible8
    // reaches lines[7].
    const FieldDescriptor *f = FieldTable::instance().byIniKey("fw_text3");
    setFieldValue(p, *f, QStringLiteral("abc"));
    EXPECT_EQ(p.subTexts[2].text, "abc");
    EXPECT_EQ(std::get<QString>(fieldValue(p, *f)), "abc");
    const FieldDescriptor *vis = FieldTable::instance().byIniKey("line_visible8");
    setFieldValue(p, *vis, true);
    EXPECT_TRUE(p.lines[7].visible);
}

namespace {

// The leaf paths at which two dumps of the same shape differ ("frames[0].width",
// "arcTexts[1].font.height", ...); equal subtrees are skipped whole.
void differences(const QJsonValue &a, const QJsonValue &b, const QString &path, QStringList &out)
{
    // Equal values, including whole equal objects or arrays, add nothing. This way only the leaves
    // that differ reach out.
    if (a == b)
        return;
    if (a.isObject() && b.isObject()) {
        const QJsonObject oa = a.toObject();
        const QJsonObject ob = b.toObject();
        // The union of both key sets catches a key present on one side only. value() gives an
        // undefined QJsonValue for the missing side, which differs and is recorded at that key.
        QStringList keys = oa.keys() + ob.keys();
        keys.removeDuplicates();
        for (const QString &key : keys)
            differences(oa.value(key), ob.value(key), path.isEmpty() ? key : path + u'.' + key, out);
    } else if (a.isArray() && b.isArray() && a.toArray().size() == b.toArray().size()) {
        const QJsonArray aa = a.toArray();
        const QJsonArray ab = b.toArray();
        for (qsizetype i = 0; i < aa.size(); ++i)
            differences(aa[i], ab[i], path + QStringLiteral("[%1]").arg(i), out);
    } else {
        // Scalars, mismatched types and arrays of different lengths are recorded at the current
        // path without descending. At the root that path is empty.
        out << path;
    }
}

// Another value the field can take.
FieldValue changed(const FieldDescriptor &f, const FieldValue &now)
{
    switch (f.type) {
    case FieldType::Int:
    case FieldType::Color: {
        const int v = fieldInt(now);
        // Steps up unless the value is already at max, then steps down, so a value inside [min,
        // max] stays inside. For the dpi row at 500 this gives 499.
        return v < f.max ? v + 1 : v - 1;
    }
    case FieldType::Bool:
        return !fieldBool(now);
    case FieldType::Text:
    case FieldType::Path:
        // Empty text becomes "x" and any other text becomes empty, so the result differs from now
        // either way.
        return fieldText(now).isEmpty() ? QStringLiteral("x") : QString();
    case FieldType::Font: {
        TFontSpec font = std::get<TFontSpec>(now);
        // Only the height moves. The resulting difference therefore appears under the font's path,
        // for example as "arcTexts[0].font.height".
        font.height -= 1;
        return font;
    }
    }
    return now;
}

} // namespace

// Every row of the table reaches its own member and no other: a change made through the
// descriptor shows in the dump under the descriptor's path only.
TEST(FieldTableTest, EachFieldChangesExactlyItsPath)
{
    const TSealParams defaults;
    const QJsonObject before = paramsToJson(defaults);
    int checked = 0;
    for (const FieldDescriptor &f : FieldTable::instance().fields()) {
        // Rows in IniForm::Name form are skipped. The closing count expects exactly one such row.
        if (f.form == IniForm::Name)
            continue;
        // Each row starts from a fresh copy of the defaults, so the diff shows that row's change
        // alone.
        TSealParams p = defaults;
        const FieldValue value = changed(f, fieldValue(p, f));
        setFieldValue(p, f, value);
        // Reading back must give the value just written. Both sides are compared as text, so every
        // FieldValue alternative compares the same way.
        EXPECT_EQ(fieldValueText(fieldValue(p, f)), fieldValueText(value)) << f.path.toStdString();
        QStringList changedPaths;
        differences(before, paramsToJson(p), QString(), changedPaths);
        EXPECT_FALSE(changedPaths.isEmpty()) << f.path.toStdString() << " did not show in the dump";
        // A difference counts only if it is the row's path or lies under it: a change through
        // "arcTexts[0].font" may show as "arcTexts[0].font.height".
        for (const QString &path : std::as_const(changedPaths))
            EXPECT_TRUE(path == f.path || path.startsWith(f.path + u'.'))
                << "changing " << f.path.toStdString() << " changed " << path.toStdString();
        ++checked;
    }
    EXPECT_EQ(checked, int(FieldTable::instance().fields().size()) - 1);
}

// Fields named by their members find the rows of those members; a member of an element that
// has no such field, or an element past the array, throws.
TEST(FieldTableTest, TypedLookupsFindTheRowOfTheMember)
{
    const FieldTable &t = FieldTable::instance();
    // field() takes member pointers, with an optional index for array members, and resolves to the
    // row whose path they spell. For example, arcTexts, 2 and font give "arcTexts[2].font".
    EXPECT_EQ(t.field(&TSealParams::arcTexts, 2, &TArcTextParams::font).path, "arcTexts[2].font");
    EXPECT_EQ(t.field(&TSealParams::frames, 0, &TFrameParams::fillIndex).editor, "cb_bktc");
    EXPECT_EQ(t.field(&TSealParams::customTexts, 98, &TCustomTextParams::y).iniKey, "zywz_top99");
    EXPECT_EQ(t.field(&TSealParams::hollowStar, &TStarParams::font).path, "hollowStar.font");
    EXPECT_EQ(t.field(&TSealParams::output, &TSealOutputParams::dpi).editor, "se_qxd");
    EXPECT_EQ(t.field(&TSealParams::backgroundColor).iniKey, "color");
    // Only frame 0 has a fillIndex row, so asking for frame 1 throws. An index of kSubTextCount or
    // of -1 throws as well.
    EXPECT_THROW(t.field(&TSealParams::frames, 1, &TFrameParams::fillIndex), UnknownFieldName);
    EXPECT_THROW(t.field(&TSealParams::subTexts, kSubTextCount, &TSubTextParams::x), UnknownFieldName);
    EXPECT_THROW(t.field(&TSealParams::arcTexts, -1, &TArcTextParams::offsetX), UnknownFieldName);
}

TEST(Units, RoundingHalfToEven)
{
    // Ties go to the even neighbour: 0.5 gives 0, 1.5 gives 2, 2.5 gives 2 and -2.5 gives -2. Only
    // exact halves are affected, so 2.51 gives 3.
    EXPECT_EQ(roundHalfEven(0.5), 0);
    EXPECT_EQ(roundHalfEven(1.5), 2);
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(-2.5), -2);
    EXPECT_EQ(roundHalfEven(2.51), 3);
    // Millimetres become pixels as mm / 25.4 × dpi, rounded. PixelsToMm reverses this without
    // rounding: 151 × 25.4 / 96 = 39.9521.
    EXPECT_EQ(MmToPixels(40, 96), 151);
    EXPECT_EQ(MmToPixels(900, 500), 17717);
    EXPECT_NEAR(PixelsToMm(151, 96), 39.9521, 1e-4);
}

TEST(Units, UnitTexts)
{
    // Pixels per millimetre is dpi / 25.4, rounded: 96 gives 3.78, which rounds to 4, and 300
    // gives 11.81, which rounds to 12.
    EXPECT_EQ(pixelsPerMmText(96), QStringLiteral("1毫米=4像素"));
    EXPECT_EQ(pixelsPerMmText(300), QStringLiteral("1毫米=12像素"));
    // One point is given in pixels at the first dpi (96 / 72 = 1.3333) and in millimetres at the
    // second: 1.3333 / (96 / 25.4) = 0.35278 and 1.3333 / (300 / 25.4) = 0.11289.
    EXPECT_EQ(pointSizeText(96, 96), QStringLiteral("字体1磅=1.33333333333333像素=0.352777777777778毫米"));
    EXPECT_EQ(pointSizeText(96, 300), QStringLiteral("字体1磅=1.33333333333333像素=0.112888888888889毫米"));
    // 22 pt at 96 ppi is 29.333 px; 96 dpi has 4 px per mm.
    EXPECT_EQ(fontButtonHint(22, 96, 96), QStringLiteral("22号字体=29像素=7.33333333333333毫米"));
}

TEST(FontSpecTest, SizeFollowsHeight)
{
    // setSize stores the negated pixel height at 96 dpi: 22 pt × 96 / 72 = 29.33, which becomes
    // -29, and 9 pt gives exactly -12.
    TFontSpec f = TFontSpec::songti(29, true);
    EXPECT_EQ(f.size(), 22);
    f.setSize(22);
    EXPECT_EQ(f.height, -29);
    f.setSize(9);
    EXPECT_EQ(f.height, -12);
}
