/*
 * Converts persisted values to and from text. Fonts become fixed-width hex fields plus a face name
 * measured in GBK bytes, colours become signed decimals, and integers are parsed strictly. User
 * texts are spelled as UTF-16 units in UTF-8, then masked with a random decimal key and written as
 * hex. EncodeUserText and DecodeUserText chain these two layers in opposite order.
 */
#include "encodings.h"

#include "inifile.h"

#include "gbkcodec.h"
#include "model/error.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <algorithm>

namespace vns {

namespace {

QString hexField(quint32 value, int width)
{
    // Upper-case hex is padded with zeros on the left, so 255 at width 4 gives "00FF". A value
    // wider than width is not cut.
    return QString::number(value, 16).toUpper().rightJustified(width, QLatin1Char('0'));
}

// A fixed field of a font text as a hexadecimal number (32-bit, two's complement).
int hexFieldValue(const QString &field)
{
    quint32 v = 0;
    for (const QChar c : field) {
        const int d = HexDigitValue(c);
        if (d < 0)
            throw VnsError(QCoreApplication::translate("Encodings", "'%1' 不是有效的十六进制数").arg(field));
        // The value wraps modulo 2^32 and the cast reads it as signed, so "FFFFFFFF" gives -1. An
        // empty field gives 0.
        v = v * 16 + quint32(d);
    }
    return int(v);
}

// The face name: the characters whose GBK form fits in maxBytes, never half a character.
QString leadingFace(const QString &text, int maxBytes)
{
    int used = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        // A surrogate pair is measured and kept as one unit, so it is never split.
        const qsizetype step =
            (text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate()) ? 2 : 1;
        const int bytes = gbkLength(QStringView(text).mid(end, step));
        if (used + bytes > maxBytes)
            break;
        used += bytes;
        end += step;
    }
    return text.left(end);
}

constexpr int kKeyLength = 16;

// The size field of a font text. A reader turns the size into a height at its own font's
// resolution, which on a fresh start is the screen's, and only then takes the stored resolution.
// The size in points at the font's resolution is kept whenever that reads back as the height;
// otherwise (a font of another resolution) the size at the screen's resolution is written when
// that does, so a loaded font is saved as it was loaded.
int storedSize(const TFontSpec &font)
{
    // True when a reader at the screen's resolution, given these points, arrives at this font's
    // height. The points are first clamped to the field's range of 0..0xFFFF.
    const auto readsBack = [&font](int points) {
        TFontSpec read = font;
        read.pixelsPerInch = kScreenPixelsPerInch;
        read.setSize(std::clamp(points, 0, 0xFFFF));
        return read.height == font.height;
    };
    const int points = font.size();
    if (readsBack(points))
        return points;
    TFontSpec atScreen = font;
    atScreen.pixelsPerInch = kScreenPixelsPerInch;
    const int screenPoints = atScreen.size();
    return readsBack(screenPoints) ? screenPoints : points;
}

} // namespace

QString FontToText(const TFontSpec &font)
{
    // Style bits are bold 1, italic 2, underline 4 and strike-out 8. Bold with underline is 5,
    // written as the single digit "5".
    const int style = (font.bold ? 1 : 0) | (font.italic ? 2 : 0) | (font.underline ? 4 : 0) | (font.strikeOut ? 8 : 0);
    // Every field must fit its width or the fields after it would shift.
    const QString face = leadingFace(font.face, 0xFFFF);
    QString s;
    s.reserve(40 + face.size());
    // A negative colour or height is written as its 32-bit two's complement, which hexFieldValue
    // reads back as the same negative number.
    s += hexField(quint32(font.color), 8);
    s += hexField(quint32(font.height), 8);
    s += hexField(quint32(std::clamp(storedSize(font), 0, 0xFFFF)), 4);
    s += hexField(quint32(std::clamp(font.pixelsPerInch, 0, 0xFFFF)), 4);
    s += hexField(quint32(std::clamp(font.pitch, 0, 0xF)), 1);
    s += hexField(quint32(font.charset & 0xFF), 2);
    s += hexField(quint32(style), 1);
    s += hexField(quint32(gbkLength(face)), 4);
    s += face;
    return s;
}

void TextToFont(const QString &text, TFontSpec &font)
{
    // The fields alone fill 32 characters, so only a text with at least one face character is
    // applied.
    if (text.size() <= 32)
        return;
    font.color = hexFieldValue(text.mid(0, 8));
    font.height = hexFieldValue(text.mid(8, 8));
    font.setSize(hexFieldValue(text.mid(16, 4)));
    font.pixelsPerInch = hexFieldValue(text.mid(20, 4));
    font.pitch = hexFieldValue(text.mid(24, 1));
    font.charset = hexFieldValue(text.mid(25, 2));
    const int style = hexFieldValue(text.mid(27, 1));
    font.bold = style & 1;
    font.italic = style & 2;
    font.underline = style & 4;
    font.strikeOut = style & 8;
    const int nameBytes = hexFieldValue(text.mid(28, 4));
    // Characters beyond the stored byte count are ignored.
    const QString face = leadingFace(text.mid(32), std::min(nameBytes, kMaxFaceNameBytes));
    if (!face.isEmpty())
        font.face = face;
}

