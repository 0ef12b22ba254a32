#pragma once

#include "model/color.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace vns {
struct FieldDescriptor;
}

namespace vns::gui {

class EditorBinder;
class SealController;

// The colour dialog as the commands see it: it opens with a colour and returns the chosen
// one, or nothing when the user cancels. Tests answer it without a modal loop.
using ColourChooser = std::function<std::optional<TColor>(QWidget *parent, TColor initial)>;
// A box captioned "提示" with one OK button.
using InformHook = std::function<void(QWidget *parent, const QString &text)>;

// Qt's colour dialog, run modally.
std::optional<TColor> ChooseColourWithDialog(QWidget *parent, TColor initial);

// The colour commands of the main window: the "文字颜色" buttons of the text, star and
// custom text pages, the frame and line colour buttons and the colour items of the menu
// "格式". All share one colour dialog, which remembers the colour it last opened with or
// returned. Group commands change every target and then make the seal once.
class ColourCommands : public QObject {
    Q_OBJECT
public:
    // `window` parents the dialog.
    ColourCommands(QWidget *window, EditorBinder &binder, QObject *parent = nullptr);

    void setChooser(ColourChooser chooser) { m_choose = std::move(chooser); }
    void setInform(InformHook inform) { m_inform = std::move(inform); }

    // The colour the shared dialog opens with when a command does not set one.
    TColor lastColour() const { return m_last; }

    // One element (0-based index); the text ones open with the dialog's last colour.
    void arcColour(int index);
    void subTextColour(int index);
    void starColour(bool solid);
    // The custom text selected on the page.
    void customTextColour();

    // "边框颜色", "线颜色", "五星颜色", "弧形文字颜色", "副文文字颜色", "自定义文字颜色".
    void frameColour();
    void lineColour();
    void starsColour();
    void arcsColour();
    void subTextsColour();
    void customTextsColour();
    // "五星/边框/线/弧形文字/副文/自定义文字颜色": the same ink for every element.
    void allColour();
    // "底色": the background inside the main frame.
    void backgroundColour();

private:
    std::optional<TColor> choose(TColor initial);
    void setFontColour(const FieldDescriptor &font, TColor colour);

    QWidget *m_window;
    EditorBinder &m_binder;
    SealController &m_controller;
    ColourChooser m_choose;
    InformHook m_inform;
    TColor m_last = clBlack;
};

} // namespace vns::gui
