#include "persist/encodings.h"

#include "model/error.h"

#include <gtest/gtest.h>

using namespace vns;

namespace {

TFontSpec redBoldSong22()
{
    TFontSpec f;
    f.face = QStringLiteral("宋体");
    f.height = -29;
    f.pixelsPerInch = 96;
    f.charset = TFontSpec::GB2312Charset;
    f.bold = true;
    f.color = clRed;
    return f;
}

const QString kExample = QStringLiteral("000000FFFFFFFFE30016006008610004宋体");

} // namespace

TEST(FontText, ExampleIsWrittenFieldByField)
{
    const QString text = FontToText(redBoldSong22());
    EXPECT_EQ(text, kExample);
    EXPECT_EQ(text.mid(8, 8), QStringLiteral("FFFFFFE3"));
    EXPECT_EQ(text.mid(16, 4), QStringLiteral("0016"));
    EXPECT_EQ(text.mid(28, 4), QStringLiteral("0004")); // 宋体 is 4 bytes in GBK
}

TEST(FontText, ExampleRoundTripsAt96Ppi)
{
    TFontSpec f; // 宋体 -12, not bold
    f.face = QStringLiteral("Arial");
    f.color = clBlack;
    TextToFont(kExample, f);
    EXPECT_EQ(f, redBoldSong22());
    EXPECT_EQ(FontToText(f), kExample);
}

TEST(FontText, HeightFollowsTheSizeAtTheReadersPixelsPerInch)
{
    TFontSpec f;
    f.pixelsPerInch = 120;
    TextToFont(kExample, f);
    // 22 pt at 120 ppi = 36.67 px; the stored resolution is then taken as it stands.
    EXPECT_EQ(f.height, -37);
    EXPECT_EQ(f.pixelsPerInch, 96);
}

TEST(FontText, NegativeColourAndAllFieldsSurvive)
{
    TFontSpec f;
    f.face = QStringLiteral("Noto Sans CJK SC");
    f.height = -100;
    f.pixelsPerInch = 300;
    f.pitch = TFontSpec::Fixed;
    f.charset = 1;
    f.italic = true;
    f.strikeOut = true;
    f.color = TColor(0x80000005); // a system colour
    const QString text = FontToText(f);
    // 100 px is 24 pt at 300 ppi, but a reader makes the size a height at the screen's 96 ppi
    // first: 75 pt is what gives 100 px back.
    EXPECT_TRUE(text.startsWith(QStringLiteral("80000005FFFFFF9C004B012C201A")));
    TFontSpec g;
    TextToFont(text, g);
    EXPECT_EQ(g, f);
}

// A font of another resolution, as a format holding one loads it, is written so that loading
// the text again gives the same font; at the screen's resolution the size is the plain size in
// points (see ExampleIsWrittenFieldByField).
TEST(FontText, FontsOfOtherResolutionsReadBackAsLoaded)
{
    struct Case {
        const char *text; // as found in a format
        int height;       // what loading it gives
        const char *sizeField;
    };
    const Case cases[] = {
        // 20 pt read at 96 ppi is 27 px; at 24576 ppi 27 px would be 0 pt and load as nothing
        {"000000FFFFFFFFE50014600008600004宋体", -27, "0014"},
        // a format written at 120 ppi: 22 pt, and 29 px would be 17 pt at 120 ppi
        {"000000FFFFFFFFD30016007808610004宋体", -29, "0016"},
        {"000000FFFFFFFFD30016009008610004宋体", -29, "0016"},    // 144 ppi: 15 pt would be 20 px
        {"000000FFFFFFFFF80001000108600004宋体", -1, "0001"},     // 1 ppi: 72 pt would be 96 px
        {"000000FFFFFFFFF8FFFF0FFF08600004宋体", -87380, "FFFF"}, // the largest size
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        TFontSpec loaded;
        TextToFont(text, loaded);
        EXPECT_EQ(loaded.height, c.height) << c.text;
        const QString written = FontToText(loaded);
        EXPECT_EQ(written.mid(16, 4), QLatin1String(c.sizeField)) << c.text;
        TFontSpec again;
        TextToFont(written, again);
        EXPECT_EQ(again, loaded) << c.text;
    }
}

