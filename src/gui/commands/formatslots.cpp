/*
 * Text helpers for slot rows and names: the row prefix of a slot, cutting text to a GBK byte
 * budget, and trimming blanks and control characters from both ends.
 */
#include "formatslots.h"

#include "persist/formatlibrary.h"
#include "persist/gbkcodec.h"

namespace vns::gui {

QString FormatSlotPrefix(int slot)
{
    // The prefix is the row that FormatSlotRow builds with an empty name.
    return FormatSlotRow(slot, QString());
}

QString CutToGbkBytes(const QString &text, int maxBytes)
{
    int bytes = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        // A surrogate pair is one character and is kept or dropped whole.
        const qsizetype len = text[end].isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
        const int charBytes = gbkLength(QStringView(text).mid(end, len));
        // Cutting stops at the first character that does not fit. With maxBytes 3 and characters
        // of 1, 2 and 1 bytes, the first two are kept.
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
    // Codes below 33 are the space and all ASCII control characters, such as tab and newline.
    while (b < e && text[b].unicode() < 33)
        ++b;
    while (e > b && text[e - 1].unicode() < 33)
        --e;
    return text.mid(b, e - b);
}

} // namespace vns::gui
