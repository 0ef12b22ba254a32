/*
 * Paints the transparency tool's preview: a white fill, the backdrop at the top-left corner, then
 * the result image at its offset.
 */
#include "tmdpreview.h"

#include <QPainter>

namespace vns::gui {

TTmdPreview::TTmdPreview(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(false);
}

void TTmdPreview::setBackdrop(const QImage &backdrop)
{
    m_backdrop = backdrop;
    update();
}

void TTmdPreview::setResult(const QImage *result, bool ready)
{
    m_result = result;
    m_ready = ready;
    update();
}

void TTmdPreview::setResultOffset(QPoint offset)
{
    m_offset = offset;
    update();
}

void TTmdPreview::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.drawImage(0, 0, m_backdrop);
    // A null pointer, a result not marked ready or an empty image leaves only the backdrop.
    if (m_ready && m_result && !m_result->isNull())
        p.drawImage(m_offset, *m_result);
}

} // namespace vns::gui
