// The skin over the real main window: on and off at run time, the preview untouched.
// Leaves pictures of both looks in the test output folder.

#include "info/infocommands.h"
#include "info/infotexts.h"
#include "info/samplewindow.h"
#include "info/thememanager.h"
#include "mainwindow.h"
#include "mainwindowwiring.h"
#include "previewsurface.h"
#include "sealcontroller.h"

#include "model/color.h"
#include "model/sealparams.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTextBrowser>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace vns::gui;

namespace {

// Returns the folder for saved pictures: VNS_TEST_OUTPUT when it is set and not empty, otherwise
// vns-test-output under the system temp folder. The result of mkpath is not checked, so a folder
// that cannot be made only shows up later as a failed save.
QString outputFolder()
{
    QString dir = qEnvironmentVariable("VNS_TEST_OUTPUT");
    if (dir.isEmpty())
        dir = QDir::tempPath() + QStringLiteral("/vns-test-output");
    QDir().mkpath(dir);
    return dir;
}

// Counts positions whose pixel() values differ, comparing the whole ARGB value. Images of
// different sizes return one more than the pixel count of a, which fails any check against 0 or
// against a fraction of a's area. For example, 100x100 against 99x100 gives 10001.
int differentPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return a.width() * a.height() + 1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// Closes the next modal window that comes up and says what it was called.
QString titleOfNextModal(const std::function<void()> &open)
{
    QString title;
    QTimer poll;
    // Polls every 20 ms. This works only because open() runs a modal dialog's own event loop,
    // which keeps timers firing. The first QDialog found as the active modal widget has its title
    // taken and is rejected, which ends that loop so open() returns. If open() shows no modal
    // dialog, title stays empty. The timer is destroyed with this function, so nothing polls
    // afterwards.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            title = d->windowTitle();
            d->reject();
        }
    });
    poll.start(20);
    open();
    return title;
}

// Registers itself as the handler for file: URLs, so QDesktopServices::openUrl calls open() here
// instead of starting a desktop program. The destructor removes the handler again, and urls keeps
// each URL in the order it arrived.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> urls;
public slots:
    // Called by name through the string given to setUrlHandler, so it must stay a slot with
    // exactly this name and a QUrl parameter.
    void open(const QUrl &url) { urls << url; }
};

} // namespace

class TestInfoMainWindow : public QObject {
    Q_OBJECT

private slots:
    void skinTogglesWithoutTouchingThePreview();
    void commandsReachTheInformationPages();
    void theInformationTabsHoldTheirTexts();
    void textBoxesKeepTheirElementColoursAcrossTheSkin();
    void theSamplePageOpensInAWindowWhenNoBrowserCan();
};

void TestInfoMainWindow::skinTogglesWithoutTouchingThePreview()
{
    Tf_main w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    PreviewSurface *surface = w.surface();
    QVERIFY(surface);
    // Waits, up to the macro's default timeout, until the surface holds a picture, so the grabs
    // below include the drawn seal.
    QTRY_VERIFY(!surface->picture().isNull());
    surface->setProperty("tag", ThemeManager::kSkipTag); // as the main window marks it
    // Gives the window time to repaint after the tag changes, before the plain picture is taken.
    QTest::qWait(50);

    // The manager is made after the window but left off here, so plain is the unskinned look.
    ThemeManager skin;
    const QImage plain = w.grab().toImage();
    const QImage preview = surface->grab().toImage();
    QVERIFY(plain.save(outputFolder() + QStringLiteral("/info-main-plain.png")));

    skin.setEnabled(true);
    const QImage skinned = w.grab().toImage();
    QVERIFY(skinned.save(outputFolder() + QStringLiteral("/info-main-skinned.png")));
    // At least a tenth of the window must change. For a 1000x600 window that is more than 60000
    // pixels.
    QVERIFY(differentPixels(plain, skinned) > plain.width() * plain.height() / 10);
    // The preview surface must match its plain grab pixel for pixel while the skin is on.
    QCOMPARE(differentPixels(preview, surface->grab().toImage()), 0);

    skin.setEnabled(false);
    // Turning the skin off and on again must give back exactly the two earlier pictures, and the
    // preview must stay unchanged throughout.
    QCOMPARE(differentPixels(plain, w.grab().toImage()), 0);
    skin.setEnabled(true);
    QCOMPARE(differentPixels(skinned, w.grab().toImage()), 0);
    QCOMPARE(differentPixels(preview, surface->grab().toImage()), 0);
    skin.setEnabled(false);
}

