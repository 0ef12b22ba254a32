#include "cli.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <unistd.h>

#include <exception>

using namespace vns::cli;

int main(int argc, char **argv)
{
    // The command line never needs a display; text and pictures render offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Batch servers often run without a session; give Qt the private runtime folder it
    // would pick anyway, so it does not warn on every run.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = QDir::tempPath() + QStringLiteral("/runtime-") + QString::number(getuid());
        if (QDir().mkpath(runtime) &&
            QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("vnstampary-cli"));
    QGuiApplication::setApplicationVersion(QStringLiteral("7.61"));

    QStringList args = QGuiApplication::arguments().mid(1);
    try {
        if (args.isEmpty())
            throw UsageError("缺少命令 (missing command)");
        const QString command = args.takeFirst();
        if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
            printOut(usageText());
            return 0;
        }
        if (command == QLatin1String("--version")) {
            printOut(QStringLiteral("vnstampary-cli 7.61 (澄岚印鉴工坊)\n"));
            return 0;
        }
        if (command == QLatin1String("dump"))
            return runDump(args);
        if (command == QLatin1String("render"))
            return runRender(args);
        if (command == QLatin1String("formats"))
            return runFormats(args);
        if (command == QLatin1String("mosaic"))
            return runMosaic(args);
        if (command == QLatin1String("opacity"))
            return runOpacity(args);
        throw UsageError(QStringLiteral("未知命令: %1").arg(command).toStdString());
    } catch (const UsageError &e) {
        printErr(QString::fromStdString(e.what()) + "\n\n" + usageText());
        return kExitUsage;
    } catch (const std::exception &e) {
        printErr(QStringLiteral("错误: ") + QString::fromUtf8(e.what()) + "\n");
        return kExitFailure;
    }
}
