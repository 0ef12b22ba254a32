#include "cli.h"

#include <QCoreApplication>
#include "commandline.h"
#include "paramsource.h"
#include "sealoutput.h"

#include "elements/fontresolver.h"
#include "model/error.h"

namespace vns::cli {

// The same chain as the designer's save command: generate, then save with the
// output settings, the resolution recorded in the file.
int runRender(const CommandLine &cl)
{
    if (!cl.positional().isEmpty())
        cl.fail(QCoreApplication::translate("Cli", "多余的参数: %1").arg(cl.positional().join(QLatin1Char(' '))));
    if (!cl.isSet(QStringLiteral("output")))
        cl.fail(QCoreApplication::translate("Cli", "缺少输出文件 -o FILE"));
    if (cl.values(QStringLiteral("output")).size() > 1)
        cl.fail(QCoreApplication::translate("Cli", "-o 只能给一次"));
    const QString outFile = cl.value(QStringLiteral("output"));
    if (outFile.isEmpty())
        cl.fail(QCoreApplication::translate("Cli", "输出文件名为空"));
    const SealOutput output = SealOutput::fromCommandLine(cl, outFile);
    const TSealParams params = LoadParams(cl);

    // Without a Chinese face every text would come out as empty boxes: refuse instead.
    if (const QString missing = MissingCjkFontMessage(); !missing.isEmpty())
        throw VnsError(missing);
    output.write(params, outFile);
    return 0;
}

} // namespace vns::cli
