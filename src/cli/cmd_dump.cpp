#include "cli.h"

#include "model/jsonform.h"
#include "model/sealparams.h"

#include <QJsonDocument>

namespace vns::cli {

int runDump(QStringList args)
{
    const bool defaults = takeFlag(args, QStringLiteral("--defaults"));
    expectNoMore(args);
    Q_UNUSED(defaults); // the built-in set is the only source until formats can be read
    const TSealParams params;
    printOut(QString::fromUtf8(QJsonDocument(paramsToJson(params)).toJson(QJsonDocument::Indented)));
    return 0;
}

} // namespace vns::cli
