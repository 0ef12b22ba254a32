#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace vns::gui {

// A face that stands in for 隶书 (clerical script): the first installed of a list of
// clerical and brush faces, else a serif CJK face.
QString ClericalFontFamily();

// "关于......": product name, version, a seal drawn by the program, the disclaimer.
class Tf_about : public QDialog {
    Q_OBJECT
public:
    explicit Tf_about(QWidget *parent = nullptr);

    static constexpr int kClientWidth = 417;
    static constexpr int kClientHeight = 232;

    QLabel *nameLabel() const { return m_name; }
    QLabel *versionLabel() const { return m_version; }
    QLabel *logo() const { return m_logo; }
    QPushButton *exitButton() const { return m_btnExit; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_logo = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_version = nullptr;
    QLabel *m_disclaimer = nullptr;
    QPushButton *m_btnExit = nullptr;
};

// Shows the about box modally.
void ShowAbout(QWidget *parent);

} // namespace vns::gui
