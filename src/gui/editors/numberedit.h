#pragma once

#include <QSpinBox>

#include <optional>

namespace vns::gui {

// A spin edit for one numeric field. The user may clear it while typing a new value; an
// empty editor is reported so that nothing is generated meanwhile, and typing a value again
// resumes with that value. A text that is not a number reads as the range minimum (as 0 for
// an unbounded field).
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
    // The value the editor stands for changed (typed, stepped, pasted or set).
    void edited(int value);
    // The text became empty or stopped being empty.
    void emptyChanged(bool empty);

private:
    void report();
    // Follows the text's emptiness; true when the text just stopped being empty.
    bool syncEmpty();

    bool m_bounded = true;
    bool m_showing = false;
    bool m_wasEmpty = false;
    bool m_resume = false;
    std::optional<int> m_reported;
};

} // namespace vns::gui
