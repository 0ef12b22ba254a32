/*
 * Turns the picture options of render and batch into a SealOutput and then writes seals with it.
 * fromCommandLine checks the options against each other and against the -o target, failing through
 * cl.fail. It leaves format empty when the extension should decide. write copies the parameters,
 * sets the crop choice, builds ExportOptions and sends the result to standard output, to a batch
 * file or to ExportSeal.
 */
#include "sealoutput.h"

#include "batchfile.h"
#include "cli.h"
#include "commandline.h"

#include "export/sealexport.h"
#include "persist/settings.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cmath>

namespace vns::cli {

namespace {

// A positive number for --dpi or --scale; anything else is wrong usage.
double positiveNumber(const CommandLine &cl, const QString &option)
{
    const QString text = cl.value(option);
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        cl.fail(QCoreApplication::translate("Cli", "--%1 需要数字: %2").arg(option, text));
    if (v <= 0)
        cl.fail(QCoreApplication::translate("Cli", "--%1 必须大于0: %2").arg(option, text));
    return v;
}

// A paper name ("A4", "Letter", ...) or a size in millimetres ("210x297").
QPageSize paper(const CommandLine &cl)
{
    const QString t = cl.value(QStringLiteral("page")).trimmed();
    // The split ignores case, so "210X297" gives ["210","297"], a 210 by 297 mm page. Each side
    // must be above 0 and at most 5000 mm.
    const QStringList wh = t.split(QLatin1Char('x'), Qt::KeepEmptyParts, Qt::CaseInsensitive);
    if (wh.size() == 2) {
        bool okW = false;
        bool okH = false;
        const double w = wh[0].toDouble(&okW);
        const double h = wh[1].toDouble(&okH);
        if (okW && okH && w > 0 && h > 0 && w <= 5000 && h <= 5000)
            return QPageSize(QSizeF(w, h), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    }
    // Otherwise the text is compared with every Qt page key except Custom, ignoring case, so "a4"
    // matches A4.
    for (int id = 0; id <= int(QPageSize::LastPageSize); ++id) {
        const auto pageId = QPageSize::PageSizeId(id);
        if (pageId != QPageSize::Custom && QPageSize::key(pageId).compare(t, Qt::CaseInsensitive) == 0)
            return QPageSize(pageId);
    }
    // Reached only when neither form matched; cl.fail throws, so no value is returned past it.
    cl.fail(QCoreApplication::translate("Cli", "未知纸张: %1 (A4、Letter 等, 或 宽x高 毫米)").arg(t));
}

QPointF corner(const CommandLine &cl)
{
    const QStringList xy = cl.value(QStringLiteral("at")).split(QLatin1Char(','));
    bool okX = false;
    bool okY = false;
    // For example, "10,20" gives (10, 20), while "10" or "1,2,3" leave the ok flags false and
    // fail.
    const double x = xy.size() == 2 ? xy[0].trimmed().toDouble(&okX) : 0;
    const double y = xy.size() == 2 ? xy[1].trimmed().toDouble(&okY) : 0;
    if (!okX || !okY || !std::isfinite(x) || !std::isfinite(y))
        cl.fail(QCoreApplication::translate("Cli", "--at 需要 X,Y (毫米): %1").arg(cl.value(QStringLiteral("at"))));
    return {x, y};
}

} // namespace

SealOutput SealOutput::fromCommandLine(const CommandLine &cl, const QString &target)
{
    SealOutput out;
    // --format wins. Without it, "-" has no extension and is refused, and a file target must have
    // a known extension. format then stays null, so write picks it from each file name.
    if (cl.isSet(QStringLiteral("format"))) {
        const QString name = cl.value(QStringLiteral("format"));
        out.format = OutputFormatByName(name);
        if (!out.format)
            cl.fail(QCoreApplication::translate("Cli", "未知的图片格式 \"%1\" (可用: %2)")
                        .arg(name, OutputFormatNameList()));
    } else if (target == QLatin1String("-")) {
        cl.fail(QCoreApplication::translate("Cli", "-o - 需要 --format (%1)").arg(OutputFormatNameList()));
    } else if (!OutputFormatOfFile(target)) {
        cl.fail(QCoreApplication::translate("Cli", "无法从扩展名判断 %1 的图片格式 (可用: %2; 或给出 --format)")
                    .arg(target, OutputFormatNameList()));
    }
    const bool crop = cl.isSet(QStringLiteral("crop"));
    const bool noCrop = cl.isSet(QStringLiteral("no-crop"));
    if (crop && noCrop)
        cl.fail(QCoreApplication::translate("Cli", "--crop 与 --no-crop 不能同时使用"));
    out.binarize = cl.isSet(QStringLiteral("binarize"));
    if (cl.isSet(QStringLiteral("dpi")) && cl.isSet(QStringLiteral("scale")))
        cl.fail(QCoreApplication::translate("Cli", "--dpi 与 --scale 不能同时使用"));
    if (cl.isSet(QStringLiteral("dpi")))
        out.dpi = positiveNumber(cl, QStringLiteral("dpi"));
    if (cl.isSet(QStringLiteral("scale")))
        out.scale = positiveNumber(cl, QStringLiteral("scale"));
    // PDF is judged from --format when given, else from the target's extension.
    const bool pdf = out.format ? out.format->kind == ImageFileKind::Pdf
                                : OutputFormatOfFile(target) && OutputFormatOfFile(target)->kind == ImageFileKind::Pdf;
    const bool placed = cl.isSet(QStringLiteral("page")) || cl.isSet(QStringLiteral("at"));
    if (placed && !pdf)
        cl.fail(QCoreApplication::translate("Cli", "--page 与 --at 只用于 PDF"));
    if (cl.isSet(QStringLiteral("at")) && !cl.isSet(QStringLiteral("page")))
        cl.fail(QCoreApplication::translate("Cli", "--at 需要 --page"));
    if (cl.isSet(QStringLiteral("page")))
        out.page = paper(cl);
    if (cl.isSet(QStringLiteral("at")))
        out.at = corner(cl);
    // The crop option lives in the settings file, not in the formats.
    out.cutWhiteBorder = crop ? true : noCrop ? false : ReadAppOptions().cutWhiteBorder;
    return out;
}

void SealOutput::write(const TSealParams &params, const QString &file, bool forBatch) const
{
    // A copy keeps the caller's parameters unchanged when the crop choice is set.
    TSealParams p = params;
    p.output.cutWhiteBorder = cutWhiteBorder;
    ExportOptions options;
    options.binarize = binarize;
    // --dpi is turned into a factor of the parameters' own resolution: 600 over a stored 300 gives
    // scale 2. Without --dpi, scale (default 1.0) is used.
    options.scale = dpi ? *dpi / p.output.dpi : scale;
    options.page = page;
    options.at = at;
    // A null format takes the written file's extension. For "-", fromCommandLine has already
    // required --format.
    options.format = format ? format : OutputFormatOfFile(file);
    if (file == QLatin1String("-"))
        writeOut(EncodeSeal(p, *options.format, options));
    else if (forBatch)
        WriteBatchFile(file, EncodeSeal(p, *options.format, options));
    else
        ExportSeal(p, QFileInfo(file).absoluteFilePath(), options);
}

} // namespace vns::cli
