#pragma once

#include <QImage>
#include <QWidget>

namespace vns::gui {

// Shows a picture 1:1 at its top-left corner and takes exactly its size, so that a
// scroll area around it scrolls over the whole picture.
class TImageView : public QWidget {
    Q_OBJECT
public:
    explicit TImageView(QWidget *parent = nullptr);

    void setImage(const QImage &image);
    const QImage &image() const { return m_image; }
    // The picture changed in place (same size); repaints without resizing.
    QImage &imageRef() { return m_image; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};

} // namespace vns::gui
