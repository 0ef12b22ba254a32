/*
 * A QPaintDevice whose painting is recorded as SVG text by an owned SvgPaintEngine; document()
 * wraps the engine's clip definitions and body in an svg root sized in millimetres. The device
 * owns the engine, so document() is read while the device lives, after its painter has ended.
 */
#include "svgpaintdevice.h"

#include <cmath>

namespace vns {

namespace {

// Fixed four decimals: 40.5 is written "40.5000".
QByteArray millimetres(double v)
{
    return QByteArray::number(v, 'f', 4);
}

} // namespace

SvgPaintDevice::SvgPaintDevice(const QSizeF &sizeMm, double pixelsPerMm)
    : m_size(sizeMm), m_engine(std::make_unique<SvgPaintEngine>(pixelsPerMm))
{
}

SvgPaintDevice::~SvgPaintDevice() = default;

QPaintEngine *SvgPaintDevice::paintEngine() const
{
    return m_engine.get();
}

// Width and height carry the mm unit while the viewBox repeats the same numbers unitless, so one
// user unit is one millimetre, the engine's device unit. A defs element appears only when some
// clip path was defined; 512 bytes cover the fixed header and closing tag.
QByteArray SvgPaintDevice::document() const
{
    const QByteArray w = millimetres(m_size.width());
    const QByteArray h = millimetres(m_size.height());
    QByteArray doc;
    doc.reserve(m_engine->body().size() + m_engine->defs().size() + 512);
    doc += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\"";
    doc += " width=\"" + w + "mm\" height=\"" + h + "mm\" viewBox=\"0 0 " + w + ' ' + h + "\">\n";
    if (!m_engine->defs().isEmpty())
        doc += "<defs>\n" + m_engine->defs() + "</defs>\n";
    doc += m_engine->body();
    doc += "</svg>\n";
    return doc;
}

// Width and height are the page size in mm rounded up, e.g. 40.5 mm gives 41; the millimetre
// metrics give the same numbers. Any metric not listed gives 0.
int SvgPaintDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
    case PdmWidthMM:
        return int(std::ceil(m_size.width()));
    case PdmHeight:
    case PdmHeightMM:
        return int(std::ceil(m_size.height()));
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 25; // one unit is a millimetre
    case PdmNumColors:
        return 0x7FFFFFFF;
    case PdmDepth:
        return 32;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    }
    return 0;
}

} // namespace vns
