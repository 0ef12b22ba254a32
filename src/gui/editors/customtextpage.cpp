#include "pages.h"

#include "editorbinder.h"
#include "pagebuilder.h"
#include "pagecommandbuttons.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

namespace vns::gui {

QWidget *buildCustomTextPage(EditorBinder &binder, PageCommandButtons &buttons)
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("ts_custom"));
    auto *row = new QHBoxLayout(page);
    row->setContentsMargins(4, 4, 4, 4);

    auto *list = new QListWidget(page);
    list->setObjectName(QStringLiteral("lst1"));
    list->setFixedWidth(80);
    list->setAccessibleName(QCoreApplication::translate("CustomTextPage", "自定义文字"));
    row->addWidget(list);

    auto *editors = new QWidget(page);
    row->addWidget(editors, 1);
    PageBuilder b(editors, binder, 1);
    // One set of editors for all custom texts: those of the first name them.
    auto custom = [](auto member) -> const FieldDescriptor & {
        return FieldTable::instance().field(&TSealParams::customTexts, 0, member);
    };
    b.text(custom(&TCustomTextParams::text));
    b.number(custom(&TCustomTextParams::x));
    b.number(custom(&TCustomTextParams::y));
    b.number(custom(&TCustomTextParams::rotationDeg));
    b.check(custom(&TCustomTextParams::forceLook));
    b.number(custom(&TCustomTextParams::forcedWeight));
    b.number(custom(&TCustomTextParams::forcedWidth));
    b.number(custom(&TCustomTextParams::forcedHeight));
    b.check(custom(&TCustomTextParams::smooth));
    buttons.customTextFont = b.command(custom(&TCustomTextParams::font), QStringLiteral("..."));
    buttons.customTextFont->setToolTip(QCoreApplication::translate("CustomTextPage", "文字字体"));
    buttons.customTextColour =
        b.command(QStringLiteral("btn1"), QCoreApplication::translate("CustomTextPage", "文字颜色"));
    b.finish();

    // Selecting an item shows that custom text in the editors and refreshes once.
    QObject::connect(list, &QListWidget::currentRowChanged, editors, [&binder](int item) {
        if (item >= 0)
            binder.setCustomTextIndex(item);
    });
    // One item is always selected: a click that would leave none selects the current one again.
    // A row selected without moving the current item (assistive tools select that way) becomes
    // the current one, alone, so the editors load it.
    QObject::connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, list,
                     [list](const QItemSelection &added, const QItemSelection &) {
                         if (list->count() == 0)
                             return;
                         const QModelIndexList now = list->selectionModel()->selectedIndexes();
                         if (now.isEmpty()) {
                             list->setCurrentRow(qMax(0, list->currentRow()), QItemSelectionModel::ClearAndSelect);
                             return;
                         }
                         const QModelIndexList fresh = added.indexes();
                         if (!fresh.isEmpty() && (now.size() > 1 || fresh.last().row() != list->currentRow()))
                             list->setCurrentRow(fresh.last().row(), QItemSelectionModel::ClearAndSelect);
                     });
    return page;
}

void fillCustomTextList(QListWidget *list)
{
    list->clear();
    for (int n = 1; n <= 99; ++n)
        list->addItem(QCoreApplication::translate("CustomTextPage", "文字") + QString::number(n));
    list->setCurrentRow(0);
}

} // namespace vns::gui
