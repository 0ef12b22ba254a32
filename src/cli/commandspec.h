#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace vns::cli {

// One option of a command, as the parser, the help text, the manual page and the shell
// completions all see it.
struct OptionSpec {
    QStringList names;   // "o", "output": one letter is a short option, longer ones long
    QString valueName;   // "FILE"; empty for a flag
    QString description; // what it does, in one sentence
    QString defaultText; // shown as "默认: ..."; empty when there is nothing to say
    QString completion;  // what the shells complete its value with: "file", "key", "format", a word list
};

// One command ("render", "formats save"): the table help, manual page and completions read.
struct CommandSpec {
    QString name;
    QString synopsis; // the arguments after the name
    QString summary;  // one line
    QString details;  // paragraphs after the options; may be empty
    std::vector<OptionSpec> options;
    bool takesSource = false; // the parameter source options and --set belong to it
};

// Every command, in the order the general help lists them.
const std::vector<CommandSpec> &Commands();
// The command named `name` ("formats save"), or nullptr.
const CommandSpec *FindCommand(const QString &name);
// The parameter source options (--defaults, --library, --slot, --ini, --section, --json, --set).
const std::vector<OptionSpec> &SourceOptions();
// Every option a command takes: its own, the source options when it takes them, and --help.
std::vector<OptionSpec> AllOptions(const CommandSpec &command);

// "-o, --output FILE" as help texts write an option.
QString OptionLabel(const OptionSpec &option);
QString CommandHelp(const CommandSpec &command);
QString GeneralHelp();

} // namespace vns::cli
