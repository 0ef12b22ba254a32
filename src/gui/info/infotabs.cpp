/*
 * Builds the usage and change-list tabs as read-only plain-text boxes and bolds their heading
 * lines. makeTextBox creates and fills a box. boldHeadings then walks the box's blocks and merges
 * a bold format over each heading, deciding by indentation and, for the usage text, by a preceding
 * blank line.
 */
#include "infotabs.h"

#include "infotexts.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

namespace vns::gui {

namespace {

QPlainTextEdit *makeTextBox(QWidget *parent, const QString &objectName, const QString &title, const QString &text)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(objectName);
    box->setAccessibleName(title);
    box->setReadOnly(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setPlainText(text);
    box->moveCursor(QTextCursor::Start);
    return box;
}

// Headings of the usage text: its title and the lines after a blank line.
void boldHeadings(QPlainTextEdit *box, bool afterBlank)
{
    QTextCursor cursor(box->document());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // It starts as true, so the first non-empty line, the title, counts as following a blank.
    bool previousBlank = true;
    for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next()) {
        const QString t = b.text();
        const bool heading = !t.isEmpty() && !t.startsWith(u'　') && (afterBlank ? previousBlank : true);
        if (heading) {
            cursor.setPosition(b.position());
            // length() includes the block separator, so subtracting 1 keeps the selection on the
            // text itself.
            cursor.setPosition(b.position() + b.length() - 1, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(bold);
        }
        previousBlank = t.isEmpty();
    }
}

} // namespace

QWidget *CreateUsageTab(QWidget *parent)
{
    auto *box = makeTextBox(parent, QStringLiteral("mmo_usage"),
                            QCoreApplication::translate("vns::gui::Tf_main", "使用说明"), UsageText());
    boldHeadings(box, true);
    return box;
}

QWidget *CreateChangeListTab(QWidget *parent)
{
    auto *box = makeTextBox(parent, QStringLiteral("mmo_changes"),
                            QCoreApplication::translate("vns::gui::Tf_main", "更新列表"), ChangeListText());
    boldHeadings(box, false);
    return box;
}

} // namespace vns::gui
