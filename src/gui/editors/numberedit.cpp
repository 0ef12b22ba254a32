#include "numberedit.h"

#include <QLineEdit>

namespace vns::gui {

NumberEdit::NumberEdit(QWidget *parent) : QSpinBox(parent)
{
    setKeyboardTracking(true);
    setAccelerated(true);
    connect(lineEdit(), &QLineEdit::textChanged, this, &NumberEdit::onTextChanged);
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

void NumberEdit::showValue(int value)
{
    m_showing = true;
    setValue(value);
    // setValue() leaves the text alone when the value is unchanged but the text was cleared.
    if (isEmpty() || lineEdit()->text() != textFromValue(this->value()))
        lineEdit()->setText(textFromValue(this->value()));
    m_showing = false;
}

void NumberEdit::onTextChanged(const QString &text)
{
    const bool empty = text.trimmed().isEmpty();
    if (empty != m_wasEmpty) {
        m_wasEmpty = empty;
        emit emptyChanged(empty);
    }
    if (empty || m_showing)
        return;
    emit edited(readValue());
}

} // namespace vns::gui
