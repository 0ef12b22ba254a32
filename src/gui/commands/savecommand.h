#pragma once

#include "sealcommandcontext.h"

namespace vns::gui {

// "保存图章": shows the preview page, generates, asks for a file name (and, for a kind that
// keeps no transparency, whether to go on), writes the seal through the save chain,
// binarised when the window's binarised-save flag is set, and reports "存盘成功!".
// Returns true when the file was written.
bool SaveSealCommand(const SealCommandContext &context);

// "按指定阀值对图章进行二值化保存": the save command with the binarised-save flag set; the flag
// is cleared again however the save ends.
bool BinarisedSaveCommand(const SealCommandContext &context);

// The save dialog's filter and the suffix of a name typed without one.
QString SealFileFilter();
QString SealFileDefaultSuffix();
// True when a file of this name keeps no transparency, so the user is warned first.
bool NeedsTransparencyWarning(const QString &fileName);

} // namespace vns::gui
