#pragma once

#include "model/fontspec.h"
#include "model/sealparams.h"

#include <QObject>
#include <QSize>
#include <QString>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>

class QFont;
class QFontDialog;
class QPushButton;
class QWidget;

namespace vns::gui {

class EditorBinder;
struct PageCommandButtons;
class SealController;

// The font dialog as the commands see it: it opens with a font and returns the chosen one,
// or nothing when the user cancels. Tests answer it without a modal loop.
using FontChooser = std::function<std::optional<TFontSpec>(QWidget *parent, const TFontSpec &initial)>;

// Qt's font dialog, run modally. The dialog chooses face, size and style; the colour,
// character set and pitch stay those of `initial`.
std::optional<TFontSpec> ChooseFontWithDialog(QWidget *parent, const TFontSpec &initial);

// The dialog opened with a font, not yet shown. Its face list shows the installed faces
// that stand in for the common Chinese faces under their Chinese names (宋体, 黑体 ...).
std::unique_ptr<QFontDialog> MakeFontDialog(const TFontSpec &initial, QWidget *parent);

// The Qt font the dialog opens with: the installed face and the size in points.
QFont DialogFontOf(const TFontSpec &spec);
// The TFontSpec of a font chosen in the dialog that was opened with `initial`.
TFontSpec FontSpecFromDialog(const QFont &chosen, const TFontSpec &initial);

// The Chinese names an installed family stands in for ("楷体/隶书"), empty for other families.
QString ChineseFaceLabel(const QString &family);
// The face name the seal formats store for a chosen installed family: the initial face when
// it resolves to that family, else the first Chinese face that does, else the family itself.
QString FaceNameForFamily(const QString &family, const QString &initialFace);

// Width and height of "爱" in a font, measured as the seal's canvas measures text.
QSize MeasureLoveCharacter(const TFontSpec &font);
// The hint a font button keeps for its font at an output resolution.
QString FontButtonHintText(const TFontSpec &font, int dpi);

// The font commands of the main window: the "文字字体" buttons of the arc and sub-text pages,
// the star "字体" buttons, the custom text "..." button and the group items of the menu "格式".
// A command that measures writes the size of "爱" into the element's forced width and height.
class FontCommands : public QObject {
    Q_OBJECT
public:
    // `window` parents the dialog; `buttons` are the font buttons that show the chosen font's
    // size as their hint.
    FontCommands(QWidget *window, EditorBinder &binder, const PageCommandButtons &buttons, QObject *parent = nullptr);

    void setChooser(FontChooser chooser) { m_choose = std::move(chooser); }

    // One element (0-based index).
    void arcFont(int index);
    void subTextFont(int index);
    void starFont(bool solid);
    // The custom text selected on the page.
    void customTextFont();

    // Groups: "弧形文字字体", "副文文字字体", "自定义文字字体".
    void arcGroupFont();
    void subTextGroupFont();
    void customTextGroupFont();

private:
    std::optional<TFontSpec> choose(const TFontSpec &initial) const;
    void setHint(QPushButton *button, const TFontSpec &font) const;
    // Text elements of one kind (the arc, sub or custom texts) with their font buttons.
    template <typename E, std::size_t N>
    void textFont(std::array<E, N> TSealParams::*texts, QPushButton *button, int index);
    template <typename E, std::size_t N>
    void textGroupFont(std::array<E, N> TSealParams::*texts, std::span<QPushButton *const> buttons);

    QWidget *m_window;
    EditorBinder &m_binder;
    const PageCommandButtons &m_buttons;
    SealController &m_controller;
    FontChooser m_choose;
};

} // namespace vns::gui
