#pragma once

#include "model/sealparams.h"

#include <QString>

namespace vns {

class TIniStore;
struct FieldDescriptor;

// Writes every key of a seal format into `section` of the file chosen by the section
// name ("0": the settings file, anything else: the format library). Throws VnsError
// when the file cannot be written; the old file then stays as it was. The file is read,
// changed and written under its lock (TFileLock), so saves from several processes all last.
void SaveFormat(const TSealParams &params, const QString &section, const QString &name);

// Applies `section` to params. Missing keys follow the format's when-missing rules;
// a conversion error throws VnsError and leaves the values applied before it.
void LoadFormat(TSealParams &params, const QString &section);

// The same on an explicit file. `settingsFileExisted` is the first-run test for arc and
// sub texts: when false, texts whose keys are missing keep their current values.
void SaveFormatToFile(const TSealParams &params, const QString &file, const QString &section, const QString &name);
void LoadFormatFromFile(TSealParams &params, const QString &file, const QString &section,
                        bool settingsFileExisted = true);

// The file a section lives in: "0" the settings file, anything else the format library.
QString FormatFilePath(const QString &section);

// The same on an open store, for callers that keep other sections in the same file.
void WriteFormatSection(TIniStore &ini, const TSealParams &params, const QString &section, const QString &name);
void ReadFormatSection(const TIniStore &ini, TSealParams &params, const QString &section,
                       bool settingsFileExisted = true);

// Why the field's value would not come back as it is after the format is saved and loaded
// again (a font face with ";" or a control character, a size beyond the font text's fields,
// a path with a line break); empty when it would. Whatever sets fields from text (the command
// line) refuses such a value with this message.
QString FormatValueProblem(const TSealParams &params, const FieldDescriptor &field);

// The value one key is written with ("name" takes `name`).
QString FormatValueText(const TSealParams &params, const FieldDescriptor &field, const QString &name = QString());

} // namespace vns
