#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

#include <memory>

namespace vns {
class SealArtwork;
}

namespace vns::gui {

// The white surface `pnlMainPanel` that shows the generated seal as one picture, 1:1.
// Between generations nothing else is drawn on it. Zoomed (Ctrl + wheel, Ctrl + plus/minus/0,
// the context menu), the seal is drawn from its shapes at the zoomed size instead of
// magnifying the picture.
class PreviewSurface : public QWidget {
    Q_OBJECT
public:
    explicit PreviewSurface(QWidget *parent = nullptr);

    void setPicture(const QImage &picture);
    const QImage &picture() const { return m_picture; }
    // The picture's seal as shapes, for the zoomed views.
    void setArtwork(std::shared_ptr<const SealArtwork> artwork);

    // 1 is the picture itself; 0 fits the seal to the panel (fitZoom decides the factor).
    static constexpr double kFit = 0.0;
    double zoomSetting() const { return m_zoom; }
    void setZoomSetting(double zoom);
    // The factor in force.
    double zoom() const { return m_zoom == kFit ? m_fitZoom : m_zoom; }
    void setFitZoom(double zoom);
    void zoomIn();
    void zoomOut();

signals:
    void zoomChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QImage m_picture;
    std::shared_ptr<const SealArtwork> m_artwork;
    double m_zoom = 1.0;
    double m_fitZoom = 1.0;
};

// Where the surface sits in its scroll box. Normally it has the computed size (the main
// frame's box plus the margin) at (1, 1). A picture larger than that (a rotated seal) grows
// the surface to hold it, and the grown surface is centred in the preview tab above the row of
// element pages; it never moves left of or above (1, 1), so no part of it is out of reach.
QRect surfacePlacement(const QSize &computed, const QSize &picture, const QSize &tab, int pageRowHeight);

} // namespace vns::gui
