/*
 * A dialog that copies the main window's preview into a TImageView in a scroll area and keeps a
 * second copy as the backup for restoring. Sprinkling edits the view's image in place and pauses
 * at most every 15 ms to repaint and handle input, so the Exit button, which stays enabled, can
 * stop it through done(). Softening replaces the image with a new one. The main window's
 * transparency, threshold and dpi are applied at construction and again after the saved form state
 * loads on first show; the form state is saved once, when the dialog closes.
 */
#include "mosaicwindow.h"

#include "formstate.h"
#include "imaging/bitmaputils.h"
#include "model/error.h"
#include "model/units.h"
#include "persist/settings.h"
#include "tools/imageview.h"
#include "tools/mosaicsave.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace vns::gui {

namespace {

// How often a running sprinkle lets the window repaint and handle input.
constexpr int kYieldMs = 15;

QToolButton *makeButton(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Expanding width makes every button fill the panel's fixed 190-pixel width.
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
}

QSpinBox *makeSpin(QWidget *parent, const char *name, int min, int max, int value, int step = 1)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    // The range is set before the value: with the spin box's default maximum of 99, the count's
    // 1500 would be clamped to 99.
    s->setRange(min, max);
    s->setSingleStep(step);
    s->setValue(value);
    return s;
}

} // namespace

// The outline region is computed once from the main frame and its vertices; sprinkling uses it
// even after another picture is opened.
Tf_mosaic::Tf_mosaic(const QImage &preview, const TSealParams &params, const QPolygon &mainFrameVertices,
                     QWidget *parent)
    : QDialog(parent), m_preview(preview), m_mainTransparent(params.output.transparent),
      m_mainThreshold(params.output.threshold), m_mainDpi(params.output.dpi), m_penColor(params.frames[0].color),
      m_region(FrameRegion(params, mainFrameVertices)), m_chooseOpen(ChooseOpenFile), m_chooseSave(ChooseSaveFile),
      m_reportError(ShowToolError)
{
    setObjectName(QStringLiteral("f_mosaic"));
    setWindowTitle(QCoreApplication::translate("Tf_mosaic", "马赛克/柔化特效处理"));
    resize(820, 600);
    buildControls();

    m_resolution = m_mainDpi;
    // Separate copies, so edits made to the view's image never reach the backup or m_preview.
    setPicture(m_preview.copy());
    m_backup = m_preview.copy();
    m_ckTransparent->setChecked(m_mainTransparent);
    m_seThreshold->setValue(m_mainThreshold);
}

Tf_mosaic::~Tf_mosaic() = default;

