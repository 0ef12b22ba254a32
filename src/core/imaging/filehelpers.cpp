#include "filehelpers.h"

namespace vns {

QString FileExtension(const QString &path, bool withDot)
{
    const QString name = path.mid(path.lastIndexOf('/') + 1).trimmed().toLower();
    const qsizetype dot = name.lastIndexOf('.');
    if (dot < 0)
        return QString();
    return name.mid(withDot ? dot : dot + 1);
}

} // namespace vns
