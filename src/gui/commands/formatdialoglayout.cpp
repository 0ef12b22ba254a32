/*
 * Builds the look shared by the two format dialogs: a fixed-size window whose slot list fills the
 * space above a bar that the caller fills with its own widgets. It also centres a dialog on its
 * screen and reads the list's single selection.
 */
#include "formatdialoglayout.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QScreen>
#include <QVBoxLayout>

namespace vns::gui {

namespace {
constexpr int kClientWidth = 466;
constexpr int kClientHeight = 290;
constexpr int kBarHeight = 41;
} // namespace

QListWidget *buildFormatDialogFrame(QDialog &dialog, const QString &caption, const QStringList &rows, QHBoxLayout *&bar)
{
    dialog.setWindowTitle(caption);
    dialog.setFixedSize(kClientWidth, kClientHeight);
    dialog.setSizeGripEnabled(false);

    auto *layout = new QVBoxLayout(&dialog);
    // Zero margins and spacing let the list and the bar cover the whole client area.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("ListBox1"));
    list->setAccessibleName(QCoreApplication::translate("FormatDialogs", "图章格式"));
    // Single selection means selectedRow has at most one row to report.
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->addItems(rows);
    layout->addWidget(list, 1);

    auto *barWidget = new QWidget(&dialog);
    barWidget->setFixedHeight(kBarHeight);
    // bar is an out-parameter: the caller adds its captions and buttons to this layout after the
    // call returns.
    bar = new QHBoxLayout(barWidget);
    bar->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(barWidget);
    return list;
}

void centreOnScreen(QDialog &dialog)
{
    // Falls back to the primary screen when the dialog is on no screen yet; with no screen at all
    // the dialog is not moved.
    const QScreen *screen = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = dialog.frameGeometry();
    // frameGeometry includes the title bar, so the whole window is centred within the screen's
    // available area.
    frame.moveCenter(screen->availableGeometry().center());
    dialog.move(frame.topLeft());
}

int selectedRow(const QListWidget &list)
{
    const QList<QListWidgetItem *> selected = list.selectedItems();
    return selected.isEmpty() ? -1 : list.row(selected.constFirst());
}

} // namespace vns::gui
