#pragma once

#include <QImage>
#include <QWidget>

namespace vns::gui {

// The transparency tool's preview: a picture of a document (the backdrop) with the
// semi-transparent result drawn over it, unscaled, at a fixed offset.
class TTmdPreview : public QWidget {
    Q_OBJECT
public:
    explicit TTmdPreview(QWidget *parent = nullptr);

    void setBackdrop(const QImage &backdrop);
    const QImage &backdrop() const { return m_backdrop; }
    // The result is drawn only while ready.
    void setResult(const QImage *result, bool ready);
    void setResultOffset(QPoint offset);
    QPoint resultOffset() const { return m_offset; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_backdrop;
    const QImage *m_result = nullptr;
    bool m_ready = false;
    QPoint m_offset{5, 5};
};

} // namespace vns::gui
