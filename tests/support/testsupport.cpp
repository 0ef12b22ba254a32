/*
 * Helpers and main() for the GoogleTest core tests: folders that last until the process exits,
 * pixel comparisons, and a tiny tmpfs for full-disk cases. main sets the platform and the data
 * folder in the environment before it creates the QGuiApplication, then runs GoogleTest.
 */
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>

namespace vns::test {

QString outputDir()
{
    // VNS_TEST_OUTPUT wins when it is set; the path is returned even if mkpath fails.
    QString dir = qEnvironmentVariable("VNS_TEST_OUTPUT");
    if (dir.isEmpty())
        dir = QDir::tempPath() + "/vns-test-output";
    QDir().mkpath(dir);
    return dir;
}

QString freshTempDir(const QString &name)
{
    // Holding every QTemporaryDir here keeps its folder on disk until static destruction at exit.
    static std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    auto dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/vns-" + name + "-XXXXXX");
    QString path = dir->path();
    dirs.push_back(std::move(dir));
    return path;
}

int countDifferentPixels(const QImage &a, const QImage &b)
{
    // -1 marks a size mismatch, which no real count can be.
    if (a.size() != b.size())
        return -1;
    // Both sides go to ARGB32 so that images of different formats compare by colour, alpha
    // included.
    const QImage ca = a.convertToFormat(QImage::Format_ARGB32);
    const QImage cb = b.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < ca.height(); ++y)
        for (int x = 0; x < ca.width(); ++x)
            count += ca.pixel(x, y) != cb.pixel(x, y);
    return count;
}

QRect inkBounds(const QImage &img, QRgb background)
{
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != background)
                r |= QRect(x, y, 1, 1);
    return r;
}

TinyFileSystem::TinyFileSystem(const QString &name, int kilobytes) : m_path(freshTempDir(name))
{
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0777";
    // errno is read straight after the failed mount, before another call can change it.
    if (::mount("tmpfs", QFile::encodeName(m_path).constData(), "tmpfs", 0, options.constData()) == 0)
        m_mounted = true;
    else
        m_why = QStringLiteral("no small file system to fill (mounting tmpfs needs root): ") +
                QString::fromLocal8Bit(std::strerror(errno));
}

TinyFileSystem::~TinyFileSystem()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
}

void TinyFileSystem::fill()
{
    QFile f(m_path + QStringLiteral("/filler"));
    // Unbuffered, so each write reports what the file system took rather than what a buffer
    // accepted.
    if (!f.open(QIODevice::Append | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, 'x');
    // Stops at the first short write, when less than a block is left.
    while (f.write(block) == block.size()) {
    }
    // The last partial block may still fit byte by byte.
    while (f.write("x", 1) == 1) {
    }
}

} // namespace vns::test

// Every core test runs inside a QGuiApplication on the offscreen platform so that
// fonts and painting behave as in the programs, and with a data folder of its own so
// that no test touches the user's formats or settings.
int main(int argc, char **argv)
{
    // Set before QGuiApplication exists, since the platform plugin is picked when it is
    // constructed; a platform already named by the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Unlike the data folder of the Qt Test programs, this one always replaces XDG_DATA_HOME, and
    // it is removed when main returns.
    QTemporaryDir dataHome(QDir::tempPath() + "/vns-xdg-data-XXXXXX");
    qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
