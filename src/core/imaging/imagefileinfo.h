#pragma once

#include <QByteArray>
#include <QString>

namespace vns {

// What a picture file says about itself, read from its headers without decoding pixels.
struct ImageFileInfo {
    bool readable = false; // a picture some decoder of ours accepts
    QString error;         // the decoder's complaint when not readable (may be empty)
    QByteArray format;     // "png", "jpeg", "bmp", "gif", "tiff", "ico", ... (lower case)
    int imageCount = 0;
    // Resolution of the asked image as recorded, 0 when the file records none. A JPEG
    // whose JFIF header holds only an aspect ratio reports that ratio here.
    double xDpi = 0;
    double yDpi = 0;
};

ImageFileInfo readImageFileInfo(const QString &fileName, int index);

// A JPEG's density read from its JFIF header (dots per inch or cm), else from its Exif
// resolution; 0 when it records none.
double jpegDensityDpi(const QString &fileName);

// Logical dots per inch of the primary screen, 96 without one.
double screenDpi();

} // namespace vns
