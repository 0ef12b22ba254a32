#pragma once

#include "model/sealparams.h"

#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QTransform>

class QPainter;

namespace vns {

// A seal ready to be drawn at any size on any paint device (a PDF or SVG page, a printer, a
// zoomed preview): the picture the save command writes, as shapes.
//   SealArtwork art(params, SealArtwork::Extent::Saved);
//   art.sizeMm();                                  // the seal's size on paper
//   art.paint(painter, targetRect, pixelScale);    // the picture stretched over targetRect
// The picture is the seal bitmap turned by output.rotationDeg and, for Extent::Saved with
// output.cutWhiteBorder, cut to its ink with a margin of one pixel at the export resolution
// (exportScale), as the saved picture is; the preview extent keeps the white border. With
// effects other than neutral the seal is drawn as one picture at pixelScale.
class SealArtwork {
public:
    enum class Extent { Saved, Preview };

    SealArtwork(const TSealParams &params, Extent extent, const QSize &subFrameLimit = {}, double exportScale = 1.0);

    const TSealParams &params() const { return m_params; }
    // Size of the picture in pixels at output.dpi, and on paper.
    QSizeF designSize() const { return m_size; }
    QSizeF sizeMm() const;
    // Maps the seal's surface coordinates to the picture's pixels.
    const QTransform &surfaceToPicture() const { return m_surfaceToPicture; }

    // Draws the picture over target (painter coordinates), clipped to it. pixelScale is the
    // number of device pixels per design pixel; parts that are pictures (textured strokes,
    // the external picture, effects) are made at that resolution.
    void paint(QPainter &painter, const QRectF &target, double pixelScale) const;

private:
    TSealParams m_params;
    QSize m_subFrameLimit;
    QSizeF m_size;
    QTransform m_surfaceToPicture;
};

} // namespace vns
