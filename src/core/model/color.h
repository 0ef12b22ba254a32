#pragma once

#include <QColor>

#include <cstdint>

namespace vns {

// A colour as the seal formats store it: red in the low byte (0x00BBGGRR).
// A high byte of 0x80 marks a system colour; as a signed number it is negative.
using TColor = std::int32_t;

inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clBlack = 0x000000;

inline constexpr int colorRed(TColor c)
{
    return c & 0xFF;
}
inline constexpr int colorGreen(TColor c)
{
    return (c >> 8) & 0xFF;
}
inline constexpr int colorBlue(TColor c)
{
    return (c >> 16) & 0xFF;
}

inline constexpr TColor makeColor(int r, int g, int b)
{
    return TColor((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// Opaque QColor of a colour value; system colours are drawn by their RGB bytes.
inline QColor toQColor(TColor c)
{
    return QColor(colorRed(c), colorGreen(c), colorBlue(c));
}

inline TColor fromQColor(const QColor &c)
{
    return makeColor(c.red(), c.green(), c.blue());
}

} // namespace vns
