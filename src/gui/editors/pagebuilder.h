#pragma once

#include "model/fieldtable.h"

#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace vns::gui {

class EditorBinder;
class NumberEdit;

// Lays out the bound editors of one page in a grid of label/editor pairs (two per row unless
// told otherwise) and names every control after its field's editor. Captions come from the
// field table.
class PageBuilder {
public:
    PageBuilder(QWidget *page, EditorBinder &binder, int pairsPerRow = 2);

    NumberEdit *number(const FieldDescriptor &field);
    QCheckBox *check(const FieldDescriptor &field, const QString &caption = {});
    // The items are the field's own from the table unless given.
    QComboBox *combo(const FieldDescriptor &field, const QStringList &items = {});
    // A text input over the whole row. `caption` stands in for a field without one in the
    // table; `element` then names the field for assistive tools ("副弧形文字3 文字").
    QLineEdit *text(const FieldDescriptor &field, const QString &caption = {}, const QString &element = {});
    // Two radio buttons for one flag; `on` carries the field, `off` is only a name.
    void radioPair(const FieldDescriptor &on, const QString &onCaption, const QString &off, const QString &offCaption);
    // A command button whose command is connected elsewhere; disabled until then.
    QPushButton *command(const QString &name, const QString &caption);
    // The same for a command that sets `field` (a font button): named after its editor.
    QPushButton *command(const FieldDescriptor &field, const QString &caption);

    // A control of its own over the whole row.
    void wide(QWidget *widget);
    // A control of its own in the next half row.
    void half(QWidget *widget);
    void nextRow();
    // Closes the page: the rows stay at the top.
    void finish();

    QWidget *page() const { return m_page; }
    EditorBinder &binder() const { return m_binder; }

private:
    void pair(QWidget *label, QWidget *field);

    QWidget *m_page;
    EditorBinder &m_binder;
    QGridLayout *m_grid;
    int m_row = 0;
    int m_col = 0;
    int m_pairsPerRow;
};

// A label in the next half row that shows the character height of the font field `fontField`
// (the size "自动适配" chose, when it is on).
QLabel *addFontHeightLabel(PageBuilder &b, const FieldDescriptor &fontField, const QString &name);

// The caption of a field in the field table, translated.
QString fieldCaption(const FieldDescriptor &field);

} // namespace vns::gui
