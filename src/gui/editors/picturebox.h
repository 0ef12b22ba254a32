#pragma once

#include <QLabel>

namespace vns::gui {

// A small picture that shows a file and reports a double click.
class PictureBox : public QLabel {
    Q_OBJECT
public:
    explicit PictureBox(const QString &emptyText, QWidget *parent = nullptr);

    // Shows the picture of a file, or the empty text when there is none.
    void showFile(const QString &path);

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QString m_emptyText;
};

} // namespace vns::gui
