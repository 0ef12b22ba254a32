#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QSize>

namespace vns {

// Bicubic resampling (Keys kernel, a = -0.5) on premultiplied ARGB, composited onto an
// opaque background at the end. Results are Format_RGB32.

// Resamples the whole source into the whole width x height rectangle. When shrinking the
// kernel widens with the ratio so every source pixel contributes; the source's edges are
// extended (clamped) rather than faded, so border pixels keep their colour.
QImage resampleBicubic(const QImage &source, int width, int height, QRgb background);

// Turns the source clockwise by angleDeg about the centre (width / 2.0, height / 2.0) of a
// width x height canvas, the unturned source having its top-left corner at `offset`.
// Outside the source everything is transparent, so the turned edges fade into the
// background (antialiased).
QImage rotateBicubic(const QImage &source, QSize size, QPoint offset, double angleDeg, QRgb background);

// The same turn of a 24-bit (Format_RGB32) source as if it had first been centred on a white
// canvas `pad` pixels larger on every side (the canvas then being what size and offset refer
// to), computing only the window of the turned canvas. Needs no copy of the source.
QImage rotateBicubicPadded(const QImage &source, int pad, QSize size, QPoint offset, QRect window, double angleDeg,
                           QRgb background);

// cos and sin of an angle in degrees, exact for multiples of 90.
void cosSinDeg(double angleDeg, double &c, double &s);

// A new image or a VnsError when it cannot be allocated.
QImage allocateImage(int width, int height, QImage::Format format);

} // namespace vns
