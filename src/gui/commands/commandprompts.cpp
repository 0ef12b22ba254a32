/*
 * Builds the CommandPrompts used for real user interaction. Each member is a lambda that runs a
 * modal Qt file dialog or message box, or the dialog it is given, and returns the answer. Both
 * file prompts go through runFileDialog, which splits the filter string into name filters and
 * keeps the default suffix in step with the filter the user selects.
 */
#include "commandprompts.h"

#include "appinfo.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <QWidget>

namespace vns::gui {

namespace {

// "*.gif" -> "gif"; empty for a filter that names no single extension.
QString suffixOfFilter(const QString &filter)
{
    // Matches only a whole filter of the form *.ext after trimming. For example, " *.gif " gives
    // gif, while "*.png *.jpg" or "Images (*.png)" give an empty string.
    static const QRegularExpression single(QStringLiteral("^\\*\\.(\\w+)$"));
    const QRegularExpressionMatch m = single.match(filter.trimmed());
    return m.hasMatch() ? m.captured(1) : QString();
}

QString runFileDialog(QWidget *parent, QFileDialog::AcceptMode mode, const QString &filter,
                      const QString &defaultSuffix)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    // A save dialog accepts a name that does not exist yet; an open dialog requires an existing
    // file.
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(filter.split(QStringLiteral(";;")));
    dialog.setDefaultSuffix(defaultSuffix);
    // A name typed without an extension takes the one of the filter in view.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, defaultSuffix](const QString &f) {
        const QString suffix = suffixOfFilter(f);
        // A filter that names no single extension falls back to the caller's suffix. Selecting
        // *.gif makes gif the suffix; selecting *.* restores defaultSuffix.
        dialog.setDefaultSuffix(suffix.isEmpty() ? defaultSuffix : suffix);
    });
    // Cancel, or an accept with no file selected, gives an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

CommandPrompts CommandPrompts::interactive()
{
    CommandPrompts p;
    p.saveFileName = [](QWidget *parent, const QString &filter, const QString &defaultSuffix) {
        return runFileDialog(parent, QFileDialog::AcceptSave, filter, defaultSuffix);
    };
    p.openFileName = [](QWidget *parent, const QString &filter, const QString &defaultSuffix) {
        return runFileDialog(parent, QFileDialog::AcceptOpen, filter, defaultSuffix);
    };
    p.inform = [](QWidget *parent, const QString &text) {
        QMessageBox::information(parent, QCoreApplication::translate("Prompts", "提示"), text, QMessageBox::Ok);
    };
    p.confirm = [](QWidget *parent, const QString &caption, const QString &text) {
        QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok | QMessageBox::Cancel, parent);
        // The box stays above other windows, and OK is the default button, so Enter confirms.
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        box.setDefaultButton(QMessageBox::Ok);
        return box.exec() == QMessageBox::Ok;
    };
    p.error = [](QWidget *parent, const QString &text) {
        // The caption is the application title, translated in the main window's context.
        QMessageBox::critical(parent, QCoreApplication::translate("vns::gui::Tf_main", kAppTitle), text,
                              QMessageBox::Ok);
    };
    p.exec = [](QDialog &dialog) { return dialog.exec(); };
    return p;
}

} // namespace vns::gui