TEST(FontText, ShortTextsLeaveTheFontUnchanged)
{
    const TFontSpec before = TFontSpec::songti(19);
    for (const QString &text : {QString(), QStringLiteral("garbage"), kExample.left(32)}) {
        TFontSpec f = before;
        TextToFont(text, f);
        EXPECT_EQ(f, before) << text.toStdString();
    }
}

TEST(FontText, EmptyFaceNameKeepsTheFace)
{
    TFontSpec f;
    f.face = QStringLiteral("黑体");
    TextToFont(QStringLiteral("000000FFFFFFFFE300160060086100004"), f); // 33 characters, name length 0
    EXPECT_EQ(f.face, QStringLiteral("黑体"));
    EXPECT_TRUE(f.bold);
    EXPECT_EQ(f.height, -29);
}

TEST(FontText, StyleBits)
{
    TFontSpec f;
    TextToFont(QStringLiteral("000000FFFFFFFFE300160060086F0004宋体"), f);
    EXPECT_TRUE(f.bold && f.italic && f.underline && f.strikeOut);
    TextToFont(QStringLiteral("000000FFFFFFFFE30016006008600004宋体"), f);
    EXPECT_FALSE(f.bold || f.italic || f.underline || f.strikeOut);
}

TEST(FontText, FaceNameIsCutToNameLengthAnd31Bytes)
{
    struct Case {
        QString text;
        QString face;
    };
    const Case cases[] = {
        // name length 2 takes the first character of 宋体 only
        {QStringLiteral("000000FFFFFFFFE30016006008610002宋体"), QStringLiteral("宋")},
        // name length 3 would split 体: the half character is dropped
        {QStringLiteral("000000FFFFFFFFE30016006008610003宋体"), QStringLiteral("宋")},
        // the text ends before the name length
        {QStringLiteral("000000FFFFFFFFE30016006008610040Arial"), QStringLiteral("Arial")},
        // 40 ASCII characters: 31 kept
        {QStringLiteral("000000FFFFFFFFE30016006008610028") + QString(40, QLatin1Char('x')),
         QString(31, QLatin1Char('x'))},
        // 16 Chinese characters are 32 bytes: 15 kept
        {QStringLiteral("000000FFFFFFFFE30016006008610020") + QString(16, QChar(0x5B8B)), QString(15, QChar(0x5B8B))},
    };
    for (const Case &c : cases) {
        TFontSpec f;
        f.face = QStringLiteral("old");
        TextToFont(c.text, f);
        EXPECT_EQ(f.face, c.face) << c.text.toStdString();
    }
}

TEST(FontText, BadFieldStopsAfterTheFieldsBeforeIt)
{
    TFontSpec f = TFontSpec::songti(12);
    // colour is fine, the height field holds a "G"
    EXPECT_THROW(TextToFont(QStringLiteral("0000FF00FFFFFFG30016006008610004宋体"), f), VnsError);
    EXPECT_EQ(f.color, 0xFF00);
    EXPECT_EQ(f.height, -12);
    EXPECT_THROW(TextToFont(QStringLiteral(" 00000FFFFFFFFE30016006008610004宋体"), f), VnsError);
}

TEST(ColourText, StrictDecimal)
{
    EXPECT_EQ(ColorToText(clRed), QStringLiteral("255"));
    EXPECT_EQ(ColorToText(TColor(0x80000005)), QStringLiteral("-2147483643"));
    EXPECT_EQ(StrictDecimal(QStringLiteral("255")), 255);
    EXPECT_EQ(StrictDecimal(QStringLiteral("-2147483648")), INT_MIN);
    EXPECT_EQ(StrictDecimal(QStringLiteral("+7")), 7);
    for (const char *bad : {"", "-", "0x10", "$10", "12a", "2147483648", " 1", "1.0"})
        EXPECT_THROW(StrictDecimal(QString::fromLatin1(bad)), VnsError) << bad;
}

