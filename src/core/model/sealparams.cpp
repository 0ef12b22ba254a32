/*
 * A default-constructed parameter set copies a single instance, built on first use by running
 * applyDefaults from the field table. That instance starts from the Uninitialised constructor, so
 * building it does not recurse into the default constructor.
 */
#include "sealparams.h"

#include "fieldtable.h"
#include "units.h"

namespace vns {

namespace {
const TSealParams &builtInDefaults()
{
    static const TSealParams defaults = [] {
        TSealParams p{TSealParams::Uninitialised{}};
        applyDefaults(p);
        return p;
    }();
    return defaults;
}
} // namespace

TSealParams::TSealParams()
{
    *this = builtInDefaults();
}

QString TSealParams::starGlyph(const TStarParams &star, bool solid)
{
    if (!star.visible)
        return {};
    if (star.asterisk)
        return QStringLiteral("*");
    return solid ? QStringLiteral("★") : QStringLiteral("☆");
}

qint64 TSealParams::mainFrameWidthPx() const
{
    return MmToPixels(frames[0].width, output.dpi);
}

qint64 TSealParams::mainFrameHeightPx() const
{
    return MmToPixels(frames[0].height, output.dpi);
}

} // namespace vns
