#pragma once

#include <QString>

class QLineEdit;

namespace vns::gui {

// The program's folder with a trailing "/", as E_path shows it.
QString ProgramFolder();

// E_path double-click: selects the text, copies it to the clipboard and opens the
// folder in the file manager. Returns false when the desktop could not open it.
bool OpenProgramFolder(QLineEdit *pathEdit);

// "查看图章示例": opens the local sample page in the web browser. Throws VnsError when
// the page has to be rendered and cannot be written; returns false when no browser opened it.
bool OpenSamplePage();

} // namespace vns::gui
