#pragma once

#include "model/fieldtable.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;

namespace vns::gui {

class NumberEdit;
class SealController;

// Ties editor controls to the fields of the parameter model. Each control is found in the
// field table by its object name; a change of the control writes its field through the
// controller (which then refreshes), and a change of the field from elsewhere (a format
// load, a command) shows the new value in the control without writing it back.
// The custom text editors serve all 99 custom texts and act on the selected one.
class EditorBinder : public QObject {
    Q_OBJECT
public:
    explicit EditorBinder(SealController &controller, QObject *parent = nullptr);

    SealController &controller() const { return m_controller; }

    // One helper per control kind; each takes its field from the control's object name.
    void bindNumber(NumberEdit *edit);
    void bindCheck(QCheckBox *check);
    // A pair of radio buttons for one flag: `on` checked means true.
    void bindRadioPair(QRadioButton *on, QRadioButton *off);
    void bindCombo(QComboBox *combo);
    // A text input; it also shows the font and colour of its element.
    void bindText(QLineEdit *edit);
    // A slider with the label that shows its position plus `labelOffset`.
    void bindSlider(QSlider *slider, QLabel *label, int labelOffset);

    // Any other control of `field`: `show` puts a field value into it.
    using ShowFn = std::function<void(const FieldValue &)>;
    void bindCustom(const FieldDescriptor &field, ShowFn show);
    // Writes the field of a control as if the user had changed it.
    void write(const QString &editor, const FieldValue &value);
    void write(const FieldDescriptor &field, const FieldValue &value) { write(field.editor, value); }

    // The custom text the custom text editors act on (0-based).
    int customTextIndex() const { return m_customIndex; }
    // Selects another custom text: the editors show it and the seal is refreshed once.
    void setCustomTextIndex(int index);

    // Shows every field in its control.
    void loadAll();

private:
    using LoadFn = std::function<void(const FieldDescriptor &, const FieldValue &)>;
    struct Binding {
        QString editor;
        std::vector<const FieldDescriptor *> fields; // one, or one per custom text
        LoadFn show;
        bool withFont = false;
    };

    int add(const QString &editor, LoadFn show, bool withFont = false);
    const FieldDescriptor *current(const Binding &b) const;
    void load(const Binding &b);
    void writeBinding(int index, const FieldValue &value);
    void onFieldChanged(const QString &path);

    SealController &m_controller;
    std::vector<Binding> m_bindings;
    int m_customIndex = 0;
    int m_writing = -1;
    bool m_loading = false;
};

// The caption of a slider label: "高斯模糊(" position ")" and the like.
QString sliderCaption(const QString &caption, int shownValue);

} // namespace vns::gui
