/*
 * Gives every fuzz target a shared scratch directory, created on first use and reused for the
 * whole process. The application must start before any code under test uses fonts or images, and
 * failures abort the process.
 */
#include "fuzzsupport.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace vns::fuzz {

namespace {

QTemporaryDir &scratchDir()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/vns-fuzz-XXXXXX"));
    return dir;
}

} // namespace

void startApplication()
{
    // Deliberately never destroyed: Qt cannot be torn down from the static destructors at exit.
    static QGuiApplication *app = nullptr;
    if (app)
        return;
    // These must be set before the application is constructed, which is why they come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_DATA_HOME", QFile::encodeName(scratchDir().path()));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(scratchDir().path()));
    // Static because the application keeps using argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "vns-fuzz";
    static char *argv[] = {name, nullptr};
    app = new QGuiApplication(argc, argv);
}

QString scratchPath(const QString &name)
{
    return scratchDir().path() + QLatin1Char('/') + name;
}

QString scratchFile(const std::uint8_t *data, std::size_t size, const QString &extension)
{
    const QString path = scratchPath(QStringLiteral("input") + extension);
    QFile f(path);
    // Truncate drops the previous input's tail, since every call reuses the same file name.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        fail(QStringLiteral("cannot write the scratch file ") + path);
    return path;
}

void fail(const QString &what)
{
    std::fprintf(stderr, "fuzz invariant failed: %s\n", what.toLocal8Bit().constData());
    std::abort();
}

} // namespace vns::fuzz
