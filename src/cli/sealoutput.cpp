#include "sealoutput.h"

#include "batchfile.h"
#include "cli.h"
#include "commandline.h"

#include "generation/generator.h"
#include "output/savechain.h"
#include "persist/settings.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace vns::cli {

SealOutput SealOutput::fromCommandLine(const CommandLine &cl, const QString &target)
{
    SealOutput out;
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
    // The crop option lives in the settings file, not in the formats.
    out.cutWhiteBorder = crop ? true : noCrop ? false : ReadAppOptions().cutWhiteBorder;
    return out;
}

void SealOutput::write(const TSealParams &params, const QString &file, bool forBatch) const
{
    const GenerationResult seal = Generate(params, {.preview = false});
    SaveOptions options = SaveOptions::fromOutput(params.output);
    options.cutWhiteBorder = cutWhiteBorder;
    options.binarize = binarize;
    const ImageFileKind kind = format ? format->kind : OutputFormatOfFile(file)->kind;
    if (file == QLatin1String("-"))
        writeOut(EncodeSealImage(seal.sealBitmap, kind, options));
    else if (forBatch)
        WriteBatchFile(file, EncodeSealImage(seal.sealBitmap, kind, options));
    else
        SaveSealImageAs(seal.sealBitmap, QFileInfo(file).absoluteFilePath(), kind, options);
}

} // namespace vns::cli
