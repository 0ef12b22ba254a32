// The INI store: any bytes as a file, every value read, one value written and the file rewritten.

#include "fuzzsupport.h"

#include "model/error.h"
#include "persist/inifile.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    vns::fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace vns;
    const QString path = fuzz::scratchFile(data, size, QStringLiteral(".ini"));
    try {
        TIniStore ini(path);
        for (const QString &section : ini.sections()) {
            for (const QString &key : ini.keys(section)) {
                const std::optional<QString> v = ini.value(section, key);
                if (!v)
                    fuzz::fail(QStringLiteral("a listed key has no value: ") + key);
                ini.readInteger(section, key, 0);
                TIniStore::parseInteger(*v);
            }
        }
        // A value written is the value read, whatever the file held before.
        const QString value = QStringLiteral("a;b \"c\" 印");
        ini.writeString(QStringLiteral("fuzz"), QStringLiteral("fuzzkey"), value);
        const QString back = ini.readString(QStringLiteral("fuzz"), QStringLiteral("fuzzkey"), QString());
        if (back != TIniStore::valueOfLineText(value))
            fuzz::fail(QStringLiteral("written value reads back as ") + back);
        ini.close();
    } catch (const VnsError &) {
        // bytes that are not GBK refuse to be rewritten, with a message
    }
    return 0;
}
