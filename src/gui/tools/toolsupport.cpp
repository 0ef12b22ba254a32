/*
 * Supplies the default file choosers and error box for the tools. Both choosers use one
 * QFileDialog runner that differs only in accept mode and file mode.
 */
#include "toolsupport.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace vns::gui {

namespace {

QString runDialog(QWidget *parent, const QStringList &filters, const QString &defaultSuffix, bool save)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(defaultSuffix);
    // A rejected dialog, or one with no selection, returns an empty string, which callers take as
    // cancelled. Otherwise only the first selected file is returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString ChooseOpenFile(QWidget *parent, const QStringList &filters, const QString &defaultSuffix)
{
    return runDialog(parent, filters, defaultSuffix, false);
}

QString ChooseSaveFile(QWidget *parent, const QStringList &filters, const QString &defaultSuffix)
{
    return runDialog(parent, filters, defaultSuffix, true);
}

void ShowToolError(QWidget *parent, const QString &message)
{
    QMessageBox::critical(parent, QCoreApplication::translate("Tools", "错误"), message);
}

} // namespace vns::gui
