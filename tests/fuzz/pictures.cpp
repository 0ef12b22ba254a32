// The picture loaders and resolution readers: any bytes under each picture extension.

#include "fuzzsupport.h"

#include "imaging/bitmaputils.h"
#include "model/error.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    vns::fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace vns;
    static const QString extensions[] = {QStringLiteral(".png"), QStringLiteral(".gif"), QStringLiteral(".bmp"),
                                         QStringLiteral(".jpg"), QStringLiteral(".tif")};
    // The extension comes from the content's first byte, so every loader sees every kind.
    const QString ext = extensions[size == 0 ? 0 : data[0] % 5];
    const QString path = fuzz::scratchFile(data, size, ext);
    try {
        ImageCountOfFile(path);
        const TFileDpi dpi = UsableFileResolution(path);
        if (dpi.dpi < 1 || dpi.dpi > 65535)
            fuzz::fail(QStringLiteral("unusable resolution %1 handed out").arg(dpi.dpi));
        const QImage loaded = LoadPictureFile(path, true);
        if (loaded.isNull())
            fuzz::fail(QStringLiteral("a loaded picture is null"));
        OpenPictureAsBitmap(path);
    } catch (const VnsError &) {
    }
    return 0;
}
