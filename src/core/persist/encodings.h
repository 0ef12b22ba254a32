#pragma once

#include "model/color.h"
#include "model/fontspec.h"

#include <QByteArray>
#include <QString>

namespace vns {

// The font text: fixed-width upper-case hex fields (colour 8, height 8, size 4,
// pixels per inch 4, pitch 1, character set 2, style 1, name length 4) followed by the
// face name; the length counts bytes of the name's GBK form. The size is the one that
// TextToFont on a fresh font turns back into the height (see storedSize).
QString FontToText(const TFontSpec &font);

// Applies a font text to font. A text of 32 characters or less leaves the font as it
// was. The fields are applied one by one (the size recomputes the height at the
// font's current pixels per inch, then the pixels per inch are taken as stored); a
// field that is not hexadecimal throws VnsError and keeps the fields applied before it.
// An empty face name is not applied; a longer one is cut to 31 bytes.
void TextToFont(const QString &text, TFontSpec &font);

// The longest face name a font holds, in bytes of its GBK form.
inline constexpr int kMaxFaceNameBytes = 31;

// Colour text: a signed decimal number.
QString ColorToText(TColor color);
// Strict signed decimal; anything else (empty included) throws VnsError.
int StrictDecimal(const QString &text);

// Encoded text of a byte string: 16 random key digits, then "<length>," and the
// bytes, each combined with a key digit by exclusive or, all as upper-case hex.
QString EncodeText(const QByteArray &bytes);
// Inverse of EncodeText. A character pair that is not hex or a key byte that is not
// a decimal digit throws VnsError. A last odd character is ignored.
QByteArray DecodeText(const QString &text);

// The UTF-8 form of user texts: every UTF-16 unit on its own in one to three bytes,
// so a surrogate pair becomes two three-byte sequences.
QByteArray TextToUtf8Units(const QString &text);
// Back: only one-, two- and three-byte sequences are accepted; anything else gives
// the empty text.
QString Utf8UnitsToText(const QByteArray &bytes);

// A user text as stored in a format, and back (DecodeText then Utf8UnitsToText).
QString EncodeUserText(const QString &text);
QString DecodeUserText(const QString &encoded);

} // namespace vns
