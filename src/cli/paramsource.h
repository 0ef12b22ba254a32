#pragma once

#include "model/sealparams.h"

#include <QStringList>

namespace vns::cli {

// Takes the parameter source out of args and loads it:
//   --defaults                  the built-in set
//   --library FILE --slot N     slot N (1..99) of a format library
//   --ini FILE --section NAME   a section of any INI file
//   (none)                      section "0" of the settings file when it exists, else the built-in set
// When "--slot" is given twice (as "formats save" does for its target), the one that
// directly follows "--library FILE" belongs to the library. Wrong combinations throw
// UsageError; a named file that does not exist or a conversion error throws VnsError.
TSealParams LoadParamsFromArgs(QStringList &args);

// Takes every "--set KEY=VALUE" out of args and applies it. KEY is a format key (any
// letter case); VALUE is the field's plain value: decimal numbers, booleans 0/1 (for
// the centred flags 1 means centred), decimal colours, texts and paths as they are,
// fonts as font text. Unknown keys and bad values throw UsageError.
void ApplySetOptions(TSealParams &params, QStringList &args);

} // namespace vns::cli
