/*
 * Tests TIniStore, the INI reader and writer under the format files, and the GBK codec it writes
 * with. A store is opened on a path and answers reads from the text it loaded. It collects writes
 * and puts them on disk only in close(); a store destroyed without close() writes nothing. The
 * tests fix the reading rules (case-blind names, trimming, quotes, ';' comments, first of
 * duplicate keys), the accepted integer forms, where new keys and sections go, the GBK and CR LF
 * form on disk, and that a failed or killed write leaves either the old file or the complete new
 * one.
 */
#include "persist/inifile.h"

#include "persist/gbkcodec.h"

#include "model/error.h"
#include "persisttestutil.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vns;
using vns::test::readBytes;
using vns::test::writeBytes;

namespace {

// Returns a path in a fresh temporary folder. With create false the file is not written, so a test
// can start from a missing file.
QString tempFile(const QString &name, const QByteArray &content = QByteArray(), bool create = true)
{
    const QString path = vns::test::freshTempDir(QStringLiteral("ini")) + QLatin1Char('/') + name;
    if (create)
        writeBytes(path, content);
    return path;
}

// One file covering the reading rules: a comment before any section, padded key and value,
// trailing comments, both quote kinds, unbalanced quotes, a key repeated in another case, a
// commented-out key, a line without '=', and a section name that contains '='.
const QByteArray kSample = "; leading comment\r\n"
                           "[Main]\r\n"
                           "plain=value\r\n"
                           "  Spaced Key \t=  \t spaced value \t\r\n"
                           "empty=\r\n"
                           "commented=abc   ; a note\r\n"
                           "quotedsemi=\"a;b\" ;note\r\n"
                           "dq=\"quoted\"\r\n"
                           "sq='single'\r\n"
                           "mixed=\"half'\r\n"
                           "lonely=\"\r\n"
                           "onlycomment=;nothing\r\n"
                           "twice=first\r\n"
                           "TWICE=second\r\n"
                           ";hidden=1\r\n"
                           "just some text\r\n"
                           "[a=b]\r\n"
                           "k=v\r\n";

} // namespace

