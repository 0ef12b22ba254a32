// Writes the manual page and the shell completions of vnstampary-cli from the same command
// table the program parses and prints its help from, so that none of them can fall behind.
// Usage: vnstampary-cli-docs [--lang zh|en] [--man-only] OUTDIR  (writes vnstampary-cli.1 and,
// unless --man-only, vnstampary-cli.bash, _vnstampary-cli for zsh and vnstampary-cli.fish).
// The texts are those of the language chosen as the program chooses it (--lang decides first).

#include "commandspec.h"

#include "model/fieldtable.h"
#include "model/language.h"
#include "model/safefile.h"
#include "model/version.h"
#include "output/outputformats.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QStringList>

#include <cstdio>

using namespace vns;
using namespace vns::cli;

namespace {

// Backslashes are replaced first; doing it after the dash step would turn each "\-" into "\e-".
// "-o" becomes "\-o". A leading dot or quote would be read as a roff request, so "\&", which
// prints nothing, is put before it.
QString roff(QString text)
{
    text.replace(QLatin1Char('\\'), QStringLiteral("\\e"));
    text.replace(QLatin1Char('-'), QStringLiteral("\\-"));
    if (text.startsWith(QLatin1Char('.')) || text.startsWith(QLatin1Char('\'')))
        text.prepend(QStringLiteral("\\&"));
    return text;
}

// Each source line is followed by ".br", so the line breaks of a command's details survive in the
// manual page.
QString roffParagraphs(const QString &text)
{
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n')))
        lines << roff(line) + QStringLiteral("\n.br");
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// One ".TP" tagged paragraph per option: the bold label on the tag line, the description and
// default below.
QString optionRows(const std::vector<OptionSpec> &options)
{
    QString text;
    for (const OptionSpec &o : options) {
        text += QStringLiteral(".TP\n.B ") + roff(OptionLabel(o)) + QLatin1Char('\n') + roff(o.description);
        if (!o.defaultText.isEmpty())
            text += roff(QCoreApplication::translate("CliDocs", " (默认: %1)").arg(o.defaultText));
        text += QLatin1Char('\n');
    }
    return text;
}

// VNS_VERSION is pasted by string-literal concatenation, so it must expand to a string literal.
QString manPage()
{
    QString t = QStringLiteral(".TH VNSTAMPARY\\-CLI 1 \"\" \"vnstampary " VNS_VERSION "\" \"User Commands\"\n"
                               ".SH NAME\nvnstampary\\-cli \\- ") +
                roff(QCoreApplication::translate("CliDocs", "澄岚印鉴工坊的命令行: 生成图章, 管理格式库")) +
                QStringLiteral("\n.SH SYNOPSIS\n.B vnstampary\\-cli\n.I command\n[\\fIoptions\\fR]\n"
                               ".SH DESCRIPTION\n");
    // roff is applied to the translated template before .arg, so the bold and dash markup put in
    // by .arg is not escaped a second time.
    t += roff(QCoreApplication::translate(
                  "CliDocs",
                  "不需要显示器, 用与设计器 vnstampary(1) 相同的核心生成图章并保存为图片 (%1), 按表格成批生成, "
                  "列出可设置的参数, 管理格式库。")
                  .arg(OutputFormatNameList())) +
         QLatin1Char('\n') +
         roff(QCoreApplication::translate("CliDocs", "每个命令都有 %1。")).arg(QStringLiteral("\\fB\\-\\-help\\fR")) +
         QLatin1Char('\n') +
         roff(QCoreApplication::translate("CliDocs", "选项可写作 %1, %2, %3 或 %4; %5 结束选项。"))
             .arg(QStringLiteral("\\fB\\-o FILE\\fR"), QStringLiteral("\\fB\\-oFILE\\fR"),
                  QStringLiteral("\\fB\\-\\-output FILE\\fR"), QStringLiteral("\\fB\\-\\-output=FILE\\fR"),
                  QStringLiteral("\\fB\\-\\-\\fR")) +
         QStringLiteral("\n.SH COMMANDS\n");
    // Each command lists only its own options; the shared source options appear once, in the
    // PARAMETER SOURCE section, and --help is mentioned in the description.
    for (const CommandSpec &c : Commands()) {
        t += QStringLiteral(".SS \"") + roff(c.name + QLatin1Char(' ') + c.synopsis) + QStringLiteral("\"\n") +
             roff(c.summary) + QLatin1Char('\n');
        if (!c.options.empty())
            t += optionRows(c.options);
        if (!c.details.isEmpty())
            t += QStringLiteral(".PP\n") + roffParagraphs(c.details);
    }
    t += QStringLiteral(".SH \"PARAMETER SOURCE\"\n") +
         roff(QCoreApplication::translate(
             "CliDocs", "SOURCE 只选一个; 都不给时用设置文件的当前参数 (节 \"0\"), 没有设置文件时用默认参数。")) +
         QLatin1Char('\n') + optionRows(SourceOptions());
    t += QStringLiteral(".SH \"EXIT STATUS\"\n") +
         roff(QCoreApplication::translate("CliDocs",
                                          "0 成功, 1 失败, 2 命令行有误 (一行说明, 并指向 COMMAND --help)。")) +
         QStringLiteral("\n.SH ENVIRONMENT\n.TP\n.B XDG_DATA_HOME\n") +
         roff(QCoreApplication::translate(
             "CliDocs", "数据目录在 $XDG_DATA_HOME/vantor/VnStampary/ (默认 ~/.local/share/vantor/VnStampary/)。")) +
         QStringLiteral("\n.TP\n.B VNSTAMPARY_LANG\n") +
         roff(QCoreApplication::translate("CliDocs",
                                          "zh 或 en: 消息和帮助的语言; 不设置时中文桌面用中文, 其它用英文。")) +
         QStringLiteral("\n.SH FILES\n.TP\n.B VnStampary.ini\n") +
         roff(QCoreApplication::translate("CliDocs", "格式库 (格式 1..99); 保存时加锁 (VnStampary.ini.lock)。")) +
         QStringLiteral("\n.TP\n.B VnStampary.ini.bak\n") +
         roff(QCoreApplication::translate("CliDocs", "导入时被替换的格式库。")) +
         QStringLiteral("\n.TP\n.B VnStampary0.ini\n") +
         roff(QCoreApplication::translate("CliDocs", "设置文件: 当前参数与选项。")) +
         QStringLiteral("\n.SH EXAMPLES\n.nf\n");
    // The seal's own texts and face names stay Chinese in every language: they are data.
    const QStringList examples = {
        QStringLiteral("vnstampary-cli render --defaults --set arc_1=某某有限公司 --set hxwz_font1=黑体,22pt,bold "
                       "-o seal.png"),
        QStringLiteral("vnstampary-cli render --defaults --dpi 600 -o seal-600dpi.png"),
        QStringLiteral("vnstampary-cli dump --library my.ini --slot 3 | vnstampary-cli render --json - -o - "
                       "--format png > seal.png"),
        QStringLiteral("vnstampary-cli batch companies.csv --defaults -o 'out/{name}.png'"),
        QStringLiteral("vnstampary-cli keys font"),
    };
    // The examples go through roff too, so their dashes become "\-" inside the unfilled block.
    for (const QString &e : examples)
        t += roff(e) + QLatin1Char('\n');
    t += QStringLiteral(".fi\n.SH \"SEE ALSO\"\n.BR vnstampary (1)\n");
    return t;
}

// Only fields whose form is not IniForm::Name and whose ref is set become --set completion words.
QStringList keyWords()
{
    QStringList keys;
    for (const FieldDescriptor *f : FieldTable::instance().formatFields())
        if (f->form != IniForm::Name && f->ref)
            keys << f->iniKey;
    return keys;
}

QStringList formatNames()
{
    QStringList names;
    for (const TOutputFormat &f : OutputFormats())
        names << f.name;
    return names;
}

// Every option the parser accepts for the command, source options and --help included, with one or
// two dashes.
QStringList optionWords(const CommandSpec &c)
{
    QStringList words;
    for (const OptionSpec &o : AllOptions(c))
        for (const QString &n : o.names)
            words << (n.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + n;
    return words;
}

// First word of each command name, with repeats removed, so "formats" appears once; "help" is
// added last.
QStringList topWords()
{
    QStringList words;
    for (const CommandSpec &c : Commands()) {
        const QString first = c.name.section(QLatin1Char(' '), 0, 0);
        if (!words.contains(first))
            words << first;
    }
    return words << QStringLiteral("help");
}

// The second word of every "formats ..." command, in table order: list, save, export, import.
QStringList formatsWords()
{
    QStringList words;
    for (const CommandSpec &c : Commands())
        if (c.name.startsWith(QLatin1String("formats ")))
            words << c.name.section(QLatin1Char(' '), 1);
    return words;
}

// Options whose value is a file name.
QStringList fileOptions()
{
    // File-valued options across all commands, with repeats removed and later joined with "|" to
    // form one shell case pattern.
    QStringList words;
    for (const CommandSpec &c : Commands())
        for (const OptionSpec &o : AllOptions(c))
            if (o.completion == QLatin1String("file"))
                for (const QString &n : o.names)
                    words << (n.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + n;
    words.removeDuplicates();
    return words;
}

// QString::arg fills %1..%5 in one pass, so both %4 places get the top-level words, and inserted
// text is not scanned for further placeholders.
QString bashScript()
{
    QString t =
        QStringLiteral(
            "# bash completion for vnstampary-cli (generated from its command table)\n"
            "_vnstampary_cli_keys='%1'\n\n"
            "_vnstampary_cli()\n{\n"
            "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
            "    local cmd='' i opts\n"
            "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
            "        case ${COMP_WORDS[i]} in\n"
            "        -*) ;;\n"
            "        formats) cmd=formats; ((i + 1 < COMP_CWORD)) && cmd=\"formats ${COMP_WORDS[i+1]}\"; break ;;\n"
            "        *) cmd=${COMP_WORDS[i]}; break ;;\n"
            "        esac\n"
            "    done\n"
            "    case $prev in\n"
            "    --set) COMPREPLY=($(compgen -W \"$_vnstampary_cli_keys\" -S = -- \"$cur\"))\n"
            "        compopt -o nospace 2>/dev/null; return ;;\n"
            "    --format) COMPREPLY=($(compgen -W '%2' -- \"$cur\")); return ;;\n"
            "    %3) COMPREPLY=($(compgen -f -- \"$cur\")); return ;;\n"
            "    esac\n"
            "    case $cmd in\n"
            "    '') COMPREPLY=($(compgen -W '%4 --help --version' -- \"$cur\")); return ;;\n"
            "    formats) COMPREPLY=($(compgen -W '%5' -- \"$cur\")); return ;;\n"
            "    help) COMPREPLY=($(compgen -W '%4' -- \"$cur\")); return ;;\n")
            .arg(keyWords().join(QLatin1Char(' ')), formatNames().join(QLatin1Char(' ')),
                 fileOptions().join(QLatin1Char('|')), topWords().join(QLatin1Char(' ')),
                 formatsWords().join(QLatin1Char(' ')));
    // One case branch per command; the quoted two-word names match the "formats save" style value
    // that the script's loop builds in cmd.
    for (const CommandSpec &c : Commands())
        t += QStringLiteral("    '%1') opts='%2' ;;\n").arg(c.name, optionWords(c).join(QLatin1Char(' ')));
    t += QStringLiteral("    esac\n"
                        "    if [[ $cur == -* ]]; then\n"
                        "        COMPREPLY=($(compgen -W \"$opts\" -- \"$cur\"))\n"
                        "    else\n"
                        "        COMPREPLY=($(compgen -f -- \"$cur\"))\n"
                        "    fi\n"
                        "}\n"
                        "complete -o filenames -F _vnstampary_cli vnstampary-cli\n");
    return t;
}

// The summary is placed inside single quotes, and a colon separates name from description for
// _describe, so both are escaped.
QString zshQuote(QString s)
{
    s.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    s.replace(QLatin1Char(':'), QStringLiteral("\\:"));
    return s;
}

// Word 2 is the command; for formats, word 3 is the subcommand and is joined to it, like the
// table's names.
QString zshScript()
{
    QString t = QStringLiteral("#compdef vnstampary-cli\n# zsh completion for vnstampary-cli (generated from its "
                               "command table)\n\n_vnstampary_cli() {\n  local -a commands keys opts\n"
                               "  local cmd\n  commands=(\n");
    // No command is named exactly "formats", so it gets a fixed summary; "help" keeps the word
    // "help" as its description.
    for (const QString &w : topWords()) {
        QString summary = QStringLiteral("help");
        for (const CommandSpec &c : Commands())
            if (c.name == w)
                summary = c.summary;
        if (w == QLatin1String("formats"))
            summary = QCoreApplication::translate("CliDocs", "格式库: list, save, export, import");
        t += QStringLiteral("    '%1:%2'\n").arg(w, zshQuote(summary));
    }
    t += QStringLiteral("  )\n  keys=(%1)\n").arg(keyWords().join(QLatin1Char(' ')));
    t += QStringLiteral("  if (( CURRENT == 2 )); then\n    _describe command commands\n    return\n  fi\n"
                        "  cmd=$words[2]\n"
                        "  if [[ $cmd == formats ]]; then\n"
                        "    if (( CURRENT == 3 )); then\n      compadd %1\n      return\n    fi\n"
                        "    cmd=\"formats $words[3]\"\n  fi\n"
                        "  case $words[CURRENT-1] in\n"
                        "    --set) compadd -S = -a keys; return ;;\n"
                        "    --format) compadd %2; return ;;\n"
                        "    %3) _files; return ;;\n"
                        "  esac\n  case $cmd in\n")
             .arg(formatsWords().join(QLatin1Char(' ')), formatNames().join(QLatin1Char(' ')),
                  fileOptions().join(QLatin1Char('|')));
    for (const CommandSpec &c : Commands())
        t += QStringLiteral("    '%1') opts=(%2) ;;\n").arg(c.name, optionWords(c).join(QLatin1Char(' ')));
    t += QStringLiteral("  esac\n  if [[ $PREFIX == -* ]]; then\n    compadd -a opts\n  else\n    _files\n  fi\n}\n\n"
                        "_vnstampary_cli \"$@\"\n");
    return t;
}

// The backslash is escaped before the quote, so the backslash added for a quote is not doubled
// again.
QString fishQuote(QString s)
{
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

// The "-f" line turns off file completion by default; file-valued options turn it back on with -F.
QString fishScript()
{
    QString t = QStringLiteral("# fish completion for vnstampary-cli (generated from its command table)\n"
                               "complete -c vnstampary-cli -f\n");
    const QString top = topWords().join(QLatin1Char(' '));
    // formats and help are offered here once; every other top-level command is offered in the loop
    // below.
    t += QStringLiteral("complete -c vnstampary-cli -n 'not __fish_seen_subcommand_from %1' -a formats -d %2\n"
                        "complete -c vnstampary-cli -n 'not __fish_seen_subcommand_from %1' -a help\n")
             .arg(top, fishQuote(QCoreApplication::translate("CliDocs", "格式库: list, save, export, import")));
    for (const CommandSpec &c : Commands()) {
        const QString first = c.name.section(QLatin1Char(' '), 0, 0);
        QString condition;
        if (first == QLatin1String("formats")) {
            const QString sub = c.name.section(QLatin1Char(' '), 1);
            t += QStringLiteral("complete -c vnstampary-cli -n '__fish_seen_subcommand_from formats; and not "
                                "__fish_seen_subcommand_from %1' -a %2 -d %3\n")
                     .arg(formatsWords().join(QLatin1Char(' ')), sub, fishQuote(c.summary));
            // Options of a formats subcommand are offered only after both "formats" and that
            // subcommand have been seen.
            condition =
                QStringLiteral("__fish_seen_subcommand_from formats; and __fish_seen_subcommand_from %1").arg(sub);
        } else {
            t += QStringLiteral("complete -c vnstampary-cli -n 'not __fish_seen_subcommand_from %1' -a %2 -d %3\n")
                     .arg(top, first, fishQuote(c.summary));
            condition = QStringLiteral("__fish_seen_subcommand_from %1").arg(first);
        }
        // Each option gets "-r -F" for a file, "-x" with the key function or the format names, or
        // a bare "-x" for any other value-taking option.
        for (const OptionSpec &o : AllOptions(c)) {
            QString line = QStringLiteral("complete -c vnstampary-cli -n '%1'").arg(condition);
            for (const QString &n : o.names)
                line += (n.size() == 1 ? QStringLiteral(" -s ") : QStringLiteral(" -l ")) + n;
            if (o.completion == QLatin1String("file"))
                line += QStringLiteral(" -r -F");
            else if (o.completion == QLatin1String("key"))
                line += QStringLiteral(" -x -a '(__vnstampary_cli_keys)'");
            else if (o.completion == QLatin1String("format"))
                line += QStringLiteral(" -x -a '%1'").arg(formatNames().join(QLatin1Char(' ')));
            else if (!o.valueName.isEmpty())
                line += QStringLiteral(" -x");
            t += line + QStringLiteral(" -d ") + fishQuote(o.description) + QLatin1Char('\n');
        }
    }
    // Prints each key followed by "=", so completing --set leaves the cursor ready for the value.
    t += QStringLiteral("function __vnstampary_cli_keys\n    printf '%s=\\n' %1\nend\n")
             .arg(keyWords().join(QLatin1Char(' ')));
    return t;
}

// Turns a VnsError into false so main can report one message; any other exception still
// propagates.
bool writeFile(const QString &path, const QString &text)
{
    try {
        WriteFileSafely(path, text.toUtf8());
    } catch (const VnsError &) {
        return false;
    }
    return true;
}

} // namespace

// Options are read only before OUTDIR. An unknown option, or --lang with nothing after it, empties
// the list and leads to the usage message and exit code 2; e.g. "--lang" alone fails the --lang
// test and is treated as unknown.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    QString language;
    bool manOnly = false;
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--lang") && !args.isEmpty())
            language = args.takeFirst();
        else if (option == QLatin1String("--man-only"))
            manOnly = true;
        else
            args = {};
    }
    if (args.size() != 1) {
        std::fputs("usage: vnstampary-cli-docs [--lang zh|en] [--man-only] OUTDIR\n", stderr);
        return 2;
    }
    // Must come before manPage and the scripts: the first call to Commands fixes all translated
    // table texts.
    InstallTranslations(ChooseLanguage(language, QLocale::system().uiLanguages()));
    const QDir out(args.first());
    if (!QDir().mkpath(out.path()))
        return 1;
    bool ok = writeFile(out.filePath(QStringLiteral("vnstampary-cli.1")), manPage());
    // && stops at the first failed write, so later files are not attempted and the single error
    // message is printed.
    if (!manOnly)
        ok = ok && writeFile(out.filePath(QStringLiteral("vnstampary-cli.bash")), bashScript()) &&
             writeFile(out.filePath(QStringLiteral("_vnstampary-cli")), zshScript()) &&
             writeFile(out.filePath(QStringLiteral("vnstampary-cli.fish")), fishScript());
    if (!ok)
        std::fputs("vnstampary-cli-docs: cannot write the files\n", stderr);
    return ok ? 0 : 1;
}
