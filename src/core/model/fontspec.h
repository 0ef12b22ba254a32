#pragma once

#include "color.h"

#include <QString>

namespace vns {

// The screen resolution the seal is laid out at. Fonts are given in screen pixels,
// and the program lays out at the classic 96 pixels per inch whatever the display says.
inline constexpr int kScreenPixelsPerInch = 96;

// A font as the seal formats store it. A negative height is the character height in
// pixels, a positive one the cell height. The size in points follows from the height
// and the pixels per inch the font holds.
struct TFontSpec {
    enum Pitch { Default = 0, Variable = 1, Fixed = 2 };
    enum Charset { DefaultCharset = 1, GB2312Charset = 134 };

    QString face = QStringLiteral("宋体");
    int height = -12;
    int pixelsPerInch = kScreenPixelsPerInch;
    int pitch = Default;
    int charset = GB2312Charset;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    TColor color = clRed;

    // A font of the given character height in pixels, red, in the GB2312 set.
    static TFontSpec songti(int pixelHeight, bool bold = false);

    // Size in points: -height * 72 / ppi, rounded half away from zero.
    int size() const;
    // Sets the height from a size in points at the current pixels per inch.
    void setSize(int points);
    // The character height in pixels (the magnitude of a negative height).
    int pixelHeight() const { return height < 0 ? -height : height; }

    bool operator==(const TFontSpec &) const = default;
};

} // namespace vns
