#pragma once

// Pictures of a large seal take gigabytes; a picture that cannot be allocated must become a
// message, never a null image read through its scan lines.
//   QImage img = NewImage(w, h, QImage::Format_RGB32);     // throws VnsError("内存不足,...")
//   QImage copy = CheckedImage(source.copy(), source.size());
//   GuardMemory([&] { ... });                                // std::bad_alloc becomes VnsError

#include <QImage>
#include <QSize>

#include <new>

namespace vns {

[[noreturn]] void ThrowOutOfMemory(QSize size);

// Pictures read from files may be at most this large: far beyond the largest seal (about
// 17,700 pixels square), yet small enough that decoding one never exhausts the machine.
inline constexpr qint64 kMaxPictureSide = 32767;
inline constexpr qint64 kMaxPicturePixels = qint64(18000) * 18000;
bool PictureSizeUsable(qint64 width, qint64 height);

// A new image of a positive size, or VnsError.
QImage NewImage(int width, int height, QImage::Format format);

// The result of a copy or conversion of a picture of the given size: VnsError when Qt could
// not allocate it (it gives a null image then).
QImage CheckedImage(QImage result, QSize size);

// Gives img pixels of its own before they are written in place; a shared picture would
// otherwise copy itself on the first scan line and hand out a null one when that fails.
void DetachChecked(QImage &img);

// Runs work; a failed allocation inside becomes the out-of-memory VnsError for size.
template <typename Work> auto GuardMemory(QSize size, Work &&work)
{
    try {
        return work();
    } catch (const std::bad_alloc &) {
        ThrowOutOfMemory(size);
    }
}

} // namespace vns
