#pragma once

#include "testsupport.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace vns::test {

inline QByteArray readBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// Points the data folder at a fresh folder for one test.
inline QString useFreshDataHome(const QString &name)
{
    const QString dir = freshTempDir(name);
    qputenv("XDG_DATA_HOME", dir.toUtf8());
    return dir;
}

} // namespace vns::test
