#pragma once

#include "model/color.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace vns {

// The picture writers. Every Save* call encodes in memory, writes the data under a temporary
// name in the target's folder and renames it into place; it throws VnsError naming the file
// when the bitmap is empty, the dpi is outside 1..65535, the encoder fails or the file cannot
// be written, and an existing file of that name is then left as it was. The resolution is
// recorded while encoding, in each format's own field.
//
// Bitmaps of any QImage format are accepted; alpha is dropped (not composited) by every
// writer except the 32-bit BMP.

// Svg and Pdf are documents drawn from the seal's shapes (the export module writes them); the
// picture writers here refuse them.
enum class ImageFileKind { Bmp, Png, Tiff, Jpeg, Gif, Svg, Pdf };

// ".bmp", ".png", ".tif"/".tiff", ".jpg"/".jpeg" (case-insensitive) name their formats;
// every other extension, none included, is written as GIF.
ImageFileKind ImageFileKindOf(const QString &fileName);

// 8-bit RGB PNG with pHYs in pixels per metre; with transparent set, the exact colour is
// recorded as the single transparent colour (tRNS).
QByteArray EncodePng(const QImage &bitmap, bool transparent, TColor colour, int dpi);
void SavePngFile(const QImage &bitmap, const QString &fileName, bool transparent, TColor colour, int dpi);

// 24-bit colour JPEG (JFIF density in dots per inch).
QByteArray EncodeJpeg(const QImage &bitmap, int quality, int dpi);
void SaveJpegFile(const QImage &bitmap, const QString &fileName, int quality, int dpi);

// Uncompressed BMP with the resolution in the pixels-per-metre fields: 32-bit (alpha kept)
// for a Format_ARGB32 bitmap, 24-bit for every other format.
QByteArray EncodeBmp(const QImage &bitmap, int dpi);
void SaveBmpFile(const QImage &bitmap, const QString &fileName, int dpi);

// 24-bit RGB TIFF, LZW-compressed, with the resolution tags in inches.
QByteArray EncodeTiff(const QImage &bitmap, double dpiX, double dpiY);
void SaveTiffFile(const QImage &bitmap, const QString &fileName, double dpiX, double dpiY);

// One-frame GIF89a: a 256-entry palette of the 20 fixed system colours followed by colours
// computed by a quantiser, Floyd-Steinberg dithering, a looping application extension (loop
// count 0) and a graphic control extension (delay 0). With transparent set, the first palette
// entry equal to the colour that some pixel uses becomes the transparent index; when no
// pixel uses such an entry the frame stays opaque. GIF has no resolution field.
QByteArray MakeGifPicture(const QImage &bitmap, bool transparent, TColor colour);
void SaveGifFile(const QImage &bitmap, const QString &fileName, bool transparent, TColor colour);

// The writer the file name's extension selects: PNG and GIF with white as the transparent
// colour when transparent is set, JPEG at quality 100, the resolution recorded as dpi.
void WriteImageByExtension(const QImage &bitmap, const QString &fileName, bool transparent, int dpi);

// The data the writer of `kind` produces with the same settings, for callers that choose the
// format themselves or write somewhere other than a file. Throws VnsError.
QByteArray EncodeImageAs(const QImage &bitmap, ImageFileKind kind, bool transparent, int dpi);

} // namespace vns
