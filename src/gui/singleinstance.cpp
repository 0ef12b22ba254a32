#include "singleinstance.h"

#include "appinfo.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace vns::gui {

SingleInstance::SingleInstance(const QString &folder)
{
    QDir().mkpath(folder);
    m_lock = std::make_unique<QLockFile>(QDir(folder).filePath(QString::fromLatin1(kInstanceName) + ".lock"));
    // Only a lock whose owner has died counts as stale, however old it is.
    m_lock->setStaleLockTime(0);
    m_first = m_lock->tryLock(0);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultFolder()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir;
}

} // namespace vns::gui
