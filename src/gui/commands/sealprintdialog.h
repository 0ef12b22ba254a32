#pragma once

#include "printlayout.h"

#include <QDialog>
#include <QImage>

#include <array>
#include <memory>

class QButtonGroup;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;
class QRadioButton;

namespace vns {
class SealArtwork;
}

namespace vns::gui {

// "图章打印": a live print preview of one picture with the page margins, the position on the
// page, the size mode and printer setup beside it.
class SealPrintDialog : public QDialog {
    Q_OBJECT
public:
    // The printer is used for the preview and the print; it must outlive the dialog.
    // dpi: the resolution the picture was laid out at, which "Normal" prints it at.
    // artwork: the picture's seal as shapes, printed at the printer's resolution; without it
    // the picture's pixels are printed.
    SealPrintDialog(QPrinter &printer, const QImage &picture, int dpi, QWidget *parent = nullptr,
                    std::shared_ptr<const SealArtwork> artwork = {});

    enum class Unit { Centimetres, Inches };

    const PrintLayout &printLayout() const { return m_layout; }
    void setPrintLayout(const PrintLayout &layout);
    Unit unit() const;
    void setUnit(Unit unit);

    // Prints to the printer as it is set up, without asking. Returns false when the printer
    // could not be started.
    bool printNow();

    QPrinter &printer() const { return m_printer; }
    QPrintPreviewWidget *previewWidget() const { return m_preview; }
    QRadioButton *modeButton(PrintSizeMode mode) const { return m_modeButtons[size_t(mode)]; }
    QLabel *normalSizeNote() const { return m_note; }
    QComboBox *unitBox() const { return m_unit; }
    QDoubleSpinBox *marginLeftBox() const { return m_marginLeft; }
    QDoubleSpinBox *widthBox() const { return m_width; }
    QDoubleSpinBox *heightBox() const { return m_height; }

private:
    void buildPanel(QWidget *panel);
    void paintPreview(QPrinter *printer);
    void showLayout();
    void refreshPreview();
    void unitChanged();
    void printerSetupClick();
    void printClick();
    double toMm(double value) const;
    double fromMm(double mm) const;

    QPrinter &m_printer;
    QImage m_picture;
    std::shared_ptr<const SealArtwork> m_artwork;
    int m_dpi;
    PrintLayout m_layout;
    QPrintPreviewWidget *m_preview = nullptr;
    QComboBox *m_unit = nullptr;
    QDoubleSpinBox *m_marginLeft = nullptr;
    QDoubleSpinBox *m_marginTop = nullptr;
    QDoubleSpinBox *m_marginRight = nullptr;
    QDoubleSpinBox *m_marginBottom = nullptr;
    QComboBox *m_horizontal = nullptr;
    QComboBox *m_vertical = nullptr;
    QButtonGroup *m_modes = nullptr;
    std::array<QRadioButton *, 4> m_modeButtons{};
    QDoubleSpinBox *m_width = nullptr;
    QDoubleSpinBox *m_height = nullptr;
    QLabel *m_note = nullptr;
    Unit m_currentUnit = Unit::Centimetres;
};

} // namespace vns::gui
