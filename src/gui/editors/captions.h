#pragma once

#include <QStringList>

#include <functional>

class QWidget;

namespace vns::gui {

// The 55 items of the frame fill combo: "不填充", "格式1:Horizontal" .. "格式53:SolidDiamond",
// "自定义填充图片"; the hatch names come from the shipped hatch style table.
QStringList frameFillItems();

// Filter of the picture file dialogs.
QString pictureFileFilter();

// Asks for a picture file (empty when cancelled). The chooser is Qt's file dialog with the
// filter above; tests put their own in its place.
using PictureFileChooser = std::function<QString(QWidget *parent, const QString &filter)>;
PictureFileChooser &pictureFileChooser();
QString choosePictureFile(QWidget *parent);

} // namespace vns::gui