void Tf_mosaic::buildControls()
{
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("ScrollBox1"));
    m_scroll->setAccessibleName(QCoreApplication::translate("Tf_mosaic", "图片"));
    m_scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Not resizable: the view keeps the image's size and the scroll bars reach every part of it.
    m_scroll->setWidgetResizable(false);
    m_view = new TImageView;
    m_view->setObjectName(QStringLiteral("Image1"));
    m_scroll->setWidget(m_view);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFixedWidth(190);

    // Created in the order their values are stored.
    m_btnOpen = makeButton(panel, "b_open", QCoreApplication::translate("Tf_mosaic", "打开图片"));
    m_btnSave = makeButton(panel, "b_save", QCoreApplication::translate("Tf_mosaic", "保存图片"));
    m_btnRestore = makeButton(panel, "SpeedButton3", QCoreApplication::translate("Tf_mosaic", "还原图片"));
    m_btnExit = makeButton(panel, "SpeedButton4", QCoreApplication::translate("Tf_mosaic", "退出"));
    m_btnSaveExit = makeButton(panel, "SpeedButton5", QCoreApplication::translate("Tf_mosaic", "保存图片并退出"));
    m_btnSprinkle = makeButton(panel, "b_do_masaic", QCoreApplication::translate("Tf_mosaic", "马赛克处理"));
    m_btnSoften = makeButton(panel, "SpeedButton1", QCoreApplication::translate("Tf_mosaic", "柔化处理"));
    m_ckTransparent = new QCheckBox(QCoreApplication::translate("Tf_mosaic", "透明"), panel);
    m_ckTransparent->setObjectName(QStringLiteral("ck_tm"));
    m_eBlock = makeSpin(panel, "e_kuai", 1, 5, 1);
    m_eCount = makeSpin(panel, "e_cs", 1, 999999, 1500, 100);
    m_eSoften = makeSpin(panel, "e_rhxs", 1, 20, 2);
    m_chkBinarise = new QCheckBox(QCoreApplication::translate("Tf_mosaic", "二值化阀值"), panel);
    m_chkBinarise->setObjectName(QStringLiteral("chk_ezh"));
    m_seThreshold = makeSpin(panel, "se_ezh", 0, 255, 180);
    m_eInkRate = makeSpin(panel, "e_zdbl", 0, 100, 1);

    auto *form = new QGridLayout;
    // The label is the field's buddy, so its text names the field; the text is translated here,
    // the QT_TRANSLATE_NOOP calls below only mark it.
    const auto caption = [panel](const char *text, QWidget *field) {
        auto *label = new QLabel(QCoreApplication::translate("Tf_mosaic", text), panel);
        label->setBuddy(field);
        return label;
    };
    form->addWidget(caption(QT_TRANSLATE_NOOP("Tf_mosaic", "马赛克次数"), m_eCount), 0, 0);
    form->addWidget(m_eCount, 0, 1, 1, 2);
    form->addWidget(caption(QT_TRANSLATE_NOOP("Tf_mosaic", "块大小"), m_eBlock), 1, 0);
    form->addWidget(m_eBlock, 1, 1, 1, 2);
    form->addWidget(caption(QT_TRANSLATE_NOOP("Tf_mosaic", "杂点比例"), m_eInkRate), 2, 0);
    form->addWidget(m_eInkRate, 2, 1);
    form->addWidget(new QLabel(QStringLiteral("%"), panel), 2, 2);
    form->addWidget(caption(QT_TRANSLATE_NOOP("Tf_mosaic", "柔化系数"), m_eSoften), 3, 0);
    form->addWidget(m_eSoften, 3, 1, 1, 2);
    // Its caption is the check box beside it.
    m_seThreshold->setAccessibleName(QCoreApplication::translate("Tf_mosaic", "二值化阀值"));
    form->addWidget(m_chkBinarise, 4, 0);
    form->addWidget(m_seThreshold, 4, 1, 1, 2);
    form->addWidget(m_ckTransparent, 5, 0, 1, 3);

    // The panel's order differs from the creation order: open and restore first, then the
    // settings, the two processes, the save buttons and Exit at the bottom.
    auto *side = new QVBoxLayout(panel);
    side->addWidget(m_btnOpen);
    side->addWidget(m_btnRestore);
    side->addSpacing(8);
    side->addLayout(form);
    side->addWidget(m_btnSprinkle);
    side->addWidget(m_btnSoften);
    side->addSpacing(8);
    side->addWidget(m_btnSave);
    side->addWidget(m_btnSaveExit);
    side->addStretch(1);
    side->addWidget(m_btnExit);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("Panel2"));
    m_status->setFrameShape(QFrame::Panel);
    m_status->setFrameShadow(QFrame::Sunken);
    m_status->setMinimumHeight(22);

    auto *top = new QHBoxLayout;
    top->addWidget(m_scroll, 1);
    top->addWidget(panel);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addLayout(top, 1);
    outer->addWidget(m_status);

    connect(m_btnOpen, &QToolButton::clicked, this, &Tf_mosaic::askOpenPicture);
    connect(m_btnRestore, &QToolButton::clicked, this, &Tf_mosaic::restorePicture);
    connect(m_btnSprinkle, &QToolButton::clicked, this, &Tf_mosaic::sprinkleMosaic);
    connect(m_btnSoften, &QToolButton::clicked, this, &Tf_mosaic::softenPicture);
    connect(m_btnSave, &QToolButton::clicked, this, [this] { askSavePicture(); });
    connect(m_btnSaveExit, &QToolButton::clicked, this, &Tf_mosaic::saveAndClose);
    connect(m_btnExit, &QToolButton::clicked, this, &Tf_mosaic::closeTool);
}

