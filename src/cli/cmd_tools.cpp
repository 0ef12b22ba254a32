/*
 * Runs the mosaic and opacity picture tools, each reading one input picture and writing one output
 * file. Each reads all its options through CommandLine first, so a usage mistake throws before the
 * input picture is opened. It then takes the single positional input, finds the resolution to
 * record and opens the picture as a bitmap for the tools library. Mosaic also loads the seal
 * parameters for the main frame's region, ink colour and output settings. Each prints one summary
 * line and returns 0.
 */
#include "cli.h"

#include <QCoreApplication>
#include "commandline.h"
#include "paramsource.h"

#include "generation/generator.h"
#include "imaging/bitmaputils.h"
#include "model/units.h"
#include "tools/mosaic.h"
#include "tools/mosaicsave.h"
#include "tools/opacity.h"

#include <limits>
#include <optional>

namespace vns::cli {

namespace {

// Gives nullopt when the option is absent, so callers can tell "not given" from any value. A given
// value is still range-checked, e.g. --soften 25 against 1..20 fails. The fallback 0 is never
// returned, because isSet is checked first.
std::optional<int> optionalInt(const CommandLine &cl, const QString &name, int min, int max)
{
    if (!cl.isSet(name))
        return std::nullopt;
    return cl.intValue(name, 0, min, max);
}

// Both tools need an explicit, non-empty -o; "--output=" is refused instead of writing to an empty
// path.
QString requiredOutput(const CommandLine &cl)
{
    if (!cl.isSet(QStringLiteral("output")))
        cl.fail(QCoreApplication::translate("Cli", "缺少输出文件 -o OUT"));
    const QString out = cl.value(QStringLiteral("output"));
    if (out.isEmpty())
        cl.fail(QCoreApplication::translate("Cli", "输出文件名为空"));
    return out;
}

// The resolution a tool records for its input picture; an unusable one is reported.
int fileResolution(const QString &in)
{
    // A notice about the file's resolution goes to standard error without stopping the tool; the
    // returned dpi is still recorded.
    const TFileDpi fileDpi = UsableFileResolution(in);
    if (!fileDpi.notice.isEmpty())
        printErr(fileDpi.notice + QLatin1Char('\n'));
    return fileDpi.dpi;
}

// The one positional argument.
QString takeInput(const CommandLine &cl)
{
    // Exactly one positional argument: none, or any extra, is a usage error naming the extras.
    const QStringList args = cl.positional();
    if (args.isEmpty())
        cl.fail(QCoreApplication::translate("Cli", "缺少输入图片 IN"));
    if (args.size() > 1)
        cl.fail(QCoreApplication::translate("Cli", "多余的参数: %1").arg(args.mid(1).join(QLatin1Char(' '))));
    return args.front();
}

} // namespace

int runMosaic(const CommandLine &cl)
{
    const QString out = requiredOutput(cl);
    // These defaults and ranges repeat the ones the command table prints in help (1500, 1..5,
    // 0..100); change both together.
    const int attempts = cl.intValue(QStringLiteral("attempts"), 1500, 0, 999999);
    const int block = cl.intValue(QStringLiteral("block"), 1, 1, 5);
    const int inkRate = cl.intValue(QStringLiteral("ink-rate"), 1, 0, 100);
    const std::optional<int> soften = optionalInt(cl, QStringLiteral("soften"), 1, 20);
    const std::optional<int> threshold = optionalInt(cl, QStringLiteral("binarize"), 0, 255);
    std::optional<std::uint32_t> seed;
    if (cl.isSet(QStringLiteral("seed"))) {
        const QString seedText = cl.value(QStringLiteral("seed"));
        bool ok = false;
        // Parsed as 64-bit and checked against the 32-bit maximum, so 4294967296 fails instead of
        // wrapping to 0.
        const qulonglong v = seedText.toULongLong(&ok);
        if (!ok || v > std::numeric_limits<std::uint32_t>::max())
            cl.fail(QCoreApplication::translate("Cli", "选项 --seed 需要0..4294967295的整数: %1").arg(seedText));
        seed = std::uint32_t(v);
    }
    const bool opaque = cl.isSet(QStringLiteral("opaque"));
    const QString in = takeInput(cl);
    const TSealParams params = LoadParams(cl);

    // Opening a picture makes its resolution the one recorded on saving.
    const int dpi = fileResolution(in);
    QImage picture = OpenPictureAsBitmap(in);

    SprinkleResult sprinkled;
    // With --attempts 0 no spots are sprinkled and the printed counts are those of a default
    // SprinkleResult.
    if (attempts > 0) {
        // Only triangles and the diamond need the vertices the frame draws.
        QPolygon vertices;
        // Relies on the enum order: only shapes after RoundRect run the full generation to get
        // their vertices.
        if (params.frames[0].shape > int(FrameShape::RoundRect))
            vertices = Generate(params).mainFrameVertices;
        const TOutlineRegion region = FrameRegion(params, vertices);
        TToolRandom clockRandom;
        // Both sources exist; seed picks which one is used, so value_or(0) only feeds the seeded
        // source when it is not used.
        TToolRandom seededRandom(seed.value_or(0));
        IRandomSource &random = seed ? static_cast<IRandomSource &>(seededRandom) : clockRandom;
        sprinkled = SprinkleBitmap(
            picture, region,
            {.count = attempts, .blockSize = block, .inkRate = inkRate, .inkColor = params.frames[0].color}, random);
    }
    if (soften)
        picture = SoftenBitmap(picture, *soften);

    // --opaque overrides the parameters' transparency. Binarising happens only when --binarize was
    // given; otherwise the parameters' threshold is passed.
    SaveMosaicPicture(picture, out,
                      {.transparent = params.output.transparent && !opaque,
                       .binarise = threshold.has_value(),
                       .threshold = threshold.value_or(params.output.threshold),
                       .dpi = dpi});
    printOut(QStringLiteral("%1: %2 attempts, %3 spots, %4 dpi\n")
                 .arg(out)
                 .arg(sprinkled.attempts)
                 .arg(sprinkled.paintedSpots)
                 .arg(dpi));
    return 0;
}

int runOpacity(const CommandLine &cl)
{
    const QString out = requiredOutput(cl);
    const int opacity = cl.intValue(QStringLiteral("opacity"), 90, 0, 100);
    const std::optional<int> dpiOption = optionalInt(cl, QStringLiteral("dpi"), 1, 65535);
    const QString in = takeInput(cl);

    // An explicit --dpi skips reading the file's resolution, so no notice about it is printed.
    const int dpi = dpiOption ? *dpiOption : fileResolution(in);
    const QImage result = ApplyOpacity(OpenPictureAsBitmap(in), opacity);
    SaveOpacityPng(result, out, dpi);
    printOut(QStringLiteral("%1: opacity %2%, %3 dpi\n").arg(out).arg(opacity).arg(dpi));
    return 0;
}

} // namespace vns::cli
