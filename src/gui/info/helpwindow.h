#pragma once

#include "infotexts.h"

#include <QDialog>

class QPushButton;
class QTextEdit;
class QWidget;

namespace vns::gui {

// Writes text as a UTF-8 plain text file, one paragraph per line, replacing an existing
// file. Goes through a temporary file in the same folder. Throws VnsError on failure.
void SaveTextFile(const QString &path, const QString &text);

// The read-only text viewer for the help, seal-size and licence pages.
class Tf_help : public QDialog {
    Q_OBJECT
public:
    explicit Tf_help(HelpPage page, QWidget *parent = nullptr);

    HelpPage page() const { return m_page; }
    // The whole text as saved: one paragraph per line.
    QString plainText() const;
    // "另存为" without the file dialog and the message box.
    void saveTextTo(const QString &path) const;

    QTextEdit *memo() const { return m_memo; }
    QPushButton *saveButton() const { return m_btnSave; }
    QPushButton *exitButton() const { return m_btnExit; }
    QWidget *buttonStrip() const { return m_strip; }

    static constexpr int kStripHeight = 41;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void exportText();
    void placeButtons(bool vertically);
    void fillWorkArea();

    HelpPage m_page;
    QTextEdit *m_memo = nullptr;
    QWidget *m_strip = nullptr;
    QPushButton *m_btnSave = nullptr;
    QPushButton *m_btnExit = nullptr;
};

// Shows one page modally; returns when the viewer is closed.
void ShowHelpPage(QWidget *parent, HelpPage page);

} // namespace vns::gui
