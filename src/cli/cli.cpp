#include "cli.h"

#include <cstdio>

namespace vns::cli {

void printOut(const QString &text)
{
    writeOut(text.toUtf8());
}

void writeOut(const QByteArray &data)
{
    std::fwrite(data.constData(), 1, size_t(data.size()), stdout);
    std::fflush(stdout);
}

void printErr(const QString &text)
{
    const QByteArray b = text.toUtf8();
    std::fwrite(b.constData(), 1, size_t(b.size()), stderr);
    std::fflush(stderr);
}

void printMessage(const QString &message)
{
    // Messages of the core may carry the designer's CR LF line breaks.
    QString text = message;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    printErr(QStringLiteral("vnstampary-cli: ") + text + QLatin1Char('\n'));
}

} // namespace vns::cli
