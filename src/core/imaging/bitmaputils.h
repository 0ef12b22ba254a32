#pragma once

#include "model/color.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace vns {

// Bitmaps are QImages. A "24-bit" bitmap is Format_RGB32 (no alpha), a "32-bit" one
// Format_ARGB32. The resolution travels in the image's dots-per-metre fields.

// --- loading (throw VnsError with the program's messages) ---
// Frame `index` of a picture file composited over white, 24-bit; `resolution` gets its dpi.
QImage LoadPictureFrame(const QString &fileName, double &resolution, int index);
// Frame 0; with applyResolution the file's resolution is recorded in the image.
QImage LoadPictureFile(const QString &fileName, bool applyResolution);
QImage LoadGifFile(const QString &fileName);
QImage LoadPngFile(const QString &fileName);
QImage OpenPictureAsBitmap(const QString &fileName);
// Horizontal resolution of image `index` of a file (JPEG density read again when needed).
double FileResolution(const QString &fileName, int index = 0);
int ImageCountOfFile(const QString &fileName);

// --- resolution ---
// Records dpi as pixels per metre: round(dpi * 39.370079), halves to even.
void SetBitmapResolution(QImage &bitmap, double dpi);
int BitmapResolutionDpi(const QImage &bitmap);

// --- geometry ---
// Resamples by factor into round(w*f) x round(h*f), bicubic, over the background colour.
QImage ScaleBitmap(const QImage &source, TColor background, double factor);
QSize RotatedSize(int width, int height, double angleDeg);
// A white canvas of the given size with the picture centred (odd pixel right/bottom).
QImage CentreOnCanvas(const QImage &bitmap, int width, int height);
// Turns the source clockwise by angleDeg on white; with pad the source is first given a
// 5 px white border (and replaced by that padded copy) so the turned edges are smooth.
QImage RotateBitmap(QImage &source, bool pad, double angleDeg);
void RotateBitmapInPlace(QImage &bitmap, bool pad, double angleDeg);

} // namespace vns
