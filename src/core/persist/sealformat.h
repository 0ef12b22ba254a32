#pragma once

#include "model/sealparams.h"

#include <QString>

namespace vns {

// Writes every key of a seal format into `section` of the file chosen by the section
// name ("0": the settings file, anything else: the format library). Throws VnsError
// when the file cannot be written; the old file then stays as it was.
void SaveFormat(const TSealParams &params, const QString &section, const QString &name);

// Applies `section` to params. Missing keys follow the format's when-missing rules;
// a conversion error throws VnsError and leaves the values applied before it.
void LoadFormat(TSealParams &params, const QString &section);

// The same on an explicit file. `settingsFileExisted` is the first-run test for arc and
// sub texts: when false, texts whose keys are missing keep their current values.
void SaveFormatToFile(const TSealParams &params, const QString &file, const QString &section, const QString &name);
void LoadFormatFromFile(TSealParams &params, const QString &file, const QString &section,
                        bool settingsFileExisted = true);

} // namespace vns
