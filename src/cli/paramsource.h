#pragma once

#include "model/sealparams.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vns::cli {

class CommandLine;

// The parameter source a command line names, loaded strictly:
//   --defaults                  the built-in set
//   --library FILE --slot N     a saved slot (1..99) of a format library
//   --ini FILE --section NAME   an existing section of any INI file (a pipe such as /dev/stdin works)
//   --json FILE                 a document in dump's form over the built-in set ("-": standard input)
//   (none)                      section "0" of the settings file when it exists, else the built-in set
// `librarySlot` is given by commands that have a --slot of their own (formats save): the slot
// text that belongs to --library, or a null text when there is none.
// Wrong combinations throw UsageError; a missing file, section or slot or a bad value VnsError.
TSealParams LoadSourceParams(const CommandLine &cl, const std::optional<QString> &librarySlot = std::nullopt);

// Applies one "--set KEY=VALUE": KEY is a format key (any letter case) or a model path.
// Throws VnsError with "KEY=VALUE: reason" for an unknown key or a value the field refuses.
void ApplySet(TSealParams &params, const QString &key, const QString &value);

// Every --set of the command line, in order; a mistake is a usage error.
void ApplySetOptions(TSealParams &params, const CommandLine &cl);

// The source and the --set options together.
TSealParams LoadParams(const CommandLine &cl, const std::optional<QString> &librarySlot = std::nullopt);

} // namespace vns::cli
