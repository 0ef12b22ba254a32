/*
 * Gives the Qt Test programs a data folder of their own, kept for the whole process by a static
 * temporary directory, and reads whole files.
 */
#include "guitestsupport.h"

#include <QFile>
#include <QTemporaryDir>

namespace vns::test {

void useOwnDataFolder()
{
    static QTemporaryDir fallback;
    if (qEnvironmentVariableIsEmpty("XDG_DATA_HOME"))
        qputenv("XDG_DATA_HOME", fallback.path().toLocal8Bit());
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace vns::test
