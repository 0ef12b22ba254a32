/*
 * Holds the table of output formats and looks entries up by name or by file extension, or lists
 * their names. Every lookup returns a pointer into the one static table, so results stay valid for
 * the rest of the program, and nullptr means no match.
 */
#include "outputformats.h"

#include "outputsupport.h"

namespace vns {

const std::vector<TOutputFormat> &OutputFormats()
{
    static const std::vector<TOutputFormat> formats = {
        {QStringLiteral("png"), {QStringLiteral(".png")}, ImageFileKind::Png},
        {QStringLiteral("jpg"), {QStringLiteral(".jpg"), QStringLiteral(".jpeg")}, ImageFileKind::Jpeg},
        {QStringLiteral("bmp"), {QStringLiteral(".bmp")}, ImageFileKind::Bmp},
        {QStringLiteral("tif"), {QStringLiteral(".tif"), QStringLiteral(".tiff")}, ImageFileKind::Tiff},
        {QStringLiteral("gif"), {QStringLiteral(".gif")}, ImageFileKind::Gif},
        {QStringLiteral("svg"), {QStringLiteral(".svg")}, ImageFileKind::Svg, true},
        {QStringLiteral("pdf"), {QStringLiteral(".pdf")}, ImageFileKind::Pdf, true},
    };
    return formats;
}

const TOutputFormat *OutputFormatByName(const QString &name)
{
    // Matches the name or, with a dot prepended, any extension, so "JPEG" finds the jpg entry
    // through ".jpeg".
    const QString wanted = name.toLower();
    for (const TOutputFormat &f : OutputFormats())
        if (f.name == wanted || f.extensions.contains(QLatin1Char('.') + wanted))
            return &f;
    return nullptr;
}

const TOutputFormat *OutputFormatOfFile(const QString &fileName)
{
    const QString ext = output_detail::fileExtensionOf(fileName);
    // A file without an extension matches no format.
    if (ext.isEmpty())
        return nullptr;
    for (const TOutputFormat &f : OutputFormats())
        if (f.extensions.contains(ext))
            return &f;
    return nullptr;
}

QString OutputFormatNameList()
{
    QStringList names;
    for (const TOutputFormat &f : OutputFormats())
        names << f.name;
    // For this table the result is "png, jpg, bmp, tif, gif, svg, pdf".
    return names.join(QStringLiteral(", "));
}

} // namespace vns
