#pragma once

// Character classes of the Chinese legacy code page (GBK) the seal texts were made for.
//   bool IsLegacyDoubleByte(char32_t cp);      // GBK writes it with two bytes
//   bool HasLegacyDoubleByte(QStringView text); // any such character in the text
//   bool IsFullWidthGlyph(char32_t cp);         // one em wide in the reference Song face

#include <QStringView>

namespace vns {

bool IsLegacyDoubleByte(char32_t cp);
bool HasLegacyDoubleByte(QStringView text);
bool IsFullWidthGlyph(char32_t cp);

} // namespace vns
