#pragma once

#include "sealcommandcontext.h"

namespace vns::gui {

class Tf_main;

// The command context of the main window: its controller, the preview tab, the current format
// label and the binarised-save flag, with the real dialogs.
SealCommandContext MakeCommandContext(Tf_main &window);

// Connects the save, print and format items of the menu "文件" to their commands and enables
// them: act_save, act_print, act_save_binary, act_load_format, act_save_format,
// act_export_formats, act_import_formats.
void ConnectFileCommands(Tf_main &window);

} // namespace vns::gui
