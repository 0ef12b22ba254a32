#pragma once

#include <QDialog>

class QLabel;
class QTextBrowser;

namespace vns::gui {

// "图章示例" in a window of the program's own, for desktops where no web browser opens the
// sample page. It shows the page and says where the page lies, so it can be opened elsewhere.
class SampleWindow : public QDialog {
    Q_OBJECT
public:
    explicit SampleWindow(const QString &page, QWidget *parent = nullptr);

    QTextBrowser *browser() const { return m_browser; }
    QLabel *whereLabel() const { return m_where; }

private:
    QTextBrowser *m_browser = nullptr;
    QLabel *m_where = nullptr;
};

// Opens the sample page in the web browser, or in a SampleWindow over parent when no browser
// can open it. Throws VnsError when the page has to be rendered and cannot be written.
void ShowSamplePage(QWidget *parent);

} // namespace vns::gui
