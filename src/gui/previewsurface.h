#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

namespace vns::gui {

// The white surface `pnlMainPanel` that shows the generated seal as one picture, 1:1.
// Between generations nothing else is drawn on it.
class PreviewSurface : public QWidget {
    Q_OBJECT
public:
    explicit PreviewSurface(QWidget *parent = nullptr);

    void setPicture(const QImage &picture);
    const QImage &picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
};

// Where the surface sits in its scroll box. Normally it has the computed size (the main
// frame's box plus the margin) at (1, 1). A picture larger than that (a rotated seal) grows
// the surface to hold it, and the grown surface is centred in the preview tab above the row of
// element pages; it never moves left of or above (1, 1), so no part of it is out of reach.
QRect surfacePlacement(const QSize &computed, const QSize &picture, const QSize &tab, int pageRowHeight);

} // namespace vns::gui
