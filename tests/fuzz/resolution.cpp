// The resolution patchers: any bytes as a picture file whose recorded resolution is set.

#include "fuzzsupport.h"

#include "model/error.h"
#include "output/fileresolution.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    vns::fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace vns;
    const int dpi = size >= 2 ? (data[0] << 8 | data[1]) : 96;
    const QString path = vns::fuzz::scratchFile(data, size, QStringLiteral(".img"));
    try {
        SetFileResolution(path, dpi);
    } catch (const VnsError &) {
    }
    return 0;
}
