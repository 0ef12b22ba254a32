#pragma once

#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace vns::gui {

// Every modal step a command takes with the user. The commands never open a dialog or a
// message box themselves, so a test can answer each step without a modal loop.
struct CommandPrompts {
    // A save or open file dialog. `filter` is in Qt's form ("*.png;;*.gif"); the chosen path
    // gets `defaultSuffix` (or the selected filter's suffix) when typed without one. Empty on
    // cancel.
    std::function<QString(QWidget *parent, const QString &filter, const QString &defaultSuffix)> saveFileName;
    std::function<QString(QWidget *parent, const QString &filter, const QString &defaultSuffix)> openFileName;
    // A box captioned "提示" with one OK button.
    std::function<void(QWidget *parent, const QString &text)> inform;
    // A topmost question with OK and Cancel; true only for OK.
    std::function<bool(QWidget *parent, const QString &caption, const QString &text)> confirm;
    // The application's error box.
    std::function<void(QWidget *parent, const QString &text)> error;
    // Runs a dialog modally and returns its result code.
    std::function<int(QDialog &dialog)> exec;

    // The real dialogs and message boxes.
    static CommandPrompts interactive();
};

} // namespace vns::gui
