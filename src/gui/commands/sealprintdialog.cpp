/*
 * A print dialog with a QPrintPreviewWidget on the left and a fixed-width control panel on the
 * right. The controls edit m_layout, a PrintLayout kept in millimetres. Each edit writes one field
 * and calls refreshPreview, which makes the preview emit paintRequested; paintPreview answers by
 * painting through PaintSealPage. showLayout works the other way: it pushes m_layout into the
 * controls in the current unit with their signals blocked, so the rounded displayed values never
 * flow back. The unit combo changes only how lengths are shown. Page setup and printing work on
 * the same QPrinter, with printing done by PrintSeal.
 */
#include "sealprintdialog.h"

#include "appinfo.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vns::gui {

namespace {

// Conversion factors for the two display units; the layout itself is always in millimetres.
constexpr double kMmPerInch = 25.4;
constexpr double kMmPerCm = 10.0;
// Also used to work out the wrapped note's height before the panel is laid out.
constexpr int kPanelWidth = 260;

// The range and decimals apply in the displayed unit, so the upper bound is 2000 mm in centimetres
// and 5080 mm in inches. setValue clamps into this range.
QDoubleSpinBox *lengthBox(QWidget *parent, const char *name)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setDecimals(2);
    box->setRange(0.0, 200.0);
    box->setSingleStep(0.1);
    return box;
}

} // namespace

// buildPanel runs in the body, after m_dpi and m_picture are initialised, because the note uses
// both.
SealPrintDialog::SealPrintDialog(QPrinter &printer, const QImage &picture, int dpi, QWidget *parent,
                                 std::shared_ptr<const SealArtwork> artwork)
    : QDialog(parent), m_printer(printer), m_picture(picture), m_artwork(std::move(artwork)), m_dpi(dpi)
{
    setObjectName(QStringLiteral("f_print"));
    setWindowTitle(QCoreApplication::translate("SealPrintDialog", "图章打印"));
    // Names the print job the printer submits.
    m_printer.setDocName(QCoreApplication::translate("SealPrintDialog", "图章打印"));
    // The layout's margins place the picture, so the painter covers the whole paper.
    m_printer.setFullPage(true);

    auto *layout = new QHBoxLayout(this);
    m_preview = new QPrintPreviewWidget(&m_printer, this);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setZoomMode(QPrintPreviewWidget::FitInView);
    // The page view inside takes the focus; assistive tools name it as the preview.
    m_preview->setAccessibleName(QCoreApplication::translate("SealPrintDialog", "打印预览"));
    // Names only the children that exist at this point.
    for (QWidget *part : m_preview->findChildren<QWidget *>())
        part->setAccessibleName(QCoreApplication::translate("SealPrintDialog", "打印预览"));
    layout->addWidget(m_preview, 1);

    auto *panel = new QWidget(this);
    panel->setFixedWidth(kPanelWidth);
    // The panel must exist before setPrintLayout, because showLayout writes into its controls.
    buildPanel(panel);
    layout->addWidget(panel);

    // Connected before the first layout asks for a preview, so the page is painted at once.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &SealPrintDialog::paintPreview);

    // Starts from PrintLayout's defaults: 10 mm margins, centred, Normal. Width and height are
    // preset to the true size, so switching to Specified size starts from the picture's real
    // dimensions.
    PrintLayout initial;
    initial.dpi = dpi;
    const QSizeF trueSize = TrueSizeMm(m_picture.size(), dpi);
    initial.width = trueSize.width();
    initial.height = trueSize.height();
    // Fills the controls and triggers the first preview paint.
    setPrintLayout(initial);
    resize(900, 640);
}

