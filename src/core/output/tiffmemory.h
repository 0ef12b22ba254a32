#pragma once

// libtiff on a byte array in memory, with the library's messages collected instead of printed.

#include <QByteArray>
#include <QString>

#include <tiffio.h>

namespace vns::output_detail {

class TiffMemoryFile {
public:
    // mode as for TIFFOpen ("w", "r", "r+"); data is the file's initial content.
    TiffMemoryFile(QByteArray data, const char *mode);
    ~TiffMemoryFile();
    TiffMemoryFile(const TiffMemoryFile &) = delete;
    TiffMemoryFile &operator=(const TiffMemoryFile &) = delete;

    TIFF *tiff() const { return m_tiff; }
    // Closes the TIFF (writing pending directories) and returns the file's bytes. False when
    // libtiff reported an error at any time.
    bool close();
    const QByteArray &data() const { return m_data; }
    // The first error libtiff reported, empty when none.
    const QString &errorText() const { return m_error; }

private:
    static tmsize_t readProc(thandle_t h, void *buf, tmsize_t size);
    static tmsize_t writeProc(thandle_t h, void *buf, tmsize_t size);
    static toff_t seekProc(thandle_t h, toff_t off, int whence);
    static int closeProc(thandle_t h);
    static toff_t sizeProc(thandle_t h);
    static int mapProc(thandle_t h, void **base, toff_t *size);
    static void unmapProc(thandle_t h, void *base, toff_t size);
    [[gnu::format(printf, 4, 0)]] static int errorProc(TIFF *tif, void *user, const char *module, const char *fmt,
                                                       va_list ap);
    static int warningProc(TIFF *tif, void *user, const char *module, const char *fmt, va_list ap);

    QByteArray m_data;
    qint64 m_pos = 0;
    QString m_error;
    bool m_failed = false;
    TIFF *m_tiff = nullptr;
};

} // namespace vns::output_detail
