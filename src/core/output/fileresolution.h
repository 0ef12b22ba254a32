#pragma once

#include <QString>

namespace vns {

// Records dpi as the horizontal and vertical resolution of an existing picture file without
// touching its pixels, transparency or other images: PNG gets a new pHYs chunk (pixels per
// metre), JPEG its JFIF density (a JFIF header is added when missing), BMP its pixels-per-metre
// fields, every page of a TIFF its resolution tags. GIF has no resolution field and stays as
// it is. The format is recognised by the file's content. The new content is written under a
// temporary name and renamed into place. Throws VnsError: "文件不存在!" + name, "文件不是合法
// 的图像文件!" ... for a file of no supported format, and the write and dpi messages.
void SetFileResolution(const QString &fileName, int dpi);

} // namespace vns
