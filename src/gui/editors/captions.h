#pragma once

#include <QStringList>

namespace vns::gui {

// Items of the frame shape combos, in index order.
QStringList frameShapeItems();
// Items of the line kind combos, in index order.
QStringList lineKindItems();
// The 55 items of the frame fill combo: "不填充", "格式1:Horizontal" .. "格式53:SolidDiamond",
// "自定义填充图片"; the hatch names come from the shipped hatch style table.
QStringList frameFillItems();

// Filter of the picture file dialogs.
QString pictureFileFilter();

} // namespace vns::gui