// Each case gives section, key and expected value; nullopt means the key is not found. "empty" and
// "onlycomment" exist with an empty value. Only a matching pair of quotes is removed, so "mixed"
// and "lonely" keep their quote characters. "twice" gives the first of its lines, so the later
// TWICE line is never seen.
TEST(IniStore, ReadingRules)
{
    const TIniStore ini(tempFile(QStringLiteral("r.ini"), kSample));
    struct Case {
        const char *section, *key;
        std::optional<QString> value;
    };
    const Case cases[] = {
        {"Main", "plain", QStringLiteral("value")},
        {"MAIN", "PLAIN", QStringLiteral("value")},
        {"main", "spaced key", QStringLiteral("spaced value")},
        {"Main", "empty", QString()},
        {"Main", "commented", QStringLiteral("abc")},
        {"Main", "quotedsemi", QStringLiteral("a;b")},
        {"Main", "dq", QStringLiteral("quoted")},
        {"Main", "sq", QStringLiteral("single")},
        {"Main", "mixed", QStringLiteral("\"half'")},
        {"Main", "lonely", QStringLiteral("\"")},
        {"Main", "onlycomment", QString()},
        {"Main", "twice", QStringLiteral("first")},
        {"Main", ";hidden", std::nullopt},
        {"Main", "hidden", std::nullopt},
        {"Main", "just some text", std::nullopt},
        {"Main", "absent", std::nullopt},
        {"a=b", "k", QStringLiteral("v")},
        {"Nowhere", "plain", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(ini.value(QString::fromLatin1(c.section), QString::fromLatin1(c.key)), c.value);
    }
    EXPECT_EQ(ini.readString(QStringLiteral("Main"), QStringLiteral("absent"), QStringLiteral("dflt")),
              QStringLiteral("dflt"));
    // The key exists with an empty value, so readString returns that empty text and not its
    // default.
    EXPECT_EQ(ini.readString(QStringLiteral("Main"), QStringLiteral("empty"), QStringLiteral("dflt")), QString());
    // Sections are listed in file order. The comment above [Main] belongs to no section.
    EXPECT_EQ(ini.sections(), QStringList({QStringLiteral("Main"), QStringLiteral("a=b")}));
}

// parseInteger accepts an optional sign with a decimal, 0x/0X or $ hexadecimal body. Hex is taken
// as 32 bits, so $FFFFFFFF is -1. Decimal beyond int range, empty text, trailing letters, a bare
// prefix, fractions, more than eight hex digits, words and non-ASCII digits give nullopt.
TEST(IniStore, IntegerAndBooleanReading)
{
    struct Case {
        const char *text;
        std::optional<int> value;
    };
    const Case cases[] = {
        {"12", 12},
        {"-7", -7},
        {"+3", 3},
        {"0x1F", 31},
        {"0X1f", 31},
        {"$ff", 255},
        {"$FFFFFFFF", -1},
        {"-$10", -16},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"12abc", std::nullopt},
        {"0x", std::nullopt},
        {"$", std::nullopt},
        {"1.5", std::nullopt},
        {"$100000000", std::nullopt},
        {"true", std::nullopt},
        {"٣", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TIniStore::parseInteger(QString::fromUtf8(c.text)), c.value) << c.text;

    // readInteger falls back to its default when the text does not parse ("true") or the key is
    // missing. readBool reads 2 as true and 0 as false. For the non-integer "true" it returns
    // whichever default it was given, as the last two checks show.
    const TIniStore ini(tempFile(QStringLiteral("b.ini"), "[s]\r\nn=2\r\nz=0\r\nt=true\r\nh=$10\r\n"));
    const QString s = QStringLiteral("s");
    EXPECT_EQ(ini.readInteger(s, QStringLiteral("h"), 5), 16);
    EXPECT_EQ(ini.readInteger(s, QStringLiteral("t"), 5), 5);
    EXPECT_EQ(ini.readInteger(s, QStringLiteral("none"), 5), 5);
    EXPECT_TRUE(ini.readBool(s, QStringLiteral("n"), false));
    EXPECT_FALSE(ini.readBool(s, QStringLiteral("z"), true));
    EXPECT_TRUE(ini.readBool(s, QStringLiteral("t"), true));
    EXPECT_FALSE(ini.readBool(s, QStringLiteral("t"), false));
}

// Section and key match case-blind. Only the value between '=' and the comment changes: "abc"
// becomes "xyz" with its spacing and "; a note" kept, and the empty value before ";nothing" is
// filled in.
TEST(IniStore, ChangedValueIsReplacedInPlaceKeepingItsComment)
{
    const QString path = tempFile(QStringLiteral("w.ini"), kSample);
    TIniStore ini(path);
    ini.writeString(QStringLiteral("MAIN"), QStringLiteral("Commented"), QStringLiteral("xyz"));
    ini.writeString(QStringLiteral("Main"), QStringLiteral("onlycomment"), QStringLiteral("now"));
    ini.close();
    QByteArray expected = kSample;
    expected.replace("commented=abc   ; a note", "commented=xyz   ; a note");
    expected.replace("onlycomment=;nothing", "onlycomment=now;nothing");
    EXPECT_EQ(readBytes(path), expected);
}

// Writing the value a key already reads as is no change. isModified stays false, and close()
// leaves the LF line ends and the quotes around x as they were.
TEST(IniStore, UnchangedValuesDoNotRewriteTheFile)
{
    // The file is not CR LF clean, so a rewrite would be visible.
    const QByteArray content = "[s]\nk=v ;c\nq=\"x\"\n";
    const QString path = tempFile(QStringLiteral("u.ini"), content);
    TIniStore ini(path);
    ini.writeString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("v"));
    ini.writeString(QStringLiteral("S"), QStringLiteral("Q"), QStringLiteral("x"));
    EXPECT_FALSE(ini.isModified());
    ini.close();
    EXPECT_EQ(readBytes(path), content);
}

