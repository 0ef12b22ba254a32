#pragma once

#include "model/sealparams.h"
#include "output/outputformats.h"

#include <QPageSize>
#include <QPointF>
#include <QString>

#include <optional>

namespace vns::cli {

class CommandLine;

// How render and batch write a seal: the picture format and the save options of the command line.
struct SealOutput {
    const TOutputFormat *format = nullptr; // nullptr: each file's extension decides
    bool binarize = false;
    bool cutWhiteBorder = true;
    // The export resolution: --dpi N, or --scale S times the parameters' resolution.
    std::optional<double> dpi;
    double scale = 1.0;
    // PDF: the page to put the seal on and where.
    std::optional<QPageSize> page;
    std::optional<QPointF> at;

    // Reads --format, --binarize, --crop, --no-crop, --dpi, --scale, --page and --at. `target` is the -o value (a file,
    // "-" or a name pattern); its extension must name a format unless --format is given.
    static SealOutput fromCommandLine(const CommandLine &cl, const QString &target);

    // Generates the seal and writes it to file ("-": standard output). Throws VnsError.
    // forBatch writes as WriteBatchFile does, leaving the flush to the end of the batch.
    void write(const TSealParams &params, const QString &file, bool forBatch = false) const;
};

} // namespace vns::cli
