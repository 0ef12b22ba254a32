#pragma once

#include <QString>
#include <QStringList>

namespace vns::gui {

// Slots of the format library: 1..99, slot n in section "n".
inline constexpr int kFormatSlotCount = 99;
// Longest format name, in bytes of its GBK form.
inline constexpr int kFormatNameMaxBytes = 80;

// "格式05:" for slot 5.
QString FormatSlotPrefix(int slot);
// "格式05:" followed by the name.
QString FormatSlotRow(int slot, const QString &name);
// The 99 rows of a library file, read afresh; a missing file gives 99 rows without names.
// Throws VnsError when the file exists but cannot be read.
QStringList ReadFormatSlotRows(const QString &libraryPath);
// The same for the format library in the data folder.
QStringList ReadFormatSlotRows();

// The longest prefix of text whose GBK form fits in maxBytes; a character is never split.
QString CutToGbkBytes(const QString &text, int maxBytes);
// Text without the characters below 33 at both ends, as names are stored.
QString TrimBlanks(const QString &text);

} // namespace vns::gui
