#pragma once

#include "imagewriters.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace vns {

// A picture format the seal can be written in. The list below is the one place that knows
// them; front ends take names, extensions and help texts from it. New formats are added to
// the list (and, when they are not written from a bitmap, to the writer that handles them).
struct TOutputFormat {
    QString name;           // what "--format" takes: "png"
    QStringList extensions; // lower case with the dot, the first one preferred: ".png"
    ImageFileKind kind;
    bool vector = false; // drawn from the seal's shapes in millimetres (the export module)
};

// Every output format in the order help texts list them.
const std::vector<TOutputFormat> &OutputFormats();

// The format named by `name` (any letter case; extensions without the dot work too:
// "jpeg", "tiff"), or nullptr.
const TOutputFormat *OutputFormatByName(const QString &name);

// The format the file name's extension names, or nullptr for any other extension or none.
// Unlike ImageFileKindOf, which keeps the designer's rule of writing GIF for everything
// else, this tells an unknown extension apart.
const TOutputFormat *OutputFormatOfFile(const QString &fileName);

// "png, jpg, bmp, tif, gif, svg, pdf": the names for messages and help texts.
QString OutputFormatNameList();

} // namespace vns
