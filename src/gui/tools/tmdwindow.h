#pragma once

#include "tools/toolsupport.h"

#include <QDialog>
#include <QImage>

class QLabel;
class QSpinBox;
class QToolButton;
class QWidget;

namespace vns::gui {

class TTmdPreview;

// The transparency tool: turns the seal, or a picture opened here, into a PNG whose pure
// white is transparent and whose other pixels have the chosen opacity. The preview draws
// the result over a picture of a text page, standing in for a document.
class Tf_tmd : public QDialog {
    Q_OBJECT
public:
    // preview: the main window's preview picture (the seal as displayed, after rotation).
    // dpi: the main window's output.dpi, recorded when saving until a file is opened.
    // backdropText: the text pictured behind the preview (the usage page when empty).
    // The main window constructs it as a child and calls exec().
    Tf_tmd(const QImage &preview, int dpi, QWidget *parent = nullptr, const QString &backdropText = QString());
    ~Tf_tmd() override;

    // The buttons' commands (object names in brackets), also callable directly.
    void applyOpacity();   // b_ok; also runs on every change of the opacity
    void askOpenPicture(); // b_open
    void askSaveResult();  // SpeedButton1 "保存调整后图片"

    // Loading and saving without the dialogs.
    void openPicture(const QString &fileName);
    void saveResult(const QString &fileName);

    QSpinBox *opacityEdit() const { return m_spin; }
    const QImage &source() const { return m_source; }
    const QImage &result() const { return m_result; }
    bool isReady() const { return m_ready; }
    int resolution() const { return m_resolution; }
    TTmdPreview *previewBox() const { return m_preview; }
    QWidget *topPanel() const { return m_top; }

    void setOpenFileChooser(FileChooser chooser) { m_chooseOpen = std::move(chooser); }
    void setSaveFileChooser(FileChooser chooser) { m_chooseSave = std::move(chooser); }
    void setErrorReporter(ErrorReporter reporter) { m_reportError = std::move(reporter); }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void renderBackdrop();
    void reportError(const QString &message);
    void publish();

    QImage m_source; // Image1: the picture the apply step works on
    QImage m_result;
    bool m_ready = false;
    int m_resolution = 96;
    QString m_backdropText;
    bool m_shown = false;

    FileChooser m_chooseOpen;
    FileChooser m_chooseSave;
    ErrorReporter m_reportError;

    QWidget *m_top = nullptr;
    QSpinBox *m_spin = nullptr;
    QToolButton *m_btnOpen = nullptr;
    QToolButton *m_btnSave = nullptr;
    QToolButton *m_btnOk = nullptr;
    TTmdPreview *m_preview = nullptr;
};

} // namespace vns::gui
