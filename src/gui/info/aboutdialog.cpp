/*
 * Builds the about dialog with fixed pixel geometry: a logo drawn by SealLogo, the product name in
 * a clerical-style face, a bold version line, a subtitle, the wrapped disclaimer and an exit
 * button that accepts. showEvent centres it on its screen each time it is shown, and ShowAbout
 * runs it modally.
 */
#include "aboutdialog.h"

#include "appicon.h"
#include "infotexts.h"

#include "model/version.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

namespace vns::gui {

// Walks the preferred list in order and returns the first family installed, matched without regard
// to case; when none is, the system's general font family is returned.
QString ClericalFontFamily()
{
    // Static, so the list is built once per run.
    static const QStringList preferred = {QStringLiteral("LiSu"),          QStringLiteral("隶书"),
                                          QStringLiteral("STLiti"),        QStringLiteral("华文隶书"),
                                          QStringLiteral("FZLiShu-S01S"),  QStringLiteral("方正隶书简体"),
                                          QStringLiteral("AR PL UKai CN"), QStringLiteral("AR PL KaitiM GB"),
                                          QStringLiteral("KaiTi"),         QStringLiteral("Noto Serif CJK SC"),
                                          QStringLiteral("AR PL UMing CN")};
    const QStringList installed = QFontDatabase::families();
    for (const QString &f : preferred)
        if (installed.contains(f, Qt::CaseInsensitive))
            return f;
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

Tf_about::Tf_about(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("f_about"));
    setWindowTitle(QCoreApplication::translate("Tf_about", "关于......"));
    // Every child below is placed in absolute pixels inside this fixed client area.
    setFixedSize(kClientWidth, kClientHeight);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    m_logo = new QLabel(this);
    m_logo->setObjectName(QStringLiteral("img_logo"));
    m_logo->setGeometry(16, 16, 112, 112);
    m_logo->setAlignment(Qt::AlignCenter);
    m_logo->setPixmap(QPixmap::fromImage(SealLogo(112)));

    m_name = new QLabel(QCoreApplication::translate("Tf_about", "澄岚印鉴工坊"), this);
    m_name->setObjectName(QStringLiteral("lb_name"));
    QFont nameFont(ClericalFontFamily());
    nameFont.setPixelSize(21);
    m_name->setFont(nameFont);
    QPalette namePalette = m_name->palette();
    // Red through WindowText, the role a QLabel paints its text with.
    namePalette.setColor(QPalette::WindowText, Qt::red);
    m_name->setPalette(namePalette);
    m_name->setGeometry(148, 22, 253, 30);

    // VNS_VERSION is joined by string-literal concatenation, so it has to expand to a string
    // literal.
    m_version = new QLabel(QStringLiteral("(Ver" VNS_VERSION " 2017-08-03)"), this);
    m_version->setObjectName(QStringLiteral("lb_version"));
    QFont versionFont = m_version->font();
    versionFont.setBold(true);
    m_version->setFont(versionFont);
    m_version->setGeometry(148, 58, 253, 20);

    auto *subtitle = new QLabel(QCoreApplication::translate("Tf_about", "VnStampary 公章图案设计"), this);
    subtitle->setObjectName(QStringLiteral("lb_product"));
    subtitle->setGeometry(148, 84, 253, 20);

    m_disclaimer = new QLabel(AboutDisclaimerText(), this);
    m_disclaimer->setObjectName(QStringLiteral("lb_disclaimer"));
    m_disclaimer->setWordWrap(true);
    m_disclaimer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_disclaimer->setGeometry(16, 136, 385, 56);

    m_btnExit = new QPushButton(QCoreApplication::translate("Tf_about", "退出"), this);
    m_btnExit->setObjectName(QStringLiteral("btn_exit"));
    // Anchored bottom right: 417 - 16 - 75 = 326 and 232 - 10 - 25 = 197, leaving margins of 16
    // and 10 pixels.
    m_btnExit->setGeometry(kClientWidth - 16 - 75, kClientHeight - 10 - 25, 75, 25);
    m_btnExit->setDefault(true);
    connect(m_btnExit, &QPushButton::clicked, this, &QDialog::accept);
}

void Tf_about::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred on the screen, not on the main window.
    QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect area = s->geometry();
    // frameGeometry includes the window frame, so the whole window is centred over the full screen
    // geometry: a 433×270 frame on a 1920×1080 screen moves to 743, 405.
    const QSize outer = frameGeometry().size();
    move(area.left() + (area.width() - outer.width()) / 2, area.top() + (area.height() - outer.height()) / 2);
}

void ShowAbout(QWidget *parent)
{
    // The dialog lives on the stack and is destroyed when exec returns.
    Tf_about about(parent);
    about.exec();
}

} // namespace vns::gui
