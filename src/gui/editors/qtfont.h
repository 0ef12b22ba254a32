#pragma once

#include "model/fontspec.h"

#include <QFont>
#include <QPalette>

namespace vns::gui {

// An installed family for a face name of the seal formats, as the seal's drawing resolves it
// ("宋体" and the other common Chinese faces map to the CJK families of the system).
QString installedFace(const QString &face);

// The Qt font of a font spec, sized in pixels.
QFont qtFont(const TFontSpec &font);

// Gives an input the font and the text colour of a font spec.
void applyFontSpec(QWidget *widget, const TFontSpec &font);

} // namespace vns::gui
