#pragma once

// The 53 standard hatch patterns, read once from the shipped data file.
//   int HatchStyleCount();                      // 53
//   const THatchStyle &HatchStyle(int style);    // 0..52, throws VnsError outside
//   QImage HatchTile(int style, QColor fg, QColor bg);  // 8 x 8 opaque tile, cached

#include <QColor>
#include <QImage>
#include <QString>

#include <array>
#include <cstdint>

namespace vns {

struct THatchStyle {
    int number = 0;
    QString name;                     // "Horizontal", ..., "SolidDiamond"
    std::array<std::uint8_t, 8> rows; // top to bottom; 0x80 is the leftmost pixel
    bool antialiased = false;         // drawn as smooth diagonal lines, not as exact pixels

    bool isSet(int x, int y) const { return (rows[std::size_t(y & 7)] >> (7 - (x & 7))) & 1; }
};

inline constexpr int kHatchStyleCount = 53;

const THatchStyle &HatchStyle(int style);

// The pattern tile in the given colours: set bits take the foreground, clear bits the background.
QImage HatchTile(int style, const QColor &foreground, const QColor &background);

} // namespace vns
