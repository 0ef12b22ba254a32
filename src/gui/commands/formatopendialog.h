#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

namespace vns::gui {

// "图章格式选择": lists the 99 slots of the format library and lets the user choose one.
class Tf_gsxz : public QDialog {
    Q_OBJECT
public:
    // rows: the slot rows, as FormatNames() gives them.
    explicit Tf_gsxz(const QStringList &rows, QWidget *parent = nullptr);

    // The chosen slot (1..99), or -1 when the dialog was left without a choice.
    int chosenSlot() const { return m_slot; }
    // The chosen slot's row ("格式03:name"); empty without a choice.
    QString chosenRow() const { return m_row; }

    QListWidget *list() const { return m_list; }
    QPushButton *chooseButton() const { return m_btnChoose; }
    QPushButton *exitButton() const { return m_btnExit; }

    // "选择" and a double-click on the list: takes the selected row and closes.
    void chooseSelected();
    // "退出".
    void leave();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QListWidget *m_list = nullptr;
    QPushButton *m_btnChoose = nullptr;
    QPushButton *m_btnExit = nullptr;
    int m_slot = -1;
    QString m_row;
};

} // namespace vns::gui
