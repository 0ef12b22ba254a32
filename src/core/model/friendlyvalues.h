#pragma once

#include "color.h"
#include "fontspec.h"

#include <QString>

#include <optional>

namespace vns {

// Colours and fonts written the way people write them, beside the stored forms (decimal
// colour values and font texts), for the command line and any editor that takes typed text.

// "#RRGGBB", "#RGB" or a CSS colour name ("red", "darkred"), any letter case; nothing for
// anything else (decimal values are the stored form and are not read here).
std::optional<TColor> ParseFriendlyColor(const QString &text);
// "#RRGGBB" of a colour value.
QString FriendlyColorText(TColor color);

// "face[,size[pt|px]][,bold][,italic]", e.g. "黑体,22pt,bold": the face and the named
// parts replace those of `base`; a size without unit is in points. Parts are separated by
// "," (blanks around them are ignored); "regular" clears bold and italic. Throws VnsError
// for an empty face, a size that is not a positive number, or an unknown part.
TFontSpec ParseFriendlyFont(const QString &text, const TFontSpec &base);
// The friendly form of a font: "宋体,12pt,bold".
QString FriendlyFontText(const TFontSpec &font);

} // namespace vns