void SealPrintDialog::buildPanel(QWidget *panel)
{
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);

    auto *margins = new QGroupBox(QCoreApplication::translate("SealPrintDialog", "页边距"), panel);
    auto *marginForm = new QFormLayout(margins);
    m_unit = new QComboBox(margins);
    m_unit->setObjectName(QStringLiteral("cbb_unit"));
    // Index 0 is centimetres and 1 is inches; setUnit and unitChanged rely on this order.
    m_unit->addItems({QCoreApplication::translate("SealPrintDialog", "厘米"),
                      QCoreApplication::translate("SealPrintDialog", "英寸")});
    m_marginTop = lengthBox(margins, "e_top");
    m_marginBottom = lengthBox(margins, "e_bottom");
    m_marginLeft = lengthBox(margins, "e_left");
    m_marginRight = lengthBox(margins, "e_right");
    marginForm->addRow(QCoreApplication::translate("SealPrintDialog", "单位"), m_unit);
    marginForm->addRow(QCoreApplication::translate("SealPrintDialog", "上"), m_marginTop);
    marginForm->addRow(QCoreApplication::translate("SealPrintDialog", "下"), m_marginBottom);
    marginForm->addRow(QCoreApplication::translate("SealPrintDialog", "左"), m_marginLeft);
    marginForm->addRow(QCoreApplication::translate("SealPrintDialog", "右"), m_marginRight);
    column->addWidget(margins);

    auto *position = new QGroupBox(QCoreApplication::translate("SealPrintDialog", "位置"), panel);
    auto *positionForm = new QFormLayout(position);
    m_horizontal = new QComboBox(position);
    m_horizontal->setObjectName(QStringLiteral("cbb_horizontal"));
    m_horizontal->addItems({QCoreApplication::translate("SealPrintDialog", "左"),
                            QCoreApplication::translate("SealPrintDialog", "居中"),
                            QCoreApplication::translate("SealPrintDialog", "右")});
    m_vertical = new QComboBox(position);
    m_vertical->setObjectName(QStringLiteral("cbb_vertical"));
    // Same order as the horizontal combo: top is Start, bottom is End.
    m_vertical->addItems({QCoreApplication::translate("SealPrintDialog", "上"),
                          QCoreApplication::translate("SealPrintDialog", "居中"),
                          QCoreApplication::translate("SealPrintDialog", "下")});
    positionForm->addRow(QCoreApplication::translate("SealPrintDialog", "水平"), m_horizontal);
    positionForm->addRow(QCoreApplication::translate("SealPrintDialog", "垂直"), m_vertical);
    column->addWidget(position);

    auto *size = new QGroupBox(QCoreApplication::translate("SealPrintDialog", "尺寸"), panel);
    auto *sizeColumn = new QVBoxLayout(size);
    m_modes = new QButtonGroup(this);
    // The order matches PrintSizeMode, so button ids 0 to 3 cast straight to the mode and index
    // m_modeButtons.
    const char *captions[] = {"Normal", "Fit to page", "Stretch to page", "Specified size"};
    const char *names[] = {"rb_normal", "rb_fit", "rb_stretch", "rb_specified"};
    for (int i = 0; i < 4; ++i) {
        auto *button = new QRadioButton(QLatin1String(captions[i]), size);
        button->setObjectName(QLatin1String(names[i]));
        // Adding the buttons to one QButtonGroup makes them exclusive; the id is the PrintSizeMode
        // value.
        m_modes->addButton(button, i);
        m_modeButtons[size_t(i)] = button;
        sizeColumn->addWidget(button);
    }
    auto *specified = new QFormLayout;
    m_width = lengthBox(size, "e_width");
    m_height = lengthBox(size, "e_height");
    specified->addRow(QCoreApplication::translate("SealPrintDialog", "宽"), m_width);
    specified->addRow(QCoreApplication::translate("SealPrintDialog", "高"), m_height);
    sizeColumn->addLayout(specified);
    column->addWidget(size);

    // The note is written once here; it does not follow later layout changes.
    const QSizeF trueSize = TrueSizeMm(m_picture.size(), m_dpi);
    m_note = new QLabel(QCoreApplication::translate(
                            "SealPrintDialog", "Normal 按实际尺寸打印:图章按输出分辨率 %1 dpi 生成,%2×%3 像素,"
                                               "印在纸上就是 %4×%5 毫米。图章要设定分辨率,就是为了按实际尺寸输出。")
                            .arg(m_dpi)
                            .arg(m_picture.width())
                            .arg(m_picture.height())
                            .arg(trueSize.width(), 0, 'f', 1)
                            .arg(trueSize.height(), 0, 'f', 1),
                        panel);
    m_note->setObjectName(QStringLiteral("lb_normal"));
    m_note->setWordWrap(true);
    // Layouts give a wrapped label no height of its own: without this the fields above it are
    // squeezed (more so under the skin and in English, whose note takes more lines).
    m_note->setMinimumHeight(m_note->heightForWidth(kPanelWidth));
    column->addWidget(m_note);
    column->addStretch(1);

    auto *setup = new QPushButton(QCoreApplication::translate("SealPrintDialog", "打印机设置..."), panel);
    setup->setObjectName(QStringLiteral("btn_setup"));
    auto *print = new QPushButton(QCoreApplication::translate("SealPrintDialog", "打印..."), panel);
    print->setObjectName(QStringLiteral("btn_print"));
    auto *close = new QPushButton(QCoreApplication::translate("SealPrintDialog", "关闭"), panel);
    close->setObjectName(QStringLiteral("btn_close"));
    for (QPushButton *b : {setup, print, close}) {
        // With no auto-default button, pressing Enter in a spin box neither prints nor closes the
        // dialog.
        b->setAutoDefault(false);
        column->addWidget(b);
    }

    connect(setup, &QPushButton::clicked, this, &SealPrintDialog::printerSetupClick);
    connect(print, &QPushButton::clicked, this, &SealPrintDialog::printClick);
    // Closing rejects the dialog, so a caller can tell it apart from the accept after a successful
    // print.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_unit, &QComboBox::currentIndexChanged, this, &SealPrintDialog::unitChanged);
    // Binds a spin box to a PrintLayout member through a pointer to member. The typed value is
    // converted with the unit current at edit time: 1.00 in inches stores 25.4 mm.
    const auto bindLength = [this](QDoubleSpinBox *box, double PrintLayout::*field) {
        connect(box, &QDoubleSpinBox::valueChanged, this, [this, field](double value) {
            m_layout.*field = toMm(value);
            refreshPreview();
        });
    };
    bindLength(m_marginTop, &PrintLayout::marginTop);
    bindLength(m_marginBottom, &PrintLayout::marginBottom);
    bindLength(m_marginLeft, &PrintLayout::marginLeft);
    bindLength(m_marginRight, &PrintLayout::marginRight);
    bindLength(m_width, &PrintLayout::width);
    bindLength(m_height, &PrintLayout::height);
    connect(m_horizontal, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_layout.horizontal = PrintAlignment(index);
        refreshPreview();
    });
    connect(m_vertical, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_layout.vertical = PrintAlignment(index);
        refreshPreview();
    });
    // idToggled fires for the button turned off as well; only the newly checked one sets the mode.
    connect(m_modes, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (!checked)
            return;
        m_layout.mode = PrintSizeMode(id);
        refreshPreview();
    });
}

