#pragma once

#include "sealcommandcontext.h"

namespace vns::gui {

// "打印图章": the print preview of the picture shown on the preview page, as it is; the seal
// is not generated again. "Normal" prints it at its true size from output.dpi.
void PrintSealCommand(const SealCommandContext &context);

} // namespace vns::gui
