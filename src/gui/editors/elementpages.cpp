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
    b.check(solid ? QStringLiteral("chk_star_s") : QStringLiteral("chk_star_k"));
    b.check(solid ? QStringLiteral("chk_sxwx1") : QStringLiteral("chk_sxwx2"));
    b.radioPair(solid ? QStringLiteral("rb_wxlx1") : QStringLiteral("rb_wxlx3"),
                QCoreApplication::translate("ElementPages", "图章当中"),
                solid ? QStringLiteral("rb_wxlx2") : QStringLiteral("rb_wxlx4"),
                QCoreApplication::translate("ElementPages", "自行指定"));
    b.number(solid ? QStringLiteral("se_sxwx_x") : QStringLiteral("se_kxwx_x"));
    b.number(solid ? QStringLiteral("se_sxwx_y") : QStringLiteral("se_kxwx_y"));
    b.number(solid ? QStringLiteral("se_star_xz_s") : QStringLiteral("se_star_xz_k"));
    b.nextRow();
    (solid ? buttons.solidStarFont : buttons.hollowStarFont) =
        b.command(solid ? QStringLiteral("btn_sxwx") : QStringLiteral("btn_kxwx"),
                  QCoreApplication::translate("ElementPages", "字体"));
    (solid ? buttons.solidStarColour : buttons.hollowStarColour) =
        b.command(solid ? QStringLiteral("btn3") : QStringLiteral("btn4"),
                  QCoreApplication::translate("ElementPages", "文字颜色"));
    b.finish();
    box->adjustSize();
}

void buildPicture(QTabWidget *tabs, EditorBinder &binder)
{
    QGroupBox *box = addPage(tabs, QStringLiteral("picture"), QCoreApplication::translate("ElementPages", "外部图片"));
    PageBuilder b(box, binder);
    b.check(QStringLiteral("chk_bmp"));
    auto *choose = new QPushButton(QStringLiteral("..."), box);
    choose->setObjectName(QStringLiteral("btn_bmp"));
    choose->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    b.half(choose);
    // The button shows the chosen file, "..." while there is none.
    binder.bindCustom(QStringLiteral("btn_bmp"), [choose](const FieldValue &v) {
        const QString *path = std::get_if<QString>(&v);
        const bool none = !path || path->isEmpty();
        choose->setText(none ? QStringLiteral("...") : *path);
        choose->setToolTip(none ? QString() : *path);
    });
    QObject::connect(choose, &QPushButton::clicked, box, [box, &binder] {
        const QString path = choosePictureFile(box);
        if (!path.isEmpty())
            binder.write(QStringLiteral("btn_bmp"), path);
    });
    b.radioPair(QStringLiteral("rb_wxlx5"), QCoreApplication::translate("ElementPages", "图章当中"),
                QStringLiteral("rb_wxlx6"), QCoreApplication::translate("ElementPages", "自行指定"));
    b.number(QStringLiteral("se_bmp_x"));
    b.number(QStringLiteral("se_bmp_y"));
    b.number(QStringLiteral("se_bmp_bl"));
    b.number(QStringLiteral("se_bmp_xz"));
    b.finish();
    box->adjustSize();
}

void buildLine(QTabWidget *tabs, EditorBinder &binder, int n, PageCommandButtons &buttons)
{
    const QString s = QString::number(n);
    QGroupBox *box = addPage(tabs, QStringLiteral("line") + s, QCoreApplication::translate("ElementPages", "线") + s);
    PageBuilder b(box, binder);
    b.check(QStringLiteral("chk_line") + s);
    b.combo(QStringLiteral("cbb_line_type") + s);
    b.number(QStringLiteral("se_line%1_x").arg(n));
    b.number(QStringLiteral("se_line%1_y").arg(n));
    b.number(QStringLiteral("se_line%1_w").arg(n));
    b.number(QStringLiteral("se_line%1_h").arg(n));
    b.number(QStringLiteral("se_line_width") + s);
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
