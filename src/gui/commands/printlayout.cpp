/*
 * Places the seal picture on the printed page and draws it. PrintTargetRectMm works in millimetres
 * on the full paper: it takes the area inside the margins, sizes the picture by the layout's mode,
 * and aligns it. PaintSealPage converts that rectangle to device pixels and draws the artwork when
 * given, else the bitmap. PrintSeal turns on full-page mode so the millimetres are measured from
 * the paper's edge, then paints one page.
 */
#include "printlayout.h"

#include "export/sealartwork.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace vns::gui {

namespace {

constexpr double kMmPerInch = 25.4;

// Centre in an area starting at 10 with length 190, for a length of 50, gives 10 + (190 - 50) / 2
// = 80.
double place(PrintAlignment alignment, double areaStart, double areaLength, double length)
{
    switch (alignment) {
    case PrintAlignment::Start:
        return areaStart;
    case PrintAlignment::End:
        return areaStart + areaLength - length;
    case PrintAlignment::Centre:
        break;
    }
    return areaStart + (areaLength - length) / 2.0;
}

} // namespace

QSizeF TrueSizeMm(const QSize &picturePx, int dpi)
{
    // A dpi of zero or below gives an empty size, so Normal mode then prints nothing.
    if (dpi <= 0)
        return {};
    // 600 px at 300 dpi is 2 inches, which is 50.8 mm.
    return {picturePx.width() * kMmPerInch / dpi, picturePx.height() * kMmPerInch / dpi};
}

QRectF PrintTargetRectMm(const PrintLayout &layout, const QSizeF &paperMm, const QSize &picturePx)
{
    const double areaLeft = layout.marginLeft;
    const double areaTop = layout.marginTop;
    // Margins wider than the paper give an area of zero, not a negative one.
    const double areaWidth = std::max(0.0, paperMm.width() - layout.marginLeft - layout.marginRight);
    const double areaHeight = std::max(0.0, paperMm.height() - layout.marginTop - layout.marginBottom);

    QSizeF size;
    switch (layout.mode) {
    case PrintSizeMode::Normal:
        size = TrueSizeMm(picturePx, layout.dpi);
        break;
    case PrintSizeMode::FitToPage:
        // With KeepAspectRatio, a 400 x 200 px picture in a 190 x 277 mm area becomes 190 x 95 mm.
        if (!picturePx.isEmpty())
            size = QSizeF(picturePx).scaled(areaWidth, areaHeight, Qt::KeepAspectRatio);
        break;
    case PrintSizeMode::StretchToPage:
        size = QSizeF(areaWidth, areaHeight);
        break;
    case PrintSizeMode::SpecifiedSize:
        // Negative sizes become zero, and PaintSealPage skips the empty rectangle that results.
        size = QSizeF(std::max(0.0, layout.width), std::max(0.0, layout.height));
        break;
    }
    return {place(layout.horizontal, areaLeft, areaWidth, size.width()),
            place(layout.vertical, areaTop, areaHeight, size.height()), size.width(), size.height()};
}

void PaintSealPage(QPainter &painter, const QPrinter &printer, const QImage &picture, const PrintLayout &layout,
                   const SealArtwork *artwork)
{
    if (picture.isNull())
        return;
    const QSizeF paperMm = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    const QRectF mm = PrintTargetRectMm(layout, paperMm, picture.size());
    // An empty rectangle, such as Normal mode at zero dpi, draws nothing.
    if (mm.isEmpty())
        return;
    // Device pixels per millimetre on each axis of the paper.
    const QRect paperPx = printer.pageLayout().fullRectPixels(printer.resolution());
    // Each axis has its own scale, since a printer's resolution may differ between the two
    // directions.
    const double sx = paperPx.width() / paperMm.width();
    const double sy = paperPx.height() / paperMm.height();
    const QRectF target(mm.left() * sx, mm.top() * sy, mm.width() * sx, mm.height() * sy);
    painter.save();
    // A seal is a few flat colours with sharp edges: JPEG compression in a PDF or a print
    // spool would smear ink around them.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (artwork)
        artwork->paint(painter, target, target.width() / picture.width());
    else
        painter.drawImage(target, picture);
    painter.restore();
}

bool PrintSeal(QPrinter &printer, const QImage &picture, const PrintLayout &layout, const SealArtwork *artwork)
{
    // Full-page mode must be set before begin, so painting starts at the paper's edge and matches
    // fullRect.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    PaintSealPage(painter, printer, picture, layout, artwork);
    // end's result tells whether the painter finished the print job.
    return painter.end();
}

} // namespace vns::gui
