#include "cli.h"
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

std::optional<int> optionalIntOption(QStringList &args, const QString &name, int min, int max)
{
    QString text;
    if (!takeOption(args, name, text))
        return std::nullopt;
    const int v = toIntOrUsage(text, name);
    if (v < min || v > max)
        throw UsageError(
            QStringLiteral("选项 %1 超出范围 %2..%3: %4").arg(name).arg(min).arg(max).arg(v).toStdString());
    return v;
}

int intOption(QStringList &args, const QString &name, int fallback, int min, int max)
{
    return optionalIntOption(args, name, min, max).value_or(fallback);
}

QString requiredOutput(QStringList &args)
{
    QString out;
    if (!takeOption(args, QStringLiteral("-o"), out) && !takeOption(args, QStringLiteral("--output"), out))
        throw UsageError("缺少输出文件 -o (missing -o OUT)");
    if (out.isEmpty())
        throw UsageError("输出文件名为空 (empty output name)");
    return out;
}

// The one positional argument left after every option was taken.
QString takeInput(QStringList &args)
{
    if (args.isEmpty() || args.constFirst().startsWith(QLatin1String("--")))
        throw UsageError("缺少输入图片 (missing input picture)");
    const QString in = args.takeFirst();
    expectNoMore(args);
    return in;
}

} // namespace

int runMosaic(QStringList args)
{
    const QString out = requiredOutput(args);
    const int attempts = intOption(args, QStringLiteral("--attempts"), 1500, 0, 999999);
    const int block = intOption(args, QStringLiteral("--block"), 1, 1, 5);
    const int inkRate = intOption(args, QStringLiteral("--ink-rate"), 1, 0, 100);
    const std::optional<int> soften = optionalIntOption(args, QStringLiteral("--soften"), 1, 20);
    const std::optional<int> threshold = optionalIntOption(args, QStringLiteral("--binarize"), 0, 255);
    std::optional<std::uint32_t> seed;
    QString seedText;
    if (takeOption(args, QStringLiteral("--seed"), seedText)) {
        bool ok = false;
        const qulonglong v = seedText.toULongLong(&ok);
        if (!ok || v > std::numeric_limits<std::uint32_t>::max())
            throw UsageError(QStringLiteral("选项 --seed 需要0..4294967295的整数: %1").arg(seedText).toStdString());
        seed = std::uint32_t(v);
    }
    const bool opaque = takeFlag(args, QStringLiteral("--opaque"));
    TSealParams params = LoadParamsFromArgs(args);
    ApplySetOptions(params, args);
    const QString in = takeInput(args);

    // Opening a picture makes its resolution the one recorded on saving.
    const int dpi = roundHalfEven(FileResolution(in, 0));
    QImage picture = OpenPictureAsBitmap(in);

    SprinkleResult sprinkled;
    if (attempts > 0) {
        // Only triangles and the diamond need the vertices the frame draws.
        QPolygon vertices;
        if (params.frames[0].shape > int(FrameShape::RoundRect))
            vertices = Generate(params).mainFrameVertices;
        const TOutlineRegion region = FrameRegion(params, vertices);
        TToolRandom clockRandom;
        TToolRandom seededRandom(seed.value_or(0));
        IRandomSource &random = seed ? static_cast<IRandomSource &>(seededRandom) : clockRandom;
        sprinkled = SprinkleBitmap(
            picture, region,
            {.count = attempts, .blockSize = block, .inkRate = inkRate, .inkColor = params.frames[0].color}, random);
    }
    if (soften)
        picture = SoftenBitmap(picture, *soften);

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

int runOpacity(QStringList args)
{
    const QString out = requiredOutput(args);
    const int opacity = intOption(args, QStringLiteral("--opacity"), 90, 0, 100);
    const std::optional<int> dpiOption = optionalIntOption(args, QStringLiteral("--dpi"), 1, 65535);
    const QString in = takeInput(args);

    const int dpi = dpiOption ? *dpiOption : roundHalfEven(FileResolution(in, 0));
    const QImage result = ApplyOpacity(OpenPictureAsBitmap(in), opacity);
    SaveOpacityPng(result, out, dpi);
    printOut(QStringLiteral("%1: opacity %2%, %3 dpi\n").arg(out).arg(opacity).arg(dpi));
    return 0;
}

} // namespace vns::cli
