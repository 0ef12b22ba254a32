#include "numberedit.h"

#include <QLineEdit>

namespace vns::gui {

NumberEdit::NumberEdit(QWidget *parent) : QSpinBox(parent)
{
    setKeyboardTracking(true);
    setAccelerated(true);
    // Typed text arrives through the line edit, stepped and set values through valueChanged
    // (the spin box updates its line edit with signals blocked); report() sees both once.
    connect(lineEdit(), &QLineEdit::textChanged, this, &NumberEdit::report);
    connect(this, &QSpinBox::valueChanged, this, &NumberEdit::report);
}

bool NumberEdit::isEmpty() const
{
    return lineEdit()->text().trimmed().isEmpty();
}

int NumberEdit::readValue() const
{
    bool ok = false;
    const int v = lineEdit()->text().trimmed().toInt(&ok);
    if (!ok)
        return m_bounded ? minimum() : 0;
    return qBound(minimum(), v, maximum());
}

bool NumberEdit::syncEmpty()
{
    const bool empty = isEmpty();
    if (empty == m_wasEmpty)
        return false;
    m_wasEmpty = empty;
    emit emptyChanged(empty);
    return !empty;
}

void NumberEdit::showValue(int value)
{
    m_showing = true;
    setValue(value);
    if (lineEdit()->text() != textFromValue(this->value()))
        lineEdit()->setText(textFromValue(this->value()));
    m_showing = false;
    syncEmpty();
    m_resume = false;
    m_reported = this->value();
}

void NumberEdit::report()
{
    if (syncEmpty())
        m_resume = true;
    if (m_wasEmpty || m_showing)
        return;
    const int v = readValue();
    // The same value arrives twice when typed (text, then value); it is reported once,
    // unless it ends a stretch of empty text.
    if (!m_resume && m_reported == v)
        return;
    m_resume = false;
    m_reported = v;
    emit edited(v);
}

} // namespace vns::gui