void TestInfoMainWindow::commandsReachTheInformationPages()
{
    // HOME and the XDG config and cache folders point into a temporary folder, so the launcher and
    // any files the commands write land there. The Desktop folder is made first so the launcher
    // has a place to go.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("Desktop"))));
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toUtf8());

    Tf_main w;
    ThemeManager skin;
    skin.setEnabled(true);
    // Wires the window's information actions, the samples button and the path line to this skin.
    ConnectInfoCommands(w, skin);

    // Object names of the information actions, each paired with the title its modal dialog must
    // carry.
    const std::pair<const char *, const char *> pages[] = {{"act_help", "帮助"},
                                                           {"act_seal_sizes", "公章尺寸大小规定"},
                                                           {"act_licence", "软件许可协议"},
                                                           {"act_about", "关于......"}};
    for (const auto &[name, title] : pages) {
        QAction *a = w.action(QString::fromLatin1(name));
        QVERIFY(a && a->isEnabled());
        // trigger() opens the dialog modally. The helper reads its title and rejects it, so the
        // loop can go on to the next action.
        QCOMPARE(titleOfNextModal([a] { a->trigger(); }), QString::fromUtf8(title));
    }

    // "不使用皮肤外观" flips the skin both ways, also when set from the options.
    QAction *noSkin = w.action(QStringLiteral("act_no_skin"));
    // A checked act_no_skin means the skin is off. A plain setChecked without trigger also
    // switches it, so the link follows the checked state and not only user triggers.
    noSkin->trigger();
    QVERIFY(noSkin->isChecked());
    QVERIFY(!skin.isEnabled());
    noSkin->trigger();
    QVERIFY(skin.isEnabled());
    noSkin->setChecked(true);
    QVERIFY(!skin.isEnabled());

    // "生成桌面快捷图标": unchecking deletes nothing, checking creates the launcher.
    const QString link = home.filePath(QStringLiteral("Desktop/澄岚印鉴.desktop"));
    QAction *shortcut = w.action(QStringLiteral("act_desktop_shortcut"));
    // The action starts checked. The first trigger unchecks it, and since no launcher existed yet,
    // none may appear.
    QVERIFY(shortcut->isChecked());
    shortcut->trigger();
    QVERIFY(!QFile::exists(link));
    shortcut->trigger();
    QVERIFY(QFile::exists(link));
    // Unchecking a second time must leave alone the launcher that checking created.
    shortcut->trigger();
    QVERIFY(QFile::exists(link));

    // Registered before the click, so the samples page opens into catcher.urls instead of a real
    // browser.
    UrlCatcher catcher;
    auto *samples = w.findChild<QPushButton *>(QStringLiteral("btn_samples"));
    QVERIFY(samples && samples->isEnabled());
    samples->click();
    QCOMPARE(catcher.urls.size(), 1);
    QVERIFY(catcher.urls[0].toLocalFile().endsWith(QStringLiteral("/index.html")));
    QVERIFY(QFile::exists(catcher.urls[0].toLocalFile()));

    auto *path = w.findChild<QLineEdit *>(QStringLiteral("E_path"));
    QVERIFY(path);
    // A double click on the path line must open that folder through openUrl, select the whole text
    // and put it on the clipboard.
    QTest::mouseDClick(path, Qt::LeftButton);
    QCOMPARE(catcher.urls.size(), 2);
    QCOMPARE(catcher.urls[1], QUrl::fromLocalFile(path->text()));
    QCOMPARE(path->selectedText(), path->text());
    QCOMPARE(QGuiApplication::clipboard()->text(), path->text());
}

void TestInfoMainWindow::theInformationTabsHoldTheirTexts()
{
    Tf_main w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *tabs = w.findChild<QTabWidget *>(QStringLiteral("pgc_main"));
    QVERIFY(tabs);
    // Object names of the two read-only boxes, each paired with the text it must hold.
    const std::pair<const char *, QString> texts[] = {{"mmo_usage", UsageText()}, {"mmo_changes", ChangeListText()}};
    for (const auto &[name, text] : texts) {
        auto *box = tabs->findChild<QPlainTextEdit *>(QString::fromLatin1(name));
        QVERIFY2(box, name);
        // Stops an empty text from trivially matching an empty box.
        QVERIFY(!text.isEmpty());
        QCOMPARE(box->toPlainText(), text);
        QVERIFY(box->isReadOnly());
        // Switches to the box's tab before grabbing, so each saved picture shows that text.
        tabs->setCurrentWidget(box);
        QVERIFY(w.grab().save(outputFolder() + QStringLiteral("/info-tab-%1.png").arg(QLatin1String(name))));
    }
    QVERIFY(UsageText().contains(QStringLiteral("制作图章的一般步骤")));
}

