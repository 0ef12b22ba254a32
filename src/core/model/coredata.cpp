/*
 * Reads a named file from the core library's compiled Qt resources, registering those resources
 * once, on the first call.
 */
#include "coredata.h"

#include <QFile>

static void initCoreResources()
{
    Q_INIT_RESOURCE(coredata);
}

namespace vns {

QByteArray coreDataFile(const QString &name)
{
    static const bool initialised = (initCoreResources(), true);
    Q_UNUSED(initialised);
    QFile f(QStringLiteral(":/vnstampary/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace vns
