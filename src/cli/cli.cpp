#include "cli.h"

#include <cstdio>

namespace vns::cli {

bool takeOption(QStringList &args, const QString &name, QString &value)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == name) {
            if (i + 1 >= args.size())
                throw UsageError(QStringLiteral("选项 %1 缺少参数值").arg(name).toStdString());
            value = args[i + 1];
            args.remove(i, 2);
            return true;
        }
        if (a.startsWith(name + '=')) {
            value = a.mid(name.size() + 1);
            args.removeAt(i);
            return true;
        }
    }
    return false;
}

QStringList takeOptionAll(QStringList &args, const QString &name)
{
    QStringList values;
    QString v;
    while (takeOption(args, name, v))
        values << v;
    return values;
}

bool takeFlag(QStringList &args, const QString &name)
{
    return args.removeAll(name) > 0;
}

void expectNoMore(const QStringList &args)
{
    if (!args.isEmpty())
        throw UsageError(QStringLiteral("无法识别的参数: %1").arg(args.join(' ')).toStdString());
}

int toIntOrUsage(const QString &text, const QString &option)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok)
        throw UsageError(QStringLiteral("选项 %1 需要整数: %2").arg(option, text).toStdString());
    return v;
}

void printOut(const QString &text)
{
    const QByteArray b = text.toUtf8();
    std::fwrite(b.constData(), 1, size_t(b.size()), stdout);
    std::fflush(stdout);
}

void printErr(const QString &text)
{
    const QByteArray b = text.toUtf8();
    std::fwrite(b.constData(), 1, size_t(b.size()), stderr);
    std::fflush(stderr);
}

QString usageText()
{
    return QStringLiteral(
        "用法: vnstampary-cli <命令> [选项]\n"
        "Usage: vnstampary-cli <command> [options]\n"
        "\n"
        "Commands:\n"
        "  dump [SOURCE] [--set KEY=VALUE]... print the parameter set as JSON\n"
        "  render -o FILE [SOURCE] [--set KEY=VALUE]... [--binarize] [--crop|--no-crop]\n"
        "                                    render the seal and save it (png, gif, bmp, jpg, tif)\n"
        "  formats list                      list the 99 slots of the format library\n"
        "  formats save --slot N --name NAME [SOURCE] [--set KEY=VALUE]...\n"
        "  formats export FILE               copy the format library to FILE\n"
        "  formats import FILE               replace the format library by FILE\n"
        "  mosaic IN -o OUT [--attempts N] [--block N] [--ink-rate P] [--seed S]\n"
        "         [--soften Q] [--binarize T] [--opaque] [SOURCE]\n"
        "  opacity IN -o OUT.png [--opacity P] [--dpi N]\n"
        "\n"
        "SOURCE (where the parameters come from):\n"
        "  --defaults                        the built-in parameter set\n"
        "  --library FILE --slot N           a slot of a format library\n"
        "  --ini FILE --section NAME         a section of any INI file\n"
        "  (none)                            the current settings (section \"0\" of the settings file)\n"
        "                                    when it exists, else the built-in set\n"
        "\n"
        "  --help                            show this text\n"
        "  --version                         show the version\n");
}

} // namespace vns::cli
