/*
 * Builds the effects page: five horizontal sliders, each with a label above it, bound to the
 * effect fields through bindSlider. Below them sit a button that returns every slider to its
 * field's default and two buttons handed to the window through PageCommandButtons. The restore
 * lambda captures the slider pointers and default values by copy, so it needs no binder lookup
 * when clicked.
 */
#include "pages.h"

#include "editorbinder.h"
#include "pagebuilder.h"
#include "pagecommandbuttons.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include <array>

namespace vns::gui {

QWidget *buildEffectsPage(EditorBinder &binder, PageCommandButtons &buttons)
{
    // member selects the effect field, tick sets both the tick interval and the page step, and
    // labelOffset is added to the position the label shows.
    struct Slider {
        int TEffectParams::*member;
        int tick;
        int labelOffset;
    };
    // Saturation's neutral position is -1 and its label shows the position plus one.
    static constexpr std::array<Slider, 5> sliders{{{&TEffectParams::gaussianBlur, 1, 0},
                                                    {&TEffectParams::brightness, 13, 0},
                                                    {&TEffectParams::contrast, 50, 0},
                                                    {&TEffectParams::saturation, 27, 1},
                                                    {&TEffectParams::sponge, 1, 0}}};

    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("ts_effects"));
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setVerticalSpacing(4);
    std::array<QSlider *, 5> created{};
    std::array<int, 5> defaults{};
    for (int i = 0; i < 5; ++i) {
        const FieldDescriptor &field = FieldTable::instance().field(&TSealParams::effects, sliders[size_t(i)].member);
        // Defaults are read once, at build time, and kept for the restore button.
        defaults[size_t(i)] = fieldInt(field.defaultValue);
        auto *label = new QLabel(page);
        label->setObjectName(QStringLiteral("lb_texiao") + QString::number(i + 1));
        auto *slider = new QSlider(Qt::Horizontal, page);
        slider->setObjectName(field.editor);
        // The label beside it also shows the value; the name stays the effect's.
        slider->setAccessibleName(fieldCaption(field));
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setTickInterval(sliders[size_t(i)].tick);
        slider->setPageStep(sliders[size_t(i)].tick);
        // Each effect takes two grid rows, label then slider, so the five effects fill rows 0 to 9
        // and the buttons start at row 10.
        grid->addWidget(label, i * 2, 0, 1, 2);
        grid->addWidget(slider, i * 2 + 1, 0, 1, 2);
        binder.bindSlider(slider, label, sliders[size_t(i)].labelOffset);
        created[size_t(i)] = slider;
    }

    auto *restore = new QPushButton(QCoreApplication::translate("EffectsPage", "恢复默认设置"), page);
    restore->setObjectName(QStringLiteral("SpeedButton3"));
    // Each slider that actually moves reports its change, so labels follow and the seal refreshes.
    QObject::connect(restore, &QPushButton::clicked, page, [created, defaults] {
        for (size_t i = 0; i < created.size(); ++i)
            created[i]->setValue(defaults[i]);
    });
    // The window opens the tools from these two.
    auto *mosaic = new QPushButton(QCoreApplication::translate("EffectsPage", "马赛克/柔化"), page);
    mosaic->setObjectName(QStringLiteral("b_mosaic"));
    buttons.mosaicTool = mosaic;
    auto *opacity = new QPushButton(QCoreApplication::translate("EffectsPage", "图像透明度"), page);
    opacity->setObjectName(QStringLiteral("SpeedButton1"));
    buttons.opacityTool = opacity;
    grid->addWidget(restore, 10, 0, 1, 2);
    grid->addWidget(mosaic, 11, 0);
    grid->addWidget(opacity, 11, 1);
    // Row 12 takes all spare height, keeping the controls at the top of the page.
    grid->setRowStretch(12, 1);
    return page;
}

} // namespace vns::gui
