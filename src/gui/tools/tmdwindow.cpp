/*
 * Runs the transparency dialog, which has an opacity spin box, open and save buttons, and a
 * preview under them. Each opacity change rebuilds m_result from m_source through ApplyOpacity.
 * publish() then gives the preview a pointer to m_result, the m_ready flag and an offset just
 * below the top panel. The backdrop is a grabbed picture of a read-only text page. It is made on
 * the first show and remade on each later resize. File choice and error display go through
 * replaceable callables, so openPicture and saveResult also work without dialogs.
 */
#include "tmdwindow.h"

#include "imaging/bitmaputils.h"
#include "info/infotexts.h"
#include "model/error.h"
#include "model/units.h"
#include "tools/opacity.h"
#include "tools/tmdpreview.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace vns::gui {

// copy() makes a deep copy, so later changes to the caller's image never reach m_source.
Tf_tmd::Tf_tmd(const QImage &preview, int dpi, QWidget *parent, const QString &backdropText)
    : QDialog(parent), m_source(preview.copy()), m_resolution(dpi),
      m_backdropText(backdropText.isEmpty() ? UsageText() : backdropText), m_chooseOpen(ChooseOpenFile),
      m_chooseSave(ChooseSaveFile), m_reportError(ShowToolError)
{
    setObjectName(QStringLiteral("f_tmd"));
    setWindowTitle(QCoreApplication::translate("Tf_tmd", "图像透明度"));
    resize(760, 560);

    m_top = new QWidget(this);
    m_top->setObjectName(QStringLiteral("Panel1"));
    auto *label = new QLabel(QCoreApplication::translate("Tf_tmd", "透明"), m_top);
    m_spin = new QSpinBox(m_top);
    m_spin->setObjectName(QStringLiteral("SpinEdit1"));
    label->setBuddy(m_spin);
    m_spin->setRange(0, 100);
    m_spin->setValue(90);
    m_btnOpen = new QToolButton(m_top);
    m_btnOpen->setObjectName(QStringLiteral("b_open"));
    m_btnOpen->setText(QCoreApplication::translate("Tf_tmd", "打开图片"));
    m_btnSave = new QToolButton(m_top);
    m_btnSave->setObjectName(QStringLiteral("SpeedButton1"));
    m_btnSave->setText(QCoreApplication::translate("Tf_tmd", "保存调整后图片"));
    m_btnOk = new QToolButton(m_top);
    m_btnOk->setObjectName(QStringLiteral("b_ok"));
    m_btnOk->setText(QCoreApplication::translate("Tf_tmd", "设置"));
    // The OK button stays hidden because applyOpacity already runs on each spin-box change; its
    // click is still connected below.
    m_btnOk->setVisible(false);

    auto *bar = new QHBoxLayout(m_top);
    bar->addWidget(label);
    bar->addWidget(m_spin);
    bar->addSpacing(12);
    bar->addWidget(m_btnOpen);
    bar->addWidget(m_btnSave);
    bar->addWidget(m_btnOk);
    bar->addStretch(1);

    m_preview = new TTmdPreview(this);
    m_preview->setObjectName(QStringLiteral("PaintBox1"));
    m_preview->setMinimumSize(200, 150);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(m_top);
    outer->addWidget(m_preview, 1);

    // The result starts as an empty 10 × 10 picture until the first apply step.
    m_result = QImage(10, 10, QImage::Format_ARGB32);
    m_result.fill(Qt::transparent);
    publish();

    connect(m_spin, &QSpinBox::valueChanged, this, &Tf_tmd::applyOpacity);
    connect(m_btnOk, &QToolButton::clicked, this, &Tf_tmd::applyOpacity);
    connect(m_btnOpen, &QToolButton::clicked, this, &Tf_tmd::askOpenPicture);
    connect(m_btnSave, &QToolButton::clicked, this, &Tf_tmd::askSaveResult);

    // Builds the first result from the copied preview at the starting opacity of 90, before the
    // dialog is first shown.
    applyOpacity();
}

