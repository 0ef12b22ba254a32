#pragma once

#include "model/color.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace vns {

// Bitmaps are QImages. A "24-bit" bitmap is Format_RGB32 (no alpha), a "32-bit" one
// Format_ARGB32. The resolution travels in the image's dots-per-metre fields.

// --- loading (throw VnsError with the program's messages) ---
// A missing file gives "文件不存在!" + name, a file no decoder accepts
// "文件不是合法的图像文件!" + reason + "\r\n" + name. Formats: whatever Qt reads (BMP, PNG,
// JPEG, GIF, ICO, ...) and TIFF through libtiff, decided by content.
// Frame `index` of a picture file composited over white, 24-bit; `resolution` gets its dpi
// (horizontal, else vertical, else the screen's). Index messages:
// "文件中图片序号不能小于0\r\n" + name, "文件中图片序号不能大于或等于" + count + "\r\n" + name.
QImage LoadPictureFrame(const QString &fileName, double &resolution, int index);
// Frame 0; with applyResolution the file's resolution is recorded in the image.
QImage LoadPictureFile(const QString &fileName, bool applyResolution);
// First frame of a GIF / a PNG on white, 24-bit; other formats are refused.
QImage LoadGifFile(const QString &fileName);
QImage LoadPngFile(const QString &fileName);
// ".gif" and ".png" (by extension) go to the loaders above, anything else to the general one.
QImage OpenPictureAsBitmap(const QString &fileName);
// Horizontal resolution of image `index` of a file (JPEG density read again when needed).
double FileResolution(const QString &fileName, int index = 0);
int ImageCountOfFile(const QString &fileName);

// The resolution a tool records for a picture it opened: the file's own (as FileResolution),
// rounded, when it lies within 1..65535 dpi, the range every format can record; otherwise
// 96 dpi and a notice that says so. Loading for the seal applies the same rule silently.
struct TFileDpi {
    int dpi = 96;
    QString notice; // empty when the file's own value is used
};
TFileDpi UsableFileResolution(const QString &fileName);

// --- resolution ---
// Records dpi as pixels per metre: round(dpi * 39.370079), halves to even, on both axes
// (96 -> 3780, 300 -> 11811, 500 -> 19685). A dpi that is not positive: "dpi设置失败0!".
void SetBitmapResolution(QImage &bitmap, double dpi);
int BitmapResolutionDpi(const QImage &bitmap);

// --- geometry ---
// Resamples by factor into round(w*f) x round(h*f), bicubic, over the background colour;
// 24-bit. A zero size gives a null image.
QImage ScaleBitmap(const QImage &source, TColor background, double factor);
QSize RotatedSize(int width, int height, double angleDeg);
// A white canvas of the given size with the picture centred (odd pixel right/bottom).
QImage CentreOnCanvas(const QImage &bitmap, int width, int height);
// Turns the source clockwise by angleDeg on white; with pad the source is first given a
// 5 px white border (and replaced by that padded copy) so the turned edges are smooth.
QImage RotateBitmap(QImage &source, bool pad, double angleDeg);
void RotateBitmapInPlace(QImage &bitmap, bool pad, double angleDeg);
// The padded turn of a bitmap whose white border is cut next: only the part of the turned
// picture that can hold ink is made, so CropWhiteBorder gives what it gives on the whole turn
// with far less memory and time for a large seal. An all-white bitmap becomes 1 x 1 white.
void RotateBitmapForCrop(QImage &bitmap, double angleDeg);

} // namespace vns
