/*
 * Keeps a list of bindings, each pairing an editor name with its field descriptors from the field
 * table and a show callback that puts a field value into the control. Edits made in a control go
 * through writeBinding, which records the binding's index in m_writing while
 * SealController::setField runs, so the fieldChanged signal that comes back does not reload that
 * same control. Loads set m_loading, so the change signals a control emits while a value is being
 * shown are not written back. A binding with several fields acts on the one chosen by
 * m_customIndex, and paramsReset reloads every binding.
 */
#include "editorbinder.h"

#include "numberedit.h"
#include "qtfont.h"
#include "sealcontroller.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

namespace vns::gui {

// Appends the shown value in parentheses: caption "Blur" and 5 give "Blur(5)".
QString sliderCaption(const QString &caption, int shownValue)
{
    return caption + QLatin1Char('(') + QString::number(shownValue) + QLatin1Char(')');
}

EditorBinder::EditorBinder(SealController &controller, QObject *parent) : QObject(parent), m_controller(controller)
{
    // Every field change, whatever its source, is matched against the bindings in onFieldChanged.
    connect(&m_controller, &SealController::fieldChanged, this, &EditorBinder::onFieldChanged);
    connect(&m_controller, &SealController::paramsReset, this, &EditorBinder::loadAll);
}

// Stores the binding and shows its current value at once, so a control is filled as soon as it is
// bound. The returned index is the binding's position in m_bindings. The signal lambdas capture
// this index rather than a reference, because a later push_back may reallocate the vector.
int EditorBinder::add(const QString &editor, LoadFn show, bool withFont)
{
    Binding b;
    b.editor = editor;
    b.fields = FieldTable::instance().byEditor(editor);
    b.show = std::move(show);
    b.withFont = withFont;
    m_bindings.push_back(std::move(b));
    const int index = int(m_bindings.size()) - 1;
    load(m_bindings.back());
    return index;
}

// Picks the field the binding acts on. An editor the table does not know gets none, and an
// ordinary editor gets its only field. Otherwise the field at m_customIndex is used, clamped into
// range: with 99 fields and an index of 120 it picks fields[98].
const FieldDescriptor *EditorBinder::current(const Binding &b) const
{
    if (b.fields.empty())
        return nullptr;
    if (b.fields.size() == 1)
        return b.fields.front();
    return b.fields[size_t(qBound(0, m_customIndex, int(b.fields.size()) - 1))];
}

// m_loading is saved and restored rather than cleared, so a load nested inside another load keeps
// the outer one's guard.
void EditorBinder::load(const Binding &b)
{
    const FieldDescriptor *f = current(b);
    if (!f)
        return;
    const bool wasLoading = m_loading;
    m_loading = true;
    b.show(*f, fieldValue(m_controller.params(), *f));
    m_loading = wasLoading;
}

void EditorBinder::loadAll()
{
    for (const Binding &b : m_bindings)
        load(b);
}

// Ignored while a load is showing a value, so the control's own change signals do not write back
// what was just read. m_writing is saved and restored in case setField leads to a nested write.
void EditorBinder::writeBinding(int index, const FieldValue &value)
{
    if (m_loading)
        return;
    const FieldDescriptor *f = current(m_bindings[size_t(index)]);
    if (!f)
        return;
    const int previous = m_writing;
    m_writing = index;
    m_controller.setField(*f, value);
    m_writing = previous;
}

void EditorBinder::write(const QString &editor, const FieldValue &value)
{
    // Unlike a change made in the control, the control then shows the new value too.
    for (const Binding &b : m_bindings)
        if (b.editor == editor) {
            if (const FieldDescriptor *f = current(b))
                m_controller.setField(*f, value);
            // Only the first binding with this editor name is used, and an unknown name does
            // nothing.
            return;
        }
}

void EditorBinder::onFieldChanged(const QString &path)
{
    for (size_t i = 0; i < m_bindings.size(); ++i) {
        // The binding that is writing is skipped, so the control being edited is not reset under
        // the user.
        if (int(i) == m_writing)
            continue;
        const Binding &b = m_bindings[i];
        const FieldDescriptor *f = current(b);
        if (!f)
            continue;
        // A text binding with a font also reloads when its font field changes, so the edit follows
        // the element's font.
        const FieldDescriptor *font = b.withFont ? FieldTable::instance().fontOf(*f) : nullptr;
        if (f->path == path || (font && font->path == path))
            load(b);
    }
}

void EditorBinder::setCustomTextIndex(int index)
{
    // Out-of-range indices are clamped: -3 becomes 0.
    m_customIndex = qBound(0, index, kCustomTextCount - 1);
    // Leaving the bulk change reloads every editor and refreshes once.
    SealController::BulkChange bulk(m_controller);
}

void EditorBinder::bindNumber(NumberEdit *edit)
{
    const QString name = edit->objectName();
    // front() needs the table to know this editor name, because the list must not be empty.
    const FieldDescriptor *f = FieldTable::instance().byEditor(name).front();
    // The bounds are set before add() shows the first value, so that value is not clamped by the
    // spin box's default range.
    edit->setBounded(f->bounded());
    edit->setRange(f->min, f->max);
    const int index = add(name, [edit](const FieldDescriptor &, const FieldValue &v) { edit->showValue(fieldInt(v)); });
    connect(edit, &NumberEdit::edited, this, [this, index](int v) { writeBinding(index, v); });
    // Emptiness goes straight to the controller, not through writeBinding, so it is not dropped
    // during a load.
    connect(edit, &NumberEdit::emptyChanged, this,
            [this, name](bool empty) { m_controller.setEditorEmpty(name, empty); });
}

void EditorBinder::bindCheck(QCheckBox *check)
{
    const int index = add(check->objectName(),
                          [check](const FieldDescriptor &, const FieldValue &v) { check->setChecked(fieldBool(v)); });
    connect(check, &QCheckBox::toggled, this, [this, index](bool on) { writeBinding(index, on); });
}

void EditorBinder::bindRadioPair(QRadioButton *on, QRadioButton *off)
{
    const int index = add(on->objectName(), [on, off](const FieldDescriptor &, const FieldValue &v) {
        const bool value = fieldBool(v);
        on->setChecked(value);
        off->setChecked(!value);
    });
    // Only the on button is connected. In their button group, checking off unchecks on, and that
    // toggle writes false.
    connect(on, &QRadioButton::toggled, this, [this, index](bool checked) { writeBinding(index, checked); });
}

void EditorBinder::bindCombo(QComboBox *combo)
{
    const int index = add(combo->objectName(), [combo](const FieldDescriptor &, const FieldValue &v) {
        combo->setCurrentIndex(fieldInt(v));
    });
    connect(combo, &QComboBox::currentIndexChanged, this, [this, index](int item) {
        // Checked first, so an index set by a load is never mistaken for an out-of-range one and
        // answered with a refresh.
        if (m_loading)
            return;
        const FieldDescriptor *f = current(m_bindings[size_t(index)]);
        // An index outside the field's range only refreshes.
        if (f && item >= f->min && item <= f->max)
            writeBinding(index, item);
        else
            m_controller.refresh();
    });
}

void EditorBinder::bindText(QLineEdit *edit)
{
    const FieldDescriptor *f = FieldTable::instance().byEditor(edit->objectName()).front();
    // A max that is not positive, or that is INT_MAX, leaves the length unlimited.
    if (f->max > 0 && f->max != INT_MAX)
        edit->setMaxLength(f->max);
    const int index = add(
        edit->objectName(),
        [this, edit](const FieldDescriptor &field, const FieldValue &v) {
            const QString text = fieldText(v);
            // Comparing first leaves the cursor and selection alone when the text is already
            // shown, for example when only the font field changed.
            if (edit->text() != text)
                edit->setText(text);
            // The font spec is read from the params directly, because the value passed in holds
            // only the text.
            if (const FieldDescriptor *font = FieldTable::instance().fontOf(field)) {
                const FieldValue spec = fieldValue(m_controller.params(), *font);
                if (const auto *fs = std::get_if<TFontSpec>(&spec))
                    applyFontSpec(edit, *fs);
            }
        },
        true);
    connect(edit, &QLineEdit::textChanged, this, [this, index](const QString &text) { writeBinding(index, text); });
}

void EditorBinder::bindSlider(QSlider *slider, QLabel *label, int labelOffset)
{
    const FieldDescriptor *f = FieldTable::instance().byEditor(slider->objectName()).front();
    slider->setRange(f->min, f->max);
    // The caption is translated once, at bind time, and captured by the label lambda.
    const QString caption = QCoreApplication::translate("Field", f->caption.toUtf8().constData());
    auto showLabel = [label, caption, labelOffset](int v) { label->setText(sliderCaption(caption, v + labelOffset)); };
    const int index = add(slider->objectName(), [slider, showLabel](const FieldDescriptor &, const FieldValue &v) {
        slider->setValue(fieldInt(v));
        // The label uses slider->value() rather than v, because setValue clamps into the slider's
        // range.
        showLabel(slider->value());
    });
    connect(slider, &QSlider::valueChanged, this, [this, index, showLabel](int v) {
        showLabel(v);
        // The label updates even during a load, while writeBinding then drops the write.
        writeBinding(index, v);
    });
}

void EditorBinder::bindCustom(const FieldDescriptor &field, ShowFn show)
{
    // The binding is looked up by field.editor, so its fields come from the table. The descriptor
    // passed to show is ignored; only the value reaches the callback.
    add(field.editor, [show = std::move(show)](const FieldDescriptor &, const FieldValue &v) { show(v); });
}

} // namespace vns::gui
