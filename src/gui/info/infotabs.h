#pragma once

class QWidget;

namespace vns::gui {

// Contents of the main window's tabs "使用说明" and "更新列表": read-only text boxes
// with a vertical scroll bar.
QWidget *CreateUsageTab(QWidget *parent = nullptr);
QWidget *CreateChangeListTab(QWidget *parent = nullptr);

} // namespace vns::gui
