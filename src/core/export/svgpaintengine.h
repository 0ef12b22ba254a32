#pragma once

#include <QByteArray>
#include <QPaintEngine>
#include <QPainterPath>

namespace vns {

// Records what a QPainter draws as SVG elements, in the device's units (millimetres for
// SvgPaintDevice). Fills and strokes in plain colours become paths (glyphs included: nothing
// is written as text), pictures become embedded PNG images, clips become clip paths. A fill
// with any other brush is drawn as a picture at pixelsPerUnit.
class SvgPaintEngine : public QPaintEngine {
public:
    explicit SvgPaintEngine(double pixelsPerUnit);

    // The <defs> content and the drawing, in painting order.
    const QByteArray &defs() const { return m_defs; }
    const QByteArray &body() const { return m_body; }
    // The union of what was drawn in any colour but white, in device units, clipped: where the
    // ink of the page lies.
    const QRectF &inkBounds() const { return m_ink; }

    bool begin(QPaintDevice *device) override;
    bool end() override;
    void updateState(const QPaintEngineState &state) override;
    void drawPath(const QPainterPath &path) override;
    void drawPolygon(const QPointF *points, int pointCount, PolygonDrawMode mode) override;
    void drawPixmap(const QRectF &rect, const QPixmap &pixmap, const QRectF &source) override;
    void drawImage(const QRectF &rect, const QImage &image, const QRectF &source,
                   Qt::ImageConversionFlags flags = Qt::AutoColor) override;
    Type type() const override { return QPaintEngine::SVG; }

private:
    // Starts an element drawn over deviceBounds: false when the clip hides it entirely;
    // otherwise the element's clip attribute (possibly empty) is put in clipAttribute.
    bool clipFor(const QRectF &deviceBounds, QByteArray &clipAttribute);
    void fillDevicePath(const QPainterPath &devicePath, const QBrush &brush, const QByteArray &clip);
    void strokePath(const QPainterPath &path);
    void drawAsPicture(const QPainterPath &path, const QBrush &brush);
    void writeImage(const QRectF &rect, const QImage &image, const QTransform &transform, const QByteArray &clip);

    void addInk(const QRectF &deviceBounds);

    double m_pixelsPerUnit;
    QRectF m_ink;
    QByteArray m_defs;
    QByteArray m_body;
    bool m_clipDirty = true;
    bool m_clipOn = false;
    QPainterPath m_clip; // device units
    QByteArray m_clipId; // of m_clip, once written
    int m_nextId = 0;
};

} // namespace vns
