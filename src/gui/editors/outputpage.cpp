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
    b.number(QStringLiteral("se_xzjd"));
    b.number(QStringLiteral("se_qxd"));
    b.number(QStringLiteral("se_ezh"));
    b.check(QStringLiteral("chk_tm"));
    // Kept with the formats and the settings file but not offered on the page.
    b.check(QStringLiteral("chk_cut"))->setVisible(false);
    b.check(QStringLiteral("chk_ezh"))->setVisible(false);
    b.finish();
    return page;
}

} // namespace vns::gui
