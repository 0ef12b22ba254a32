/*
 * Runs the format menu commands through a SealCommandContext. Load and save read the slot rows
 * from the format library, show the matching dialog through context.prompts, then call the
 * controller with the chosen slot number as text. Export and import pass a file the user picks to
 * the library's export or import and show the message it returns. A VnsError is shown through
 * prompts.error and ends the command with false, and the format label changes only when the
 * context supplies a setter for it.
 */
#include "formatcommands.h"

#include <QCoreApplication>

#include "formatopendialog.h"
#include "formatsavedialog.h"
#include "formatslots.h"

#include "model/error.h"
#include "persist/formatlibrary.h"
#include "sealcontroller.h"

#include <optional>

namespace vns::gui {

namespace {

const QString kIniFilter = QStringLiteral("*.ini");
const QString kIniSuffix = QStringLiteral("ini");

void setLabel(const SealCommandContext &context, const QString &text)
{
    // setFormatLabel is optional; without it the label step is skipped.
    if (context.setFormatLabel)
        context.setFormatLabel(text);
}

// The 99 rows, or nothing when the library cannot be read (the error has been shown).
std::optional<QStringList> readRows(const SealCommandContext &context)
{
    try {
        return FormatNames();
    } catch (const VnsError &e) {
        context.prompts.error(context.window, e.message());
        return std::nullopt;
    }
}

} // namespace

QString LoadedFormatLabel(const QString &row)
{
    return QCoreApplication::translate("FormatCommands", "调用") + row;
}

QString SavedFormatLabel(int slot, const QString &name)
{
    return QCoreApplication::translate("FormatCommands", "保存为格式") + QString::number(slot) + QLatin1Char(':') +
           name;
}

bool LoadFormatCommand(const SealCommandContext &context)
{
    const std::optional<QStringList> rows = readRows(context);
    if (!rows)
        return false;
    // Stays -1 when the dialog is left without a choice, because chosenSlot then reports -1.
    int slot = -1;
    QString row;
    {
        Tf_gsxz dialog(*rows, context.window);
        context.prompts.exec(dialog);
        slot = dialog.chosenSlot();
        row = dialog.chosenRow();
    }
    if (slot == -1)
        return false;
    // The label is set before loading, so it names the chosen row even when loading then fails.
    setLabel(context, LoadedFormatLabel(row));
    try {
        // The slot goes to the controller as text: slot 3 becomes "3".
        context.controller->loadFormat(QString::number(slot));
    } catch (const VnsError &e) {
        context.prompts.error(context.window, e.message());
        return false;
    }
    // The seal is generated only after a load that threw no error.
    context.controller->generate();
    return true;
}

bool SaveAsFormatCommand(const SealCommandContext &context)
{
    const std::optional<QStringList> rows = readRows(context);
    if (!rows)
        return false;
    int slot = -1;
    QString name;
    {
        Tf_gs_save dialog(*rows, context.window);
        // Dialog messages such as a missing name go through the context's prompts instead of the
        // dialog's own message box.
        dialog.setMessageHook(context.prompts.inform);
        context.prompts.exec(dialog);
        slot = dialog.chosenSlot();
        name = dialog.formatName();
    }
    if (slot == -1)
        return false;
    try {
        context.controller->saveFormat(QString::number(slot), name);
    } catch (const VnsError &e) {
        context.prompts.error(context.window, e.message());
        return false;
    }
    // Only a format that is really in the library is named by the label.
    setLabel(context, SavedFormatLabel(slot, name));
    return true;
}

void ExportFormatLibraryCommand(const SealCommandContext &context)
{
    // An empty path means the file dialog was cancelled; nothing is exported and no message is
    // shown.
    const QString target = context.prompts.saveFileName(context.window, kIniFilter, kIniSuffix);
    if (target.isEmpty())
        return;
    context.prompts.inform(context.window, ExportFormatLibrary(target).message);
}

void ImportFormatLibraryCommand(const SealCommandContext &context)
{
    const QString source = context.prompts.openFileName(context.window, kIniFilter, kIniSuffix);
    if (source.isEmpty())
        return;
    context.prompts.inform(context.window, ImportFormatLibrary(source).message);
}

} // namespace vns::gui
