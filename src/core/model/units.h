#pragma once

#include <QString>
#include <QtGlobal>

namespace vns {

// Rounds to the nearest integer with halves to the even neighbour; values beyond int give
// INT_MIN or INT_MAX, NaN gives 0.
int roundHalfEven(double v);

// Millimetres to pixels at a resolution: round(mm / 25.4 * dpi), in 64 bits.
qint64 MmToPixels(double mm, int dpi);
// Pixels to millimetres at a resolution.
double PixelsToMm(double px, int dpi);

// A number as the unit texts print it: at most 15 significant digits.
QString formatSignificant(double v);

// "1毫米=" + round(dpi / 25.4) + "像素"
QString pixelsPerMmText(int dpi);
// "字体1磅=" + p + "像素=" + m + "毫米" for a screen resolution and an output dpi.
QString pointSizeText(int screenPpi, int dpi);
// Hint of a font button: size + "号字体=" + px + "像素=" + mm + "毫米".
QString fontButtonHint(int sizePoints, int screenPpi, int dpi);

} // namespace vns
