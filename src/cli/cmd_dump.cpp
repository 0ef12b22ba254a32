/*
 * Prints the loaded parameters as indented JSON on standard output. Positional arguments are
 * refused, so only options choose the source.
 */
#include "cli.h"
#include "commandline.h"
#include "paramsource.h"

#include "model/jsonform.h"

#include <QCoreApplication>
#include <QJsonDocument>

namespace vns::cli {

int runDump(const CommandLine &cl)
{
    if (!cl.positional().isEmpty())
        cl.fail(QCoreApplication::translate("Cli", "多余的参数: %1").arg(cl.positional().join(QLatin1Char(' '))));
    const TSealParams params = LoadParams(cl);
    printOut(QString::fromUtf8(QJsonDocument(paramsToJson(params)).toJson(QJsonDocument::Indented)));
    return 0;
}

} // namespace vns::cli
