#pragma once

// "自动适配": the largest size at which a text still fits.
//   int h = FitArcTextSize(params.arcTexts[0], surfaceRect);   // 0: not even the smallest fits
//   int w = FitStraightTextSize(params.subTexts[0], params);
//   QStringList changed = FitTextSizes(params);   // model paths of the sizes it wrote
// The size is the font's character height, or the forced width when the forced look is on.
// Heights are those of whole point sizes, which a saved format keeps exactly.
// An arc text fits when no two glyphs' ink boxes come closer than a pixel, a single glyph is no
// wider than its span, and the glyphs are no taller than half the smaller half axis.
// A straight text fits when its ink lies inside the main frame's inner outline.

#include "model/sealparams.h"

#include <QRect>
#include <QStringList>

namespace vns {

int FitArcTextSize(const TArcTextParams &arc, const QRect &surface);
int FitStraightTextSize(const TSubTextParams &text, const TSealParams &params);

// True when any arc or sub text is set to fit.
bool HasAutoFit(const TSealParams &params);

// Writes the fitted size of every text set to fit into its font height or forced width.
QStringList FitTextSizes(TSealParams &params);

} // namespace vns
