// Format loading: any bytes as a library, section "1" loaded; what loading gives must survive
// being saved and loaded again unchanged.

#include "fuzzsupport.h"

#include "model/error.h"
#include "model/fieldtable.h"
#include "persist/sealformat.h"

#include <QFile>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    vns::fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace vns;
    const QString path = fuzz::scratchFile(data, size, QStringLiteral(".ini"));
    TSealParams params;
    try {
        LoadFormatFromFile(params, path, QStringLiteral("1"));
    } catch (const VnsError &) {
        return 0; // a conversion error stops the load, as it should
    }
    const QString saved = fuzz::scratchPath(QStringLiteral("saved.ini"));
    QFile::remove(saved);
    SaveFormatToFile(params, saved, QStringLiteral("1"), QStringLiteral("fuzz"));
    TSealParams again;
    LoadFormatFromFile(again, saved, QStringLiteral("1"));
    for (const FieldDescriptor *f : FieldTable::instance().formatFields())
        if (fieldValue(again, *f) != fieldValue(params, *f))
            fuzz::fail(
                QStringLiteral("%1 changes when saved and loaded: %2 -> %3")
                    .arg(f->iniKey, fieldValueText(fieldValue(params, *f)), fieldValueText(fieldValue(again, *f))));
    return 0;
}
