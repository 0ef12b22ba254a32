#include "printcommand.h"

#include "sealcontroller.h"
#include "sealprintdialog.h"

#include <QPrinter>

namespace vns::gui {

void PrintSealCommand(const SealCommandContext &context)
{
    const SealController &controller = *context.controller;
    QPrinter printer(QPrinter::HighResolution);
    SealPrintDialog dialog(printer, controller.preview(), controller.params().output.dpi, context.window);
    context.prompts.exec(dialog);
}

} // namespace vns::gui