// Each case gives the bytes before, the section to write, and the exact bytes after adding new=v.
// A new key follows the section's last line that is neither comment nor blank. A new section goes
// at the end after exactly one blank line. A rewrite turns LF into CR LF and ends the last line.
TEST(IniStore, PlacementOfNewKeysAndSections)
{
    struct Case {
        const char *name;
        QByteArray before;
        const char *section;
        QByteArray after;
    };
    const Case cases[] = {
        {"after last content line, before trailing comments and blanks",
         "[a]\r\nx=1\r\nnote\r\n; c\r\n\r\n[b]\r\ny=2\r\n", "a",
         "[a]\r\nx=1\r\nnote\r\nnew=v\r\n; c\r\n\r\n[b]\r\ny=2\r\n"},
        {"directly after the header of an empty section", "[a]\r\n\r\n;c\r\n[b]\r\n", "a",
         "[a]\r\nnew=v\r\n\r\n;c\r\n[b]\r\n"},
        {"new section after one blank line", "[a]\r\nx=1\r\n", "z", "[a]\r\nx=1\r\n\r\n[z]\r\nnew=v\r\n"},
        {"no second blank line", "[a]\r\nx=1\r\n\r\n", "z", "[a]\r\nx=1\r\n\r\n[z]\r\nnew=v\r\n"},
        {"empty file", "", "z", "[z]\r\nnew=v\r\n"},
        {"file with a header only", "[a]\r\n", "z", "[a]\r\n\r\n[z]\r\nnew=v\r\n"},
        {"lines before the first section", "; top\r\n", "z", "; top\r\n\r\n[z]\r\nnew=v\r\n"},
        {"last line without line end", "[a]\r\nx=1", "a", "[a]\r\nx=1\r\nnew=v\r\n"},
        {"LF line ends become CR LF", "[a]\nx=1\n[b]\ny=2\n", "b", "[a]\r\nx=1\r\n[b]\r\ny=2\r\nnew=v\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = tempFile(QStringLiteral("p.ini"), c.before);
        TIniStore ini(path);
        ini.writeString(QString::fromLatin1(c.section), QStringLiteral("new"), QStringLiteral("v"));
        ini.close();
        EXPECT_EQ(readBytes(path), c.after);
    }
}

// Reading a missing file gives defaults, and close() with nothing written creates nothing. Only
// the third store, closed after its writes, creates the file, with the boolean written as 1.
TEST(IniStore, MissingFileIsCreatedOnlyWhenSomethingIsWritten)
{
    const QString path = tempFile(QStringLiteral("none.ini"), {}, false);
    {
        TIniStore ini(path);
        EXPECT_FALSE(ini.sectionExists(QStringLiteral("x")));
        EXPECT_EQ(ini.readInteger(QStringLiteral("x"), QStringLiteral("y"), 3), 3);
        ini.close();
    }
    EXPECT_FALSE(QFileInfo::exists(path));
    {
        TIniStore ini(path);
        ini.writeInteger(QStringLiteral("x"), QStringLiteral("y"), -4);
        ini.writeBool(QStringLiteral("x"), QStringLiteral("b"), true);
        // Destroyed without close(): nothing is written.
    }
    EXPECT_FALSE(QFileInfo::exists(path));
    TIniStore ini(path);
    ini.writeInteger(QStringLiteral("x"), QStringLiteral("y"), -4);
    ini.writeBool(QStringLiteral("x"), QStringLiteral("b"), true);
    ini.close();
    EXPECT_EQ(readBytes(path), QByteArray("[x]\r\ny=-4\r\nb=1\r\n"));
}

// CR and LF inside a value are written as blanks, so "[evil]" stays part of the value and cannot
// open a section. "a\r\n[evil]\nb" reads back with two blanks for CR LF and one for LF.
TEST(IniStore, LineBreaksInValuesStayOnOneLine)
{
    const QString path = tempFile(QStringLiteral("nl.ini"));
    TIniStore ini(path);
    ini.writeString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("a\r\n[evil]\nb"));
    ini.close();
    const TIniStore back(path);
    EXPECT_EQ(back.sections(), QStringList{QStringLiteral("s")});
    EXPECT_EQ(back.value(QStringLiteral("s"), QStringLiteral("k")), QStringLiteral("a  [evil] b"));
}

