#pragma once

#include "model/sealparams.h"
#include "tools/mosaic.h"
#include "tools/toolsupport.h"

#include <QDialog>
#include <QImage>
#include <QPolygon>

#include <memory>

class QCheckBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace vns::gui {

class TImageView;

// "马赛克/柔化特效处理": gives the seal, or any picture opened here, the worn look of a real
// impression by sprinkling spots inside the main frame's outline and by softening.
// The processed picture leaves the tool only through saving.
class Tf_mosaic : public QDialog {
    Q_OBJECT
public:
    // preview: the main window's preview picture (the seal as displayed, after rotation).
    // params: the current parameters; the tool takes output.dpi, output.transparent,
    //   output.threshold and the main frame (frames[0]: shape, pen colour, box size).
    // mainFrameVertices: the vertices the main frame last drew, in seal-bitmap coordinates
    //   (GenerationResult::mainFrameVertices); used for triangles and the diamond.
    // The main window constructs it as a child and calls exec().
    Tf_mosaic(const QImage &preview, const TSealParams &params, const QPolygon &mainFrameVertices,
              QWidget *parent = nullptr);
    ~Tf_mosaic() override;

    enum class SaveOutcome { Cancelled, Saved, Failed };

    // The buttons' commands (object names and captions in brackets), also callable directly.
    void askOpenPicture();        // b_open "打开图片"
    void restorePicture();        // SpeedButton3 "还原图片"
    void sprinkleMosaic();        // b_do_masaic "马赛克处理"
    void softenPicture();         // SpeedButton1 "柔化处理"
    SaveOutcome askSavePicture(); // b_save "保存图片"
    void saveAndClose();          // SpeedButton5 "保存图片并退出"
    void closeTool();             // SpeedButton4 "退出"

    // Loading and saving without the dialogs.
    void openPicture(const QString &fileName);
    void savePicture(const QString &fileName);

    const QImage &picture() const;
    const QImage &backup() const { return m_backup; }
    int resolution() const { return m_resolution; }
    const TOutlineRegion &outlineRegion() const { return m_region; }
    QString statusText() const;
    bool isProcessing() const { return m_processing; }
    const SprinkleResult &lastSprinkle() const { return m_lastSprinkle; }

    // Hooks for the dialogs, the error box and the random numbers (tests replace them).
    void setOpenFileChooser(FileChooser chooser) { m_chooseOpen = std::move(chooser); }
    void setSaveFileChooser(FileChooser chooser) { m_chooseSave = std::move(chooser); }
    void setErrorReporter(ErrorReporter reporter) { m_reportError = std::move(reporter); }
    // Used by every later sprinkle instead of a clock-seeded generator.
    void setRandomSource(std::unique_ptr<IRandomSource> random) { m_random = std::move(random); }

    static constexpr const char *kBusyText = QT_TRANSLATE_NOOP("Tf_mosaic", "正在处理,请少等......");
    static constexpr const char *kDoneText = QT_TRANSLATE_NOOP("Tf_mosaic", "处理完毕");

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void setPicture(const QImage &picture);
    void showStatus(const QString &text);
    void setProcessing(bool on);
    void reportError(const QString &message);
    void saveState();

    // Values taken from the main window.
    QImage m_preview;
    bool m_mainTransparent = true;
    int m_mainThreshold = 180;
    int m_mainDpi = 96;
    TColor m_penColor = clRed;

    QImage m_backup;
    int m_resolution = 96;
    TOutlineRegion m_region;
    SprinkleResult m_lastSprinkle;
    bool m_shown = false;
    bool m_closed = false;
    bool m_processing = false;
    bool m_cancel = false;

    FileChooser m_chooseOpen;
    FileChooser m_chooseSave;
    ErrorReporter m_reportError;
    std::unique_ptr<IRandomSource> m_random;

    QToolButton *m_btnOpen = nullptr;
    QToolButton *m_btnSave = nullptr;
    QToolButton *m_btnRestore = nullptr;
    QToolButton *m_btnExit = nullptr;
    QToolButton *m_btnSaveExit = nullptr;
    QToolButton *m_btnSprinkle = nullptr;
    QToolButton *m_btnSoften = nullptr;
    QCheckBox *m_ckTransparent = nullptr;
    QSpinBox *m_eBlock = nullptr;
    QSpinBox *m_eCount = nullptr;
    QSpinBox *m_eSoften = nullptr;
    QCheckBox *m_chkBinarise = nullptr;
    QSpinBox *m_seThreshold = nullptr;
    QSpinBox *m_eInkRate = nullptr;
    QScrollArea *m_scroll = nullptr;
    TImageView *m_view = nullptr;
    QLabel *m_status = nullptr;
};

} // namespace vns::gui
