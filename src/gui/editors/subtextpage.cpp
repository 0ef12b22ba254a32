#include "pages.h"

#include "pagebuilder.h"
#include "pagecommandbuttons.h"

#include <QCoreApplication>
#include <QTabWidget>

namespace vns::gui {

QWidget *buildSubTextPage(EditorBinder &binder, PageCommandButtons &buttons)
{
    auto *tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("pgc_subtexts"));
    for (int n = 1; n <= 7; ++n) {
        const QString s = QString::number(n);
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("ts_fw") + s);
        tabs->addTab(page, QCoreApplication::translate("SubTextPage", "副文") + s);

        PageBuilder b(page, binder);
        b.text(QStringLiteral("e_fw") + s);
        b.number(QStringLiteral("e_fw%1_x").arg(n));
        b.number(QStringLiteral("e_fw%1_y").arg(n));
        b.number(QStringLiteral("e_fwxz") + s);
        b.number(QStringLiteral("e_fw%1_zjj").arg(n));
        b.number(QStringLiteral("e_fw%1_w").arg(n));
        b.number(QStringLiteral("e_fw%1_h").arg(n));
        b.number(QStringLiteral("e_fw_ztcx") + s);
        b.nextRow();
        b.check(n == 1 ? QStringLiteral("cb_fw") : QStringLiteral("cb_fw") + s);
        b.check(QStringLiteral("chk_fw_ph") + s);
        buttons.subTextFont[size_t(n - 1)] =
            b.command(QStringLiteral("b_fw") + s, QCoreApplication::translate("SubTextPage", "文字字体"));
        buttons.subTextColour[size_t(n - 1)] = b.command(QStringLiteral("BitBtn") + QString::number(7 + n),
                                                         QCoreApplication::translate("SubTextPage", "文字颜色"));
        b.check(QStringLiteral("ck_zdsp_fw") + s);
        addFontHeightLabel(b, QStringLiteral("b_fw") + s, QStringLiteral("lb_zg_fw") + s);
        b.finish();
    }
    return tabs;
}

} // namespace vns::gui
