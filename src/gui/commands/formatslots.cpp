#include "formatslots.h"

#include "persist/gbkcodec.h"
#include "persist/inifile.h"
#include "persist/settings.h"

namespace vns::gui {

QString FormatSlotPrefix(int slot)
{
    return QStringLiteral("格式%1:").arg(slot, 2, 10, QLatin1Char('0'));
}

QString FormatSlotRow(int slot, const QString &name)
{
    return FormatSlotPrefix(slot) + name;
}

QStringList ReadFormatSlotRows(const QString &libraryPath)
{
    const TIniStore library(libraryPath);
    QStringList rows;
    rows.reserve(kFormatSlotCount);
    for (int n = 1; n <= kFormatSlotCount; ++n)
        rows.append(FormatSlotRow(n, library.readString(QString::number(n), QStringLiteral("name"), QString())));
    return rows;
}

QStringList ReadFormatSlotRows()
{
    return ReadFormatSlotRows(LibraryFilePath());
}

QString CutToGbkBytes(const QString &text, int maxBytes)
{
    int bytes = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        // A surrogate pair is one character and is kept or dropped whole.
        const qsizetype len = text[end].isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
        const int charBytes = gbkLength(QStringView(text).mid(end, len));
        if (bytes + charBytes > maxBytes)
            break;
        bytes += charBytes;
        end += len;
    }
    return text.left(end);
}

QString TrimBlanks(const QString &text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text[b].unicode() < 33)
        ++b;
    while (e > b && text[e - 1].unicode() < 33)
        --e;
    return text.mid(b, e - b);
}

} // namespace vns::gui
