#pragma once

#include "model/sealparams.h"
#include "output/outputformats.h"

#include <QByteArray>
#include <QPageSize>
#include <QPointF>
#include <QSize>
#include <QString>

#include <optional>

namespace vns {

class SealArtwork;

struct ExportOptions {
    // The export resolution: the seal keeps its size in millimetres and is drawn this many
    // times finer than output.dpi; pictures record round(output.dpi * scale) as their dpi.
    double scale = 1.0;
    bool binarize = false; // the binarised save
    QSize subFrameLimit;   // as in GenerateOptions
    // The format; empty: the file name's extension decides, every unknown one writing GIF as
    // the designer's save command does.
    const TOutputFormat *format = nullptr;
    // PDF only: a page to put the seal on and the seal's top-left corner on it in millimetres
    // (centred when absent). Without a page the page is the seal's own size.
    std::optional<QPageSize> page;
    std::optional<QPointF> at;
};

// The resolution a picture exported at this scale records.
int ExportDpi(const TSealParams &params, double scale);

// Writes the seal: a picture through the save chain at the export scale, or an SVG or PDF
// document. The scale is checked first (CheckExportScale); nothing is written on any failure,
// and an existing file is replaced only by a complete new one. Throws VnsError naming the file.
void ExportSeal(const TSealParams &params, const QString &fileName, const ExportOptions &options = {});
// The same data in memory, for writing elsewhere than a file. Throws VnsError.
QByteArray EncodeSeal(const TSealParams &params, const TOutputFormat &format, const ExportOptions &options = {});

// The vector documents of an artwork. pixelScale is the export scale of the parts that are
// pictures. The PDF's page is the artwork's size unless a page is given.
QByteArray EncodeSealSvg(const SealArtwork &artwork, double pixelScale);
QByteArray EncodeSealPdf(const SealArtwork &artwork, double pixelScale, const std::optional<QPageSize> &page = {},
                         const std::optional<QPointF> &at = {});

} // namespace vns
