/*
 * Turns seal parameters into saved files or in-memory bytes, either as pixel pictures through the
 * save chain or as SVG and PDF documents. ExportSeal and EncodeSeal both first build SaveOptions
 * with checkedSaveOptions, which checks the export scale and dpi before any bitmap is generated.
 * Vector formats then go to encodeDocument, and picture formats generate a scaled bitmap and go to
 * encodePicture. encodeDocument either puts the binarised bitmap on the page as one picture or
 * paints a SealArtwork, and both go through a DrawOnPage callback that svgDocument or pdfDocument
 * calls with a painter and the target rectangle of the page.
 */
#include "sealexport.h"

#include "sealartwork.h"
#include "svgpaintdevice.h"

#include "generation/generator.h"
#include "model/error.h"
#include "model/units.h"
#include "output/imagewriters.h"
#include "output/outputsupport.h"
#include "output/postprocess.h"
#include "output/savechain.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <functional>
#include <new>

namespace vns {

namespace {

using DrawOnPage = std::function<void(QPainter &painter, const QRectF &target)>;

// The page's device units are millimetres, so the target is the whole page from the origin; the
// inner block ends the painter before document() collects what the engine wrote.
QByteArray svgDocument(const QSizeF &sizeMm, double pixelsPerMm, const DrawOnPage &draw)
{
    SvgPaintDevice page(sizeMm, pixelsPerMm);
    {
        QPainter painter(&page);
        draw(painter, QRectF(QPointF(0, 0), sizeMm));
    }
    return page.document();
}

// The page is the given page, or without one exactly the seal's size, always with no margins. The
// seal's corner is `at` when given, else centred on a given page, else the origin: a 40 x 40 mm
// seal on a 210 x 297 mm page goes to (85, 128.5) mm.
QByteArray pdfDocument(const QSizeF &sizeMm, const std::optional<QPageSize> &page, const std::optional<QPointF> &at,
                       const DrawOnPage &draw)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("澄岚印鉴工坊"));
        writer.setTitle(QStringLiteral("图章"));
        const QPageSize size =
            page ? *page : QPageSize(sizeMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
        writer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        const QSizeF paper = size.size(QPageSize::Millimeter);
        const QPointF corner =
            at     ? *at
            : page ? QPointF((paper.width() - sizeMm.width()) / 2, (paper.height() - sizeMm.height()) / 2)
                   : QPointF(0, 0);
        QPainter painter;
        // A failed begin throws, so the caller gets no partial document.
        if (!painter.begin(&writer))
            throw VnsError(QCoreApplication::translate("Export", "无法生成PDF文档!"));
        const double unitsPerMm = writer.resolution() / 25.4;
        // The painter works in the writer's device units, resolution() / 25.4 per millimetre, so
        // the corner and size in mm are converted.
        draw(painter, QRectF(corner * unitsPerMm, sizeMm * unitsPerMm));
        // Ending the painter completes the PDF in the buffer before data is returned.
        painter.end();
    }
    return data;
}

// A picture of the seal for a vector document: exactly white is transparent when the seal is.
QImage pictureForPage(const QImage &bitmap, bool transparent)
{
    // Always converted to ARGB32 so there is an alpha channel; only RGB exactly 0xFFFFFF becomes
    // fully transparent, so near-white pixels stay.
    QImage picture = bitmap.convertToFormat(QImage::Format_ARGB32);
    if (transparent)
        for (int y = 0; y < picture.height(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                if ((row[x] & 0xFFFFFFu) == 0xFFFFFFu)
                    row[x] = 0;
        }
    return picture;
}

// Only SVG uses pixelsPerMm, for its picture parts; every other kind is a PDF and takes
// options.page and options.at instead.
QByteArray encodeVector(const ExportOptions &options, ImageFileKind kind, const QSizeF &sizeMm, double pixelsPerMm,
                        const DrawOnPage &draw)
{
    if (kind == ImageFileKind::Svg)
        return svgDocument(sizeMm, pixelsPerMm, draw);
    return pdfDocument(sizeMm, options.page, options.at, draw);
}

} // namespace

// At scale 1 the dpi is returned unchanged; otherwise the product is rounded half to even, e.g.
// 301 dpi at scale 0.5 gives 150.5 and records 150.
int ExportDpi(const TSealParams &params, double scale)
{
    return scale == 1.0 ? params.output.dpi : roundHalfEven(params.output.dpi * scale);
}

QByteArray EncodeSealSvg(const SealArtwork &artwork, double pixelScale)
{
    // Device pixels per millimetre for the picture parts: 600 dpi at scale 2 gives 1200 / 25.4,
    // about 47.24.
    const double pixelsPerMm = artwork.params().output.dpi * pixelScale / 25.4;
    return svgDocument(artwork.sizeMm(), pixelsPerMm,
                       [&](QPainter &p, const QRectF &target) { artwork.paint(p, target, pixelScale); });
}

QByteArray EncodeSealPdf(const SealArtwork &artwork, double pixelScale, const std::optional<QPageSize> &page,
                         const std::optional<QPointF> &at)
{
    return pdfDocument(artwork.sizeMm(), page, at,
                       [&](QPainter &p, const QRectF &target) { artwork.paint(p, target, pixelScale); });
}

