#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace vns::gui {

// Asks for a file name: filters as "*.png"-style patterns, the first one selected; the
// default suffix is added to a name typed without one. An empty result means cancelled.
using FileChooser = std::function<QString(QWidget *parent, const QStringList &filters, const QString &defaultSuffix)>;

QString ChooseOpenFile(QWidget *parent, const QStringList &filters, const QString &defaultSuffix);
QString ChooseSaveFile(QWidget *parent, const QStringList &filters, const QString &defaultSuffix);

// Shows a failure's message in the program's error box.
using ErrorReporter = std::function<void(QWidget *parent, const QString &message)>;
void ShowToolError(QWidget *parent, const QString &message);

} // namespace vns::gui
