#include "thememanager.h"

#include <QApplication>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

namespace vns::gui {

namespace {

// What the skin changed on a widget, kept on the widget so a restore needs no bookkeeping.
constexpr const char *kState = "_vns_skin";              // "styled" or "frozen"
constexpr const char *kOwnPalette = "_vns_skin_palette"; // the palette the widget had set itself
constexpr const char *kOwnStyle = "_vns_skin_style";     // the skin set the widget's style
constexpr const char *kSkinSet = "_vns_skin_set";        // the palette the skin gave the widget

const QColor kSealRed(0xA5, 0x22, 0x1C);

QPalette makeSkinPalette()
{
    // Parchment and seal red.
    QPalette p;
    const QColor paper(0xEE, 0xE2, 0xC6);
    const QColor button(0xE4, 0xCF, 0xA3);
    const QColor ink(0x3A, 0x2A, 0x1C);
    p.setColor(QPalette::Window, paper);
    p.setColor(QPalette::WindowText, ink);
    p.setColor(QPalette::Base, QColor(0xFF, 0xFC, 0xF2));
    p.setColor(QPalette::AlternateBase, QColor(0xF7, 0xEE, 0xDA));
    p.setColor(QPalette::Text, ink);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, ink);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Highlight, kSealRed);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xF6, 0xE0));
    p.setColor(QPalette::ToolTipText, ink);
    p.setColor(QPalette::PlaceholderText, QColor(0x9A, 0x85, 0x68));
    p.setColor(QPalette::Link, kSealRed);
    p.setColor(QPalette::Light, QColor(0xFF, 0xF8, 0xE8));
    p.setColor(QPalette::Midlight, QColor(0xF3, 0xE6, 0xC8));
    p.setColor(QPalette::Mid, QColor(0xBF, 0xA4, 0x78));
    p.setColor(QPalette::Dark, QColor(0x94, 0x76, 0x50));
    p.setColor(QPalette::Shadow, QColor(0x55, 0x40, 0x2A));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0xA8, 0x98, 0x80));
    return p;
}

// Fusion with rounded, warm buttons, the current tab in seal red and red group titles.
class SkinStyle : public QProxyStyle {
public:
    SkinStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawPrimitive(PrimitiveElement pe, const QStyleOption *opt, QPainter *p, const QWidget *w) const override
    {
        if (pe == PE_PanelButtonCommand) {
            paintButton(opt, p);
            return;
        }
        QProxyStyle::drawPrimitive(pe, opt, p, w);
    }

    void drawControl(ControlElement ce, const QStyleOption *opt, QPainter *p, const QWidget *w) const override
    {
        const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(opt);
        if (tab && (tab->state & State_Selected)) {
            if (ce == CE_TabBarTabShape) {
                paintCurrentTab(tab, p);
                return;
            }
            if (ce == CE_TabBarTabLabel) {
                QStyleOptionTab white(*tab);
                white.palette.setColor(QPalette::WindowText, Qt::white);
                white.palette.setColor(QPalette::ButtonText, Qt::white);
                QProxyStyle::drawControl(ce, &white, p, w);
                return;
            }
        }
        QProxyStyle::drawControl(ce, opt, p, w);
    }

    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex *opt, QPainter *p,
                            const QWidget *w) const override
    {
        if (cc == CC_GroupBox) {
            if (const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(opt)) {
                QStyleOptionGroupBox red(*box);
                red.textColor = kSealRed;
                red.palette.setColor(QPalette::WindowText, kSealRed);
                QProxyStyle::drawComplexControl(cc, &red, p, w);
                return;
            }
        }
        QProxyStyle::drawComplexControl(cc, opt, p, w);
    }

private:
    static void paintButton(const QStyleOption *opt, QPainter *p)
    {
        const bool enabled = opt->state & State_Enabled;
        const bool down = opt->state & (State_Sunken | State_On);
        const bool hover = enabled && (opt->state & State_MouseOver);
        const QRectF r = QRectF(opt->rect).adjusted(0.5, 0.5, -0.5, -0.5);
        QLinearGradient fill(r.topLeft(), r.bottomLeft());
        fill.setColorAt(0, down    ? QColor(0xDD, 0xC4, 0x92)
                           : hover ? QColor(0xFF, 0xF7, 0xE4)
                                   : QColor(0xFB, 0xF1, 0xDA));
        fill.setColorAt(1, down ? QColor(0xD0, 0xB4, 0x80) : QColor(0xE2, 0xCA, 0x98));
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(enabled ? QColor(0x9C, 0x5B, 0x3C) : QColor(0xC8, 0xB8, 0x98));
        p->setBrush(fill);
        p->drawRoundedRect(r, 4, 4);
        p->restore();
    }

    static void paintCurrentTab(const QStyleOptionTab *tab, QPainter *p)
    {
        const QRectF r = QRectF(tab->rect).adjusted(0.5, 0.5, -0.5, 0);
        QPainterPath path;
        path.addRoundedRect(r.adjusted(0, 0, 0, 4), 4, 4); // rounded at the top only
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setClipRect(tab->rect);
        QLinearGradient fill(r.topLeft(), r.bottomLeft());
        fill.setColorAt(0, kSealRed.lighter(125));
        fill.setColorAt(1, kSealRed);
        p->setPen(kSealRed.darker(130));
        p->setBrush(fill);
        p->drawPath(path);
        p->restore();
    }
};

} // namespace

