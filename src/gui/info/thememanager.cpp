#include "thememanager.h"

#include <QApplication>
#include <QEvent>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace vns::gui {

namespace {

// What the skin changed on a widget, kept on the widget so a restore needs no bookkeeping.
constexpr const char *kState = "_vns_skin";              // "styled" or "frozen"
constexpr const char *kOwnPalette = "_vns_skin_palette"; // the palette the widget had set itself
constexpr const char *kOwnStyle = "_vns_skin_style";     // the skin set the widget's style

QPalette makeSkinPalette()
{
    // Rice paper and seal red.
    QPalette p;
    const QColor paper(0xF4, 0xEE, 0xE0);
    const QColor button(0xE8, 0xDC, 0xC2);
    const QColor ink(0x3A, 0x2E, 0x22);
    const QColor red(0xA5, 0x22, 0x1C);
    p.setColor(QPalette::Window, paper);
    p.setColor(QPalette::WindowText, ink);
    p.setColor(QPalette::Base, QColor(0xFF, 0xFD, 0xF7));
    p.setColor(QPalette::AlternateBase, QColor(0xF8, 0xF1, 0xE2));
    p.setColor(QPalette::Text, ink);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, ink);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Highlight, red);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xF8, 0xE6));
    p.setColor(QPalette::ToolTipText, ink);
    p.setColor(QPalette::PlaceholderText, QColor(0x9A, 0x8B, 0x76));
    p.setColor(QPalette::Link, red);
    p.setColor(QPalette::Light, QColor(0xFF, 0xFB, 0xF0));
    p.setColor(QPalette::Midlight, QColor(0xF2, 0xE8, 0xD2));
    p.setColor(QPalette::Mid, QColor(0xC4, 0xB2, 0x90));
    p.setColor(QPalette::Dark, QColor(0x9C, 0x88, 0x66));
    p.setColor(QPalette::Shadow, QColor(0x5A, 0x4A, 0x36));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0xA8, 0x9C, 0x8A));
    return p;
}

} // namespace

ThemeManager::ThemeManager() : m_style(QStyleFactory::create(QStringLiteral("Fusion"))), m_palette(makeSkinPalette())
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
    if (on == m_enabled || !m_style)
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
    w->setPalette(own.isValid() ? own.value<QPalette>() : QPalette());
    w->setProperty(kOwnPalette, QVariant());
    w->setProperty(kOwnStyle, QVariant());
    w->setProperty(kState, QVariant());
}

} // namespace vns::gui