double SealPrintDialog::toMm(double value) const
{
    // Example: 1.5 in centimetres gives 15 mm.
    return value * (m_currentUnit == Unit::Inches ? kMmPerInch : kMmPerCm);
}

double SealPrintDialog::fromMm(double mm) const
{
    // Example: 10 mm shows as 1.0 in centimetres, or about 0.39 in inches once the box rounds to
    // two decimals; m_layout still keeps 10.
    return mm / (m_currentUnit == Unit::Inches ? kMmPerInch : kMmPerCm);
}

void SealPrintDialog::setPrintLayout(const PrintLayout &layout)
{
    m_layout = layout;
    showLayout();
}

// Puts the layout into the controls in the current unit; the layout itself stays exact.
void SealPrintDialog::showLayout()
{
    const PrintLayout l = m_layout;
    {
        // Without the blockers, each setValue would fire the binding lambdas. These would write
        // the rounded, converted value back into m_layout and repaint the preview once per
        // control. Here one refresh follows, after the blockers are released.
        const QSignalBlocker b1(m_marginLeft), b2(m_marginTop), b3(m_marginRight), b4(m_marginBottom);
        const QSignalBlocker b5(m_horizontal), b6(m_vertical), b7(m_width), b8(m_height), b9(m_modes);
        m_marginLeft->setValue(fromMm(l.marginLeft));
        m_marginTop->setValue(fromMm(l.marginTop));
        m_marginRight->setValue(fromMm(l.marginRight));
        m_marginBottom->setValue(fromMm(l.marginBottom));
        m_horizontal->setCurrentIndex(int(l.horizontal));
        m_vertical->setCurrentIndex(int(l.vertical));
        // Checking one button of the exclusive group unchecks the others.
        m_modeButtons[size_t(l.mode)]->setChecked(true);
        m_width->setValue(fromMm(l.width));
        m_height->setValue(fromMm(l.height));
    }
    refreshPreview();
}

SealPrintDialog::Unit SealPrintDialog::unit() const
{
    return m_currentUnit;
}

void SealPrintDialog::setUnit(Unit unit)
{
    // Changing the index fires currentIndexChanged, which reaches unitChanged. Setting the index
    // already current does nothing, which is also correct.
    m_unit->setCurrentIndex(unit == Unit::Inches ? 1 : 0);
}

void SealPrintDialog::unitChanged()
{
    // The unit must be updated before showLayout, since fromMm reads it.
    m_currentUnit = m_unit->currentIndex() == 1 ? Unit::Inches : Unit::Centimetres;
    showLayout();
}

void SealPrintDialog::refreshPreview()
{
    // Width and height are editable only in Specified size. This sits here so every change path
    // keeps them in step.
    const bool specified = m_layout.mode == PrintSizeMode::SpecifiedSize;
    m_width->setEnabled(specified);
    m_height->setEnabled(specified);
    // Makes the preview emit paintRequested, which paintPreview handles.
    m_preview->updatePreview();
}

void SealPrintDialog::paintPreview(QPrinter *printer)
{
    // Paints on the printer the preview hands over, not on m_printer.
    QPainter painter(printer);
    PaintSealPage(painter, *printer, m_picture, m_layout, m_artwork.get());
}

bool SealPrintDialog::printNow()
{
    return PrintSeal(m_printer, m_picture, m_layout, m_artwork.get());
}

void SealPrintDialog::printerSetupClick()
{
    QPageSetupDialog setup(&m_printer, this);
    // Page setup may change the paper, so the preview is repainted, but only when accepted.
    if (setup.exec() == QDialog::Accepted)
        refreshPreview();
}

void SealPrintDialog::printClick()
{
    QPrintDialog dialog(&m_printer, this);
    dialog.setWindowTitle(QCoreApplication::translate("SealPrintDialog", "图章打印"));
    // Cancelling the system print dialog leaves this dialog open.
    if (dialog.exec() != QDialog::Accepted)
        return;
    // On failure the dialog stays open after the message; only a started print closes it with
    // accept.
    if (!printNow()) {
        QMessageBox::critical(this, QCoreApplication::translate("vns::gui::Tf_main", kAppTitle),
                              QCoreApplication::translate("SealPrintDialog", "打印机不能开始打印!"));
        return;
    }
    accept();
}

} // namespace vns::gui
