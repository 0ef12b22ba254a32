#pragma once

#include "model/sealparams.h"

#include <QImage>
#include <QPolygon>
#include <QSize>

#include <cstdint>
#include <optional>

class QPainter;

namespace vns {

class TVnArcLabel;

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
    // Export scale: the seal is laid out at its design size exactly as at 1 and painted s times
    // larger, outlines smooth, the external picture resampled from its file, the effects'
    // radius scaled. At 1 the picture is the designed one, pixel for pixel.
    double scale = 1.0;
    // Seed of the sponge effect's random source; a fresh one when absent.
    std::optional<std::uint32_t> spongeSeed;
};

// The most pixels a seal picture may have: the largest seal the editors allow (900 mm at
// 500 dpi, 17,727 px square). Larger export scales are refused before anything is drawn.
inline constexpr qint64 kLargestSealPixels = qint64(17727) * 17727;

// The picture size a generation at this scale makes, round(s * surface) on each axis.
QSize ScaledSurfaceSize(const TSealParams &params, double scale);

// Throws VnsError unless the scale is a finite number above 0 whose picture has at most
// kLargestSealPixels pixels.
void CheckExportScale(const TSealParams &params, double scale);

// Draws the parameter set into the seal bitmap. Throws VnsError on failure (an unreadable
// picture, an image too large to allocate, a scale CheckExportScale refuses); the caller
// keeps its previous result then.
// Safe to call from several threads at once (the command line's batch does): the shared
// font, glyph, raster and tile caches of the elements each hold their own lock.
GenerationResult Generate(const TSealParams &params, const GenerateOptions &options = {});

struct SealPaintOptions {
    QSize subFrameLimit; // as in GenerateOptions
    // Device pixels per design pixel: the resolution the external picture is resampled at
    // and, with rasterFallbacks, the one of the parts drawn as pictures.
    double scale = 1.0;
    // For vector devices: frame strokes of a hatch or picture texture are drawn as pictures
    // at the scale, so every writer shows the same texture.
    bool rasterFallbacks = false;
};

// Paints every element in stacking order on a painter set to surface coordinates (the caller
// adds the capture shift, any magnification and the clip). Any paint device: the seal bitmap,
// a PDF page, a printer, a zoomed preview. Returns the main frame's vertices in surface
// coordinates (empty for an ellipse).
QPolygon PaintSeal(QPainter &painter, const TSealParams &params, const SealPaintOptions &options);

// An arc text's label on a surface as the seal lays it out, before the glyph offsets and the
// painting options: the one set-up that drawing and size fitting share.
TVnArcLabel ArcTextLabel(const TArcTextParams &arc, const QRect &surface);

} // namespace vns
