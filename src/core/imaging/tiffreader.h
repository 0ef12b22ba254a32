#pragma once

#include <QImage>
#include <QString>

namespace vns {

// TIFF reading through libtiff (Qt ships no TIFF reader on every system).
// Failures come back as an empty result with libtiff's message in `error`.

// True when the file starts with a TIFF or BigTIFF signature.
bool isTiffFile(const QString &fileName);

// Number of pages (image directories); 0 when the file cannot be read.
int tiffPageCount(const QString &fileName, QString *error = nullptr);

// Page `index` as Format_ARGB32_Premultiplied; null on failure.
QImage readTiffPage(const QString &fileName, int index, QString *error = nullptr);

// Resolution of page `index` in dots per inch as recorded (0 when absent or unitless).
bool tiffPageResolution(const QString &fileName, int index, double &xDpi, double &yDpi);

} // namespace vns
