/*
 * Implements the two save commands and the helpers the save dialog uses. Both commands go through
 * saveSeal. It shows the preview, generates the seal, asks for a file name and warns when the
 * chosen kind loses transparency. It then either writes the controller's bitmap as it is, or draws
 * the generated parameters again when an export resolution is set or the format is vector.
 * BinarisedSaveCommand holds the window's binarised-save flag on through a BinarisedScope, whose
 * destructor clears it on every way out, including an exception. Writer errors and running out of
 * memory become an error message and a false result.
 */
#include "savecommand.h"

#include "export/sealexport.h"
#include <QCoreApplication>

#include "model/error.h"
#include "output/savechain.h"
#include "persist/settings.h"
#include "sealcontroller.h"

#include <new>

namespace vns::gui {

namespace {

// Lower-case extension of the name part, with its dot; empty without one.
QString extensionOf(const QString &fileName)
{
    // A dot before the last slash belongs to a directory: "a.b/seal" gives slash 3 and dot 1, so
    // the result is empty. "dir/Seal.PNG" gives ".png".
    const qsizetype slash = fileName.lastIndexOf(u'/');
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0 || dot < slash)
        return {};
    return fileName.mid(dot).toLower();
}

// Sets the window's binarised-save flag and clears it however the scope is left.
class BinarisedScope {
public:
    // Holds the context by reference, so the context must outlive the scope. The destructor clears
    // the flag even when saveSeal throws.
    explicit BinarisedScope(const SealCommandContext &context) : m_context(context) { set(true); }
    ~BinarisedScope() { set(false); }
    BinarisedScope(const BinarisedScope &) = delete;
    BinarisedScope &operator=(const BinarisedScope &) = delete;

private:
    void set(bool on) const
    {
        // With no callback the save still runs binarised; only the window's flag goes unset.
        if (m_context.setBinarisedSave)
            m_context.setBinarisedSave(on);
    }
    const SealCommandContext &m_context;
};

bool saveSeal(const SealCommandContext &context, bool binarise)
{
    SealController &controller = *context.controller;
    if (context.showPreviewPage)
        context.showPreviewPage();
    // Generation runs before the file dialog, so it happens even when the user then cancels.
    controller.generate();

    const QString fileName = context.prompts.saveFileName(context.window, SealFileFilter(), SealFileDefaultSuffix());
    // An empty name means the dialog was cancelled; nothing is written.
    if (fileName.isEmpty())
        return false;
    if (NeedsTransparencyWarning(fileName) &&
        !context.prompts.confirm(context.window, QCoreApplication::translate("SaveCommand", "警告"),
                                 QCoreApplication::translate("SaveCommand", "只有保存为gif或png格式,图章才透明,继续?")))
        return false;

    // Binarisation follows the command alone; the parameter set's binarisation switch is only
    // kept with the formats.
    SaveOptions options = SaveOptions::fromOutput(controller.params().output);
    // Overrides the value copied from the parameters' output settings.
    options.binarize = binarise;
    try {
        // The writer replaces an existing file only once the new one is complete.
        const TOutputFormat *format = OutputFormatOfFile(fileName);
        const int exportDpi = ReadExportDpi();
        // Pixels are written as they are only with no export resolution and a raster format. An
        // unrecognised extension (null format) counts as raster.
        if (exportDpi == 0 && !(format && format->vector)) {
            SaveSealImage(controller.sealBitmap(), fileName, options);
        } else {
            // At another resolution, or as a document of shapes: the seal the preview shows,
            // drawn again.
            TSealParams params = controller.generatedParams();
            // The border-cutting switch comes from the current parameters, not the generated copy.
            params.output.cutWhiteBorder = controller.params().output.cutWhiteBorder;
            ExportOptions exportOptions;
            exportOptions.binarize = binarise;
            exportOptions.subFrameLimit = controller.subFrameLimit();
            // Scales relative to the resolution the seal was generated at: an export DPI of 300
            // against 150 gives scale 2.0. Vector output with no export DPI keeps the default
            // scale.
            if (exportDpi != 0)
                exportOptions.scale = exportDpi / double(params.output.dpi);
            ExportSeal(params, fileName, exportOptions);
        }
    } catch (const VnsError &e) {
        context.prompts.error(context.window, e.message());
        return false;
    } catch (const std::bad_alloc &) {
        context.prompts.error(context.window,
                              QCoreApplication::translate("SaveCommand", "内存不足,不能保存图章!\r\n") + fileName);
        return false;
    }
    context.prompts.inform(context.window, QCoreApplication::translate("SaveCommand", "存盘成功!"));
    return true;
}

} // namespace

QString SealFileFilter()
{
    return QStringLiteral("*.png;;*.gif;;*.bmp;;*.jpg;;*.tif;;*.svg;;*.pdf");
}

QString SealFileDefaultSuffix()
{
    return QStringLiteral("png");
}

bool NeedsTransparencyWarning(const QString &fileName)
{
    const QString ext = extensionOf(fileName);
    // Only these four extensions skip the warning. A name with no extension gives an empty string
    // and so warns.
    return ext != QLatin1String(".gif") && ext != QLatin1String(".png") && ext != QLatin1String(".svg") &&
           ext != QLatin1String(".pdf");
}

bool SaveSealCommand(const SealCommandContext &context)
{
    // An empty flag reader means not binarised.
    return saveSeal(context, context.binarisedSave && context.binarisedSave());
}

bool BinarisedSaveCommand(const SealCommandContext &context)
{
    // The scope lives until after saveSeal returns, so the flag stays set for the whole save.
    const BinarisedScope scope(context);
    return saveSeal(context, true);
}

} // namespace vns::gui
