#include "testsupport.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vns::test {

QString outputDir()
{
    QString dir = qEnvironmentVariable("VNS_TEST_OUTPUT");
    if (dir.isEmpty())
        dir = QDir::tempPath() + "/vns-test-output";
    QDir().mkpath(dir);
    return dir;
}

QString freshTempDir(const QString &name)
{
    static std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    auto dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/vns-" + name + "-XXXXXX");
    QString path = dir->path();
    dirs.push_back(std::move(dir));
    return path;
}

int countDifferentPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return -1;
    const QImage ca = a.convertToFormat(QImage::Format_ARGB32);
    const QImage cb = b.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < ca.height(); ++y)
        for (int x = 0; x < ca.width(); ++x)
            count += ca.pixel(x, y) != cb.pixel(x, y);
    return count;
}

} // namespace vns::test

// Every core test runs inside a QGuiApplication on the offscreen platform so that
// fonts and painting behave as in the programs.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
