#include "printcommand.h"

#include "export/sealartwork.h"

#include "sealcontroller.h"
#include "sealprintdialog.h"

#include <QPrinter>

namespace vns::gui {

void PrintSealCommand(const SealCommandContext &context)
{
    const SealController &controller = *context.controller;
    QPrinter printer(QPrinter::HighResolution);
    // The seal the preview shows, drawn from its shapes at the printer's resolution.
    auto artwork = std::make_shared<const SealArtwork>(controller.generatedParams(), SealArtwork::Extent::Preview,
                                                       controller.subFrameLimit());
    SealPrintDialog dialog(printer, controller.preview(), controller.params().output.dpi, context.window,
                           std::move(artwork));
    context.prompts.exec(dialog);
}

} // namespace vns::gui
