#pragma once

#include "model/color.h"

#include <QImage>

#include <cstdint>

namespace vns {

// Inclusive pixel indices of the area that holds ink.
struct InkBounds {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Finds the smallest rectangle holding every pixel whose colour differs exactly from the
// background, grown by one pixel on each side where the image has room. Returns false (and
// leaves bounds alone) when every pixel is background. Alpha plays no part in the comparison.
bool FindInkBounds(const QImage &bitmap, TColor background, InkBounds &bounds);

// Cuts the bitmap to its ink bounds against white; the result is 24-bit. An all-white (or
// empty) bitmap becomes a single white pixel and the result is false.
bool CropWhiteBorder(QImage &bitmap);

// Reduces the bitmap to black and white in place: blue below the threshold gives black,
// otherwise white. The bitmap ends 32-bit; a 32-bit bitmap keeps its alpha, others get 255.
void BinariseBitmap(QImage &bitmap, std::uint8_t threshold);

} // namespace vns
