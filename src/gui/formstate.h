#pragma once

#include <QString>

class QWidget;

namespace vns::gui {

// Form state: a window's geometry and its controls' values in one INI section named
// after the window's object name, each control under its object name:
//   QLineEdit        text (a password edit stores the encoded text)
//   QSpinBox, QDoubleSpinBox  the number
//   QComboBox        non-editable: current index; editable: current text
//   QCheckBox, QRadioButton   "1" / "0"
//   other buttons    tool tip (the hint of a speed button)
//   QSlider          position
//   QColorDialog     colour value
//   QMenu            "<menu>_<action>": checked state of each named action
//   nested windows   their own section, recursively
// Controls are visited depth first in QObject::children() order. A control whose
// dynamic property "tag" equals skipTag is left out; nameless and Qt-internal
// ("qt_...") objects are never stored.

// The file used: `file`, or the program's folder + its name without extension + ".ini"
// when empty. A bare name is taken relative to the current folder.
QString FormStateFilePath(const QString &file);

// Throws VnsError when the file cannot be written.
void SaveFormState(QWidget *window, const QString &file, int skipTag);

// Restores what SaveFormState stored. With restorePosition the stored geometry is
// applied and kept on the work area (width 100 .. work area width, height 80 .. work
// area height, negative left/top to 0, left/top beyond the work area pulled back);
// otherwise maximise places the window over the whole work area. Missing keys and
// unreadable values leave a control as it is, except that a list combo box without a
// stored index selects its first item.
void LoadFormState(QWidget *window, const QString &file, bool restorePosition, int skipTag, bool maximise);

} // namespace vns::gui