// 500 new keys are appended, then every seventh is rewritten through an upper-case name, to check
// the store's lookup after many inserts. key0, key7 and so on read back negated (key0 as 0); the
// rest keep i.
TEST(IniStore, ManyNewKeysKeepTheIndexRight)
{
    const QString path = tempFile(QStringLiteral("many.ini"), "[s]\r\nfirst=0\r\n; tail comment\r\n");
    TIniStore ini(path);
    for (int i = 0; i < 500; ++i)
        ini.writeInteger(QStringLiteral("s"), QStringLiteral("key%1").arg(i), i);
    for (int i = 0; i < 500; i += 7)
        ini.writeInteger(QStringLiteral("s"), QStringLiteral("KEY%1").arg(i), -i);
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ(ini.readInteger(QStringLiteral("S"), QStringLiteral("key%1").arg(i), 9999), i % 7 ? i : -i);
    ini.close();
    const TIniStore back(path);
    const QStringList keys = back.keys(QStringLiteral("s"));
    // 500 new keys plus "first": the upper-case rewrites found the existing lines instead of
    // adding keys.
    ASSERT_EQ(keys.size(), 501);
    EXPECT_EQ(keys.front(), QStringLiteral("first"));
    EXPECT_EQ(keys.back(), QStringLiteral("key499"));
    // New keys stay in insertion order before the tail comment, which keeps its place at the end.
    EXPECT_TRUE(readBytes(path).endsWith("key499=499\r\n; tail comment\r\n"));
}

// The file is GBK with CR LF only: every LF has a CR before it and no CR stands alone. The ';' in
// the value is written as given.
TEST(IniStore, FileOnDiskIsGbkWithCrLf)
{
    const QString path = tempFile(QStringLiteral("gbk.ini"));
    TIniStore ini(path);
    ini.writeString(QStringLiteral("字体"), QStringLiteral("名称"), QStringLiteral("宋体;注"));
    ini.writeString(QStringLiteral("字体"), QStringLiteral("ascii"), QStringLiteral("plain"));
    ini.close();
    const QByteArray bytes = readBytes(path);
    EXPECT_TRUE(bytes.contains("\xCB\xCE\xCC\xE5")); // 宋体
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
    EXPECT_EQ(bytes.count('\r'), bytes.count('\n'));
    QStringDecoder gbk("GBK");
    ASSERT_TRUE(gbk.isValid());
    const QString text = gbk.decode(bytes);
    EXPECT_FALSE(gbk.hasError());
    EXPECT_EQ(text, QStringLiteral("[字体]\r\n名称=宋体;注\r\nascii=plain\r\n"));
}

// Hangul, an emoji and the euro sign are outside GBK, yet after close() and a new store they read
// back equal.
TEST(IniStore, CharactersOutsideGbkSurvive)
{
    const QString path = tempFile(QStringLiteral("wide.ini"));
    const QString value = QStringLiteral("한국어 😀 €");
    TIniStore ini(path);
    ini.writeString(QStringLiteral("s"), QStringLiteral("k"), value);
    ini.close();
    const TIniStore back(path);
    EXPECT_EQ(back.value(QStringLiteral("s"), QStringLiteral("k")), value);
}

// Bytes 0xFF and a lone 0x81 decode to U+FFFD on reading. A write into that section makes close()
// throw and the file stays as it was, because rewriting that line would replace the original
// bytes. A write to another section succeeds and keeps the bad line byte for byte.
TEST(IniStore, InvalidGbkIsReadButNotRewrittenWhereItWouldBeLost)
{
    const QByteArray content = "[bad]\r\nk=\xFFok\x81\r\n[good]\r\nn=1\r\n";
    const QString path = tempFile(QStringLiteral("bad.ini"), content);
    {
        const TIniStore ini(path);
        EXPECT_EQ(ini.value(QStringLiteral("bad"), QStringLiteral("k")), QStringLiteral("\uFFFDok\uFFFD"));
    }
    {
        TIniStore ini(path);
        ini.writeString(QStringLiteral("bad"), QStringLiteral("other"), QStringLiteral("x"));
        EXPECT_THROW(ini.close(), VnsError);
        EXPECT_EQ(readBytes(path), content);
    }
    TIniStore ini(path);
    ini.writeString(QStringLiteral("good"), QStringLiteral("n"), QStringLiteral("2"));
    ini.close();
    EXPECT_EQ(readBytes(path), QByteArray("[bad]\r\nk=\xFFok\x81\r\n[good]\r\nn=2\r\n"));
}

