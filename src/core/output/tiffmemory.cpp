/*
 * Gives libtiff a TIFF held in a QByteArray. The constructor passes static callbacks with the
 * object itself as the client handle, and each callback casts that handle back to reach m_data and
 * the cursor m_pos. Errors that libtiff reports reach m_error and m_failed through the same
 * handle, so close() also reports failures from opening, writing or the final flush.
 */
#include "tiffmemory.h"

#include <cstdio>
#include <cstring>

namespace vns::output_detail {

TiffMemoryFile::TiffMemoryFile(QByteArray data, const char *mode) : m_data(std::move(data))
{
    TIFFOpenOptions *options = TIFFOpenOptionsAlloc();
    // Both handlers are routed to this object instead of the process-wide ones. The options are
    // needed only during the open call and are freed right after it.
    TIFFOpenOptionsSetErrorHandlerExtR(options, errorProc, this);
    TIFFOpenOptionsSetWarningHandlerExtR(options, warningProc, this);
    m_tiff = TIFFClientOpenExt("memory", mode, this, readProc, writeProc, seekProc, closeProc, sizeProc, mapProc,
                               unmapProc, options);
    TIFFOpenOptionsFree(options);
    if (!m_tiff)
        m_failed = true;
}

TiffMemoryFile::~TiffMemoryFile()
{
    // The TIFF is closed here only when close() was never called. close() sets m_tiff to null, so
    // it is never closed twice.
    if (m_tiff)
        TIFFClose(m_tiff);
}

bool TiffMemoryFile::close()
{
    if (m_tiff) {
        TIFFClose(m_tiff);
        m_tiff = nullptr;
    }
    return !m_failed;
}

tmsize_t TiffMemoryFile::readProc(thandle_t h, void *buf, tmsize_t size)
{
    auto *self = static_cast<TiffMemoryFile *>(h);
    const qint64 available = qMax<qint64>(0, self->m_data.size() - self->m_pos);
    const qint64 n = qMin<qint64>(size, available);
    if (n > 0)
        std::memcpy(buf, self->m_data.constData() + self->m_pos, size_t(n));
    self->m_pos += n;
    return tmsize_t(n);
}

tmsize_t TiffMemoryFile::writeProc(thandle_t h, void *buf, tmsize_t size)
{
    auto *self = static_cast<TiffMemoryFile *>(h);
    if (size <= 0)
        return 0;
    const qint64 end = self->m_pos + size;
    try {
        // m_pos never passes the size, because seekProc appends any gap first and readProc stops
        // at the end. The grown part therefore runs from the old end to end and is all overwritten
        // by the copy below. A failed allocation returns -1, which libtiff takes as a write error.
        if (end > self->m_data.size())
            self->m_data.resize(qsizetype(end)); // a seek past the end leaves a gap: zero-filled below
    } catch (...) {
        return -1;
    }
    std::memcpy(self->m_data.data() + self->m_pos, buf, size_t(size));
    self->m_pos = end;
    return size;
}

toff_t TiffMemoryFile::seekProc(thandle_t h, toff_t off, int whence)
{
    auto *self = static_cast<TiffMemoryFile *>(h);
    qint64 base = 0;
    if (whence == SEEK_CUR)
        base = self->m_pos;
    else if (whence == SEEK_END)
        base = self->m_data.size();
    // A damaged file may ask for any offset: past the end only a small gap (alignment before
    // appending) is made, never gigabytes of zeros.
    constexpr qint64 kMaxGap = 4096;
    // Example: with a 10000-byte buffer, SEEK_SET to 14096 is allowed and appends 4096 zero bytes,
    // while 14097 gives -1.
    if (off > toff_t(self->m_data.size() + kMaxGap))
        return toff_t(-1);
    const qint64 pos = base + qint64(off);
    if (pos < 0 || pos > self->m_data.size() + kMaxGap)
        return toff_t(-1);
    if (pos > self->m_data.size()) {
        // Fill the gap now so later reads and writes see defined bytes.
        try {
            self->m_data.append(QByteArray(qsizetype(pos - self->m_data.size()), '\0'));
        } catch (...) {
            return toff_t(-1);
        }
    }
    self->m_pos = pos;
    return toff_t(pos);
}

int TiffMemoryFile::closeProc(thandle_t)
{
    return 0;
}

toff_t TiffMemoryFile::sizeProc(thandle_t h)
{
    return toff_t(static_cast<TiffMemoryFile *>(h)->m_data.size());
}

int TiffMemoryFile::mapProc(thandle_t, void **, toff_t *)
{
    // Returning 0 declines mapping, so libtiff reads through readProc.
    return 0;
}

void TiffMemoryFile::unmapProc(thandle_t, void *, toff_t)
{
}

int TiffMemoryFile::errorProc(TIFF *, void *user, const char *module, const char *fmt, va_list ap)
{
    auto *self = static_cast<TiffMemoryFile *>(user);
    // Only the first error is kept, cut to 511 characters by the buffer. Every error still marks
    // the file as failed.
    if (self->m_error.isEmpty()) {
        char text[512];
        std::vsnprintf(text, sizeof text, fmt, ap);
        self->m_error =
            QString::fromLocal8Bit(module ? module : "") + QStringLiteral(": ") + QString::fromLocal8Bit(text);
    }
    self->m_failed = true;
    return 1;
}

int TiffMemoryFile::warningProc(TIFF *, void *, const char *, const char *, va_list)
{
    // Warnings are dropped; returning 1 tells libtiff the message has been handled.
    return 1;
}

} // namespace vns::output_detail
