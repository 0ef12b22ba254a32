#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace vns::cli {

// Exit statuses: 0 success, 1 failure, 2 wrong usage.
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// A wrong command line: one line with the message and where to read the command's help;
// the program exits 2.
struct UsageError : std::runtime_error {
    UsageError(const QString &message, const QString &command = QString())
        : std::runtime_error(message.toStdString()), message(message), command(command)
    {
    }
    QString message;
    QString command; // "render", "formats save"; empty for the program as a whole
};

void printOut(const QString &text);
void writeOut(const QByteArray &data);
void printErr(const QString &text);
// "vnstampary-cli: " + message + line end, on standard error.
void printMessage(const QString &message);

class CommandLine;

// The commands; each receives its parsed command line.
int runDump(const CommandLine &cl);
int runRender(const CommandLine &cl);
int runKeys(const CommandLine &cl);
int runBatch(const CommandLine &cl);
int runFormats(const CommandLine &cl);
int runMosaic(const CommandLine &cl);
int runOpacity(const CommandLine &cl);

} // namespace vns::cli