// 2000 pending keys make the new file far larger than 4096 bytes, so lowering RLIMIT_FSIZE to 4096
// makes the write in close() fail. SIGXFSZ is ignored so the write past the limit returns an error
// instead of ending the test process. Both settings are restored before the checks. The old
// content stays intact and the folder holds only full.ini, so no temporary file is left behind.
TEST(IniStore, WriteFailureKeepsTheOldFile)
{
    const QString path = tempFile(QStringLiteral("full.ini"), "[s]\r\nk=old\r\n");
    TIniStore ini(path);
    for (int i = 0; i < 2000; ++i)
        ini.writeString(QStringLiteral("s"), QStringLiteral("key%1").arg(i), QStringLiteral("a long enough value"));
    // A file size limit makes the write fail whoever runs the test.
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_THROW(ini.close(), VnsError);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(readBytes(path), QByteArray("[s]\r\nk=old\r\n"));
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files), QStringList{QStringLiteral("full.ini")});
}

TEST(IniStore, KilledWriterLeavesTheOldOrTheNewFile)
{
    // Two complete versions of a large file; a child rewrites it back and forth and is
    // killed at varying moments. Whatever is on disk must be one of the two.
    const QString dir = vns::test::freshTempDir(QStringLiteral("kill"));
    const QString path = dir + QStringLiteral("/lib.ini");
    // Writes 40 sections of 400 keys. The two versions differ only in their version number, so
    // both exceed 100000 bytes and a kill is likely to land during a write.
    auto writeVersion = [&](const QString &file, int version) {
        TIniStore ini(file);
        for (int s = 1; s <= 40; ++s)
            for (int k = 0; k < 400; ++k)
                ini.writeString(QString::number(s), QStringLiteral("key_%1").arg(k),
                                QStringLiteral("version %1 value %2 宋体").arg(version).arg(k));
        ini.close();
    };
    writeVersion(dir + QStringLiteral("/a.ini"), 1);
    writeVersion(dir + QStringLiteral("/b.ini"), 2);
    const QByteArray a = readBytes(dir + QStringLiteral("/a.ini"));
    const QByteArray b = readBytes(dir + QStringLiteral("/b.ini"));
    ASSERT_GT(a.size(), 100000);
    QFile::copy(dir + QStringLiteral("/a.ini"), path);

    // The child loops forever writing one version after the other. The parent kills it, waits for
    // it, then requires the file to equal a or b byte for byte.
    for (int round = 0; round < 12; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i) {
                TIniStore ini(path);
                // key_0 of section 1 shows which version is on disk; the other one is written
                // next.
                const int version = ini.readString(QStringLiteral("1"), QStringLiteral("key_0"), QString())
                                            .startsWith(QStringLiteral("version 1"))
                                        ? 2
                                        : 1;
                for (int s = 1; s <= 40; ++s)
                    for (int k = 0; k < 400; ++k)
                        ini.writeString(QString::number(s), QStringLiteral("key_%1").arg(k),
                                        QStringLiteral("version %1 value %2 宋体").arg(version).arg(k));
                ini.close();
            }
        }
        // The delay is 20 ms plus 13 ms per round, from 20 ms up to 163 ms in round 11, so kills
        // fall at different points of a write.
        usleep(useconds_t(20000 + round * 13000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const QByteArray now = readBytes(path);
        ASSERT_TRUE(now == a || now == b) << "round " << round << ", size " << now.size();
    }
}