ThemeManager::ThemeManager() : m_style(std::make_unique<SkinStyle>()), m_palette(makeSkinPalette())
{
    setObjectName(QStringLiteral("skin"));
}

ThemeManager::~ThemeManager()
{
    setEnabled(false);
}

bool ThemeManager::isExcluded(const QWidget *w)
{
    for (; w; w = w->parentWidget()) {
        const QVariant tag = w->property("tag");
        if (tag.isValid() && tag.toInt() == kSkipTag)
            return true;
    }
    return false;
}

void ThemeManager::setEnabled(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on;
    if (on) {
        for (QWidget *w : QApplication::topLevelWidgets())
            skinTree(w);
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
        for (QWidget *w : QApplication::allWidgets())
            restoreWidget(w);
    }
}

bool ThemeManager::eventFilter(QObject *watched, QEvent *event)
{
    // Widgets made after the skin went on are skinned when first polished, before
    // they are laid out for showing.
    const auto type = event->type();
    if ((type == QEvent::Polish || type == QEvent::Show) && watched->isWidgetType()) {
        auto *w = static_cast<QWidget *>(watched);
        if (!w->property(kState).isValid())
            skinTree(w);
    }
    return QObject::eventFilter(watched, event);
}

void ThemeManager::skinTree(QWidget *root)
{
    if (isExcluded(root)) {
        // Its look must not follow the skinned parent: pin the palette it has now.
        // Only the outermost excluded widget needs it; the rest inherit from there.
        const QWidget *parent = root->parentWidget();
        if (!parent || !isExcluded(parent))
            freezeWidget(root);
        return;
    }
    skinWidget(root);
    for (QObject *child : root->children())
        if (child->isWidgetType())
            skinTree(static_cast<QWidget *>(child));
}

void ThemeManager::skinWidget(QWidget *w)
{
    if (w->property(kState).isValid())
        return;
    if (w->testAttribute(Qt::WA_SetPalette))
        w->setProperty(kOwnPalette, QVariant::fromValue(w->palette()));
    w->setProperty(kState, QStringLiteral("styled"));
    if (!w->testAttribute(Qt::WA_SetStyle)) {
        w->setProperty(kOwnStyle, true);
        w->setStyle(m_style.get());
    }
    // Children inherit the window's palette; a widget with colours of its own keeps
    // them and takes the skin's for the rest.
    if (w->testAttribute(Qt::WA_SetPalette))
        w->setPalette(w->property(kOwnPalette).value<QPalette>().resolve(m_palette));
    else if (w->isWindow() || !w->parentWidget())
        w->setPalette(m_palette);
    if (w->testAttribute(Qt::WA_SetPalette))
        w->setProperty(kSkinSet, QVariant::fromValue(w->palette()));
}

void ThemeManager::freezeWidget(QWidget *w)
{
    if (w->property(kState).isValid())
        return;
    if (w->testAttribute(Qt::WA_SetPalette))
        w->setProperty(kOwnPalette, QVariant::fromValue(w->palette()));
    // Pin the palette the widget would have without the skin, resolved in full, so the
    // skinned parent cannot reach it.
    QPalette p = unskinnedPalette(w);
    p.setResolveMask(~QPalette::ResolveMask(0));
    w->setProperty(kState, QStringLiteral("frozen"));
    w->setPalette(p);
    w->setProperty(kSkinSet, QVariant::fromValue(w->palette()));
}

QPalette ThemeManager::unskinnedPalette(const QWidget *w) const
{
    // Inherited colours come from the parent as it was before the skin; colours the
    // widget set itself (the roles in its palette's resolve mask) win over them.
    const QWidget *parent = w->isWindow() ? nullptr : w->parentWidget();
    const QPalette inherited = parent ? unskinnedPalette(parent) : QApplication::palette(w);
    const QVariant own = w->property(kOwnPalette);
    if (own.isValid())
        return own.value<QPalette>().resolve(inherited);
    if (!w->property(kState).isValid() && w->testAttribute(Qt::WA_SetPalette))
        return w->palette().resolve(inherited);
    return inherited;
}

void ThemeManager::restoreWidget(QWidget *w)
{
    const QVariant state = w->property(kState);
    if (!state.isValid())
        return;
    const QVariant own = w->property(kOwnPalette);
    if (w->property(kOwnStyle).isValid())
        w->setStyle(nullptr);
    QPalette restored = own.isValid() ? own.value<QPalette>() : QPalette();
    // Colours the program gave the widget while the skin was on (a text box taking its
    // element's font colour) are the widget's own now and stay.
    const QVariant skinSet = w->property(kSkinSet);
    if (w->testAttribute(Qt::WA_SetPalette)) {
        const QPalette given = skinSet.isValid() ? skinSet.value<QPalette>() : m_palette;
        const QPalette now = w->palette();
        for (int g = 0; g < QPalette::NColorGroups; ++g)
            for (int r = 0; r < QPalette::NColorRoles; ++r) {
                const auto group = QPalette::ColorGroup(g);
                const auto role = QPalette::ColorRole(r);
                if (now.brush(group, role) != given.brush(group, role))
                    restored.setBrush(group, role, now.brush(group, role));
            }
    }
    w->setPalette(restored);
    w->setProperty(kOwnPalette, QVariant());
    w->setProperty(kOwnStyle, QVariant());
    w->setProperty(kSkinSet, QVariant());
    w->setProperty(kState, QVariant());
}

} // namespace vns::gui
