#pragma once

#include "commandspec.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

namespace vns::cli {

// The arguments of one command, parsed by QCommandLineParser from the command's option table:
// "-o FILE", "-oFILE", "--output FILE" and "--output=FILE" are the same; "--" ends the options.
// Any mistake throws UsageError naming the command.
class CommandLine {
public:
    CommandLine(const CommandSpec &command, const QStringList &args);

    const CommandSpec &command() const { return m_command; }
    const QStringList &arguments() const { return m_args; }
    bool helpRequested() const { return m_help; }

    bool isSet(const QString &name) const { return m_parser.isSet(name); }
    // The last value given (options given once take that one), or an empty text.
    QString value(const QString &name) const { return m_parser.value(name); }
    QStringList values(const QString &name) const { return m_parser.values(name); }
    QStringList positional() const { return m_parser.positionalArguments(); }

    // The value as an integer within min..max, or fallback when the option is absent.
    int intValue(const QString &name, int fallback, int min, int max) const;

    [[noreturn]] void fail(const QString &message) const;

private:
    const CommandSpec &m_command;
    QStringList m_args;
    QCommandLineParser m_parser;
    bool m_help = false;
};

} // namespace vns::cli
