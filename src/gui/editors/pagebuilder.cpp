/*
 * Lays out editors on a page grid of label/field pairs and binds each new control through
 * EditorBinder as soon as it is named. Every pair uses two grid columns. pair() fills the pairs
 * left to right and starts a new row after m_pairsPerRow of them, while text, radioPair and wide
 * take whole rows and close the current row first. finish() is called last, to close the final row
 * and add the bottom stretch.
 */
#include "pagebuilder.h"

#include "editorbinder.h"
#include "info/thememanager.h"
#include "numberedit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vns::gui {

QString fieldCaption(const FieldDescriptor &field)
{
    return QCoreApplication::translate("Field", field.caption.toUtf8().constData());
}

// A pairsPerRow below 1 is taken as 1. Only the field columns (odd indices) stretch and keep at
// least 64 pixels, so labels stay at their natural width.
PageBuilder::PageBuilder(QWidget *page, EditorBinder &binder, int pairsPerRow)
    : m_page(page), m_binder(binder), m_grid(new QGridLayout(page)), m_pairsPerRow(qMax(1, pairsPerRow))
{
    m_grid->setContentsMargins(8, 8, 8, 8);
    m_grid->setHorizontalSpacing(8);
    m_grid->setVerticalSpacing(6);
    for (int pair = 0; pair < m_pairsPerRow; ++pair) {
        m_grid->setColumnMinimumWidth(pair * 2 + 1, 64);
        m_grid->setColumnStretch(pair * 2 + 1, 1);
    }
}

// With a null label, the field spans both columns of its pair, as check boxes, command buttons and
// half widgets do.
void PageBuilder::pair(QWidget *label, QWidget *field)
{
    // A little air between a pair and the editor to its left.
    if (m_col > 0)
        (label ? label : field)->setContentsMargins(10, 0, 0, 0);
    if (label) {
        m_grid->addWidget(label, m_row, m_col * 2);
        m_grid->addWidget(field, m_row, m_col * 2 + 1);
    } else {
        m_grid->addWidget(field, m_row, m_col * 2, 1, 2);
    }
    if (++m_col == m_pairsPerRow)
        nextRow();
}

// Does nothing on an empty row, so calling it twice never leaves a blank row.
void PageBuilder::nextRow()
{
    if (m_col != 0)
        ++m_row;
    m_col = 0;
}

NumberEdit *PageBuilder::number(const FieldDescriptor &field)
{
    auto *edit = new NumberEdit(m_page);
    edit->setObjectName(field.editor);
    edit->setMinimumWidth(72);
    auto *label = new QLabel(fieldCaption(field), m_page);
    label->setBuddy(edit);
    pair(label, edit);
    // Bound only after the object name is set, because bindNumber finds the field by that name.
    m_binder.bindNumber(edit);
    return edit;
}

QCheckBox *PageBuilder::check(const FieldDescriptor &field, const QString &caption)
{
    auto *box = new QCheckBox(caption.isEmpty() ? fieldCaption(field) : caption, m_page);
    box->setObjectName(field.editor);
    // Editor check boxes are left alone by the window skin.
    box->setProperty("tag", ThemeManager::kSkipTag);
    pair(nullptr, box);
    m_binder.bindCheck(box);
    return box;
}

QComboBox *PageBuilder::combo(const FieldDescriptor &field, const QStringList &items)
{
    auto *box = new QComboBox(m_page);
    box->setObjectName(field.editor);
    // Without items, the field's own item captions are translated in the Captions context.
    if (items.isEmpty()) {
        for (const char *item : field.items)
            box->addItem(QCoreApplication::translate("Captions", item));
    } else {
        box->addItems(items);
    }
    box->setMaxVisibleItems(20);
    auto *label = new QLabel(fieldCaption(field), m_page);
    label->setBuddy(box);
    pair(label, box);
    m_binder.bindCombo(box);
    return box;
}

QLineEdit *PageBuilder::text(const FieldDescriptor &field, const QString &caption, const QString &element)
{
    // A text input always gets a row of its own: the label in column 0 and the edit across the
    // remaining columns. With two pairs per row, the edit spans columns 1 to 3.
    nextRow();
    const QString own = fieldCaption(field);
    auto *label = new QLabel(own.isEmpty() ? caption : own, m_page);
    auto *edit = new QLineEdit(m_page);
    edit->setObjectName(field.editor);
    label->setBuddy(edit);
    // Used only when the field has no caption of its own; the name then joins the element and the
    // given caption.
    if (own.isEmpty() && !element.isEmpty())
        edit->setAccessibleName(element + u' ' + caption);
    m_grid->addWidget(label, m_row, 0);
    m_grid->addWidget(edit, m_row, 1, 1, m_pairsPerRow * 2 - 1);
    ++m_row;
    m_binder.bindText(edit);
    return edit;
}

void PageBuilder::radioPair(const FieldDescriptor &on, const QString &onCaption, const QString &off,
                            const QString &offCaption)
{
    nextRow();
    auto *holder = new QWidget(m_page);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    auto *onButton = new QRadioButton(onCaption, holder);
    onButton->setObjectName(on.editor);
    auto *offButton = new QRadioButton(offCaption, holder);
    // off has only a name and no field; its checked state comes from bindRadioPair.
    offButton->setObjectName(off);
    auto *group = new QButtonGroup(holder);
    group->addButton(onButton);
    group->addButton(offButton);
    row->addWidget(onButton);
    row->addWidget(offButton);
    row->addStretch(1);
    m_grid->addWidget(holder, m_row++, 0, 1, m_pairsPerRow * 2);
    m_binder.bindRadioPair(onButton, offButton);
}

QPushButton *PageBuilder::command(const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, m_page);
    button->setObjectName(name);
    // Command buttons start disabled and get no binding here.
    button->setEnabled(false);
    pair(nullptr, button);
    return button;
}

QPushButton *PageBuilder::command(const FieldDescriptor &field, const QString &caption)
{
    return command(field.editor, caption);
}

void PageBuilder::wide(QWidget *widget)
{
    nextRow();
    m_grid->addWidget(widget, m_row++, 0, 1, m_pairsPerRow * 2);
}

void PageBuilder::half(QWidget *widget)
{
    pair(nullptr, widget);
}

// The label stays empty until the font field holds a TFontSpec, and any other value leaves its
// last text in place.
QLabel *addFontHeightLabel(PageBuilder &b, const FieldDescriptor &fontField, const QString &name)
{
    auto *label = new QLabel(b.page());
    label->setObjectName(name);
    b.half(label);
    b.binder().bindCustom(fontField, [label](const FieldValue &v) {
        if (const auto *font = std::get_if<TFontSpec>(&v))
            label->setText(QCoreApplication::translate("PageBuilder", "字高 %1像素").arg(font->pixelHeight()));
    });
    return label;
}

void PageBuilder::finish()
{
    nextRow();
    // The row after the last one takes all spare height.
    m_grid->setRowStretch(m_row, 1);
}

} // namespace vns::gui