namespace {

// The scale and dpi checks run before anything is generated; a VnsError from them is rethrown with
// the file name on a new line when a name is given.
SaveOptions checkedSaveOptions(const TSealParams &params, const ExportOptions &options, const QString &fileName)
{
    SaveOptions save = SaveOptions::fromOutput(params.output);
    save.binarize = options.binarize;
    try {
        CheckExportScale(params, options.scale);
        save.dpi = ExportDpi(params, options.scale);
        output_detail::checkDpi(save.dpi);
    } catch (const VnsError &e) {
        throw VnsError(fileName.isEmpty() ? e.message() : e.message() + QStringLiteral("\r\n") + fileName);
    }
    return save;
}

// The full seal, not the preview, at the export scale. Generation errors get the file name
// appended, and running out of memory becomes a VnsError.
QImage scaledSealBitmap(const TSealParams &params, const ExportOptions &options, const QString &fileName)
{
    GenerateOptions generate;
    generate.subFrameLimit = options.subFrameLimit;
    generate.scale = options.scale;
    generate.preview = false;
    try {
        return Generate(params, generate).sealBitmap;
    } catch (const VnsError &e) {
        throw VnsError(fileName.isEmpty() ? e.message() : e.message() + QStringLiteral("\r\n") + fileName);
    } catch (const std::bad_alloc &) {
        throw VnsError(QCoreApplication::translate("Export", "内存不足,不能生成图章!\r\n") + fileName);
    }
}

// The save chain's picture without a copy for the cut: the cut is a view into the seal bitmap,
// so a large export holds one picture, not two. The pixels, and so the bytes, are those of the
// save chain.
QByteArray encodePicture(const QImage &sealBitmap, ImageFileKind kind, const SaveOptions &save)
{
    // The view is taken only in the plain case: no turn, no binarisation, border cutting on, a
    // 32-bit RGB bitmap and some ink found; any other case encodes the whole bitmap through
    // EncodeSealImage.
    InkBounds b;
    if (save.rotationDeg != 0 || save.binarize || !save.cutWhiteBorder || sealBitmap.format() != QImage::Format_RGB32 ||
        !FindInkBounds(sealBitmap, clWhite, b))
        return EncodeSealImage(sealBitmap, kind, save);
    // The view starts at row b.top, column b.left at 4 bytes a pixel and keeps the source's
    // stride; ink from (10, 20) to (109, 219) gives a 100 x 200 view. It does not own its pixels,
    // so sealBitmap must outlive the encoding.
    const QImage cut(sealBitmap.constBits() + qsizetype(b.top) * sealBitmap.bytesPerLine() + qsizetype(b.left) * 4,
                     b.right - b.left + 1, b.bottom - b.top + 1, sealBitmap.bytesPerLine(), QImage::Format_RGB32);
    return EncodeImageAs(cut, kind, save.transparent, save.dpi);
}

QByteArray encodeDocument(const TSealParams &params, ImageFileKind kind, const ExportOptions &options,
                          const SaveOptions &save)
{
    // At the checked export dpi one picture pixel is one export pixel on the page: 600 pixels wide
    // at 600 dpi is 25.4 mm.
    const double pixelsPerMm = save.dpi / 25.4;
    if (options.binarize) {
        // Black and white by a threshold is a matter of pixels: the binarised picture of the
        // save chain, at the export resolution, fills the page.
        const QImage bitmap = PrepareOutputBitmap(scaledSealBitmap(params, options, QString()), save);
        // The binarised picture gets white made transparent only when the seal's output is
        // transparent.
        const QImage picture = pictureForPage(bitmap, params.output.transparent);
        const QSizeF sizeMm(picture.width() / pixelsPerMm, picture.height() / pixelsPerMm);
        return encodeVector(options, kind, sizeMm, pixelsPerMm, [&](QPainter &p, const QRectF &target) {
            p.setRenderHint(QPainter::LosslessImageRendering);
            p.drawImage(target, picture);
        });
    }
    // The Saved extent built with the export scale gives an ink margin of one export pixel, and
    // its picture parts are drawn at options.scale.
    const SealArtwork artwork(params, SealArtwork::Extent::Saved, options.subFrameLimit, options.scale);
    return encodeVector(options, kind, artwork.sizeMm(), pixelsPerMm,
                        [&](QPainter &p, const QRectF &target) { artwork.paint(p, target, options.scale); });
}

} // namespace

void ExportSeal(const TSealParams &params, const QString &fileName, const ExportOptions &options)
{
    // An explicit format wins over the extension; a null format from an unknown extension ends in
    // SaveSealImage below.
    const TOutputFormat *format = options.format ? options.format : OutputFormatOfFile(fileName);
    const SaveOptions save = checkedSaveOptions(params, options, fileName);
    // Vector documents never generate the bitmap here; encodeDocument runs inside the callback
    // that saveEncoded calls.
    if (format && format->vector) {
        output_detail::saveEncoded(fileName, [&] { return encodeDocument(params, format->kind, options, save); });
        return;
    }
    // The bitmap is generated before saving, with the file name for its error messages.
    const QImage bitmap = scaledSealBitmap(params, options, fileName);
    if (format)
        output_detail::saveEncoded(fileName, [&] { return encodePicture(bitmap, format->kind, save); });
    else
        SaveSealImage(bitmap, fileName, save); // the designer's rule: GIF for any other extension
}

// The same routing as ExportSeal, but the format must be given and errors carry no file name.
QByteArray EncodeSeal(const TSealParams &params, const TOutputFormat &format, const ExportOptions &options)
{
    const SaveOptions save = checkedSaveOptions(params, options, QString());
    if (format.vector)
        return encodeDocument(params, format.kind, options, save);
    return encodePicture(scaledSealBitmap(params, options, QString()), format.kind, save);
}

} // namespace vns
