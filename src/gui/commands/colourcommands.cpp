/*
 * Turns the colour buttons and menu items into edits of the seal parameters held by the
 * SealController that the EditorBinder supplies. Each command first calls choose(), which records
 * in m_last the colour the dialog opened with and any colour accepted, and stops when no colour
 * comes back. Commands for one element write a single font field through setField. Group commands
 * open a SealController::BulkChange and change every target in its params(). The chooser and the
 * notice box are std::function members, so setChooser and setInform can replace them.
 */
#include "colourcommands.h"

#include "editors/editorbinder.h"
#include "sealcontroller.h"

#include "model/fieldtable.h"

#include <QAbstractButton>
#include <QAction>
#include <QColorDialog>
#include <QCoreApplication>
#include <QMessageBox>

namespace vns::gui {

namespace {

// Looks up the descriptor of the font member of element `index` in the array member `texts`.
// arcColour and subTextColour check the index against the array's count before calling.
template <typename E, std::size_t N> const FieldDescriptor &fontOf(std::array<E, N> TSealParams::*texts, int index)
{
    return FieldTable::instance().field(texts, index, &E::font);
}

} // namespace

std::optional<TColor> ChooseColourWithDialog(QWidget *parent, TColor initial)
{
    QColorDialog dialog(toQColor(initial), parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return fromQColor(dialog.selectedColor());
}

// Starts with the Qt colour dialog and an information box for notices. The controller is fetched
// from the binder once and kept as a reference.
ColourCommands::ColourCommands(QWidget *window, EditorBinder &binder, QObject *parent)
    : QObject(parent), m_window(window), m_binder(binder), m_controller(binder.controller()),
      m_choose(ChooseColourWithDialog), m_inform([](QWidget *owner, const QString &text) {
          QMessageBox::information(owner, QCoreApplication::translate("ColourCommands", "提示"), text, QMessageBox::Ok);
      })
{
}

std::optional<TColor> ColourCommands::choose(TColor initial)
{
    // The shared dialog keeps what it was opened with, and on OK what was chosen.
    m_last = initial;
    // With no chooser set, every command ends here as if the user had cancelled.
    if (!m_choose)
        return std::nullopt;
    const std::optional<TColor> chosen = m_choose(m_window, initial);
    if (chosen)
        m_last = *chosen;
    return chosen;
}

// Reads the field's current value and changes only its colour, so face, size and style are kept. A
// field whose value is not a TFontSpec is left as it is, and setField is not called.
void ColourCommands::setFontColour(const FieldDescriptor &field, TColor colour)
{
    FieldValue value = fieldValue(m_controller.params(), field);
    if (auto *font = std::get_if<TFontSpec>(&value)) {
        font->color = colour;
        m_controller.setField(field, value);
    }
}

// An index outside 0 … kArcTextCount − 1 is ignored. The dialog opens with m_last, not the arc's
// own colour: after blue is chosen for the frames, the arc dialog opens at blue.
void ColourCommands::arcColour(int index)
{
    if (index < 0 || index >= kArcTextCount)
        return;
    if (const auto chosen = choose(m_last))
        setFontColour(fontOf(&TSealParams::arcTexts, index), *chosen);
}

void ColourCommands::subTextColour(int index)
{
    if (index < 0 || index >= kSubTextCount)
        return;
    if (const auto chosen = choose(m_last))
        setFontColour(fontOf(&TSealParams::subTexts, index), *chosen);
}

// Opens with the star's own colour instead of m_last, and writes only the font field of the star
// that was picked.
void ColourCommands::starColour(bool solid)
{
    const TSealParams &p = m_controller.params();
    const TStarParams &star = solid ? p.solidStar : p.hollowStar;
    if (const auto chosen = choose(star.font.color))
        setFontColour(FieldTable::instance().field(solid ? &TSealParams::solidStar : &TSealParams::hollowStar,
                                                   &TStarParams::font),
                      *chosen);
}

void ColourCommands::customTextColour()
{
    // The element is the one the binder reports as selected on the custom text page.
    if (const auto chosen = choose(m_last))
        setFontColour(fontOf(&TSealParams::customTexts, m_binder.customTextIndex()), *chosen);
}

void ColourCommands::frameColour()
{
    // Opens with the first frame's colour and gives the chosen colour to every frame in one bulk
    // change.
    const auto chosen = choose(m_controller.params().frames[0].color);
    if (!chosen)
        return;
    SealController::BulkChange bulk(m_controller);
    for (TFrameParams &frame : bulk.params().frames)
        frame.color = *chosen;
}

void ColourCommands::lineColour()
{
    const auto chosen = choose(m_controller.params().lines[0].color);
    if (!chosen)
        return;
    SealController::BulkChange bulk(m_controller);
    // One colour serves a line's pen and its fill.
    for (TLineParams &line : bulk.params().lines)
        line.color = *chosen;
    // Runs pending events while the BulkChange is still alive, before its destructor runs at the
    // end of the function.
    QCoreApplication::processEvents();
}

void ColourCommands::starsColour()
{
    const auto chosen = choose(m_controller.params().solidStar.font.color);
    if (!chosen)
        return;
    SealController::BulkChange bulk(m_controller);
    bulk.params().solidStar.font.color = *chosen;
    bulk.params().hollowStar.font.color = *chosen;
    QCoreApplication::processEvents();
}

void ColourCommands::arcsColour()
{
    const auto chosen = choose(m_controller.params().arcTexts[0].font.color);
    if (!chosen)
        return;
    SealController::BulkChange bulk(m_controller);
    for (TArcTextParams &arc : bulk.params().arcTexts)
        arc.font.color = *chosen;
    QCoreApplication::processEvents();
}

void ColourCommands::subTextsColour()
{
    const auto chosen = choose(m_controller.params().subTexts[0].font.color);
    if (!chosen)
        return;
    SealController::BulkChange bulk(m_controller);
    for (TSubTextParams &text : bulk.params().subTexts)
        text.font.color = *chosen;
    QCoreApplication::processEvents();
}

void ColourCommands::customTextsColour()
{
    const auto chosen = choose(m_controller.params().customTexts[0].font.color);
    if (!chosen)
        return;
    SealController::BulkChange bulk(m_controller);
    for (TCustomTextParams &text : bulk.params().customTexts)
        text.font.color = *chosen;
    QCoreApplication::processEvents();
}

// Opens with the first arc text's colour. The chosen colour goes to every arc text, sub text,
// star, frame, line and custom text in one bulk change; the background is left as it is.
void ColourCommands::allColour()
{
    const auto chosen = choose(m_controller.params().arcTexts[0].font.color);
    if (!chosen)
        return;
    SealController::BulkChange bulk(m_controller);
    TSealParams &p = bulk.params();
    for (TArcTextParams &arc : p.arcTexts)
        arc.font.color = *chosen;
    for (TSubTextParams &text : p.subTexts)
        text.font.color = *chosen;
    p.solidStar.font.color = *chosen;
    p.hollowStar.font.color = *chosen;
    for (TFrameParams &frame : p.frames)
        frame.color = *chosen;
    for (TLineParams &line : p.lines)
        line.color = *chosen;
    for (TCustomTextParams &text : p.customTexts)
        text.font.color = *chosen;
    QCoreApplication::processEvents();
}

void ColourCommands::backgroundColour()
{
    const auto chosen = choose(m_controller.params().backgroundColor);
    if (!chosen)
        return;
    // The colour is kept either way; it shows once the seal is no longer transparent.
    if (m_controller.params().output.transparent && m_inform)
        m_inform(m_window, QCoreApplication::translate("ColourCommands", "设置透明时,底色不起作用!"));
    // Passed to setField as an int through the backgroundColor descriptor, as a single change.
    m_controller.setField(FieldTable::instance().field(&TSealParams::backgroundColor), int(*chosen));
}

} // namespace vns::gui
