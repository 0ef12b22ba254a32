#pragma once

#include <QSpinBox>

namespace vns::gui {

// A spin edit for one numeric field. The user may clear it while typing a new value; an
// empty editor is reported so that nothing is generated meanwhile. A text that is not a
// number reads as the range minimum (as 0 for an unbounded field).
class NumberEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit NumberEdit(QWidget *parent = nullptr);

    void setBounded(bool bounded) { m_bounded = bounded; }
    bool isEmpty() const;
    // The value the text stands for.
    int readValue() const;
    // Shows a value without reporting it as an edit.
    void showValue(int value);

signals:
    // The text changed to a value (typed, stepped or pasted).
    void edited(int value);
    // The text became empty or stopped being empty.
    void emptyChanged(bool empty);

private:
    void onTextChanged(const QString &text);

    bool m_bounded = true;
    bool m_showing = false;
    bool m_wasEmpty = false;
};

} // namespace vns::gui
