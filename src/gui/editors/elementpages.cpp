/*
 * Builds the element tab row: a solid star page, a hollow star page, an external picture page and
 * eight line pages. Each page is a group box filled through PageBuilder, whose editors bind
 * themselves to the matching fields. Font and colour command buttons are stored in
 * PageCommandButtons for the window to connect. The picture file button is bound with bindCustom
 * and writes through EditorBinder::write, so a chosen path is both stored and shown.
 */
#include "pages.h"

#include "captions.h"
#include "editorbinder.h"
#include "pagebuilder.h"
#include "pagecommandbuttons.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>

namespace vns::gui {

namespace {

// A page of the row holds one group box; the window centres it horizontally.
QGroupBox *addPage(QTabWidget *tabs, const QString &name, const QString &title)
{
    // The page is created without a parent, and addTab reparents it to the tab widget. The box has
    // the page as its parent and no layout around it.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("ts_") + name);
    tabs->addTab(page, title);
    auto *box = new QGroupBox(title, page);
    box->setObjectName(QStringLiteral("gb_") + name);
    return box;
}

void buildStar(QTabWidget *tabs, EditorBinder &binder, bool solid, PageCommandButtons &buttons)
{
    QGroupBox *box = addPage(tabs, solid ? QStringLiteral("star_solid") : QStringLiteral("star_hollow"),
                             solid ? QCoreApplication::translate("ElementPages", "实心五星")
                                   : QCoreApplication::translate("ElementPages", "空心五星"));
    PageBuilder b(box, binder);
    // Chooses the solid or hollow star sub-structure by the flag, so both pages share one builder
    // body.
    auto star = [solid](auto member) -> const FieldDescriptor & {
        return FieldTable::instance().field(solid ? &TSealParams::solidStar : &TSealParams::hollowStar, member);
    };
    b.check(star(&TStarParams::visible));
    b.check(star(&TStarParams::asterisk));
    // The off button has no field of its own, so each star page gives it a distinct name, such as
    // rb_wxlx2 on the solid page.
    b.radioPair(star(&TStarParams::centered), QCoreApplication::translate("ElementPages", "图章当中"),
                solid ? QStringLiteral("rb_wxlx2") : QStringLiteral("rb_wxlx4"),
                QCoreApplication::translate("ElementPages", "自行指定"));
    b.number(star(&TStarParams::x));
    b.number(star(&TStarParams::y));
    b.number(star(&TStarParams::rotationDeg));
    // Ends the row of number editors, so the font and colour commands start on a fresh row.
    b.nextRow();
    (solid ? buttons.solidStarFont : buttons.hollowStarFont) =
        b.command(star(&TStarParams::font), QCoreApplication::translate("ElementPages", "字体"));
    (solid ? buttons.solidStarColour : buttons.hollowStarColour) =
        b.command(solid ? QStringLiteral("btn3") : QStringLiteral("btn4"),
                  QCoreApplication::translate("ElementPages", "文字颜色"));
    b.finish();
    // adjustSize sizes the box to its own layout, since no parent layout does it.
    box->adjustSize();
}

void buildPicture(QTabWidget *tabs, EditorBinder &binder)
{
    QGroupBox *box = addPage(tabs, QStringLiteral("picture"), QCoreApplication::translate("ElementPages", "外部图片"));
    PageBuilder b(box, binder);
    auto picture = [](auto member) -> const FieldDescriptor & {
        return FieldTable::instance().field(&TSealParams::picture, member);
    };
    b.check(picture(&TPictureParams::enabled));
    const FieldDescriptor &file = picture(&TPictureParams::path);
    auto *choose = new QPushButton(QStringLiteral("..."), box);
    choose->setObjectName(file.editor);
    // The Ignored horizontal policy stops a long file path in the button text from widening the
    // page.
    choose->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    b.half(choose);
    // The button shows the chosen file, "..." while there is none.
    binder.bindCustom(file, [choose](const FieldValue &v) {
        const QString *path = std::get_if<QString>(&v);
        const bool none = !path || path->isEmpty();
        choose->setText(none ? QStringLiteral("...") : *path);
        choose->setToolTip(none ? QString() : *path);
    });
    // A cancelled choice, which gives an empty path, writes nothing.
    QObject::connect(choose, &QPushButton::clicked, box, [box, &binder, field = &file] {
        const QString path = choosePictureFile(box);
        if (!path.isEmpty())
            binder.write(*field, path);
    });
    b.radioPair(picture(&TPictureParams::centered), QCoreApplication::translate("ElementPages", "图章当中"),
                QStringLiteral("rb_wxlx6"), QCoreApplication::translate("ElementPages", "自行指定"));
    b.number(picture(&TPictureParams::x));
    b.number(picture(&TPictureParams::y));
    b.number(picture(&TPictureParams::scalePercent));
    b.number(picture(&TPictureParams::rotationDeg));
    b.finish();
    box->adjustSize();
}

void buildLine(QTabWidget *tabs, EditorBinder &binder, int n, PageCommandButtons &buttons)
{
    const QString s = QString::number(n);
    QGroupBox *box = addPage(tabs, QStringLiteral("line") + s, QCoreApplication::translate("ElementPages", "线") + s);
    PageBuilder b(box, binder);
    auto line = [n](auto member) -> const FieldDescriptor & {
        return FieldTable::instance().field(&TSealParams::lines, n - 1, member);
    };
    b.check(line(&TLineParams::visible));
    b.combo(line(&TLineParams::kind));
    b.number(line(&TLineParams::x));
    b.number(line(&TLineParams::y));
    b.number(line(&TLineParams::width));
    b.number(line(&TLineParams::height));
    b.number(line(&TLineParams::lineWidth));
    buttons.lineColour[size_t(n - 1)] = b.command(QStringLiteral("btn") + QString::number(4 + n),
                                                  QCoreApplication::translate("ElementPages", "线颜色"));
    b.finish();
    box->adjustSize();
}

} // namespace

QTabWidget *buildElementPages(EditorBinder &binder, PageCommandButtons &buttons)
{
    auto *tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("pgc_elements"));
    buildStar(tabs, binder, true, buttons);
    buildStar(tabs, binder, false, buttons);
    buildPicture(tabs, binder);
    for (int n = 1; n <= 8; ++n)
        buildLine(tabs, binder, n, buttons);
    return tabs;
}

} // namespace vns::gui
