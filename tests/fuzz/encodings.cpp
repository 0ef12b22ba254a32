// The text forms of fonts, colours and user texts, the GBK codec and the integer readings.

#include "fuzzsupport.h"

#include "model/error.h"
#include "persist/encodings.h"
#include "persist/gbkcodec.h"
#include "persist/inifile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace vns;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = QString::fromUtf8(bytes);

    // Whatever decodes comes back from its own encoding.
    bool ok = false;
    const QString decoded = fromGbk(bytes, &ok);
    bool again = false;
    if (fromGbk(toGbk(decoded), &again) != decoded || !again)
        fuzz::fail(QStringLiteral("GBK text does not survive encoding: ") + decoded);

    TFontSpec font;
    try {
        TextToFont(text, font);
    } catch (const VnsError &) {
    }
    FontToText(font);
    try {
        const QByteArray plain = DecodeText(text);
        Utf8UnitsToText(plain);
    } catch (const VnsError &) {
    }
    const QString user = Utf8UnitsToText(bytes.toByteArray());
    if (DecodeUserText(EncodeUserText(user)) != user)
        fuzz::fail(QStringLiteral("a user text does not survive its encoding"));
    try {
        StrictDecimal(text);
    } catch (const VnsError &) {
    }
    TIniStore::parseInteger(text);
    return 0;
}
