#include "fontcommands.h"

#include "editors/editorbinder.h"
#include "editors/pagecommandbuttons.h"
#include "sealcontroller.h"

#include "elements/fontresolver.h"
#include "elements/textfont.h"
#include "model/fieldtable.h"
#include "model/units.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QStyledItemDelegate>

#include <cmath>

namespace vns::gui {

namespace {

// The Chinese faces offered by name, in the order their names are tried.
const QStringList &chineseFaces()
{
    static const QStringList faces = {QStringLiteral("宋体"), QStringLiteral("黑体"), QStringLiteral("楷体"),
                                      QStringLiteral("仿宋"), QStringLiteral("隶书")};
    return faces;
}

bool isChineseFamily(const QString &family)
{
    return QFontDatabase::families(QFontDatabase::SimplifiedChinese).contains(family);
}

// The font and the forced letter box of one text element.
struct TextFontFields {
    const FieldDescriptor &font;
    const FieldDescriptor &width;
    const FieldDescriptor &height;
};

template <typename E, std::size_t N> TextFontFields textFontFields(std::array<E, N> TSealParams::*texts, int index)
{
    const FieldTable &table = FieldTable::instance();
    return {table.field(texts, index, &E::font), table.field(texts, index, &E::forcedWidth),
            table.field(texts, index, &E::forcedHeight)};
}

TFontSpec fontAt(const TSealParams &params, const FieldDescriptor &field)
{
    const FieldValue v = fieldValue(params, field);
    const TFontSpec *font = std::get_if<TFontSpec>(&v);
    return font ? *font : TFontSpec();
}

// Writes a number as its spin editor would take it: limited to the editor's range.
void writeNumber(TSealParams &params, const FieldDescriptor &field, int value)
{
    setFieldValue(params, field, field.clamp(value));
}

// Shows the Chinese names of the installed faces that stand in for them; the list keeps the
// installed names, so the dialog's styles, sizes and sample stay those of the real face.
class FaceNameDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        const QString label = ChineseFaceLabel(value.toString());
        return label.isEmpty() ? QStyledItemDelegate::displayText(value, locale) : label;
    }
};

// The dialog's face list: the list view whose entries are installed families.
QListView *faceList(QFontDialog &dialog)
{
    const QStringList families = QFontDatabase::families();
    for (QListView *view : dialog.findChildren<QListView *>()) {
        const auto *model = qobject_cast<QStringListModel *>(view->model());
        if (!model)
            continue;
        const QStringList rows = model->stringList();
        for (const QString &row : rows)
            if (families.contains(row))
                return view;
    }
    return nullptr;
}

} // namespace

QString ChineseFaceLabel(const QString &family)
{
    if (family.isEmpty() || !isChineseFamily(family))
        return {};
    QStringList names;
    for (const QString &face : chineseFaces())
        if (ResolveFaceName(face) == family)
            names << face;
    return names.join(QLatin1Char('/'));
}

QString FaceNameForFamily(const QString &family, const QString &initialFace)
{
    if (ResolveFaceName(initialFace) == family)
        return initialFace;
    if (isChineseFamily(family))
        for (const QString &face : chineseFaces())
            if (ResolveFaceName(face) == family)
                return face;
    return family;
}

QFont DialogFontOf(const TFontSpec &spec)
{
    QFont font(ResolveFaceName(spec.face));
    const int ppi = spec.pixelsPerInch > 0 ? spec.pixelsPerInch : kScreenPixelsPerInch;
    font.setPointSizeF(qMax(1.0, spec.pixelHeight() * 72.0 / ppi));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeOut);
    return font;
}

TFontSpec FontSpecFromDialog(const QFont &chosen, const TFontSpec &initial)
{
    // The dialog has no colour, script or pitch of its own: those stay as they were.
    TFontSpec spec = initial;
    const QString family = chosen.families().value(0, chosen.family());
    spec.face = FaceNameForFamily(family, initial.face);
    spec.pixelsPerInch = kScreenPixelsPerInch;
    int pixels = 0;
    if (chosen.pointSizeF() > 0)
        pixels = int(std::lround(chosen.pointSizeF() * kScreenPixelsPerInch / 72.0));
    else if (chosen.pixelSize() > 0)
        pixels = chosen.pixelSize();
    spec.height = -qMax(1, pixels);
    // A face without a bold style of its own is drawn bold by thickening; the dialog cannot
    // offer that, so the flag stays as it was for such a face.
    bool hasBold = false;
    for (const QString &style : QFontDatabase::styles(family))
        if (QFontDatabase::bold(family, style))
            hasBold = true;
    spec.bold = hasBold ? chosen.bold() : initial.bold;
    spec.italic = chosen.italic();
    spec.underline = chosen.underline();
    spec.strikeOut = chosen.strikeOut();
    return spec;
}

std::unique_ptr<QFontDialog> MakeFontDialog(const TFontSpec &initial, QWidget *parent)
{
    auto dialog = std::make_unique<QFontDialog>(parent);
    // Qt's own dialog, so that the face list can carry the Chinese names.
    dialog->setOption(QFontDialog::DontUseNativeDialog);
    dialog->setCurrentFont(DialogFontOf(initial));
    if (QListView *list = faceList(*dialog))
        list->setItemDelegate(new FaceNameDelegate(list));
    // The read-only line over the list names the face the way the list does.
    for (QLineEdit *edit : dialog->findChildren<QLineEdit *>()) {
        if (!edit->isReadOnly())
            continue;
        auto rename = [edit](const QString &text) {
            const QString label = ChineseFaceLabel(text);
            if (!label.isEmpty()) {
                const QSignalBlocker block(edit);
                edit->setText(label);
            }
        };
        rename(edit->text());
        QObject::connect(edit, &QLineEdit::textChanged, edit, rename);
    }
    return dialog;
}

