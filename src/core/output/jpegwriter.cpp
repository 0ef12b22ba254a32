/*
 * Encodes a bitmap as a JFIF JPEG in memory with libjpeg. EncodeJpeg checks and clamps its inputs,
 * converts the bitmap to 32 bits and fills a plain JpegJob. runJpegEncoder drives libjpeg, whose
 * fatal errors jump back through the custom error manager instead of ending the process. The
 * buffer that libjpeg allocates is copied into a QByteArray and then freed.
 */
#include "imagewriters.h"

#include <QCoreApplication>

#include "outputsupport.h"

#include <cstdio>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <jpeglib.h>

namespace vns {

using namespace output_detail;

namespace {

struct JpegErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Formats libjpeg's message into the manager's buffer and longjmps back to the setjmp in
// runJpegEncoder.
void jpegErrorExit(j_common_ptr cinfo)
{
    auto *err = reinterpret_cast<JpegErrorManager *>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Warnings and trace messages are discarded.
void jpegOutputMessage(j_common_ptr)
{
}

// Everything libjpeg touches across its longjmp is plain data.
struct JpegJob {
    const QImage *image = nullptr; // Format_RGB32 or Format_ARGB32
    int quality = 100;
    int dpi = 96;
    unsigned char *row = nullptr;
    unsigned char *data = nullptr;
    unsigned long size = 0;
    char message[JMSG_LENGTH_MAX] = {};
};

bool runJpegEncoder(JpegJob &job)
{
    jpeg_compress_struct cinfo;
    JpegErrorManager err;
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = jpegErrorExit;
    err.base.output_message = jpegOutputMessage;
    err.message[0] = '\0';
    // Execution comes back here after a longjmp: the compressor is destroyed, and the message is
    // copied into job so it outlives this frame.
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::memcpy(job.message, err.message, sizeof job.message);
        return false;
    }
    jpeg_create_compress(&cinfo);
    // libjpeg allocates job.data and sets job.size, and EncodeJpeg frees the buffer afterwards.
    jpeg_mem_dest(&cinfo, &job.data, &job.size);

    const QImage &img = *job.image;
    cinfo.image_width = JDIMENSION(img.width());
    cinfo.image_height = JDIMENSION(img.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, job.quality, TRUE);
    // Sampling factors of 1 for every component give 4:4:4 output.
    if (job.quality >= 90) {
        // Full colour resolution at high quality: halved chroma would smear the red ink edges.
        for (int c = 0; c < cinfo.num_components; ++c) {
            cinfo.comp_info[c].h_samp_factor = 1;
            cinfo.comp_info[c].v_samp_factor = 1;
        }
    }
    cinfo.write_JFIF_header = TRUE;
    cinfo.density_unit = 1; // dots per inch
    cinfo.X_density = UINT16(job.dpi);
    cinfo.Y_density = UINT16(job.dpi);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        const auto *src = reinterpret_cast<const QRgb *>(img.constScanLine(int(cinfo.next_scanline)));
        // Packs one row of QRgb values into 3-byte RGB in the row buffer that EncodeJpeg owns,
        // which holds width × 3 bytes.
        unsigned char *dst = job.row;
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = src[x];
            *dst++ = static_cast<unsigned char>(qRed(p));
            *dst++ = static_cast<unsigned char>(qGreen(p));
            *dst++ = static_cast<unsigned char>(qBlue(p));
        }
        JSAMPROW rows[1] = {job.row};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

} // namespace

QByteArray EncodeJpeg(const QImage &bitmap, int quality, int dpi)
{
    checkBitmap(bitmap);
    checkDpi(dpi);
    // 65500 is libjpeg's largest image dimension.
    if (bitmap.width() > 65500 || bitmap.height() > 65500)
        throwEncodeError(QCoreApplication::translate("Output", "图像尺寸超出JPEG格式的限制"));
    const QImage img = as32Bit(bitmap);
    std::vector<unsigned char> row(size_t(img.width()) * 3);

    JpegJob job;
    job.image = &img;
    // Quality is clamped to 0..100; for example, 150 becomes 100.
    job.quality = quality < 0 ? 0 : (quality > 100 ? 100 : quality);
    job.dpi = dpi;
    job.row = row.data();
    const bool ok = runJpegEncoder(job);
    QByteArray out;
    if (ok && job.data)
        out = QByteArray(reinterpret_cast<const char *>(job.data), qsizetype(job.size));
    // Freed on both paths, including when the encoder failed after allocating.
    std::free(job.data);
    if (!ok)
        throwEncodeError(QString::fromLocal8Bit(job.message));
    return out;
}

void SaveJpegFile(const QImage &bitmap, const QString &fileName, int quality, int dpi)
{
    saveEncoded(fileName, [&] { return EncodeJpeg(bitmap, quality, dpi); });
}

} // namespace vns
