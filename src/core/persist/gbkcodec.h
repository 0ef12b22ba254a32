#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace vns {

// The text form of the INI files: code page 936 (GBK), converted through iconv.
// A character that GBK cannot hold is written as its GB18030 four-byte sequence, which
// GB18030 readers understand and which no GBK reader mistakes for anything else; this
// keeps names and paths with such characters intact instead of turning them into "?".

// Encodes text; an unpaired surrogate becomes "?".
QByteArray toGbk(QStringView text);

// Decodes bytes: GBK (0x80 is the euro sign), and the GB18030 two- and four-byte codes that
// toGbk writes for what GBK lacks. A byte that starts no valid sequence becomes U+FFFD and
// clears *ok.
QString fromGbk(QByteArrayView bytes, bool *ok = nullptr);

// Number of bytes of the GBK form of text.
int gbkLength(QStringView text);

} // namespace vns