TEST(EncodedText, RoundTripsAwkwardTexts)
{
    const QString texts[] = {
        QString(),
        QStringLiteral("  blanks at both ends  "),
        QStringLiteral("a,b;c=d\"e'f"),
        QStringLiteral("澄岚软件工作室"),
        QStringLiteral("\t;comment-like"),
        QStringLiteral("😀𠀀 beyond the BMP"),
    };
    for (const QString &t : texts) {
        const QString encoded = EncodeUserText(t);
        EXPECT_EQ(DecodeUserText(encoded), t) << t.toStdString();
        EXPECT_EQ(encoded, encoded.toUpper());
        for (const QChar c : encoded)
            EXPECT_TRUE(c.isDigit() || (c >= QLatin1Char('A') && c <= QLatin1Char('F')));
    }
}

TEST(EncodedText, LengthIsTwiceKeyDigitsCommaAndBytes)
{
    for (int n : {0, 1, 9, 10, 99, 100, 1234}) {
        const QByteArray bytes(n, 'x');
        const int d = int(QByteArray::number(n).size());
        EXPECT_EQ(EncodeText(bytes).size(), 2 * (16 + d + 1 + n)) << n;
        EXPECT_EQ(DecodeText(EncodeText(bytes)), bytes);
    }
}

TEST(EncodedText, KeyIsRandomAndDecimal)
{
    const QString a = EncodeText("same");
    const QString b = EncodeText("same");
    EXPECT_NE(a, b);
    const QByteArray key = QByteArray::fromHex(a.left(32).toLatin1());
    for (char c : key)
        EXPECT_TRUE(c >= '0' && c <= '9');
}

TEST(EncodedText, DecodingRules)
{
    // A hand-made text: key 1234567890123456, payload "2,hi" combined digit by digit.
    const QByteArray key("1234567890123456");
    QByteArray payload("2,hi");
    for (int i = 0; i < payload.size(); ++i)
        payload[i] = char(payload[i] ^ (key[i] - '0'));
    const QString hex = QString::fromLatin1((key + payload).toHex());
    EXPECT_EQ(DecodeText(hex), QByteArray("hi"));                          // lower-case hex
    EXPECT_EQ(DecodeText(hex + QLatin1Char('7')), QByteArray("hi"));       // last odd character ignored
    EXPECT_EQ(DecodeText(QString()), QByteArray());                        // empty
    EXPECT_EQ(DecodeText(QString::fromLatin1(key.toHex())), QByteArray()); // key only
    // Without a comma the whole payload is the result.
    QByteArray noComma("ab");
    for (int i = 0; i < noComma.size(); ++i)
        noComma[i] = char(noComma[i] ^ (key[i] - '0'));
    EXPECT_EQ(DecodeText(QString::fromLatin1((key + noComma).toHex())), QByteArray("ab"));
    // The length before the comma plays no part.
    QByteArray wrongLength("99,ok");
    for (int i = 0; i < wrongLength.size(); ++i)
        wrongLength[i] = char(wrongLength[i] ^ (key[i] - '0'));
    EXPECT_EQ(DecodeText(QString::fromLatin1((key + wrongLength).toHex())), QByteArray("ok"));
}

TEST(EncodedText, ConversionErrors)
{
    const QString good = EncodeText("x");
    QString badPair = good;
    badPair[34] = QLatin1Char('G');
    EXPECT_THROW(DecodeText(badPair), VnsError);
    QString badKey = good;
    badKey.replace(0, 2, QStringLiteral("41")); // "A" is no digit
    EXPECT_THROW(DecodeText(badKey), VnsError);
}

TEST(Utf8Units, SurrogatePairBecomesTwoThreeByteSequences)
{
    const QString grin = QStringLiteral("😀"); // U+1F600 = D83D DE00
    EXPECT_EQ(TextToUtf8Units(grin), QByteArray("\xED\xA0\xBD\xED\xB8\x80"));
    EXPECT_EQ(Utf8UnitsToText(QByteArray("\xED\xA0\xBD\xED\xB8\x80")), grin);
    EXPECT_EQ(TextToUtf8Units(QStringLiteral("aé宋")), QByteArray("a\xC3\xA9\xE5\xAE\x8B"));
}

TEST(Utf8Units, OnlyOneToThreeByteSequencesConvert)
{
    for (const char *bad : {"\xF0\x9F\x98\x80", "\xE5\xAE", "\x80", "a\xC3", "\xC3\x28", "\xFF"})
        EXPECT_EQ(Utf8UnitsToText(QByteArray(bad)), QString()) << bad;
}