namespace {

// Reads a file from the reproducers fixture folder. A failed open is recorded as a test failure
// and the read returns an empty array.
QByteArray fixture(const char *name)
{
    QFile f(QStringLiteral(VNS_FIXTURES "/reproducers/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

} // namespace

// Whatever toGbk writes, fromGbk reads back: GBK itself, the GB18030 two-byte codes GBK lacks
// (user-defined areas, later additions such as U+3447) and the four-byte codes.
TEST(GbkCodec, EverythingWrittenReadsBack)
{
    // Visits every code point but the surrogates U+D800..U+DFFF. Above U+FFFF only multiples of 97
    // and the tag characters U+E0000..U+E007F are tried, which keeps the loop short.
    for (char32_t c = 1; c < 0x110000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        // The supplementary planes all take the same road, except the tag characters, which
        // the system's GBK converter drops without a word.
        const bool tag = c >= 0xE0000 && c <= 0xE007F;
        if (c > 0xFFFF && c % 97 != 0 && !tag)
            continue;
        // QString::fromUcs4 builds the one-character text, with a surrogate pair for code points
        // above U+FFFF.
        const QString text = QString::fromUcs4(&c, 1);
        bool ok = false;
        const QByteArray bytes = toGbk(text);
        const QString back = fromGbk(bytes, &ok);
        // A handful of characters have no code of their own that reading gives back: "?".
        ASSERT_TRUE(ok && (back == text || bytes == "?")) << std::hex << "U+" << unsigned(c);
    }
    // Decoding is stable: bytes that decode give a text that survives writing and reading.
    for (int lead = 0x81; lead <= 0xFE; ++lead)
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            // Every two-byte pair with lead 0x81..0xFE and trail 0x40..0xFE is decoded. Pairs that
            // do not decode are skipped; the rest must survive toGbk and fromGbk unchanged with ok
            // set.
            const char pair[] = {char(lead), char(trail)};
            bool ok = false;
            const QString text = fromGbk(QByteArrayView(pair, 2), &ok);
            if (!ok)
                continue;
            bool again = false;
            ASSERT_EQ(fromGbk(toGbk(text), &again), text) << std::hex << lead << ' ' << trail;
            ASSERT_TRUE(again);
        }
    EXPECT_EQ(fromGbk("\x80"), QStringLiteral("€"));
    EXPECT_EQ(toGbk(QStringLiteral("€")), QByteArray("\x80"));
    EXPECT_EQ(fromGbk("\xAA\xA1"), QString(QChar(0xE000)));
    EXPECT_EQ(fromGbk("\xFE\x56"), QStringLiteral("㑇"));

    const QString name = QString::fromUtf8(fixture("gbk-name-m-acute.txt"));
    EXPECT_EQ(fromGbk(toGbk(name)), name);
    // Fixture bytes are decoded first, so the round trip starts from whatever fromGbk makes of
    // them.
    for (const char *file : {"gbk-bytes-roundtrip.bin", "gbk-tag-character-roundtrip.bin"}) {
        const QString decoded = fromGbk(fixture(file));
        EXPECT_EQ(fromGbk(toGbk(decoded)), decoded) << file;
    }
    // A tag character between two Chinese characters must be written as a four-byte code and not
    // dropped, which gives eight bytes in all.
    EXPECT_EQ(toGbk(QStringLiteral("印") + QString::fromUcs4(U"\U000E0070") + QStringLiteral("章")),
              QByteArray("\xD3\xA1\xD3\x36\xA1\x30\xD5\xC2"));
}

// A name with U+3447, the private-use U+E000 and U+01F9 is saved and read back equal. Overwriting
// that line must not throw in close(), and the new name must then read back.
TEST(IniStore, ANameOutsideGbkCanBeSavedAgain)
{
    const QString path = tempFile(QStringLiteral("gb18030.ini"));
    const QString name = QStringLiteral("㑇记印务") + QChar(0xE000) + QChar(0x01F9);
    {
        TIniStore ini(path);
        ini.writeString(QStringLiteral("1"), QStringLiteral("name"), name);
        ini.close();
    }
    TIniStore ini(path);
    EXPECT_EQ(ini.value(QStringLiteral("1"), QStringLiteral("name")), name);
    ini.writeString(QStringLiteral("1"), QStringLiteral("name"), QStringLiteral("新名"));
    EXPECT_NO_THROW(ini.close());
    EXPECT_EQ(TIniStore(path).value(QStringLiteral("1"), QStringLiteral("name")), QStringLiteral("新名"));
}
