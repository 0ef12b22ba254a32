#include "commandline.h"

#include <QCoreApplication>

#include "cli.h"

namespace vns::cli {

namespace {

// "-x" or "--xyz", but not "-" (standard input or output) and not a negative number.
bool looksLikeOption(const QString &arg)
{
    return arg.size() > 1 && arg[0] == QLatin1Char('-') && !arg[1].isDigit();
}

} // namespace

CommandLine::CommandLine(const CommandSpec &command, const QStringList &args) : m_command(command), m_args(args)
{
    const std::vector<OptionSpec> options = AllOptions(command);
    QStringList valueOptions;
    for (const OptionSpec &o : options) {
        QCommandLineOption option(o.names, o.description, o.valueName);
        m_parser.addOption(option);
        if (!o.valueName.isEmpty())
            for (const QString &n : o.names)
                valueOptions << (n.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + n;
    }
    m_parser.addPositionalArgument(QStringLiteral("args"), QString());

    // Help wins over every other mistake on the line.
    for (const QString &arg : args) {
        if (arg == QLatin1String("--"))
            break;
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            m_help = true;
            return;
        }
    }

    // "-o --set" would take "--set" as the file name; refuse a value that looks like an option.
    // "--output=-x" and "-o-x" stay possible for the rare name that starts with a dash.
    for (qsizetype i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--"))
            break;
        if (valueOptions.contains(args[i]) && looksLikeOption(args[i + 1]))
            fail(QCoreApplication::translate("Cli", "选项 %1 缺少参数值 (后面的 %2 是一个选项)")
                     .arg(args[i], args[i + 1]));
    }

    if (!m_parser.parse(QStringList{QStringLiteral("vnstampary-cli")} + args)) {
        const QStringList unknown = m_parser.unknownOptionNames();
        if (!unknown.isEmpty())
            fail(QCoreApplication::translate("Cli", "未知选项: %1%2")
                     .arg(unknown.front().size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), unknown.front()));
        fail(QCoreApplication::translate("Cli", "命令行有误: %1").arg(m_parser.errorText()));
    }
}

int CommandLine::intValue(const QString &name, int fallback, int min, int max) const
{
    if (!isSet(name))
        return fallback;
    const QString text = value(name);
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok)
        fail(QCoreApplication::translate("Cli", "选项 --%1 需要整数: %2").arg(name, text));
    if (v < min || v > max)
        fail(QCoreApplication::translate("Cli", "选项 --%1 超出范围 %2..%3: %4").arg(name).arg(min).arg(max).arg(v));
    return v;
}

void CommandLine::fail(const QString &message) const
{
    throw UsageError(message, m_command.name);
}

} // namespace vns::cli
