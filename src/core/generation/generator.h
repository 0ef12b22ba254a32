#pragma once

#include "model/sealparams.h"

#include <QImage>
#include <QPolygon>
#include <QSize>

namespace vns {

struct GenerationResult {
    QImage sealBitmap; // after the effects, before the output rotation (input of saving)
    QImage preview;    // the seal bitmap turned by output.rotationDeg
    // Vertices the main frame drew, in seal bitmap coordinates (empty for an ellipse).
    QPolygon mainFrameVertices;
};

struct GenerateOptions {
    // The largest box a sub frame may take (the designer's preview page); invalid: no limit.
    QSize subFrameLimit;
    // Whether the turned preview is made; saving needs only the seal bitmap.
    bool preview = true;
};

// Draws the parameter set into the seal bitmap. Throws VnsError on failure (an unreadable
// picture, an image too large to allocate); the caller keeps its previous result then.
// Safe to call from several threads at once (the command line's batch does): the shared
// font, glyph, raster and tile caches of the elements each hold their own lock.
GenerationResult Generate(const TSealParams &params, const GenerateOptions &options = {});

} // namespace vns
