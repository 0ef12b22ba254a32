#pragma once

#include <QRectF>
#include <QSize>
#include <QSizeF>

class QImage;
class QPainter;
class QPrinter;

namespace vns {
class SealArtwork;
}

namespace vns::gui {

// How the picture is sized on the page.
enum class PrintSizeMode {
    Normal,        // true size: the picture's pixels at the resolution it was laid out at
    FitToPage,     // as large as the printable area allows, keeping the proportions
    StretchToPage, // filling the printable area
    SpecifiedSize  // the width and height given
};

enum class PrintAlignment { Start, Centre, End }; // left/top, centre, right/bottom

// The choices of the print dialog. Lengths are millimetres.
struct PrintLayout {
    double marginLeft = 10.0;
    double marginTop = 10.0;
    double marginRight = 10.0;
    double marginBottom = 10.0;
    PrintAlignment horizontal = PrintAlignment::Centre;
    PrintAlignment vertical = PrintAlignment::Centre;
    PrintSizeMode mode = PrintSizeMode::Normal;
    double width = 0.0; // SpecifiedSize
    double height = 0.0;
    int dpi = 96; // resolution the picture was laid out at, used by Normal
};

// Size of the picture at its true size, in millimetres.
QSizeF TrueSizeMm(const QSize &picturePx, int dpi);

// Where the picture goes on the paper, in millimetres from the paper's top left corner. The
// printable area is the paper less the margins; a picture larger than it overflows around
// its alignment point.
QRectF PrintTargetRectMm(const PrintLayout &layout, const QSizeF &paperMm, const QSize &picturePx);

// Paints the picture on the current page of a printer whose painter covers the whole paper
// (full-page mode). With an artwork of the picture, the seal is drawn from its shapes at the
// printer's resolution in the picture's place instead of the picture's pixels.
void PaintSealPage(QPainter &painter, const QPrinter &printer, const QImage &picture, const PrintLayout &layout,
                   const SealArtwork *artwork = nullptr);

// Prints the picture as one page on the printer (switched to full-page mode). Returns false
// when the printer cannot be started.
bool PrintSeal(QPrinter &printer, const QImage &picture, const PrintLayout &layout,
               const SealArtwork *artwork = nullptr);

} // namespace vns::gui
