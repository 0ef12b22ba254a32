#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

namespace vns::gui {

// Makes the resources of the information pages available (they live in a static library).
void InitInfoResources();

// Resource path of the program's SVG icon.
QString AppIconResource();
// The program's icon (a red seal), drawn from the SVG at the usual sizes.
QIcon AppIcon();

// The built-in seal (without the digits of its bottom arc) rendered by the generator, its white made
// transparent and scaled to fit size × size. Falls back to the icon if generation fails.
QImage SealLogo(int size);

} // namespace vns::gui
