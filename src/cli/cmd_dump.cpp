#include "cli.h"
#include "paramsource.h"

#include "model/jsonform.h"
#include "model/sealparams.h"

#include <QJsonDocument>

namespace vns::cli {

int runDump(QStringList args)
{
    TSealParams params = LoadParamsFromArgs(args);
    ApplySetOptions(params, args);
    expectNoMore(args);
    printOut(QString::fromUtf8(QJsonDocument(paramsToJson(params)).toJson(QJsonDocument::Indented)));
    return 0;
}

} // namespace vns::cli
