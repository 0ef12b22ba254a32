#pragma once

#include "svgpaintengine.h"

#include <QByteArray>
#include <QPaintDevice>
#include <QSizeF>

#include <memory>

namespace vns {

// A page of the given size in millimetres that paints into an SVG document; its device units
// are millimetres. pixelsPerMm is the resolution of parts that can only be pictures.
//   SvgPaintDevice page(QSizeF(40.5, 40.5), 600 / 25.4);
//   { QPainter p(&page); ... }
//   QByteArray svg = page.document();   // width and height in mm, viewBox in the same numbers
class SvgPaintDevice : public QPaintDevice {
public:
    SvgPaintDevice(const QSizeF &sizeMm, double pixelsPerMm);
    ~SvgPaintDevice() override;

    QPaintEngine *paintEngine() const override;
    QByteArray document() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSizeF m_size;
    std::unique_ptr<SvgPaintEngine> m_engine;
};

} // namespace vns
