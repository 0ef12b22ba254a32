#pragma once

#include "commandprompts.h"

#include <QString>

#include <functional>

class QWidget;

namespace vns::gui {

class SealController;

// What the file and format commands need from the main window.
struct SealCommandContext {
    QWidget *window = nullptr;                               // parent of every dialog and message box
    SealController *controller = nullptr;                    // the parameters, generation and the seal pictures
    std::function<void()> showPreviewPage;                   // selects the tab "图章预览"; may be empty
    std::function<void(const QString &text)> setFormatLabel; // the current format label; may be empty
    // The window's binarised-save flag: read by the save command, set and cleared by the
    // binarised save. Both may be empty.
    std::function<bool()> binarisedSave;
    std::function<void(bool on)> setBinarisedSave;
    CommandPrompts prompts = CommandPrompts::interactive();
};

} // namespace vns::gui
