/*
 * Builds one tab per sub text, seven in all, each laid out by a PageBuilder: the text, then
 * position, rotation, spacing and forced-size numbers, then on a fresh row the check boxes, the
 * font and colour buttons and a font height label. The two buttons of sub text n go into the
 * command arrays at index n - 1.
 */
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
        // Captures n by value, so each lookup reads element n - 1 of subTexts in the field table.
        auto sub = [n](auto member) -> const FieldDescriptor & {
            return FieldTable::instance().field(&TSealParams::subTexts, n - 1, member);
        };
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("ts_fw") + s);
        tabs->addTab(page, QCoreApplication::translate("SubTextPage", "副文") + s);

        PageBuilder b(page, binder);
        b.text(sub(&TSubTextParams::text));
        b.number(sub(&TSubTextParams::x));
        b.number(sub(&TSubTextParams::y));
        b.number(sub(&TSubTextParams::rotationDeg));
        b.number(sub(&TSubTextParams::letterSpacing));
        b.number(sub(&TSubTextParams::forcedWidth));
        b.number(sub(&TSubTextParams::forcedHeight));
        b.number(sub(&TSubTextParams::forcedWeight));
        b.nextRow();
        b.check(sub(&TSubTextParams::forceLook));
        b.check(sub(&TSubTextParams::smooth));
        buttons.subTextFont[size_t(n - 1)] =
            b.command(sub(&TSubTextParams::font), QCoreApplication::translate("SubTextPage", "文字字体"));
        // The colour button has no field of its own, so it only gets a name: BitBtn8 for sub text
        // 1 through BitBtn14 for sub text 7.
        buttons.subTextColour[size_t(n - 1)] = b.command(QStringLiteral("BitBtn") + QString::number(7 + n),
                                                         QCoreApplication::translate("SubTextPage", "文字颜色"));
        b.check(sub(&TSubTextParams::autoFit));
        addFontHeightLabel(b, sub(&TSubTextParams::font), QStringLiteral("lb_zg_fw") + s);
        b.finish();
    }
    return tabs;
}

} // namespace vns::gui
