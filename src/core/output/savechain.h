#pragma once

#include "imagewriters.h"
#include "model/sealparams.h"

#include <QImage>
#include <QString>

namespace vns {

// What the seal's save command takes from the output settings.
struct SaveOptions {
    int rotationDeg = 0;        // clockwise; 0 leaves the seal unturned
    int dpi = 96;               // recorded in the file (1..65535)
    bool transparent = true;    // white becomes transparent in PNG and GIF
    bool cutWhiteBorder = true; // crop to the ink with a one-pixel margin
    bool binarize = false;      // the binarised save: black and white by threshold
    int threshold = 180;        // 0..255, compared with the blue component

    // The options of a parameter set's output page. The binarised save is a command of its
    // own, so binarize stays off: the stored binarisation switch has no effect on saving.
    static SaveOptions fromOutput(const TSealOutputParams &output);
};

// The output bitmap: a copy of the seal bitmap turned by rotationDeg (white padding),
// 24-bit, cut to its ink when cutWhiteBorder, binarised (32-bit) when binarize.
QImage PrepareOutputBitmap(const QImage &sealBitmap, const SaveOptions &options);

// The whole save: PrepareOutputBitmap, then the writer the extension selects with the
// resolution recorded as options.dpi. Throws VnsError naming the file on any failure; the
// file is written under a temporary name and renamed, so an existing file survives a failure.
void SaveSealImage(const QImage &sealBitmap, const QString &fileName, const SaveOptions &options);

// The same chain with the format chosen by the caller: the file data in memory, or written
// to fileName whatever its extension. The bytes equal what SaveSealImage writes for that kind.
QByteArray EncodeSealImage(const QImage &sealBitmap, ImageFileKind kind, const SaveOptions &options);
void SaveSealImageAs(const QImage &sealBitmap, const QString &fileName, ImageFileKind kind, const SaveOptions &options);

} // namespace vns
