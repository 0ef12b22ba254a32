/*
 * Handles the formats subcommands. list prints the saved format names one per line, and save
 * stores the loaded parameters under a name in a numbered slot. export and import move the whole
 * library to or from a file and report the result. save has to tell its own --slot apart from the
 * --slot that picks the source slot of --library, and sourceSlotIndex finds that one by its
 * position in the raw arguments.
 */
#include "cli.h"

#include <QCoreApplication>
#include "commandline.h"
#include "paramsource.h"

#include "persist/formatlibrary.h"
#include "persist/gbkcodec.h"
#include "persist/inifile.h"
#include "persist/sealformat.h"
#include "persist/settings.h"

namespace vns::cli {

namespace {

// The limit is counted in GBK bytes: a Chinese character takes two, so 40 characters or 80 ASCII
// characters fit.
constexpr int kMaxNameBytes = 80;

int report(const TLibraryTransfer &result)
{
    // Success goes to standard output with status 0; failure goes to standard error as a message
    // with status 1.
    if (result.ok) {
        printOut(result.message + QLatin1Char('\n'));
        return 0;
    }
    printMessage(result.message);
    return kExitFailure;
}

bool isSlotToken(const QString &arg)
{
    return arg == QLatin1String("--slot") || arg.startsWith(QLatin1String("--slot="));
}

// formats save has a --slot of its own; the one right after "--library FILE" is the source's.
// Returns which --slot (counted from 0) that is, or -1.
qsizetype sourceSlotIndex(const QStringList &args)
{
    qsizetype slotsSeen = 0;
    // Scanning stops at "--", since the arguments after it are positional.
    for (qsizetype i = 0; i < args.size() && args[i] != QLatin1String("--"); ++i) {
        qsizetype next = -1;
        // "--library FILE --slot N" puts the slot token two places on; "--library=FILE --slot N"
        // puts it one place on. For example, "--slot 3 --library lib.ini --slot 7" counts the
        // first --slot, then returns 1, the index of the 7.
        if (args[i] == QLatin1String("--library"))
            next = i + 2;
        else if (args[i].startsWith(QLatin1String("--library=")))
            next = i + 1;
        if (next >= 0 && next < args.size() && isSlotToken(args[next]))
            return slotsSeen;
        // The index is used into cl.values("slot"), so it counts --slot tokens in command-line
        // order.
        if (isSlotToken(args[i]))
            ++slotsSeen;
    }
    return -1;
}

int save(const CommandLine &cl)
{
    QStringList slotValues = cl.values(QStringLiteral("slot"));
    QString librarySlot;
    if (cl.isSet(QStringLiteral("library"))) {
        const qsizetype index = sourceSlotIndex(cl.arguments());
        // --library was given without a --slot right after it, or the index falls outside the
        // collected values.
        if (index < 0 || index >= slotValues.size())
            cl.fail(QCoreApplication::translate("Cli", "--library FILE 后面需要紧跟 --slot N"));
        // Taking out the source's slot leaves the slots meant for the save itself, which must be
        // exactly one.
        librarySlot = slotValues.takeAt(index);
    }
    if (slotValues.isEmpty())
        cl.fail(QCoreApplication::translate("Cli", "需要 --slot N"));
    if (slotValues.size() > 1)
        cl.fail(QCoreApplication::translate("Cli", "--slot 只能给一次"));
    if (!cl.isSet(QStringLiteral("name")))
        cl.fail(QCoreApplication::translate("Cli", "需要 --name NAME"));
    const int slot = [&] {
        bool ok = false;
        const int v = slotValues.front().toInt(&ok);
        // Anything that is not a number in 1..kFormatSlotCount fails the command line.
        if (!ok || v < 1 || v > kFormatSlotCount)
            cl.fail(QCoreApplication::translate("Cli", "--slot 必须在 1..99 之间: %1").arg(slotValues.front()));
        return v;
    }();
    // The rule of the format dialog: only characters below 33 are trimmed.
    const QString name = TrimBelow33(cl.value(QStringLiteral("name"))).toString();
    if (name.isEmpty())
        cl.fail(QCoreApplication::translate("Cli", "请输入格式名称!"));
    // gbkLength measures the name in GBK bytes, so a name that is short in characters can still be
    // too long.
    if (gbkLength(name) > kMaxNameBytes)
        cl.fail(QCoreApplication::translate("Cli", "格式名称最多80字节(40个汉字)"));
    // Passed as a present optional even when librarySlot is empty because --library was not given.
    const TSealParams params = LoadParams(cl, std::optional<QString>(librarySlot));
    EnsureDataFolder();
    SaveFormat(params, QString::number(slot), name);
    printOut(QCoreApplication::translate("Cli", "保存为格式%1:%2\n").arg(slot).arg(name));
    return 0;
}

QString fileArgument(const CommandLine &cl)
{
    const QStringList files = cl.positional();
    if (files.isEmpty())
        cl.fail(QCoreApplication::translate("Cli", "需要文件名 FILE"));
    if (files.size() > 1)
        cl.fail(QCoreApplication::translate("Cli", "多余的参数: %1").arg(files.mid(1).join(QLatin1Char(' '))));
    return files.front();
}

} // namespace

int runFormats(const CommandLine &cl)
{
    const QString &name = cl.command().name;
    if (name == QLatin1String("formats list")) {
        if (!cl.positional().isEmpty())
            cl.fail(QCoreApplication::translate("Cli", "多余的参数: %1").arg(cl.positional().join(QLatin1Char(' '))));
        printOut(FormatNames().join(QLatin1Char('\n')) + QLatin1Char('\n'));
        return 0;
    }
    if (name == QLatin1String("formats save")) {
        if (!cl.positional().isEmpty())
            cl.fail(QCoreApplication::translate("Cli", "多余的参数: %1").arg(cl.positional().join(QLatin1Char(' '))));
        return save(cl);
    }
    const QString file = fileArgument(cl);
    // Any other formats command lands here: "formats export" exports to FILE, and every other name
    // imports from it.
    return report(name == QLatin1String("formats export") ? ExportFormatLibrary(file) : ImportFormatLibrary(file));
}

} // namespace vns::cli
