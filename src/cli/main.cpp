/*
 * Sets up a display-free Qt application and turns the process arguments into one command run. main
 * fills in QT_QPA_PLATFORM and XDG_RUNTIME_DIR when they are empty, creates QGuiApplication,
 * installs translations, then calls run. run answers the help and version forms itself. Otherwise
 * chooseCommand picks a CommandSpec, CommandLine parses the remaining words, and runCommand
 * dispatches on the spec's name. Exceptions are turned into exit codes in main: UsageError gives
 * kExitUsage plus a hint naming the right --help, while VnsError and any other std::exception give
 * kExitFailure.
 */
#include "cli.h"
#include "commandline.h"
#include "commandspec.h"

#include "model/error.h"
#include "model/language.h"

#include "model/version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <unistd.h>

#include <exception>

using namespace vns::cli;

namespace {

// Matches the chosen spec's name to its runner. The "formats " prefix covers every two-word name
// that chooseCommand builds, such as "formats list". Any name not matched above falls through to
// runOpacity, so a new command needs its own branch before the last line.
int runCommand(const CommandLine &cl)
{
    const QString &name = cl.command().name;
    if (name == QLatin1String("dump"))
        return runDump(cl);
    if (name == QLatin1String("render"))
        return runRender(cl);
    if (name == QLatin1String("keys"))
        return runKeys(cl);
    if (name == QLatin1String("batch"))
        return runBatch(cl);
    if (name.startsWith(QLatin1String("formats ")))
        return runFormats(cl);
    if (name == QLatin1String("mosaic"))
        return runMosaic(cl);
    return runOpacity(cl);
}

bool isHelp(const QString &arg)
{
    return arg == QLatin1String("--help") || arg == QLatin1String("-h");
}

QString formatsHelp()
{
    QString text = QCoreApplication::translate("Cli", "用法: vnstampary-cli formats list|save|export|import ...\n\n");
    // Lists only the specs whose names begin with "formats ", so the list follows the command
    // table.
    for (const CommandSpec &c : Commands())
        if (c.name.startsWith(QLatin1String("formats ")))
            text += QStringLiteral("  %1 %2\n      %3\n").arg(c.name, c.synopsis, c.summary);
    return text + QCoreApplication::translate("Cli", "\n每个子命令的选项: vnstampary-cli formats 子命令 --help\n");
}

// Picks the command from the first words; returns its arguments in `rest`.
const CommandSpec &chooseCommand(const QStringList &args, QStringList &rest)
{
    // Empty arguments come from running the program with no words at all.
    if (args.isEmpty())
        throw UsageError(QCoreApplication::translate("Cli", "缺少命令"));
    QString name = args.front();
    qsizetype used = 1;
    if (name == QLatin1String("formats")) {
        // "formats" uses two words, and the second must not look like an option. For example,
        // "formats --slot 3" is refused here.
        if (args.size() < 2 || args[1].startsWith(QLatin1Char('-')))
            throw UsageError(QCoreApplication::translate("Cli", "formats 需要子命令: list, save, export, import"),
                             QStringLiteral("formats"));
        // For example, "formats save" is looked up as the single name "formats save".
        name += QLatin1Char(' ') + args[1];
        used = 2;
    }
    const CommandSpec *command = FindCommand(name);
    if (!command)
        throw UsageError(QCoreApplication::translate("Cli", "未知命令: %1").arg(name),
                         used == 2 ? QStringLiteral("formats") : QString());
    // rest holds the words after the one or two command words.
    rest = args.mid(used);
    return *command;
}

int run(const QStringList &args)
{
    // The help and version forms are checked before chooseCommand. Without that, "--help" would be
    // rejected as an unknown command.
    if (!args.isEmpty() && isHelp(args.front())) {
        printOut(GeneralHelp());
        return 0;
    }
    if (!args.isEmpty() && args.front() == QLatin1String("--version")) {
        printOut(QCoreApplication::translate("Cli", "vnstampary-cli 7.61 (澄岚印鉴工坊)\n"));
        return 0;
    }
    if (!args.isEmpty() && args.front() == QLatin1String("help")) {
        if (args.size() == 1) {
            printOut(GeneralHelp());
            return 0;
        }
        if (args.size() == 2 && args[1] == QLatin1String("formats")) {
            printOut(formatsHelp());
            return 0;
        }
        QStringList rest;
        // For example, "help render" looks up ["render"] and prints that command's help, and rest
        // is ignored. An unknown name throws the same UsageError as running it would.
        printOut(CommandHelp(chooseCommand(args.mid(1), rest)));
        return 0;
    }
    // Without this check, chooseCommand would refuse "formats --help" because the second word
    // starts with '-'.
    if (args.size() >= 2 && args.front() == QLatin1String("formats") && isHelp(args[1])) {
        printOut(formatsHelp());
        return 0;
    }
    QStringList rest;
    const CommandSpec &command = chooseCommand(args, rest);
    const CommandLine cl(command, rest);
    // Help is checked after parsing, so "render --help" prints render's own help instead of
    // running it.
    if (cl.helpRequested()) {
        printOut(CommandHelp(command));
        return 0;
    }
    return runCommand(cl);
}

} // namespace

int main(int argc, char **argv)
{
    // The command line never needs a display; text and pictures render offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Batch servers often run without a session; give Qt the private runtime folder it
    // would pick anyway, so it does not warn on every run.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // For example, uid 1000 gives tempPath + "/runtime-1000". The variable is set only when
        // the folder is created and restricted to its owner; otherwise it stays unset.
        const QString runtime = QDir::tempPath() + QStringLiteral("/runtime-") + QString::number(getuid());
        if (QDir().mkpath(runtime) &&
            QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
    // Created after the environment changes, because QGuiApplication picks its platform plugin
    // from QT_QPA_PLATFORM while it is being constructed.
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("vnstampary-cli"));
    QGuiApplication::setApplicationVersion(QStringLiteral(VNS_VERSION));
    // Messages and help in Chinese on a Chinese desktop, English elsewhere; VNSTAMPARY_LANG=zh|en
    // decides first.
    vns::InstallTranslations(vns::ChooseLanguage());

    try {
        // mid(1) drops the program name.
        return run(QGuiApplication::arguments().mid(1));
    } catch (const UsageError &e) {
        // An empty command field gives "see vnstampary-cli --help", and "formats" gives "see
        // vnstampary-cli formats --help".
        const QString where = e.command.isEmpty() ? QString() : e.command + QLatin1Char(' ');
        printMessage(e.message + QStringLiteral("; see vnstampary-cli %1--help").arg(where));
        return kExitUsage;
    } catch (const vns::VnsError &e) {
        printMessage(e.message());
        return kExitFailure;
    } catch (const std::exception &e) {
        printMessage(QString::fromUtf8(e.what()));
        return kExitFailure;
    }
}
