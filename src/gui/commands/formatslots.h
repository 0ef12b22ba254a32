#pragma once

#include <QString>

namespace vns::gui {

// Longest format name, in bytes of its GBK form.
inline constexpr int kFormatNameMaxBytes = 80;

// "格式05:" for slot 5: the part of a slot row before the name.
QString FormatSlotPrefix(int slot);

// The longest prefix of text whose GBK form fits in maxBytes; a character is never split.
QString CutToGbkBytes(const QString &text, int maxBytes);
// Text without the characters below 33 at both ends, as names are stored.
QString TrimBlanks(const QString &text);

} // namespace vns::gui
