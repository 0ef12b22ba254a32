/*
 * Builds the arcs tab widget: four pages, one per entry of TSealParams::arcTexts. Each page has
 * number and check editors bound through PageBuilder and EditorBinder to that arc's fields. The
 * first arc's text is edited in the main input line passed in, so its page holds only a link that
 * focuses that line; the other three get their own text field. The font and colour command buttons
 * made on each page are stored in PageCommandButtons at index n − 1 for the caller to connect.
 */
#include "pages.h"

#include "editorbinder.h"
#include "pagebuilder.h"
#include "pagecommandbuttons.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace vns::gui {

namespace {

// n counts from 1 to 4. Both tables and the arcTexts field lookup index n − 1, so any other n
// reads past them.
void buildArc(QTabWidget *tabs, EditorBinder &binder, int n, QLineEdit *mainArcInput, PageCommandButtons &buttons)
{
    static const char *const titles[] = {
        QT_TRANSLATE_NOOP("ArcPage", "主弧形"), QT_TRANSLATE_NOOP("ArcPage", "副弧形1"),
        QT_TRANSLATE_NOOP("ArcPage", "副弧形2"), QT_TRANSLATE_NOOP("ArcPage", "副弧形3")};
    static const char *const colourButtons[] = {"BitBtn6", "BitBtn7", "BitBtn15", "BitBtn16"};
    const QString s = QString::number(n);
    const bool main = n == 1;
    // Gives the field descriptor of this arc's member; n − 1 selects the entry in arcTexts.
    auto arc = [n](auto member) -> const FieldDescriptor & {
        return FieldTable::instance().field(&TSealParams::arcTexts, n - 1, member);
    };
    auto *page = new QWidget;
    // Object names run ts_arc1 to ts_arc4.
    page->setObjectName(QStringLiteral("ts_arc") + s);
    tabs->addTab(page, QCoreApplication::translate("ArcPage", titles[n - 1]));

    PageBuilder b(page, binder);
    if (main) {
        // The main arc's text is the large input line; this link only leads to it.
        auto *link = new QLabel(QCoreApplication::translate("ArcPage", "<a href=\"#\">文字见左下角的输入框</a>"), page);
        link->setObjectName(QStringLiteral("lbl6"));
        link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        // Using the line edit as context drops the connection if it is destroyed. selectAll lets
        // typing replace the existing text at once.
        QObject::connect(link, &QLabel::linkActivated, mainArcInput, [mainArcInput] {
            mainArcInput->setFocus();
            mainArcInput->selectAll();
        });
        b.wide(link);
    } else {
        // The caption counts the secondary arcs from 1: arc n = 2 gives 副弧形文字1, matching the tab
        // title 副弧形1.
        b.text(arc(&TArcTextParams::text), QCoreApplication::translate("ArcPage", "文字"),
               QCoreApplication::translate("ArcPage", "副弧形文字%1").arg(n - 1));
    }
    b.number(arc(&TArcTextParams::startAngle));
    b.number(arc(&TArcTextParams::endAngle));
    b.number(arc(&TArcTextParams::borderDistance));
    b.number(arc(&TArcTextParams::forcedWeight));
    b.number(arc(&TArcTextParams::forcedWidth));
    b.number(arc(&TArcTextParams::forcedHeight));
    b.number(arc(&TArcTextParams::offsetX));
    b.number(arc(&TArcTextParams::offsetY));
    b.check(arc(&TArcTextParams::forceLook));
    b.check(arc(&TArcTextParams::vArc));
    // Stored by arc index so the caller can wire each arc's font and colour buttons.
    buttons.arcFont[size_t(n - 1)] =
        b.command(arc(&TArcTextParams::font), QCoreApplication::translate("ArcPage", "文字字体"));
    buttons.arcColour[size_t(n - 1)] =
        b.command(QString::fromLatin1(colourButtons[n - 1]), QCoreApplication::translate("ArcPage", "文字颜色"));
    b.check(arc(&TArcTextParams::evenSpacing));
    b.check(arc(&TArcTextParams::autoFit));
    addFontHeightLabel(b, arc(&TArcTextParams::font), QStringLiteral("lb_zg_hx") + s);
    // Runs after every editor has been added to the page.
    b.finish();
}

} // namespace

QWidget *buildArcPage(EditorBinder &binder, QLineEdit *mainArcInput, PageCommandButtons &buttons)
{
    auto *tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("pgc_arcs"));
    // Tab index equals n − 1, which keeps tabs, button slots and arcTexts entries aligned.
    for (int n = 1; n <= 4; ++n)
        buildArc(tabs, binder, n, mainArcInput, buttons);
    return tabs;
}

} // namespace vns::gui