Tf_tmd::~Tf_tmd() = default;

void Tf_tmd::reportError(const QString &message)
{
    if (m_reportError)
        m_reportError(this, message);
}

void Tf_tmd::publish()
{
    // Before the first show the layout has not yet given the panel its height, so its size hint is
    // used. The result sits 5 px from the left edge and 5 px below the panel.
    const int topHeight = m_shown ? m_top->height() : m_top->sizeHint().height();
    m_preview->setResultOffset(QPoint(5, topHeight + 5));
    // Passes the member's address, so the preview draws whatever m_result holds at paint time.
    m_preview->setResult(&m_result, m_ready);
}

void Tf_tmd::renderBackdrop()
{
    // A picture of the text page, drawn at (1, 1) as the page shows it.
    const QSize size = m_preview->size();
    QImage backdrop(size, QImage::Format_RGB32);
    backdrop.fill(Qt::white);
    // A preview of 1 px or less would give the memo a zero or negative size, so the page is drawn
    // only when both sides exceed 1.
    if (size.width() > 1 && size.height() > 1) {
        QPlainTextEdit memo;
        memo.setObjectName(QStringLiteral("mmo1"));
        memo.setReadOnly(true);
        memo.setPlainText(m_backdropText);
        memo.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // One pixel smaller so the page, drawn at (1, 1), ends at the backdrop's edge. For
        // example, a 400 × 300 preview gets a 399 × 299 page.
        memo.resize(size - QSize(1, 1));
        QPainter p(&backdrop);
        p.drawPixmap(1, 1, memo.grab());
    }
    m_preview->setBackdrop(backdrop);
}

void Tf_tmd::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        renderBackdrop();
        publish();
    }
}

void Tf_tmd::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Resizes before the first show are skipped, because showEvent renders the backdrop at that
    // point.
    if (m_shown) {
        renderBackdrop();
        publish();
    }
}

void Tf_tmd::applyOpacity()
{
    // The result is hidden while it is rebuilt. It stays hidden if ApplyOpacity throws, so a
    // failed step shows only the backdrop.
    m_ready = false;
    publish();
    try {
        m_result = ApplyOpacity(m_source, m_spin->value());
        m_ready = true;
    } catch (const VnsError &e) {
        reportError(e.message());
    }
    publish();
}

void Tf_tmd::openPicture(const QString &fileName)
{
    // Both calls run before any member changes. If either throws, m_resolution and m_source stay
    // as they were and askOpenPicture reports the message.
    const TFileDpi dpi = UsableFileResolution(fileName);
    QImage img = OpenPictureAsBitmap(fileName);
    m_resolution = dpi.dpi;
    // A notice is shown, but the load still goes on.
    if (!dpi.notice.isEmpty())
        reportError(dpi.notice);
    m_source = img;
    applyOpacity();
}

void Tf_tmd::askOpenPicture()
{
    const QString file =
        m_chooseOpen(this,
                     {QCoreApplication::translate("Tf_tmd", "图片文件 (*.png *.jpg *.jpeg *.bmp *.gif *.ico)"),
                      QCoreApplication::translate("Tf_tmd", "所有文件 (*)")},
                     QString());
    if (file.isEmpty())
        return;
    try {
        openPicture(file);
    } catch (const VnsError &e) {
        reportError(e.message());
    }
}

void Tf_tmd::saveResult(const QString &fileName)
{
    // Writes whatever m_result holds, tagged with m_resolution. That is the constructor's dpi
    // until a file is opened, then the opened file's dpi.
    SaveOpacityPng(m_result, fileName, m_resolution);
}

void Tf_tmd::askSaveResult()
{
    const QString file = m_chooseSave(this, {QStringLiteral("*.png")}, QStringLiteral("png"));
    if (file.isEmpty())
        return;
    try {
        saveResult(file);
    } catch (const VnsError &e) {
        reportError(e.message());
    }
}

} // namespace vns::gui
