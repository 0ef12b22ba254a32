/*
 * Shows one information page in a modal read-only viewer and saves its text to a file. The
 * constructor fills a QTextEdit through fillDocument, which bolds the lines that isHeadingLine
 * picks. It also builds a bottom strip whose two buttons are placed by placeButtons rather than by
 * a layout. When the viewer is shown, it turns on wrapping and centres the buttons; after a short
 * timer it grows to the screen's work area. Later resizes of the strip only re-centre the buttons
 * horizontally, through the event filter. The save button runs exportText, which asks for a path
 * and then writes through saveTextTo and SaveTextFile.
 */
#include "helpwindow.h"

#include "model/error.h"
#include "model/safefile.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace vns::gui {

namespace {

// Bold lines: the title line, the questions of the help page ("12.…" at the margin)
// and the chapter lines of the licence ("三、…").
bool isHeadingLine(const QString &line, bool firstLine, bool numberedHeadings)
{
    // The first line of every page is its title, so it is bold whatever it holds.
    if (firstLine)
        return true;
    // Only the first character is checked against the single numerals, so a chapter numbered with
    // two characters is not matched.
    if (line.size() > 1 && line[1] == u'、' && QStringLiteral("一二三四五六七八九十").contains(line[0]))
        return true;
    // Digit headings count only on the help page; on the other pages such lines stay plain.
    if (!numberedHeadings)
        return false;
    // Example: for "12.…" the loop stops at index 2 on '.', so the line is a heading. For "12" it
    // runs to the end, and for "2017年" it stops on a character that is not '.'; both give false.
    int i = 0;
    while (i < line.size() && line[i].isDigit())
        ++i;
    return i > 0 && i < line.size() && line[i] == u'.';
}

void fillDocument(QTextEdit *memo, const QString &text, bool numberedHeadings)
{
    memo->clear();
    QTextCursor cursor(memo->document());
    QTextCharFormat plain;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        // A block is inserted before every line except the first, so the document gets no empty
        // block at its start or end.
        if (i > 0)
            cursor.insertBlock();
        cursor.insertText(lines[i], isHeadingLine(lines[i], i == 0, numberedHeadings) ? bold : plain);
    }
    // Leaves the view at the top instead of after the last inserted line.
    memo->moveCursor(QTextCursor::Start);
}

} // namespace

void SaveTextFile(const QString &path, const QString &text)
{
    QString body = text;
    // Unicode paragraph and line separators become '\n', so each paragraph ends up on exactly one
    // line of the file.
    body.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
    // The final newline is added only when missing, so text that already ends in one gets no blank
    // last line.
    if (!body.endsWith(u'\n'))
        body += u'\n';
    WriteFileSafely(path, body.toUtf8());
}

Tf_help::Tf_help(HelpPage page, QWidget *parent) : QDialog(parent), m_page(page)
{
    setObjectName(QStringLiteral("f_help"));
    setWindowTitle(HelpPageCaption(page));
    resize(828, 424);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_memo = new QTextEdit(this);
    m_memo->setObjectName(QStringLiteral("memo1"));
    m_memo->setAccessibleName(HelpPageCaption(page));
    m_memo->setReadOnly(true);
    m_memo->setLineWrapMode(QTextEdit::NoWrap); // wrapping is switched on when shown
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Only the help page treats "number." lines as headings.
    fillDocument(m_memo, HelpPageText(page), page == HelpPage::Help);
    layout->addWidget(m_memo, 1);

    // The buttons are placed by hand so "另存为" stays centred in the strip.
    m_strip = new QWidget(this);
    m_strip->setObjectName(QStringLiteral("pnl_bottom"));
    m_strip->setFixedHeight(kStripHeight);
    layout->addWidget(m_strip);

    m_btnSave = new QPushButton(QCoreApplication::translate("Tf_help", "另存为"), m_strip);
    m_btnSave->setObjectName(QStringLiteral("btn_save"));
    m_btnSave->resize(75, 25);
    m_btnExit = new QPushButton(QCoreApplication::translate("Tf_help", "退出"), m_strip);
    m_btnExit->setObjectName(QStringLiteral("btn_exit"));
    m_btnExit->resize(75, 25);
    // With auto-default off, neither button becomes the default when it gets focus, so Enter does
    // not press it.
    m_btnSave->setAutoDefault(false);
    m_btnExit->setAutoDefault(false);
    // Resizes of the strip reach eventFilter, which keeps the buttons centred.
    m_strip->installEventFilter(this);

    connect(m_btnSave, &QPushButton::clicked, this, &Tf_help::exportText);
    connect(m_btnExit, &QPushButton::clicked, this, &QDialog::accept);
}

QString Tf_help::plainText() const
{
    return m_memo->document()->toPlainText();
}

void Tf_help::saveTextTo(const QString &path) const
{
    SaveTextFile(path, plainText());
}

void Tf_help::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_memo->setLineWrapMode(QTextEdit::WidgetWidth);
    // The vertical position is computed here once; later resizes keep that top and move the
    // buttons only sideways.
    placeButtons(true);
    // The resize to the work area runs 10 ms later, outside this show event.
    QTimer::singleShot(10, this, &Tf_help::fillWorkArea);
}

bool Tf_help::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_strip && event->type() == QEvent::Resize)
        placeButtons(false);
    return QDialog::eventFilter(watched, event);
}

void Tf_help::placeButtons(bool vertically)
{
    // Example: a strip 828 wide and a button 75 wide give left = 376. The save button covers
    // 376..450, so the exit button starts at 467, 16 pixels to its right. Vertically the top is
    // (41-25)/2 = 8.
    const int left = (m_strip->width() - m_btnSave->width()) / 2;
    const int top = vertically ? (m_strip->height() - m_btnSave->height()) / 2 : m_btnSave->y();
    m_btnSave->move(left, top);
    m_btnExit->move(m_btnSave->geometry().right() + 1 + 16, top);
}

void Tf_help::fillWorkArea()
{
    QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect area = s->availableGeometry();
    // The work area is the outer size; the frame the window manager adds comes off it.
    const QSize frame = frameGeometry().size() - geometry().size();
    move(area.topLeft() + QPoint(1, 1));
    resize(area.size() - frame);
    m_memo->viewport()->update();
}

void Tf_help::exportText()
{
    QFileDialog dialog(this, QCoreApplication::translate("Tf_help", "另存为"));
    dialog.setObjectName(QStringLiteral("dlg_save"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.setNameFilters({QStringLiteral("*.txt"), QStringLiteral("*.*")});
    // The suggested file name is the window caption plus ".txt".
    dialog.selectFile(windowTitle() + QStringLiteral(".txt"));
    // Cancelling, or accepting with no file selected, saves nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    // Only a VnsError is caught; the success box appears only after the write returned.
    try {
        saveTextTo(path);
    } catch (const VnsError &e) {
        QMessageBox::critical(this, QCoreApplication::translate("Tf_help", "错误"), e.message());
        return;
    }
    QMessageBox::information(this, QCoreApplication::translate("Tf_help", "提示"),
                             QCoreApplication::translate("Tf_help", "保存成功!"));
}

void ShowHelpPage(QWidget *parent, HelpPage page)
{
    // The viewer lives on the stack: exec() blocks until it closes, and it is destroyed on return.
    Tf_help viewer(page, parent);
    viewer.exec();
}

} // namespace vns::gui
