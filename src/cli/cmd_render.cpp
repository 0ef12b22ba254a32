#include "cli.h"
#include "paramsource.h"

#include "elements/fontresolver.h"
#include "generation/generator.h"
#include "output/savechain.h"
#include "model/error.h"
#include "persist/settings.h"

#include <QFileInfo>

namespace vns::cli {

// render -o FILE [source] [--set KEY=VALUE]... [--binarize] [--crop|--no-crop]
// The same chain as the designer's save command: generate, then save with the
// output settings, the resolution recorded in the file.
int runRender(QStringList args)
{
    QString outFile;
    if (!takeOption(args, QStringLiteral("-o"), outFile) && !takeOption(args, QStringLiteral("--output"), outFile))
        throw UsageError("render 需要 -o FILE (render needs -o FILE)");
    const bool binarize = takeFlag(args, QStringLiteral("--binarize"));
    const bool crop = takeFlag(args, QStringLiteral("--crop"));
    const bool noCrop = takeFlag(args, QStringLiteral("--no-crop"));
    if (crop && noCrop)
        throw UsageError("--crop 与 --no-crop 不能同时使用 (--crop and --no-crop exclude each other)");

    TSealParams params = LoadParamsFromArgs(args);
    ApplySetOptions(params, args);
    expectNoMore(args);

    // The crop option lives in the settings file, not in the formats.
    params.output.cutWhiteBorder = crop ? true : noCrop ? false : ReadAppOptions().cutWhiteBorder;

    // Without a Chinese face every text would come out as empty boxes: refuse instead.
    if (const QString missing = MissingCjkFontMessage(); !missing.isEmpty())
        throw VnsError(missing);
    const GenerationResult seal = Generate(params);
    SaveOptions options = SaveOptions::fromOutput(params.output);
    options.binarize = binarize;
    SaveSealImage(seal.sealBitmap, QFileInfo(outFile).absoluteFilePath(), options);
    return 0;
}

} // namespace vns::cli
