/*
 * Builds the output settings page: one group box with the rotation, dpi and threshold numbers and
 * the check boxes, and a stretch below it that keeps the box at the top.
 */
#include "pages.h"

#include "pagebuilder.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QVBoxLayout>

namespace vns::gui {

QWidget *buildOutputPage(EditorBinder &binder)
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("ts_output"));
    auto *outer = new QVBoxLayout(page);
    auto *group = new QGroupBox(QCoreApplication::translate("OutputPage", "图章输出参数设置"), page);
    group->setObjectName(QStringLiteral("gb_output"));
    outer->addWidget(group);
    outer->addStretch(1);

    PageBuilder b(group, binder);
    auto output = [](auto member) -> const FieldDescriptor & {
        return FieldTable::instance().field(&TSealParams::output, member);
    };
    b.number(output(&TSealOutputParams::rotationDeg));
    b.number(output(&TSealOutputParams::dpi));
    b.number(output(&TSealOutputParams::threshold));
    b.check(output(&TSealOutputParams::transparent));
    // Kept with the formats and the settings file but not offered on the page.
    b.check(output(&TSealOutputParams::cutWhiteBorder))->setVisible(false);
    // The hidden boxes are still bound, so their fields keep being loaded and written like those
    // of the visible ones.
    b.check(output(&TSealOutputParams::binarizeFlag))->setVisible(false);
    b.finish();
    return page;
}

} // namespace vns::gui
