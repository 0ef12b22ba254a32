#pragma once

#include <QImage>
#include <QString>

namespace vns {

// How the mosaic tool saves its picture.
struct MosaicSaveOptions {
    bool transparent = true; // white becomes transparent in PNG and GIF ("透明")
    bool binarise = false;   // black and white by threshold before writing ("二值化阀值")
    int threshold = 180;     // 0..255, compared with the blue component
    int dpi = 96;            // recorded in the file
};

// The writer is chosen by the extension as for the seal (ImageFileKindOf): ".bmp", ".png",
// ".jpg"/".jpeg" (quality 100) and ".tif"/".tiff" name theirs, anything else is GIF. The picture
// is not changed. The file goes through a temporary name in the same folder. Throws VnsError.
void SaveMosaicPicture(const QImage &picture, const QString &fileName, const MosaicSaveOptions &options);

} // namespace vns
