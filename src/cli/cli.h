#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace vns::cli {

// Exit statuses: 0 success, 1 failure, 2 wrong usage.
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// A wrong command line: the message is printed with the usage and the program exits 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Takes the value of an option such as "--slot 3" or "--slot=3" out of args.
// Returns false when the option is absent; throws UsageError when its value is missing.
bool takeOption(QStringList &args, const QString &name, QString &value);
// Takes every value of a repeatable option.
QStringList takeOptionAll(QStringList &args, const QString &name);
// Takes a flag such as "--binarize".
bool takeFlag(QStringList &args, const QString &name);
// Throws UsageError when args still hold anything.
void expectNoMore(const QStringList &args);

int toIntOrUsage(const QString &text, const QString &option);

void printOut(const QString &text);
void printErr(const QString &text);

QString usageText();

// The commands; each receives the arguments after its name.
int runDump(QStringList args);
int runRender(QStringList args);
int runFormats(QStringList args);
int runMosaic(QStringList args);
int runOpacity(QStringList args);

} // namespace vns::cli
