#pragma once

// Independent readers for the written files: libpng, libjpeg, libtiff and giflib are called
// directly here, never through the module under test.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>
#include <vector>

namespace vns::test {

QByteArray readFileBytes(const QString &fileName);

struct PngFacts {
    bool ok = false;
    int width = 0;
    int height = 0;
    int bitDepth = 0;
    int colorType = -1;
    bool hasTrns = false;
    int trnsRed = -1, trnsGreen = -1, trnsBlue = -1;
    bool hasPhys = false;
    unsigned physX = 0, physY = 0;
    int physUnit = -1;
    QImage pixels; // Format_RGB32, straight from the decoded rows
};
PngFacts readPng(const QString &fileName);

struct JpegFacts {
    bool ok = false;
    int width = 0;
    int height = 0;
    int components = 0;
    bool sawJfif = false;
    int densityUnit = -1;
    int xDensity = 0, yDensity = 0;
    QImage pixels; // Format_RGB32
};
JpegFacts readJpeg(const QString &fileName);

struct TiffPage {
    int width = 0;
    int height = 0;
    int samplesPerPixel = 0;
    int bitsPerSample = 0;
    bool hasResolution = false;
    float xResolution = 0, yResolution = 0;
    int resolutionUnit = 0;
    QImage pixels; // Format_ARGB32 from TIFFReadRGBAImage
};
// Empty when the file cannot be opened.
std::vector<TiffPage> readTiff(const QString &fileName);

struct GifFacts {
    bool ok = false;
    QByteArray version; // "GIF89a"
    int width = 0;
    int height = 0;
    int imageCount = 0;
    std::vector<QRgb> palette; // colour table of the first frame (local, else global)
    bool loopExtension = false;
    int loopCount = -1;
    bool hasGce = false;
    int delay = -1;
    int transparentIndex = -1;
    std::vector<unsigned char> indices; // first frame
    QImage pixels;                      // first frame mapped through the palette, Format_RGB32
};
GifFacts readGif(const QString &fileName);

struct BmpFacts {
    bool ok = false;
    int headerSize = 0;
    int width = 0;
    int height = 0;
    int bitCount = 0;
    int compression = -1;
    int xPelsPerMeter = 0, yPelsPerMeter = 0;
};
BmpFacts readBmpHeader(const QString &fileName);

// A seal-like picture: white, a red antialiased ring and bar, some text.
QImage makeSealPicture(int size);

} // namespace vns::test
