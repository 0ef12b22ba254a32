/*
 * Paints the preview picture centred at a chosen zoom, which the user changes by shortcuts, Ctrl
 * with the wheel and a context menu. The zoom is a fixed step or the fit value, and each change
 * goes through setZoomSetting. At 100% the picture is drawn as it is; otherwise a set artwork
 * paints itself at that scale, or the picture is stretched.
 */
#include "previewsurface.h"

#include "export/sealartwork.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QShortcut>
#include <QWheelEvent>

#include <algorithm>
#include <array>

namespace vns::gui {

namespace {

constexpr std::array<double, 8> kZoomSteps = {1.0, 1.5, 2.0, 3.0, 4.0, 5.0, 6.0, 8.0};

} // namespace

PreviewSurface::PreviewSurface(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlMainPanel"));
    // Qt then skips clearing the background, which is why paintEvent fills the surface white
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto shortcut = [this](const QKeySequence &keys, void (PreviewSurface::*slot)()) {
        auto *s = new QShortcut(keys, this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence::ZoomIn, &PreviewSurface::zoomIn);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), &PreviewSurface::zoomIn);
    shortcut(QKeySequence::ZoomOut, &PreviewSurface::zoomOut);
    auto *actual = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_0), this);
    actual->setContext(Qt::WindowShortcut);
    connect(actual, &QShortcut::activated, this, [this] { setZoomSetting(1.0); });
}

void PreviewSurface::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void PreviewSurface::setArtwork(std::shared_ptr<const SealArtwork> artwork)
{
    m_artwork = std::move(artwork);
    update();
}

void PreviewSurface::setZoomSetting(double zoom)
{
    // Fit passes unchanged; others are clamped, so 0.5 becomes 1.0. An unchanged value returns
    // before zoomChanged.
    zoom = zoom == kFit ? kFit : std::clamp(zoom, kZoomSteps.front(), kZoomSteps.back());
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    emit zoomChanged();
    update();
}

void PreviewSurface::setFitZoom(double zoom)
{
    // Fit may go down to 0.05 so a large picture fits; this neither emits zoomChanged nor
    // repaints.
    m_fitZoom = std::clamp(zoom, 0.05, kZoomSteps.back());
}

void PreviewSurface::zoomIn()
{
    // Takes the first step above the current zoom, so 2.0 goes to 3.0 and 8.0 goes nowhere; the
    // 1e-9 margin stops a value equal to a step from picking itself.
    const double now = zoom();
    for (const double step : kZoomSteps)
        if (step > now + 1e-9) {
            setZoomSetting(step);
            return;
        }
}

void PreviewSurface::zoomOut()
{
    const double now = zoom();
    for (auto it = kZoomSteps.rbegin(); it != kZoomSteps.rend(); ++it)
        if (*it < now - 1e-9) {
            setZoomSetting(*it);
            return;
        }
}

void PreviewSurface::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (m_picture.isNull())
        return;
    const double z = zoom();
    // A surface 400 wide showing 300 gives x = 50; a larger picture starts at 0.
    const QSizeF shown = QSizeF(m_picture.size()) * z;
    // A picture narrower than the surface in one direction (a turned oblong seal) is centred.
    const int x = qMax(0, int((width() - shown.width()) / 2));
    const int y = qMax(0, int((height() - shown.height()) / 2));
    if (z == 1.0) {
        p.drawImage(x, y, m_picture);
        return;
    }
    if (!m_artwork) {
        p.drawImage(QRectF(QPointF(x, y), shown), m_picture);
        return;
    }
    p.setClipRect(event->rect());
    m_artwork->paint(p, QRectF(QPointF(x, y), shown), z);
}

void PreviewSurface::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QWidget::wheelEvent(event);
        return;
    }
    if (event->angleDelta().y() > 0)
        zoomIn();
    else if (event->angleDelta().y() < 0)
        zoomOut();
    // Accepting keeps a parent from also scrolling; without Ctrl the base class passes the event
    // on.
    event->accept();
}

void PreviewSurface::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    menu.addAction(tr("适合窗口"), this, [this] { setZoomSetting(kFit); });
    for (const double step : {1.0, 2.0, 4.0, 8.0})
        menu.addAction(QStringLiteral("%1%").arg(step * 100), this, [this, step] { setZoomSetting(step); });
    menu.exec(event->globalPos());
}

// Grows computed to at least the picture; unchanged sits at (1, 1), else centred below the page
// row. Computed 300x300, picture 500x400, tab 800x700, row 30 give 500x400 at (150, 135).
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
