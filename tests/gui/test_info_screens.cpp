// Pictures of the information windows for a person to look at, left in the test output
// folder. Run under Xvfb with -platform xcb to see them as a desktop draws them.

#include "info/aboutdialog.h"
#include "info/appicon.h"
#include "info/helpwindow.h"
#include "info/infotabs.h"
#include "info/thememanager.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace vns::gui;

namespace {

// Uses the same folder rule as the other GUI tests: VNS_TEST_OUTPUT when it is set and not empty,
// otherwise vns-test-output under the temp folder, made if missing.
QString outputFolder()
{
    QString dir = qEnvironmentVariable("VNS_TEST_OUTPUT");
    if (dir.isEmpty())
        dir = QDir::tempPath() + QStringLiteral("/vns-test-output");
    QDir().mkpath(dir);
    return dir;
}

// Grabs w and saves it as name.png in that folder. A QVERIFY here returns only from this helper,
// so a failed grab or save is recorded but the calling test goes on to its next picture.
void keep(QWidget *w, const QString &name)
{
    const QImage img = w->grab().toImage();
    QVERIFY(!img.isNull());
    QVERIFY(img.save(outputFolder() + u'/' + name + QStringLiteral(".png")));
}

// A window with the main window's kinds of controls around the two information tabs.
class Shell : public QMainWindow {
public:
    Shell()
    {
        setWindowTitle(QStringLiteral("澄岚印鉴工坊 ver:7.61"));
        setWindowIcon(AppIcon());
        resize(1066, 630);
        for (const char *m : {"文件", "格式", "系统", "帮助"})
            menuBar()->addMenu(QString::fromUtf8(m));
        auto *central = new QWidget;
        auto *row = new QHBoxLayout(central);
        auto *tabs = new QTabWidget;
        auto *preview = new QWidget;
        auto *previewLayout = new QVBoxLayout(preview);
        previewLayout->addWidget(new QLabel(QStringLiteral("如果使用中有问题,请先看帮助")));
        auto *surface = new QLabel;
        // Tag 99 marks the picture as one the skin leaves alone, as the real preview surface is.
        surface->setProperty("tag", 99);
        surface->setPixmap(QPixmap::fromImage(SealLogo(161)));
        surface->setAutoFillBackground(true);
        QPalette white = surface->palette();
        white.setColor(QPalette::Window, Qt::white);
        surface->setPalette(white);
        previewLayout->addWidget(surface, 1);
        tabs->addTab(preview, QStringLiteral("图章预览"));
        tabs->addTab(CreateUsageTab(), QStringLiteral("使用说明"));
        tabs->addTab(CreateChangeListTab(), QStringLiteral("更新列表"));
        // Index 1 is the usage tab, so the saved pictures show that text rather than the preview.
        tabs->setCurrentIndex(1);
        row->addWidget(tabs, 1);

        auto *editors = new QWidget;
        // The editor column has a fixed width, while the tabs were added with stretch 1, so the
        // tabs take all the width that is left.
        editors->setFixedWidth(398);
        auto *editorLayout = new QVBoxLayout(editors);
        auto *group = new QGroupBox(QStringLiteral("图章输出参数设置"));
        auto *groupLayout = new QVBoxLayout(group);
        auto *dpi = new QSpinBox;
        dpi->setRange(50, 500);
        dpi->setValue(96);
        groupLayout->addWidget(dpi);
        auto *tagged = new QCheckBox(QStringLiteral("线条平滑"));
        // Tagged the same way, so the pictures show one check box that keeps its plain look under
        // the skin.
        tagged->setProperty("tag", 99);
        groupLayout->addWidget(tagged);
        groupLayout->addWidget(new QCheckBox(QStringLiteral("透明")));
        editorLayout->addWidget(group);
        editorLayout->addStretch(1);
        editorLayout->addWidget(new QPushButton(QStringLiteral("生成图章")));
        auto *refresh = new QCheckBox(QStringLiteral("实时刷新界面"));
        refresh->setChecked(true);
        editorLayout->addWidget(refresh);
        auto *path = new QLineEdit(QStringLiteral("/usr/bin/"));
        path->setReadOnly(true);
        editorLayout->addWidget(path);
        row->addWidget(editors);
        setCentralWidget(central);
        statusBar()->showMessage(QStringLiteral("就绪"));
    }
};

} // namespace

class TestInfoScreens : public QObject {
    Q_OBJECT

private slots:
    void helpWindow();
    void aboutBox();
    void shellWithAndWithoutSkin();
};

void TestInfoScreens::helpWindow()
{
    // Each page gets its own viewer, saved under the file name paired with it.
    for (auto [page, name] : {std::pair{HelpPage::Help, "info-help"}, std::pair{HelpPage::SealKnowledge, "info-sizes"},
                              std::pair{HelpPage::Licence, "info-licence"}}) {
        Tf_help viewer(page);
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        // The short waits let the window finish its first paint, and then the resize, before the
        // grab.
        QTest::qWait(50);
        viewer.resize(828, 424); // the picture at design size, not the whole screen
        QTest::qWait(20);
        keep(&viewer, QString::fromLatin1(name));
    }
}

void TestInfoScreens::aboutBox()
{
    ThemeManager skin;
    // The skin is on before the dialog is made, so the dialog shows skinned.
    skin.setEnabled(true);
    Tf_about about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    keep(&about, QStringLiteral("info-about"));
}

void TestInfoScreens::shellWithAndWithoutSkin()
{
    Shell shell;
    shell.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shell));
    // The manager is made after the shell shows and starts off, so the first picture is plain. The
    // third picture, taken after the skin goes off again, can be compared with the first.
    ThemeManager skin;
    keep(&shell, QStringLiteral("info-shell-plain"));
    skin.setEnabled(true);
    keep(&shell, QStringLiteral("info-shell-skinned"));
    skin.setEnabled(false);
    keep(&shell, QStringLiteral("info-shell-plain-again"));
}

QTEST_MAIN(TestInfoScreens)
#include "test_info_screens.moc"
