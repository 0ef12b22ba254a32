#include "codepage.h"

#include <QStringEncoder>

#include <array>
#include <cstdint>
#include <mutex>

namespace vns {

namespace {

// 0 unknown, 1 single byte or not representable, 2 double byte.
struct GbkTable {
    std::array<std::uint8_t, 0x10000> kind{};
    QStringEncoder encoder{"GBK"};
    std::mutex mutex;
};

GbkTable &gbkTable()
{
    static GbkTable table;
    return table;
}

bool fallbackDoubleByte(char32_t cp)
{
    return cp >= 0x80 && IsFullWidthGlyph(cp);
}

} // namespace

bool IsLegacyDoubleByte(char32_t cp)
{
    if (cp < 0x80)
        return false;
    if (cp > 0xFFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return false; // outside the code page: written as a single "?"
    GbkTable &t = gbkTable();
    std::lock_guard lock(t.mutex);
    std::uint8_t &k = t.kind[cp];
    if (k == 0) {
        if (!t.encoder.isValid()) {
            k = fallbackDoubleByte(cp) ? 2 : 1;
        } else {
            const char16_t unit = char16_t(cp);
            const QByteArray bytes = t.encoder.encode(QStringView(&unit, 1));
            k = bytes.size() == 2 ? 2 : 1;
        }
    }
    return k == 2;
}

bool HasLegacyDoubleByte(QStringView text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80 && IsLegacyDoubleByte(c.unicode()))
            return true;
    return false;
}

bool IsFullWidthGlyph(char32_t cp)
{
    if (cp < 0x80)
        return false;
    if (cp < 0x300) {
        // Latin letters are half width; the few symbols of the Chinese set are full width.
        switch (cp) {
        case 0xA4:
        case 0xA7:
        case 0xA8:
        case 0xB0:
        case 0xB1:
        case 0xB7:
        case 0xD7:
        case 0xF7:
            return true;
        default:
            return false;
        }
    }
    if (cp < 0x370)
        return false; // combining marks
    if ((cp >= 0xFF61 && cp <= 0xFFDC) || (cp >= 0xFFE8 && cp <= 0xFFEE))
        return false; // half-width forms
    if (cp >= 0x1100 && cp <= 0x115F)
        return true; // Hangul initial consonants
    if (cp >= 0x370 && cp < 0x2000) {
        // Greek and Cyrillic of the Chinese set are full width, other scripts proportional (half).
        return (cp >= 0x391 && cp <= 0x3C9) || (cp >= 0x401 && cp <= 0x451);
    }
    return true;
}

} // namespace vns
