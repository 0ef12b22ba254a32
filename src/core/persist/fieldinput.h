#pragma once

#include "model/fieldtable.h"

#include <QString>

namespace vns {

// Typed values for single fields, as the command line's "--set KEY=VALUE" takes them.

// The field a key names: its format key (any letter case) or its model path
// ("arcTexts[0].text"). nullptr when the key names no settable field ("name" is not one).
const FieldDescriptor *SettableField(const QString &key);

// The value `text` gives `field`. Every stored form is taken as it is written in a format
// (decimal numbers and colours, 0/1, font texts), texts and paths as they are, and beside
// them: colours as "#RRGGBB", "#RGB" or a CSS name; fonts as "face[,size[pt|px]][,bold]
// [,italic]" completed from `current`; booleans also as true/false. Throws VnsError with the
// reason for a value the field cannot take (wrong form, outside its range).
FieldValue ParseFieldInput(const FieldDescriptor &field, const QString &text, const FieldValue &current);

// A short description of a field's stored form ("十进制整数", "字体文字", ...).
QString StoredFormName(const FieldDescriptor &field);
// The field's kind as one word: int, bool, color, font, text, path.
QString FieldTypeName(FieldType type);

} // namespace vns
