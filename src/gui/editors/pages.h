#pragma once

class QLineEdit;
class QListWidget;
class QTabWidget;
class QWidget;

namespace vns::gui {

class EditorBinder;
struct PageCommandButtons;

// Builders of the editor pages. Every control is named after its field's editor in the
// field table and bound through the binder; the font, colour and tool buttons are present
// and disabled until the window connects their commands, and are entered in `buttons`.

// "输出参数": rotation, resolution, threshold and transparency.
QWidget *buildOutputPage(EditorBinder &binder);
// "边框": the main frame and the three sub frames.
QWidget *buildFramePage(EditorBinder &binder, PageCommandButtons &buttons);
// "弧形文字": the main arc (whose text is the large input `mainArcInput`) and three sub arcs.
QWidget *buildArcPage(EditorBinder &binder, QLineEdit *mainArcInput, PageCommandButtons &buttons);
// "副文": the seven sub texts.
QWidget *buildSubTextPage(EditorBinder &binder, PageCommandButtons &buttons);
// "特效": the five effect sliders.
QWidget *buildEffectsPage(EditorBinder &binder, PageCommandButtons &buttons);
// "自定义文字": the list `lst1` and the editors of the selected custom text.
QWidget *buildCustomTextPage(EditorBinder &binder, PageCommandButtons &buttons);
// Fills `lst1` with "文字1" .. "文字99" and selects the first item.
void fillCustomTextList(QListWidget *list);
// The row of small pages under the preview: the two stars, the picture and the eight lines.
// Each page holds one group box that the window centres horizontally.
QTabWidget *buildElementPages(EditorBinder &binder, PageCommandButtons &buttons);

} // namespace vns::gui
