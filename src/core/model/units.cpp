#include "units.h"

#include <QCoreApplication>

#include <algorithm>
#include <climits>
#include <cmath>

namespace vns {

int roundHalfEven(double v)
{
    // nearbyint follows the current rounding mode, which is round-to-nearest-even. A value
    // outside int (or not a number) would be undefined behaviour to convert: it saturates.
    const double r = std::nearbyint(v);
    if (std::isnan(r))
        return 0;
    if (r <= double(INT_MIN))
        return INT_MIN;
    if (r >= double(INT_MAX))
        return INT_MAX;
    return int(r);
}

qint64 MmToPixels(double mm, int dpi)
{
    // 64 bits: a frame of two billion millimetres must give its true size, not a wrapped one.
    const double r = std::nearbyint(mm / 25.4 * dpi);
    constexpr double kLimit = 4.0e18;
    return std::isnan(r) ? 0 : qint64(std::clamp(r, -kLimit, kLimit));
}

double PixelsToMm(double px, int dpi)
{
    return dpi == 0 ? 0.0 : px / dpi * 25.4;
}

QString formatSignificant(double v)
{
    return QString::number(v, 'g', 15);
}

QString pixelsPerMmText(int dpi)
{
    return QCoreApplication::translate("Units", "1毫米=%1像素").arg(roundHalfEven(1.0 / 25.4 * dpi));
}

QString pointSizeText(int screenPpi, int dpi)
{
    const double p = screenPpi / 72.0;
    const double m = p / dpi * 25.4;
    return QCoreApplication::translate("Units", "字体1磅=%1像素=%2毫米")
        .arg(formatSignificant(p), formatSignificant(m));
}

QString fontButtonHint(int sizePoints, int screenPpi, int dpi)
{
    const double px = double(sizePoints) * screenPpi / 72.0;
    const int pxPerMm = roundHalfEven(dpi / 25.4);
    const double mm = pxPerMm == 0 ? 0.0 : px / pxPerMm;
    return QCoreApplication::translate("Units", "%1号字体=%2像素=%3毫米")
        .arg(QString::number(sizePoints), QString::number(roundHalfEven(px)), formatSignificant(mm));
}

} // namespace vns
