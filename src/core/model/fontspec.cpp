/*
 * Builds fonts and converts pixel heights to point sizes and back.
 */
#include "fontspec.h"

#include <cmath>

namespace vns {

namespace {
int roundHalfAway(double v)
{
    return int(std::lround(v));
}
} // namespace

TFontSpec TFontSpec::songti(int pixelHeight, bool bold)
{
    TFontSpec f;
    f.height = -pixelHeight;
    f.bold = bold;
    return f;
}

int TFontSpec::size() const
{
    if (pixelsPerInch == 0)
        return 0;
    // At 96 ppi, height -29 gives 21.75, so 22 points; setSize(22) gives -29.33, so -29.
    return roundHalfAway(-double(height) * 72.0 / pixelsPerInch);
}

void TFontSpec::setSize(int points)
{
    height = roundHalfAway(-double(points) * pixelsPerInch / 72.0);
}

} // namespace vns
