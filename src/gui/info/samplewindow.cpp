#include "samplewindow.h"

#include "samplepage.h"
#include "systemcommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace vns::gui {

SampleWindow::SampleWindow(const QString &page, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("f_samples"));
    setWindowTitle(QCoreApplication::translate("SampleWindow", "图章示例"));
    auto *column = new QVBoxLayout(this);

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("tb_samples"));
    m_browser->setAccessibleName(QCoreApplication::translate("SampleWindow", "图章示例"));
    m_browser->setOpenExternalLinks(false);
    m_browser->setSearchPaths({QFileInfo(page).absolutePath()});
    m_browser->setSource(QUrl::fromLocalFile(page));
    // The text view draws no background behind a <header>; the page's white title would
    // vanish on the light page, so the title strip is given its colour as a block.
    QFile file(page);
    if (file.open(QIODevice::ReadOnly)) {
        QString html = QString::fromUtf8(file.readAll());
        html.replace(QStringLiteral("<header>"),
                     QStringLiteral("<div style=\"background-color:#a5221c; color:#ffffff\">"));
        html.replace(QStringLiteral("</header>"), QStringLiteral("</div>"));
        m_browser->setHtml(html);
    }
    column->addWidget(m_browser, 1);

    auto *row = new QHBoxLayout;
    m_where = new QLabel(
        QCoreApplication::translate("SampleWindow", "示例页面位于: %1").arg(QDir::toNativeSeparators(page)), this);
    m_where->setObjectName(QStringLiteral("lb_where"));
    m_where->setWordWrap(true);
    m_where->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    auto *exit = new QPushButton(QCoreApplication::translate("SampleWindow", "退出"), this);
    exit->setObjectName(QStringLiteral("btn_exit"));
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    row->addWidget(m_where, 1);
    row->addWidget(exit);
    column->addLayout(row);
    resize(960, 640);
}

void ShowSamplePage(QWidget *parent)
{
    if (OpenSamplePage())
        return;
    // No browser took the page: show it here and say where it is.
    auto *window = new SampleWindow(SamplePagePath(), parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace vns::gui
