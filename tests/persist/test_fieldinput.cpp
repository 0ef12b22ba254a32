/*
 * Checks how settable fields are found by name and how user text becomes a field value. The local
 * parse helper finds the descriptor with SettableField and throws VnsError for an unknown name. It
 * then parses the text with ParseFieldInput against that field's value in a default TSealParams,
 * so friendly forms can keep unstated parts of the current value.
 */
#include "model/error.h"
#include "persist/encodings.h"
#include "persist/fieldinput.h"

#include <gtest/gtest.h>

using namespace vns;

namespace {

FieldValue parse(const QString &key, const QString &text)
{
    const FieldDescriptor *f = SettableField(key);
    if (!f)
        throw VnsError(QStringLiteral("no field ") + key);
    // The default seal's value is passed as the current value; a friendly font takes its unstated
    // parts from it.
    return ParseFieldInput(*f, text, fieldValue(TSealParams(), *f));
}

} // namespace

TEST(FieldInput, KeysAndPathsNameTheSameField)
{
    // A settings key and its structured path return the same descriptor pointer; unknown names,
    // out-of-range indices and the empty string give null.
    EXPECT_EQ(SettableField(QStringLiteral("arc_1")), SettableField(QStringLiteral("arcTexts[0].text")));
    EXPECT_EQ(SettableField(QStringLiteral("IMGQXD")), SettableField(QStringLiteral("output.dpi")));
    EXPECT_EQ(SettableField(QStringLiteral("name")), nullptr);
    EXPECT_EQ(SettableField(QStringLiteral("arcTexts[9].text")), nullptr);
    EXPECT_EQ(SettableField(QString()), nullptr);
}

TEST(FieldInput, StoredAndFriendlyForms)
{
    EXPECT_EQ(std::get<int>(parse(QStringLiteral("ImgQxd"), QStringLiteral("300"))), 300);
    EXPECT_EQ(std::get<int>(parse(QStringLiteral("frame_color1"), QStringLiteral("16711680"))), 0xFF0000);
    // A #RRGGBB colour is stored with red in the low byte: #0000ff gives 0xFF0000, the same as the
    // decimal 16711680.
    EXPECT_EQ(std::get<int>(parse(QStringLiteral("frame_color1"), QStringLiteral("#0000ff"))), 0xFF0000);
    // Negative stored values pass through unchanged.
    EXPECT_EQ(std::get<int>(parse(QStringLiteral("frame_color1"), QStringLiteral("-16777201"))), -16777201);
    EXPECT_TRUE(std::get<bool>(parse(QStringLiteral("tm"), QStringLiteral("true"))));
    EXPECT_FALSE(std::get<bool>(parse(QStringLiteral("tm"), QStringLiteral("0"))));

    // The stored font text is applied exactly; a friendly font keeps the rest of the current one.
    TFontSpec stored;
    TextToFont(QStringLiteral("000000FFFFFFFFE30016006008610004黑体"), stored);
    const auto exact = std::get<TFontSpec>(parse(QStringLiteral("hxwz_font1"), FontToText(stored)));
    EXPECT_EQ(exact.face, QStringLiteral("黑体"));
    EXPECT_EQ(exact.height, -29);
    const auto friendly = std::get<TFontSpec>(parse(QStringLiteral("hxwz_font1"), QStringLiteral("楷体,30px")));
    EXPECT_EQ(friendly.face, QStringLiteral("楷体"));
    EXPECT_EQ(friendly.height, -30);
    // Bold is not given in the friendly text, so it comes from the default first arc text's font.
    EXPECT_EQ(friendly.bold, TSealParams().arcTexts[0].font.bold);

    const struct {
        const char *key;
        const char *text;
    } refused[] = {
        {"ImgQxd", "abc"},          {"ImgQxd", "1000"}, {"ImgQxd", ""}, {"frame_color1", "nosuch"},
        {"frame_color1", ""},       {"tm", "2"},        {"tm", "yes?"}, {"hxwz_font1", ",12pt"},
        {"hxwz_font1", "宋体,big"}, {"arc_1", "x"},
    };
    for (const auto &r : refused) {
        QString text = QString::fromUtf8(r.text);
        if (QLatin1String(r.key) == QLatin1String("arc_1"))
            text = QString(121, QLatin1Char('x')); // longer than the field holds
        EXPECT_THROW(parse(QString::fromUtf8(r.key), text), VnsError) << r.key << "=" << r.text;
    }
}
