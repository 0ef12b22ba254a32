/*
 * Draws its image 1:1 and resizes the widget to it, so the widget's size and size hint match the
 * image's.
 */
#include "imageview.h"

#include <QPainter>
#include <QPaintEvent>

namespace vns::gui {

TImageView::TImageView(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TImageView::setImage(const QImage &image)
{
    m_image = image;
    resize(m_image.size());
    updateGeometry();
    update();
}

QSize TImageView::sizeHint() const
{
    return m_image.size();
}

void TImageView::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    // Only the exposed rectangle is copied, from the same coordinates in the image.
    p.drawImage(event->rect(), m_image, event->rect());
}

} // namespace vns::gui