const QImage &Tf_mosaic::picture() const
{
    return m_view->image();
}

QString Tf_mosaic::statusText() const
{
    return m_status->text();
}

void Tf_mosaic::setPicture(const QImage &picture)
{
    m_view->setImage(picture);
    // Each new picture is shown from its top-left corner.
    m_scroll->horizontalScrollBar()->setValue(0);
    m_scroll->verticalScrollBar()->setValue(0);
}

void Tf_mosaic::showStatus(const QString &text)
{
    m_status->setText(text);
}

void Tf_mosaic::reportError(const QString &message)
{
    // With no reporter set, the message is dropped.
    if (m_reportError)
        m_reportError(this, message);
}

void Tf_mosaic::setProcessing(bool on)
{
    // m_btnExit is not in the list below, so it stays usable while a process runs.
    m_processing = on;
    // While a process runs only "退出" stays usable; it also stops the process.
    for (QWidget *w : {static_cast<QWidget *>(m_btnOpen), static_cast<QWidget *>(m_btnRestore),
                       static_cast<QWidget *>(m_btnSprinkle), static_cast<QWidget *>(m_btnSoften),
                       static_cast<QWidget *>(m_btnSave), static_cast<QWidget *>(m_btnSaveExit)})
        w->setEnabled(!on);
}

void Tf_mosaic::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Stored state is loaded only on the first show; later shows keep the dialog as it was.
    if (m_shown)
        return;
    m_shown = true;
    try {
        LoadFormState(this, SettingsFilePath(), false, 1, false);
    } catch (const VnsError &e) {
        // A load error is reported and the dialog still opens with its defaults.
        reportError(e.message());
    }
    // These always follow the main window, whatever was stored.
    m_resolution = m_mainDpi;
    m_ckTransparent->setChecked(m_mainTransparent);
    m_seThreshold->setValue(m_mainThreshold);
    // The same image is set again only to put both scroll bars back at 0 after the stored state
    // was applied.
    setPicture(m_view->image());
}

void Tf_mosaic::saveState()
{
    try {
        // The data folder is created before the state file is written into it.
        EnsureDataFolder();
        SaveFormState(this, SettingsFilePath(), 1);
    } catch (const VnsError &e) {
        reportError(e.message());
    }
}

void Tf_mosaic::done(int result)
{
    // A running sprinkle notices this at its next pause and stops.
    m_cancel = true;
    // m_closed makes the state save only once, however often done() runs.
    if (!m_closed) {
        m_closed = true;
        saveState();
    }
    QDialog::done(result);
}

void Tf_mosaic::openPicture(const QString &fileName)
{
    // The resolution is read before the file is opened; if opening throws, the resolution, backup
    // and picture stay unchanged because they are assigned only afterwards.
    const TFileDpi dpi = UsableFileResolution(fileName);
    QImage img = OpenPictureAsBitmap(fileName);
    m_resolution = dpi.dpi;
    // The notice is reported, and the picture still opens.
    if (!dpi.notice.isEmpty())
        reportError(dpi.notice);
    // The backup now holds the opened file, so restoring returns to it and not to the seal.
    m_backup = img.copy();
    setPicture(img);
}

void Tf_mosaic::askOpenPicture()
{
    if (m_processing)
        return;
    // An empty name means the dialog was cancelled.
    const QString file = m_chooseOpen(
        this, {QStringLiteral("*.png"), QStringLiteral("*.gif"), QStringLiteral("*.jpg"), QStringLiteral("*.bmp")},
        QStringLiteral("png"));
    if (file.isEmpty())
        return;
    try {
        openPicture(file);
    } catch (const VnsError &e) {
        reportError(e.message());
    }
}

void Tf_mosaic::restorePicture()
{
    if (m_processing)
        return;
    // A copy, so the backup stays intact for later restores.
    setPicture(m_backup.copy());
}

