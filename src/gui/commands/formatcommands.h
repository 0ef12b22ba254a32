#pragma once

#include "sealcommandcontext.h"

namespace vns::gui {

// "调用格式": the choose-format dialog, then the chosen slot is loaded and the seal generated.
// Returns true when a format was loaded.
bool LoadFormatCommand(const SealCommandContext &context);

// "保存为格式": the save-as-format dialog, then the current parameters are saved into the
// chosen slot under the entered name. Returns true when the format was saved.
bool SaveAsFormatCommand(const SealCommandContext &context);

// "格式文件另存": copies the format library to a file the user chooses.
void ExportFormatLibraryCommand(const SealCommandContext &context);

// "导入格式文件": replaces the format library by a file the user chooses.
void ImportFormatLibraryCommand(const SealCommandContext &context);

// The current format label after loading the slot whose row is given ("调用格式03:name"),
// and after saving a slot ("保存为格式3:name").
QString LoadedFormatLabel(const QString &row);
QString SavedFormatLabel(int slot, const QString &name);

} // namespace vns::gui
