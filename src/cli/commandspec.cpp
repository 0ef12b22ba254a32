/*
 * Builds the single table of commands and options that the parser, the help texts and the
 * generated manual page and completions all read, and renders help text from it. Commands builds
 * the list once, on its first call, through a function-local static, so every translated text is
 * fixed at that moment: translations must be installed before the first call. AllOptions merges a
 * command's own options with the shared source options and --help. CommandHelp and GeneralHelp lay
 * out rows with wrapRow at a fixed column.
 */
#include "commandspec.h"

#include <QCoreApplication>

#include "output/outputformats.h"

#include <algorithm>

namespace vns::cli {

namespace {

// -o/--output, with file completion; valueName only changes the help text, e.g. batch shows
// PATTERN while parsing stays the same.
OptionSpec outputOption(const QString &what, const QString &valueName = QStringLiteral("FILE"))
{
    return {{QStringLiteral("o"), QStringLiteral("output")}, valueName, what, {}, QStringLiteral("file")};
}

// The list of format names is read when the table is built. toStdout adds the note that --format
// is required with "-o -"; batch passes false.
OptionSpec formatOption(bool toStdout = true)
{
    return {{QStringLiteral("format")},
            QStringLiteral("FORMAT"),
            QCoreApplication::translate("Cli", "图片格式 (%1)").arg(OutputFormatNameList()) +
                (toStdout ? QCoreApplication::translate("Cli", "; 用 -o - 时必须给出") : QString()),
            QCoreApplication::translate("Cli", "由输出文件的扩展名决定"),
            QStringLiteral("format")};
}

// Shared by render and batch, and copied into each in this order, which is the order help prints.
// Here --binarize is a flag, while mosaic defines its own --binarize that takes a value T.
std::vector<OptionSpec> saveOptions()
{
    return {
        {{QStringLiteral("binarize")},
         {},
         QCoreApplication::translate("Cli", "二值化保存: 按参数中的阀值变成黑白"),
         {},
         {}},
        {{QStringLiteral("crop")},
         {},
         QCoreApplication::translate("Cli", "裁去四周白边"),
         QCoreApplication::translate("Cli", "按设置文件的\"输出时裁去四周白边\" (未设置时裁去)"),
         {}},
        {{QStringLiteral("no-crop")}, {}, QCoreApplication::translate("Cli", "不裁去四周白边"), {}, {}},
        {{QStringLiteral("dpi")},
         QStringLiteral("N"),
         QCoreApplication::translate("Cli", "输出分辨率: 图章的毫米尺寸不变, 按 N dpi 绘制并记入文件"),
         QCoreApplication::translate("Cli", "参数中的图像dpi"),
         {}},
        {{QStringLiteral("scale")},
         QStringLiteral("S"),
         QCoreApplication::translate("Cli", "输出分辨率为图像dpi的 S 倍 (与 --dpi 二选一)"),
         QStringLiteral("1"),
         {}},
        {{QStringLiteral("page")},
         QStringLiteral("PAPER"),
         QCoreApplication::translate("Cli", "PDF: 把图章放在这种纸上 (A4、Letter 等, 或 宽x高 毫米)"),
         QCoreApplication::translate("Cli", "纸张即图章大小"),
         {}},
        {{QStringLiteral("at")},
         QStringLiteral("X,Y"),
         QCoreApplication::translate("Cli", "PDF: 图章左上角在纸上的位置 (毫米, 需要 --page)"),
         QCoreApplication::translate("Cli", "居中"),
         {}},
    };
}

// The push order is the order general help, the manual page and the completions list the commands
// in.
std::vector<CommandSpec> buildCommands()
{
    std::vector<CommandSpec> list;
    // Fields in CommandSpec order: name, synopsis, summary, details, options, takesSource.
    list.push_back({QStringLiteral("render"),
                    QCoreApplication::translate("Cli", "[SOURCE] -o FILE [选项]"),
                    QCoreApplication::translate("Cli", "生成图章并保存为图片 (与设计器的\"保存图章\"相同)"),
                    QCoreApplication::translate("Cli", "-o - 把图片写到标准输出, 这时必须给出 --format。\n"
                                                       "扩展名决定格式: %1; 其它扩展名需要 --format。")
                        .arg(OutputFormatNameList()),
                    {},
                    true});
    // Options are appended through list.back() after the push: output first, then format, then the
    // save options.
    list.back().options.push_back(outputOption(QCoreApplication::translate("Cli", "输出图片文件; - 表示标准输出")));
    list.back().options.push_back(formatOption());
    for (const OptionSpec &o : saveOptions())
        list.back().options.push_back(o);

    // Takes a source but has no options of its own, so its options are only the source options and
    // --help.
    list.push_back({QStringLiteral("dump"),
                    QStringLiteral("[SOURCE]"),
                    QCoreApplication::translate("Cli", "以 JSON 输出参数集 (可作为 --json 的输入)"),
                    {},
                    {},
                    true});

    // keys takes no source, so its own --json flag cannot collide with the source option --json
    // FILE, which takes a value.
    list.push_back(
        {QStringLiteral("keys"),
         QStringLiteral("[PATTERN] [--json]"),
         QCoreApplication::translate("Cli", "列出 --set 可用的全部键"),
         QCoreApplication::translate("Cli", "每行: 格式键, 模型路径, 类型, 范围, 默认值, 保存形式, 说明。\n"
                                            "PATTERN 与格式键、模型路径或说明比较 (不分大小写); 可用 * 和 ? 通配,\n"
                                            "否则找包含它的键。\n"
                                            "--set 的值: 整数和 0/1 照写; 颜色可写 #RRGGBB, #RGB, 颜色名称 (red)\n"
                                            "或十进制值; 字体可写 字体名[,大小[pt|px]][,bold][,italic]\n"
                                            "(如 黑体,22pt,bold, 其余取该键当前的字体) 或字体文字。"),
         {{{QStringLiteral("json")}, {}, QCoreApplication::translate("Cli", "以 JSON 数组输出"), {}, {}}},
         false});

    // The -j and --progress options are given in place here; the save options are appended after
    // the push, like render's.
    list.push_back(
        {QStringLiteral("batch"),
         QCoreApplication::translate("Cli", "TABLE [SOURCE] -o PATTERN [选项]"),
         QCoreApplication::translate("Cli", "按表格成批生成图章, 每行一个"),
         QCoreApplication::translate("Cli", "TABLE 是 CSV 文件 (UTF-8, 第一行是 --set 所用的键) 或 JSON Lines 文件\n"
                                            "(.jsonl, 每行一个与 dump 同形的对象); - 表示标准输入 (CSV)。\n"
                                            "每行的值覆盖 SOURCE 的参数。PATTERN 中 {row} 是行号 (从 1 开始),\n"
                                            "{列名} 是该行那一列的值, 如 out/{name}.png。两行写同一文件时不开始。\n"
                                            "失败的行报告行号, 其余行继续; 有行失败时退出码为 1。"),
         {outputOption(QCoreApplication::translate("Cli", "输出文件名模板"), QStringLiteral("PATTERN")),
          {{QStringLiteral("j"), QStringLiteral("jobs")},
           QStringLiteral("N"),
           QCoreApplication::translate("Cli", "同时生成的线程数"),
           QCoreApplication::translate("Cli", "处理器核数"),
           {}},
          {{QStringLiteral("progress")},
           {},
           QCoreApplication::translate("Cli", "在标准错误输出进度"),
           QCoreApplication::translate("Cli", "标准错误是终端时输出"),
           {}},
          formatOption(false)},
         true});
    // Appended after formatOption(false), so batch's help lists them last.
    for (const OptionSpec &o : saveOptions())
        list.back().options.push_back(o);

    // The name holds a space; FindCommand matches the full "formats list", and the completion
    // generators split at the space.
    list.push_back({QStringLiteral("formats list"),
                    {},
                    QCoreApplication::translate("Cli", "列出格式库的 99 个格式"),
                    {},
                    {},
                    false});
    // Its own --slot has the same names as the source --slot, so AllOptions keeps this one and
    // drops the source one for this command.
    list.push_back(
        {QStringLiteral("formats save"),
         QStringLiteral("--slot N --name NAME [SOURCE]"),
         QCoreApplication::translate("Cli", "把参数保存为格式库的格式 N"),
         QCoreApplication::translate("Cli", "作为来源的 --slot 必须紧跟在 --library FILE 之后。"),
         {{{QStringLiteral("slot")}, QStringLiteral("N"), QCoreApplication::translate("Cli", "格式序号 1..99"), {}, {}},
          {{QStringLiteral("name")},
           QStringLiteral("NAME"),
           QCoreApplication::translate("Cli", "格式名称 (最多80字节, 即40个汉字)"),
           {},
           {}}},
         true});
    list.push_back({QStringLiteral("formats export"),
                    QStringLiteral("FILE"),
                    QCoreApplication::translate("Cli", "把格式库复制到 FILE (格式文件另存)"),
                    {},
                    {},
                    false});
    list.push_back({QStringLiteral("formats import"),
                    QStringLiteral("FILE"),
                    QCoreApplication::translate("Cli", "用 FILE 替换格式库 (导入格式文件)"),
                    QCoreApplication::translate("Cli", "FILE 必须是格式库: 至少有一个 1..99 的节带 name 键。\n"
                                                       "被替换的格式库保留为 VnStampary.ini.bak。"),
                    {},
                    false});

    // takesSource is true because the frame region comes from SOURCE's main frame.
    list.push_back({QStringLiteral("mosaic"),
                    QCoreApplication::translate("Cli", "IN -o OUT [选项] [SOURCE]"),
                    QCoreApplication::translate("Cli", "马赛克与柔化: 在图章外框内随机点上斑点, 模仿真实印迹"),
                    QCoreApplication::translate("Cli", "外框取自 SOURCE 的主边框。"),
                    {outputOption(QCoreApplication::translate("Cli", "输出图片文件")),
                     {{QStringLiteral("attempts")},
                      QStringLiteral("N"),
                      QCoreApplication::translate("Cli", "随机点的次数 0..999999"),
                      QStringLiteral("1500"),
                      {}},
                     {{QStringLiteral("block")},
                      QStringLiteral("N"),
                      QCoreApplication::translate("Cli", "斑点大小 1..5"),
                      QStringLiteral("1"),
                      {}},
                     {{QStringLiteral("ink-rate")},
                      QStringLiteral("P"),
                      QCoreApplication::translate("Cli", "着墨比例 0..100"),
                      QStringLiteral("1"),
                      {}},
                     {{QStringLiteral("seed")},
                      QStringLiteral("S"),
                      QCoreApplication::translate("Cli", "随机数种子 0..4294967295"),
                      QCoreApplication::translate("Cli", "按时钟"),
                      {}},
                     {{QStringLiteral("soften")},
                      QStringLiteral("Q"),
                      QCoreApplication::translate("Cli", "柔化强度 1..20"),
                      QCoreApplication::translate("Cli", "不柔化"),
                      {}},
                     {{QStringLiteral("binarize")},
                      QStringLiteral("T"),
                      QCoreApplication::translate("Cli", "按阀值 0..255 二值化"),
                      QCoreApplication::translate("Cli", "不二值化"),
                      {}},
                     {{QStringLiteral("opaque")}, {}, QCoreApplication::translate("Cli", "白色不变透明"), {}, {}}},
                    true});
    // takesSource is false, so opacity accepts no source options and no --set.
    list.push_back({QStringLiteral("opacity"),
                    QCoreApplication::translate("Cli", "IN -o OUT.png [选项]"),
                    QCoreApplication::translate("Cli", "透明度: 写出带透明度的 PNG"),
                    {},
                    {outputOption(QCoreApplication::translate("Cli", "输出 PNG 文件")),
                     {{QStringLiteral("opacity")},
                      QStringLiteral("P"),
                      QCoreApplication::translate("Cli", "不透明度 0..100"),
                      QStringLiteral("90"),
                      {}},
                     {{QStringLiteral("dpi")},
                      QStringLiteral("N"),
                      QCoreApplication::translate("Cli", "记录的分辨率 1..65535"),
                      QCoreApplication::translate("Cli", "输入图片的分辨率"),
                      {}}},
                    false});
    return list;
}

// Indents the label by two spaces and pads the text to column 30; if label plus two spaces would
// pass it, the text starts on the next line at column 30. Example: "-o, --output FILE" gives a
// 19-character row, 21 ≤ 30, so 11 spaces follow on the same line.
QString wrapRow(const QString &label, const QString &text)
{
    constexpr int kColumn = 30;
    QString row = QStringLiteral("  ") + label;
    if (row.size() + 2 > kColumn)
        row += QLatin1Char('\n') + QString(kColumn, QLatin1Char(' '));
    else
        row += QString(kColumn - row.size(), QLatin1Char(' '));
    return row + text + QLatin1Char('\n');
}

// An option with a default text gets it appended in parentheses after its description.
QString optionRows(const std::vector<OptionSpec> &options)
{
    QString text;
    for (const OptionSpec &o : options) {
        QString description = o.description;
        if (!o.defaultText.isEmpty())
            description += QCoreApplication::translate("Cli", " (默认: %1)").arg(o.defaultText);
        text += wrapRow(OptionLabel(o), description);
    }
    return text;
}

// A function-local static, so every caller gets the same object; it is kept out of the table's
// option lists and added by AllOptions and CommandHelp.
const OptionSpec &helpOption()
{
    static const OptionSpec help{{QStringLiteral("h"), QStringLiteral("help")},
                                 {},
                                 QCoreApplication::translate("Cli", "显示本命令的帮助"),
                                 {},
                                 {}};
    return help;
}

} // namespace

// Built on the first call and kept for the program's life, so returned references and pointers
// into it stay valid.
const std::vector<CommandSpec> &Commands()
{
    static const std::vector<CommandSpec> commands = buildCommands();
    return commands;
}

// Linear search by exact full name; "formats" alone finds nothing, since only the two-word names
// are in the table.
const CommandSpec *FindCommand(const QString &name)
{
    for (const CommandSpec &c : Commands())
        if (c.name == name)
            return &c;
    return nullptr;
}

// The completion field marks --library, --ini and --json as file names and --set as a key.
const std::vector<OptionSpec> &SourceOptions()
{
    static const std::vector<OptionSpec> options = {
        {{QStringLiteral("defaults")}, {}, QCoreApplication::translate("Cli", "内置的默认参数"), {}, {}},
        {{QStringLiteral("library")},
         QStringLiteral("FILE"),
         QCoreApplication::translate("Cli", "格式库文件 (与 --slot 一起)"),
         {},
         QStringLiteral("file")},
        {{QStringLiteral("slot")},
         QStringLiteral("N"),
         QCoreApplication::translate("Cli", "格式库中已保存的格式 1..99"),
         {},
         {}},
        {{QStringLiteral("ini")},
         QStringLiteral("FILE"),
         QCoreApplication::translate("Cli", "任一 INI 文件 (与 --section 一起; /dev/stdin 可读管道)"),
         {},
         QStringLiteral("file")},
        {{QStringLiteral("section")},
         QStringLiteral("NAME"),
         QCoreApplication::translate("Cli", "INI 文件中已有的节"),
         {},
         {}},
        {{QStringLiteral("json")},
         QStringLiteral("FILE"),
         QCoreApplication::translate("Cli", "dump 形式的 JSON 文件, - 表示标准输入; 缺少的成员取默认值"),
         {},
         QStringLiteral("file")},
        {{QStringLiteral("set")},
         QStringLiteral("KEY=VALUE"),
         QCoreApplication::translate("Cli", "改一个参数; KEY 是格式键或模型路径 (见 keys 命令); 可重复"),
         {},
         QStringLiteral("key")},
    };
    return options;
}

// Only an identical names list counts as the same option, e.g. {"slot"} for formats save; --help
// is always last.
std::vector<OptionSpec> AllOptions(const CommandSpec &command)
{
    std::vector<OptionSpec> all = command.options;
    // A command's own option wins over a source option of the same name (formats save --slot).
    if (command.takesSource)
        for (const OptionSpec &o : SourceOptions())
            if (std::none_of(all.begin(), all.end(), [&](const OptionSpec &own) { return own.names == o.names; }))
                all.push_back(o);
    all.push_back(helpOption());
    return all;
}

// {"o","output"} with FILE gives "-o, --output FILE"; one-letter names get one dash, longer ones
// two.
QString OptionLabel(const OptionSpec &option)
{
    QStringList names;
    for (const QString &n : option.names)
        names << (n.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + n;
    QString label = names.join(QStringLiteral(", "));
    if (!option.valueName.isEmpty())
        label += QLatin1Char(' ') + option.valueName;
    return label;
}

// Own options plus --help come first; the source options get a section of their own only when
// takesSource is set, and the details come last.
QString CommandHelp(const CommandSpec &command)
{
    QString text = QCoreApplication::translate("Cli", "用法: vnstampary-cli %1 %2\n%3\n")
                       .arg(command.name, command.synopsis, command.summary);
    std::vector<OptionSpec> own = command.options;
    own.push_back(helpOption());
    text += QCoreApplication::translate("Cli", "\n选项:\n") + optionRows(own);
    if (command.takesSource) {
        text += QCoreApplication::translate(
                    "Cli", "\n参数来源 SOURCE (只选一个; 都不给时用设置文件的当前参数, 没有时用默认参数):\n") +
                optionRows(SourceOptions());
    }
    if (!command.details.isEmpty())
        text += QLatin1Char('\n') + command.details + QLatin1Char('\n');
    return text;
}

// Each table name, including the two-word "formats ..." ones, gets its own row, followed by the
// global --help and --version rows.
QString GeneralHelp()
{
    QString text =
        QCoreApplication::translate("Cli", "用法: vnstampary-cli 命令 [选项]\n"
                                           "澄岚印鉴工坊的命令行: 不需要显示器, 生成图章并管理格式库。\n\n命令:\n");
    for (const CommandSpec &c : Commands())
        text += wrapRow(c.name, c.summary);
    text += QStringLiteral("\n") +
            wrapRow(QStringLiteral("-h, --help"), QCoreApplication::translate("Cli", "显示本帮助")) +
            wrapRow(QStringLiteral("--version"), QCoreApplication::translate("Cli", "显示版本")) +
            QCoreApplication::translate("Cli", "\n每个命令的选项: vnstampary-cli COMMAND --help\n"
                                               "退出码: 0 成功, 1 失败, 2 命令行有误。\n");
    return text;
}

} // namespace vns::cli
