#pragma once

#include "model/color.h"
#include "model/sealparams.h"
#include "tools/outlineregion.h"
#include "tools/toolrandom.h"

#include <QImage>
#include <QPolygon>
#include <QRect>
#include <QSize>

#include <functional>

namespace vns {

// --- outline of the main frame ---

// The main frame's box in the seal bitmap: (x + 1, y + 1) with its size in pixels.
QRect MainFrameBox(const TSealParams &params);

// The main frame's outline at its box size, (0, 0) at the box's top-left corner.
// shape: 0 ellipse, 1 rectangle, 2 rounded rectangle (corner ellipse min(w, h) div 4),
// anything else the polygon of frameVertices (the frame's own coordinates, as the frame
// drew them), filled by the winding rule; no vertices give an empty region.
TOutlineRegion FrameRegion(int shape, QSize boxSize, const QPolygon &frameVertices);

// The same from a parameter set and the vertices generation reports in seal-bitmap
// coordinates (GenerationResult::mainFrameVertices); they are moved to the box's origin.
// The region stays at the picture's origin; it is not moved to the frame's place.
TOutlineRegion FrameRegion(const TSealParams &params, const QPolygon &sealVertices);

// --- sprinkle ---

struct SprinkleSettings {
    int count = 1500;        // attempts minus one ("马赛克次数")
    int blockSize = 1;       // largest block side ("块大小"), at least 1
    int inkRate = 1;         // percent of spots in ink colour ("杂点比例")
    TColor inkColor = clRed; // the main frame's pen colour
};

struct SprinkleResult {
    int attempts = 0;       // attempts made
    int paintedSpots = 0;   // attempts whose drawn point lay inside the outline
    bool cancelled = false; // the progress hook asked to stop
};

// Called after every attempt that painted, with the attempt's number k (from 0).
// Return false to stop; the GUI lets pending events run here.
using SprinkleProgress = std::function<bool(int attempt)>;

// Scatters count + 1 random blocks of white (or, at inkRate percent, of inkColor) over the
// picture wherever the drawn point lies inside the region. Spots are clamped onto the
// picture. A picture that is not 32-bit is converted to Format_RGB32 first.
SprinkleResult SprinkleBitmap(QImage &picture, const TOutlineRegion &region, const SprinkleSettings &settings,
                              IRandomSource &random, const SprinkleProgress &progress = {});

// --- softening ---

// Averages every pixel with its (q × q) neighbourhood, q = coefficient made odd, clipped at
// the picture's edges, truncating each channel. The averages are written in place column by
// column, top to bottom, so each window already sees the softened pixels to its left and
// above it in its own column. Runs in O(W × H) whatever the coefficient.
// Returns a 24-bit (Format_RGB32) picture; a coefficient below 1 counts as 1.
QImage SoftenBitmap(const QImage &picture, int coefficient);

} // namespace vns
