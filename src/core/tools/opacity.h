#pragma once

#include <QImage>
#include <QString>

namespace vns {

// The transparency tool's apply step: every pure white pixel (0xFFFFFF) becomes fully
// transparent, every other pixel keeps its colour with alpha = 255 × opacity / 100,
// rounded; pixels with alpha 0 are transparent black. The source's own alpha is ignored
// (it is used as a 24-bit picture). Returns a non-premultiplied Format_ARGB32 picture of
// the source's size. Throws VnsError when opacity lies outside 0 … 100.
QImage ApplyOpacity(const QImage &source, int opacityPercent);

// The alpha the apply step gives a non-white pixel.
int OpacityAlpha(int opacityPercent);

// Writes the result as an 8-bit RGBA PNG recording dpi on both axes (pHYs). The file is
// written under a temporary name in the same folder and renamed into place.
// Throws VnsError when the file cannot be written.
void SaveOpacityPng(const QImage &result, const QString &fileName, int dpi);

} // namespace vns