std::optional<TFontSpec> ChooseFontWithDialog(QWidget *parent, const TFontSpec &initial)
{
    const std::unique_ptr<QFontDialog> dialog = MakeFontDialog(initial, parent);
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    return FontSpecFromDialog(dialog->selectedFont(), initial);
}

QSize MeasureLoveCharacter(const TFontSpec &font)
{
    const TTextFont measured(TFontRequest::fromSpec(font));
    return measured.textExtent(u"爱");
}

QString FontButtonHintText(const TFontSpec &font, int dpi)
{
    return fontButtonHint(font.size(), kScreenPixelsPerInch, dpi);
}

FontCommands::FontCommands(QWidget *window, EditorBinder &binder, const PageCommandButtons &buttons, QObject *parent)
    : QObject(parent), m_window(window), m_binder(binder), m_buttons(buttons), m_controller(binder.controller()),
      m_choose(ChooseFontWithDialog)
{
}

std::optional<TFontSpec> FontCommands::choose(const TFontSpec &initial) const
{
    if (!m_choose)
        return std::nullopt;
    return m_choose(m_window, initial);
}

void FontCommands::setHint(QPushButton *button, const TFontSpec &font) const
{
    if (button)
        button->setToolTip(FontButtonHintText(font, m_controller.params().output.dpi));
}

template <typename E, std::size_t N>
void FontCommands::textFont(std::array<E, N> TSealParams::*texts, QPushButton *button, int index)
{
    const TextFontFields fields = textFontFields(texts, index);
    const std::optional<TFontSpec> chosen = choose(fontAt(m_controller.params(), fields.font));
    if (!chosen)
        return;
    setHint(button, *chosen);
    // The font and the measured letter box change together and the seal is made once.
    SealController::BulkChange bulk(m_controller);
    TSealParams &p = bulk.params();
    setFieldValue(p, fields.font, *chosen);
    const QSize size = MeasureLoveCharacter(*chosen);
    writeNumber(p, fields.width, size.width());
    writeNumber(p, fields.height, size.height());
}

template <typename E, std::size_t N>
void FontCommands::textGroupFont(std::array<E, N> TSealParams::*texts, std::span<QPushButton *const> buttons)
{
    const TextFontFields first = textFontFields(texts, 0);
    const std::optional<TFontSpec> chosen = choose(fontAt(m_controller.params(), first.font));
    if (!chosen)
        return;
    SealController::BulkChange bulk(m_controller);
    TSealParams &p = bulk.params();
    // Measured once, for the first element; the others copy its letter box.
    const QSize size = MeasureLoveCharacter(*chosen);
    writeNumber(p, first.width, size.width());
    writeNumber(p, first.height, size.height());
    const int width = fieldInt(fieldValue(p, first.width));
    const int height = fieldInt(fieldValue(p, first.height));
    for (int i = 0; i < int(buttons.size()); ++i) {
        const TextFontFields fields = textFontFields(texts, i);
        setFieldValue(p, fields.font, *chosen);
        setHint(buttons[size_t(i)], *chosen);
        writeNumber(p, fields.width, width);
        writeNumber(p, fields.height, height);
    }
}

void FontCommands::arcFont(int index)
{
    if (index >= 0 && index < kArcTextCount)
        textFont(&TSealParams::arcTexts, m_buttons.arcFont[size_t(index)], index);
}

void FontCommands::subTextFont(int index)
{
    if (index >= 0 && index < kSubTextCount)
        textFont(&TSealParams::subTexts, m_buttons.subTextFont[size_t(index)], index);
}

void FontCommands::customTextFont()
{
    textFont(&TSealParams::customTexts, m_buttons.customTextFont, m_binder.customTextIndex());
}

void FontCommands::arcGroupFont()
{
    textGroupFont(&TSealParams::arcTexts, m_buttons.arcFont);
}

void FontCommands::subTextGroupFont()
{
    textGroupFont(&TSealParams::subTexts, m_buttons.subTextFont);
}

void FontCommands::starFont(bool solid)
{
    const FieldDescriptor &font =
        FieldTable::instance().field(solid ? &TSealParams::solidStar : &TSealParams::hollowStar, &TStarParams::font);
    const std::optional<TFontSpec> chosen = choose(fontAt(m_controller.params(), font));
    if (!chosen)
        return;
    setHint(solid ? m_buttons.solidStarFont : m_buttons.hollowStarFont, *chosen);
    m_controller.setField(font, *chosen);
}

void FontCommands::customTextGroupFont()
{
    const FieldTable &table = FieldTable::instance();
    const std::optional<TFontSpec> chosen =
        choose(fontAt(m_controller.params(), table.field(&TSealParams::customTexts, 0, &TCustomTextParams::font)));
    if (!chosen)
        return;
    setHint(m_buttons.customTextFont, *chosen);
    // Every custom text takes the font; the forced letter boxes stay as they are.
    SealController::BulkChange bulk(m_controller);
    for (int i = 0; i < kCustomTextCount; ++i)
        setFieldValue(bulk.params(), table.field(&TSealParams::customTexts, i, &TCustomTextParams::font), *chosen);
}

} // namespace vns::gui
