#include "previewsurface.h"

#include <QPainter>

namespace vns::gui {

PreviewSurface::PreviewSurface(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlMainPanel"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PreviewSurface::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void PreviewSurface::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (m_picture.isNull())
        return;
    // A picture narrower than the surface in one direction (a turned oblong seal) is centred.
    const int x = qMax(0, (width() - m_picture.width()) / 2);
    const int y = qMax(0, (height() - m_picture.height()) / 2);
    p.drawImage(x, y, m_picture);
}

QRect surfacePlacement(const QSize &computed, const QSize &picture, const QSize &tab, int pageRowHeight)
{
    const QSize size = computed.expandedTo(picture);
    if (size == computed)
        return QRect(QPoint(1, 1), size);
    const int left = (tab.width() - size.width()) / 2;
    const int top = (tab.height() - pageRowHeight - size.height()) / 2;
    return QRect(QPoint(qMax(1, left), qMax(1, top)), size);
}

} // namespace vns::gui