void Tf_mosaic::sprinkleMosaic()
{
    if (m_processing)
        return;
    setProcessing(true);
    // done() sets m_cancel, so each run starts by clearing it.
    m_cancel = false;
    showStatus(QCoreApplication::translate("Tf_mosaic", kBusyText));
    // Painted at once, because the event loop does not run until the first pause.
    m_status->repaint();

    TToolRandom clockRandom;
    // A set source is used by every run; without one, a new clock-seeded generator is made for
    // each run.
    IRandomSource &random = m_random ? *m_random : clockRandom;
    const SprinkleSettings settings{.count = m_eCount->value(),
                                    .blockSize = m_eBlock->value(),
                                    .inkRate = m_eInkRate->value(),
                                    .inkColor = m_penColor};
    QElapsedTimer sinceYield;
    sinceYield.start();
    const QString busy = QCoreApplication::translate("Tf_mosaic", kBusyText);
    // Called with each attempt number; once 15 ms have passed since the last pause it shows, for
    // example, the busy text followed by 600, repaints, processes events and restarts the timer.
    // It returns false once m_cancel is set, which can happen during processEvents when the dialog
    // is closed.
    m_lastSprinkle = SprinkleBitmap(m_view->imageRef(), m_region, settings, random, [&](int attempt) {
        if (sinceYield.elapsed() >= kYieldMs) {
            showStatus(busy + QString::number(attempt));
            m_view->update();
            QApplication::processEvents();
            sinceYield.restart();
        }
        return !m_cancel;
    });
    // The done text is shown whether the run finished or was cancelled.
    m_view->update();
    setProcessing(false);
    showStatus(QCoreApplication::translate("Tf_mosaic", kDoneText));
}

void Tf_mosaic::softenPicture()
{
    if (m_processing)
        return;
    setProcessing(true);
    showStatus(QCoreApplication::translate("Tf_mosaic", kBusyText));
    m_status->repaint();
    try {
        // The result is built apart from the view, so on an error the view keeps its old image;
        // setImage then resizes the view to the result.
        QImage softened = SoftenBitmap(m_view->image(), m_eSoften->value());
        m_view->setImage(softened);
    } catch (const VnsError &e) {
        reportError(e.message());
    } catch (const std::bad_alloc &) {
        reportError(QCoreApplication::translate("Tf_mosaic", "内存不足!"));
    }
    setProcessing(false);
    showStatus(QCoreApplication::translate("Tf_mosaic", kDoneText));
}

void Tf_mosaic::savePicture(const QString &fileName)
{
    // The picture is saved at m_resolution: the main window's dpi, or the opened file's.
    SaveMosaicPicture(m_view->image(), fileName,
                      {.transparent = m_ckTransparent->isChecked(),
                       .binarise = m_chkBinarise->isChecked(),
                       .threshold = m_seThreshold->value(),
                       .dpi = m_resolution});
}

Tf_mosaic::SaveOutcome Tf_mosaic::askSavePicture()
{
    // Returns Cancelled while a process runs, so saveAndClose does not close the dialog.
    if (m_processing)
        return SaveOutcome::Cancelled;
    const QString file = m_chooseSave(
        this, {QStringLiteral("*.png"), QStringLiteral("*.bmp"), QStringLiteral("*.jpg"), QStringLiteral("*.gif")},
        QStringLiteral("png"));
    if (file.isEmpty())
        return SaveOutcome::Cancelled;
    try {
        savePicture(file);
    } catch (const VnsError &e) {
        reportError(e.message());
        // Failed is kept apart from Cancelled so callers can tell a failed write from a dismissed
        // dialog.
        return SaveOutcome::Failed;
    }
    return SaveOutcome::Saved;
}

void Tf_mosaic::saveAndClose()
{
    // A cancelled or failed save leaves the dialog open.
    if (askSavePicture() == SaveOutcome::Saved)
        accept();
}

void Tf_mosaic::closeTool()
{
    // reject() goes through done(), which cancels a running sprinkle and saves the form state.
    reject();
}

} // namespace vns::gui
