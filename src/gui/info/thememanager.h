#pragma once

#include <QObject>
#include <QPalette>

#include <memory>

class QStyle;
class QWidget;

namespace vns::gui {

// The window skin: a style and palette laid over every window of the application,
// switched on and off at run time. Widgets whose dynamic property "tag" is 99 (the
// preview surface with its elements, most editor check boxes) and everything inside
// them keep exactly the look they have without the skin.
class ThemeManager : public QObject {
    Q_OBJECT
public:
    static constexpr int kSkipTag = 99;

    ThemeManager();
    ~ThemeManager() override;

    bool isEnabled() const { return m_enabled; }
    // Skins every existing window and any window or widget shown later, or takes the
    // skin off again. Nothing happens when the state does not change.
    void setEnabled(bool on);

    // True for a widget the skin must leave alone: its own or an ancestor's tag is 99.
    static bool isExcluded(const QWidget *w);

    QStyle *skinStyle() const { return m_style.get(); }
    const QPalette &skinPalette() const { return m_palette; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void skinTree(QWidget *root);
    void skinWidget(QWidget *w);
    void freezeWidget(QWidget *w);
    void restoreWidget(QWidget *w);
    QPalette unskinnedPalette(const QWidget *w) const;

    std::unique_ptr<QStyle> m_style;
    QPalette m_palette;
    bool m_enabled = false;
};

} // namespace vns::gui
