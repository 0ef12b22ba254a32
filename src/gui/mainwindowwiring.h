#pragma once

#include "commands/sealcommandcontext.h"

namespace vns::gui {

class ThemeManager;
class Tf_main;

// The command context of the main window: its controller, the preview tab, the current format
// label and the binarised-save flag, with the real dialogs.
SealCommandContext MakeCommandContext(Tf_main &window);

// Connects the save, print and format items of the menu "文件" to their commands and enables
// them.
void ConnectFileCommands(Tf_main &window);

// Connects the font and colour buttons of the pages, the items of the menu "格式" and the
// two tool buttons of the effects page; the window does this itself when it is built.
void ConnectFormatCommands(Tf_main &window);

// Connects the items of "系统" and "帮助", the samples button and the program folder line.
void ConnectInfoCommands(Tf_main &window, ThemeManager &skin);

} // namespace vns::gui