void TestInfoMainWindow::textBoxesKeepTheirElementColoursAcrossTheSkin()
{
    Tf_main w;
    ThemeManager skin;
    // As at a real start: the skin goes on before the window shows and loads its parameters.
    skin.setEnabled(true);
    w.show();
    // Waits until the controller reports start-up done, so the stored parameters are loaded before
    // the colours are changed.
    QTRY_VERIFY(w.controller().isStarted());
    // QColor forms of the two makeColor values set below, for comparing against palettes.
    const QColor blue(0, 0, 255), green(0, 128, 0);
    {
        // Edits made through bulk are applied together when it is destroyed at the closing brace.
        // Every arc text is set to blue and every sub text to green.
        SealController::BulkChange bulk(w.controller());
        for (vns::TArcTextParams &arc : bulk.params().arcTexts)
            arc.font.color = vns::makeColor(0, 0, 255);
        for (vns::TSubTextParams &sub : bulk.params().subTexts)
            sub.font.color = vns::makeColor(0, 128, 0);
    }
    // Checks the Text colour of the four arc inputs e_hxwz1 to e_hxwz4 and of the seven sub text
    // inputs e_fw1 to e_fw7. The when argument names the phase in a failure message.
    const auto check = [&](const char *when) {
        for (int n = 1; n <= 4; ++n) {
            auto *box = w.findChild<QLineEdit *>(QStringLiteral("e_hxwz%1").arg(n));
            QVERIFY2(box && box->palette().color(QPalette::Text) == blue, when);
        }
        for (int n = 1; n <= 7; ++n) {
            auto *box = w.findChild<QLineEdit *>(QStringLiteral("e_fw%1").arg(n));
            QVERIFY2(box && box->palette().color(QPalette::Text) == green, when);
        }
    };
    check("skinned");
    QAction *noSkin = w.action(QStringLiteral("act_no_skin"));
    // Connected only after the first check, so act_no_skin reaches the skin from here on.
    ConnectInfoCommands(w, skin);
    noSkin->trigger();
    QVERIFY(!skin.isEnabled());
    check("skin off");
    noSkin->trigger();
    QVERIFY(skin.isEnabled());
    check("skin on again");
    skin.setEnabled(false);
}

void TestInfoMainWindow::theSamplePageOpensInAWindowWhenNoBrowserCan()
{
    QTemporaryDir home;
    // Only the cache folder is redirected, so the sample page is written into the temporary
    // folder.
    qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toUtf8());
    Tf_main w;
    ThemeManager skin;
    ConnectInfoCommands(w, skin);
    // A handler that cannot take the address stands for a desktop without a browser.
    QObject refuser;
    // A plain QObject has no slot of that name, so opening a file URL fails and the window must
    // fall back to its own sample window.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &refuser, "noSuchSlot");
    // Removes the handler when the function returns, including an early return after a failed
    // check.
    auto restore = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); });
    w.findChild<QPushButton *>(QStringLiteral("btn_samples"))->click();

    SampleWindow *window = nullptr;
    // While QTRY_VERIFY polls for the window to appear and become visible, the assignment inside
    // it keeps the found window for the checks below.
    QTRY_VERIFY((window = w.findChild<SampleWindow *>()) && window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("图章示例"));
    const QString page = window->browser()->source().toLocalFile();
    QVERIFY(QFile::exists(page));
    // The label must show the page path with the platform's native separators.
    QVERIFY(window->whereLabel()->text().contains(QDir::toNativeSeparators(page)));
    QVERIFY(window->browser()->toPlainText().contains(QStringLiteral("图章示例")));
    QVERIFY(window->grab().save(outputFolder() + QStringLiteral("/info-sample-window.png")));
    window->close();
}

QTEST_MAIN(TestInfoMainWindow)
#include "test_info_mainwindow.moc"
