#include "cli.h"
#include "paramsource.h"

#include "persist/formatlibrary.h"
#include "persist/gbkcodec.h"
#include "persist/sealformat.h"
#include "persist/settings.h"

namespace vns::cli {

namespace {

constexpr int kMaxNameBytes = 80;

QString takeFileArgument(QStringList &args, const QString &command)
{
    if (args.isEmpty() || args.front().startsWith(QLatin1String("--")))
        throw UsageError(QStringLiteral("formats %1 需要文件名 FILE").arg(command).toStdString());
    return args.takeFirst();
}

int report(const TLibraryTransfer &result)
{
    if (result.ok) {
        printOut(result.message + QLatin1Char('\n'));
        return 0;
    }
    printErr(result.message + QLatin1Char('\n'));
    return kExitFailure;
}

int list(QStringList &args)
{
    expectNoMore(args);
    printOut(FormatNames().join(QLatin1Char('\n')) + QLatin1Char('\n'));
    return 0;
}

int save(QStringList &args)
{
    TSealParams params = LoadParamsFromArgs(args);
    ApplySetOptions(params, args);
    QString slotText;
    QString name;
    if (!takeOption(args, QStringLiteral("--slot"), slotText))
        throw UsageError("formats save 需要 --slot N");
    if (!takeOption(args, QStringLiteral("--name"), name))
        throw UsageError("formats save 需要 --name NAME");
    expectNoMore(args);
    const int slot = toIntOrUsage(slotText, QStringLiteral("--slot"));
    if (slot < 1 || slot > kFormatSlotCount)
        throw UsageError("--slot 必须在 1..99 之间");
    name = name.trimmed();
    if (name.isEmpty())
        throw UsageError("请输入格式名称!");
    if (gbkLength(name) > kMaxNameBytes)
        throw UsageError("格式名称最多80字节(40个汉字)");
    EnsureDataFolder();
    SaveFormat(params, QString::number(slot), name);
    printOut(QStringLiteral("保存为格式%1:%2\n").arg(slot).arg(name));
    return 0;
}

} // namespace

int runFormats(QStringList args)
{
    if (args.isEmpty())
        throw UsageError("formats 需要子命令: list, save, export, import");
    const QString command = args.takeFirst();
    if (command == QLatin1String("list"))
        return list(args);
    if (command == QLatin1String("save"))
        return save(args);
    if (command == QLatin1String("export") || command == QLatin1String("import")) {
        const QString file = takeFileArgument(args, command);
        expectNoMore(args);
        return report(command == QLatin1String("export") ? ExportFormatLibrary(file) : ImportFormatLibrary(file));
    }
    throw UsageError(QStringLiteral("未知的 formats 子命令: %1").arg(command).toStdString());
}

} // namespace vns::cli