QString ColorToText(TColor color)
{
    return QString::number(color);
}

int StrictDecimal(const QString &text)
{
    bool ok = !text.isEmpty();
    for (qsizetype i = 0; ok && i < text.size(); ++i) {
        const QChar c = text[i];
        // A sign is allowed only as the first of at least two characters, so "+5" passes while "-"
        // and "5-" do not.
        ok = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
             (i == 0 && text.size() > 1 && (c == QLatin1Char('-') || c == QLatin1Char('+')));
    }
    const qlonglong v = ok ? text.toLongLong(&ok) : 0;
    // toLongLong fails on anything beyond 64 bits, and the range test catches the rest; for
    // example, "2147483648" throws.
    if (!ok || v < INT_MIN || v > INT_MAX)
        throw VnsError(QCoreApplication::translate("Encodings", "'%1' 不是有效的整数值").arg(text));
    return int(v);
}

QString EncodeText(const QByteArray &bytes)
{
    // For the bytes "ab" the payload is "2,ab", four bytes long, which gives 20 encoded bytes and
    // 40 hex characters.
    const QByteArray payload = QByteArray::number(bytes.size()) + ',' + bytes;
    QByteArray out;
    out.resize(kKeyLength + payload.size());
    auto *rng = QRandomGenerator::global();
    for (int i = 0; i < kKeyLength; ++i)
        out[i] = char('0' + rng->bounded(10));
    // Payload byte i is masked by key digit i mod 16, a value from 0 to 9. A digit of 0 leaves the
    // byte unchanged.
    for (qsizetype i = 0; i < payload.size(); ++i)
        out[kKeyLength + i] = char(payload[i] ^ (out[i % kKeyLength] - '0'));
    return QString::fromLatin1(out.toHex().toUpper());
}

QByteArray DecodeText(const QString &text)
{
    const qsizetype count = text.size() / 2;
    QByteArray raw(count, Qt::Uninitialized);
    for (qsizetype i = 0; i < count; ++i) {
        const int hi = HexDigitValue(text[2 * i]);
        const int lo = HexDigitValue(text[2 * i + 1]);
        if (hi < 0 || lo < 0)
            throw VnsError(
                QCoreApplication::translate("Encodings", "'%1' 不是有效的十六进制数").arg(text.mid(2 * i, 2)));
        raw[i] = char(hi * 16 + lo);
    }
    // A text shorter than 32 hex characters holds no complete key and yields an empty payload.
    const qsizetype keyLength = std::min<qsizetype>(kKeyLength, raw.size());
    for (qsizetype i = 0; i < keyLength; ++i)
        if (raw[i] < '0' || raw[i] > '9')
            throw VnsError(QCoreApplication::translate("Encodings", "加密文字的密钥无效: '%1' 不是十进制数字")
                               .arg(QString::fromLatin1(raw.mid(i, 1).toHex().toUpper())));
    QByteArray payload = raw.mid(keyLength);
    for (qsizetype i = 0; i < payload.size(); ++i)
        payload[i] = char(payload[i] ^ (raw[i % kKeyLength] - '0'));
    const qsizetype comma = payload.indexOf(',');
    // Everything up to the first comma is dropped without reading the length. With no comma, the
    // whole payload is returned.
    return comma < 0 ? payload : payload.mid(comma + 1);
}

QByteArray TextToUtf8Units(const QString &text)
{
    QByteArray out;
    out.reserve(text.size() * 3);
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        // For example, U+00E9 gives C3 A9, and U+4E2D gives E4 B8 AD.
        if (c < 0x80) {
            out.append(char(c));
        } else if (c < 0x800) {
            out.append(char(0xC0 | (c >> 6)));
            out.append(char(0x80 | (c & 0x3F)));
        } else {
            out.append(char(0xE0 | (c >> 12)));
            out.append(char(0x80 | ((c >> 6) & 0x3F)));
            out.append(char(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

QString Utf8UnitsToText(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    // True only for an in-range byte of the form 10xxxxxx, so a sequence cut off at the end fails.
    auto cont = [&](qsizetype i) { return i < n && (p[i] & 0xC0) == 0x80; };
    for (qsizetype i = 0; i < n;) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            out.append(QChar(b));
            i += 1;
        } else if (b >= 0xC0 && b < 0xE0 && cont(i + 1)) {
            out.append(QChar(char16_t(((b & 0x1F) << 6) | (p[i + 1] & 0x3F))));
            i += 2;
        } else if (b >= 0xE0 && b < 0xF0 && cont(i + 1) && cont(i + 2)) {
            out.append(QChar(char16_t(((b & 0x0F) << 12) | ((p[i + 1] & 0x3F) << 6) | (p[i + 2] & 0x3F))));
            i += 3;
        } else {
            // One bad or truncated sequence discards the whole text, not only that character.
            return QString();
        }
    }
    return out;
}

QString EncodeUserText(const QString &text)
{
    return EncodeText(TextToUtf8Units(text));
}

QString DecodeUserText(const QString &encoded)
{
    return Utf8UnitsToText(DecodeText(encoded));
}

} // namespace vns
