#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vns::gui {

// "图章格式保存": lists the 99 slots and takes a slot and a name for the current parameters.
class Tf_gs_save : public QDialog {
    Q_OBJECT
public:
    // rows: the slot rows, as FormatNames() gives them.
    explicit Tf_gs_save(const QStringList &rows, QWidget *parent = nullptr);

    // The chosen slot (1..99), or -1 when the dialog was left without saving.
    int chosenSlot() const { return m_slot; }
    // The name entry's text.
    QString formatName() const;

    // Shows a message captioned "提示"; a message box unless replaced.
    void setMessageHook(std::function<void(QWidget *parent, const QString &text)> hook);

    QListWidget *list() const { return m_list; }
    QLabel *slotDisplay() const { return m_slotDisplay; }
    QLineEdit *nameEdit() const { return m_nameEdit; }
    QPushButton *saveButton() const { return m_btnSave; }
    QPushButton *exitButton() const { return m_btnExit; }

    // A click on the list: shows the slot number and proposes the slot's name.
    void proposeSelectedSlot();
    // "保存": checks the name and closes with the selected slot.
    void saveToSelected();
    // "退出".
    void leave();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void limitNameLength(const QString &text);

    QListWidget *m_list = nullptr;
    QLabel *m_slotDisplay = nullptr;
    QLineEdit *m_nameEdit = nullptr;
    QPushButton *m_btnSave = nullptr;
    QPushButton *m_btnExit = nullptr;
    std::function<void(QWidget *, const QString &)> m_message;
    QString m_shownName;    // the entry's text
    QString m_previousName; // its text before the last change
    int m_slot = -1;
};

} // namespace vns::gui
