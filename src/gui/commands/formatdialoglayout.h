#pragma once

#include <QStringList>

class QDialog;
class QHBoxLayout;
class QListWidget;

namespace vns::gui {

// The frame both format dialogs share: a fixed 466 x 290 client area, the slot list filling
// it above a bottom bar. Returns the list; bar receives the bar's layout.
QListWidget *buildFormatDialogFrame(QDialog &dialog, const QString &caption, const QStringList &rows,
                                    QHBoxLayout *&bar);

// Puts the dialog in the middle of the screen it is on.
void centreOnScreen(QDialog &dialog);

// The selected row of the list, or -1 when none is selected.
int selectedRow(const QListWidget &list);

} // namespace vns::gui
