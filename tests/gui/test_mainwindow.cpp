/*
 * Drives the main window Tf_main together with its SealController, EditorBinder, settings files,
 * surface placement and single-instance lock. The helper start() makes a window, lets a test
 * attach spies before show(), and waits until the controller reports start-up done and a preview
 * exists. Most tests then change editors or parameters and check the controller's params, the
 * preview image, the status label and the INI written at close. initTestCase redirects the data
 * folder once, and init() deletes it before every test, so each test starts as a first run. The
 * last tests use surfacePlacement, SingleInstance and the built program directly, without a
 * window.
 */
#include "appinfo.h"
#include "editors/captions.h"
#include "editors/editorbinder.h"
#include "editors/numberedit.h"
#include "editors/pagebuilder.h"
#include "mainwindow.h"
#include "previewsurface.h"
#include "sealcontroller.h"
#include "singleinstance.h"

#include "model/fieldtable.h"
#include "persist/inifile.h"
#include "persist/sealformat.h"
#include "persist/settings.h"
#include "guitestsupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>

#include <functional>
#include <memory>

using namespace vns;
using namespace vns::gui;

namespace {

// Treats a pixel as ink when it is strongly red: red above 150, green and blue below 150. So (255,
// 0, 0) counts and (255, 200, 200) does not.
bool isInk(QRgb c)
{
    return qRed(c) > 150 && qGreen(c) < 150 && qBlue(c) < 150;
}

// Counts ink pixels over the whole image. The tests use it on a cut-out region to prove that no
// stroke is left there.
int inkPixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += isInk(image.pixel(x, y));
    return n;
}

// Width in pixels of the red stroke where the row through the centre of the main frame
// crosses its left edge (the first run of ink from the left); antialiased edge pixels count
// by their coverage.
int leftStrokeWidth(const QImage &image)
{
    // Coverage is measured by how far green drops below 255, so this assumes a white background
    // and red ink. White pixels before the stroke add nothing, and the scan stops at the first
    // fully white pixel after some coverage. Only the left half of the row is scanned. Example:
    // greens 255, 255, 0, 0, 0, 128, 255 give 0+0+1+1+1+0.498 = 3.498, which rounds to 3.
    const int y = image.height() / 2;
    double coverage = 0;
    for (int x = 0; x < image.width() / 2; ++x) {
        const int g = qGreen(image.pixel(x, y));
        if (g == 255 && coverage > 0)
            break;
        coverage += (255 - g) / 255.0;
    }
    return qRound(coverage);
}

// The error box the window shows without blocking, if one is open.
QMessageBox *visibleErrorBox()
{
    // Looks only at top-level widgets named errorBox that are visible. Returns null if none is, or
    // if the match is not a QMessageBox.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("errorBox") && top->isVisible())
            return qobject_cast<QMessageBox *>(top);
    return nullptr;
}

// Accepts the next modal message box and reports its title and text.
void acceptNextMessageBox(QString *title, QString *text)
{
    // A zero-delay timer fires when the event loop next turns, which is inside the modal box the
    // caller opens next. If no modal message box is active by then, it does nothing and title and
    // text keep their old values. Both pointers must stay valid until the timer fires.
    QTimer::singleShot(0, [title, text] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        *title = box->windowTitle();
        *text = box->text();
        box->accept();
    });
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private:
    // beforeShow runs before show(), so spies can catch signals sent during start-up. qWaitFor
    // polls up to its default five seconds. On a timeout it only warns and still returns the
    // window, so the test's own checks report the failure.
    std::unique_ptr<Tf_main> start(const std::function<void(Tf_main &)> &beforeShow = {})
    {
        auto w = std::make_unique<Tf_main>();
        if (beforeShow)
            beforeShow(*w);
        w->show();
        const bool ready =
            QTest::qWaitFor([&] { return w->controller().isStarted() && !w->controller().preview().isNull(); });
        if (!ready)
            qWarning("the start-up task did not run");
        return w;
    }

    // Finds a named child of type T. When none exists, it prints the name and returns null.
    template <typename T> static T *child(const Tf_main &w, const char *name)
    {
        T *c = w.findChild<T *>(QString::fromLatin1(name));
        if (!c)
            qWarning("no control %s", name);
        return c;
    }

    // Clears the NumberEdit's inner line edit and then types key by key, so the editor reacts as
    // it would to a user. Empty text leaves the box empty, which the empty-editor test relies on.
    static void type(NumberEdit *edit, const QString &text)
    {
        auto *line = edit->findChild<QLineEdit *>();
        line->clear();
        if (!text.isEmpty())
            QTest::keyClicks(line, text);
    }

private slots:
    void initTestCase() { vns::test::useOwnDataFolder(); }

    // Deleting the data folder before each test makes every test start as a first run.
    void init() { QDir(DataFolder()).removeRecursively(); }

    void firstStartCreatesTheFolderAndClosingWritesTheSettings()
    {
        QVERIFY(!QDir(DataFolder()).exists());
        std::unique_ptr<QSignalSpy> shortcut;
        auto w = start([&](Tf_main &window) {
            // The spy is made before show() so it catches the single desktopShortcutWanted sent on
            // a first start.
            shortcut = std::make_unique<QSignalSpy>(&window, &Tf_main::desktopShortcutWanted);
        });
        QVERIFY(QDir(DataFolder()).exists());
        QCOMPARE(shortcut->count(), 1);
        QCOMPARE(w->windowTitle(), QString::fromUtf8(kAppTitle));
        QCOMPARE(w->formatLabel()->text(), QStringLiteral("默认,没使用图章格式"));
        QCOMPARE(child<QLabel>(*w, "lb_status")->text(), QString::fromUtf8(kStatusIdle));

        // The default seal: 161 x 161 px on a surface of that size at (1, 1), shown 1:1.
        QCOMPARE(w->controller().preview().size(), QSize(161, 161));
        QCOMPARE(w->surface()->geometry(), QRect(1, 1, 161, 161));
        QCOMPARE(w->surface()->grab().toImage().convertToFormat(QImage::Format_RGB32),
                 w->controller().preview().convertToFormat(QImage::Format_RGB32));

        auto *tabs = child<QTabWidget>(*w, "pgc_main");
        QCOMPARE(tabs->count(), 4);
        QCOMPARE(tabs->tabText(0), QStringLiteral("图章预览"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("图章示例"));
        // The sample tab exists but is hidden.
        QVERIFY(!tabs->isTabVisible(1));
        QCOMPARE(tabs->tabText(2), QStringLiteral("使用说明"));
        QCOMPARE(tabs->tabText(3), QStringLiteral("更新列表"));
        auto *editors = child<QTabWidget>(*w, "pgc_editors");
        QStringList pages;
        for (int i = 0; i < editors->count(); ++i)
            pages << editors->tabText(i);
        QCOMPARE(pages, QStringList({"输出参数", "边框", "弧形文字", "副文", "特效", "自定义文字"}));

        // Closing must write this value to section 0 as arc_text_jjfw1, along with the system and
        // image options.
        child<NumberEdit>(*w, "e_jjfw")->setValue(170);
        QVERIFY(w->close());

        TIniStore ini(SettingsFilePath());
        QVERIFY(ini.sectionExists("0"));
        QCOMPARE(ini.readString("0", "name", {}), QStringLiteral("当前设置"));
        QCOMPARE(ini.readString("0", "arc_text_jjfw1", {}), QStringLiteral("170"));
        QCOMPARE(ini.readString("system", "form", {}), QStringLiteral("0"));
        QCOMPARE(ini.readString("system", "desktop", {}), QStringLiteral("1"));
        QCOMPARE(ini.readString("image", "cut", {}), QStringLiteral("1"));
    }

    void theThreeOptionsAreReadAtCreationAndWrittenAtClosing()
    {
        // The options are written before the window exists, so the window must read them during
        // creation.
        EnsureDataFolder();
        AppOptions stored;
        stored.noSkin = true;
        stored.desktopShortcut = false;
        stored.cutWhiteBorder = false;
        WriteAppOptions(stored);

        std::unique_ptr<QSignalSpy> shortcut;
        auto w = start([&](Tf_main &window) {
            shortcut = std::make_unique<QSignalSpy>(&window, &Tf_main::desktopShortcutWanted);
        });
        QVERIFY(w->action("act_no_skin")->isChecked());
        QVERIFY(!w->action("act_desktop_shortcut")->isChecked());
        QVERIFY(!w->controller().params().output.cutWhiteBorder);
        QVERIFY(!child<QCheckBox>(*w, "chk_cut")->isChecked());
        // With desktopShortcut off, no shortcut request is sent at start-up.
        QCOMPARE(shortcut->count(), 0);
        // Checking chk_cut after start must reach cutWhiteBorder in the options written at close.
        child<QCheckBox>(*w, "chk_cut")->setChecked(true);
        QVERIFY(w->close());

        const AppOptions written = ReadAppOptions();
        QVERIFY(written.noSkin);
        QVERIFY(!written.desktopShortcut);
        QVERIFY(written.cutWhiteBorder);
    }

    void aDataFolderThatCannotBeMadeIsReportedAndStartUpGoesOn()
    {
        QTemporaryDir dir;
        // Using a plain file as XDG_DATA_HOME makes it impossible to create the data folder under
        // it.
        QFile blocker(dir.filePath("file"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QByteArray saved = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", blocker.fileName().toLocal8Bit());
        {
            auto w = start();
            // Put back as soon as the window has started, so later settings paths resolve
            // normally.
            qputenv("XDG_DATA_HOME", saved);
            // The error box is not modal, so start() returns while it is still open, and start-up
            // carries on with defaults.
            QMessageBox *box = visibleErrorBox();
            QVERIFY(box);
            QVERIFY(box->text().startsWith(QStringLiteral("目录不能被建立!\r\n")));
            box->close();
            QVERIFY(w->action("act_desktop_shortcut")->isChecked());
            QCOMPARE(w->controller().preview().size(), QSize(161, 161));
        }
        qputenv("XDG_DATA_HOME", saved);
    }

    void aFailedGenerationKeepsThePreviousPictureAndSaysWhy()
    {
        auto w = start();
        SealController &c = w->controller();
        QTemporaryDir dir;
        QFile bad(dir.filePath("bad.png"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        // A file with a .png name but text content, so decoding it fails.
        bad.write("not a picture");
        bad.close();
        QSignalSpy failed(&c, &SealController::generationFailed);
        w->binder().write("btn_bmp", bad.fileName());
        QCOMPARE(child<QPushButton>(*w, "btn_bmp")->text(), bad.fileName());
        // Setting the path alone does not generate, because the picture is not in use yet.
        QCOMPARE(failed.count(), 0); // not in use yet

        // cacheKey identifies the image data. Unchanged keys after the failure mean the old
        // preview and seal bitmap were kept, not redrawn.
        const qint64 picture = c.preview().cacheKey();
        const qint64 seal = c.sealBitmap().cacheKey();
        // Turning the picture on generates with the bad file. The result must be one failure
        // signal with a non-empty message, a controller that is not left busy, and the status back
        // to idle.
        child<QCheckBox>(*w, "chk_bmp")->setChecked(true);
        QCOMPARE(failed.count(), 1);
        QVERIFY(!failed.first().first().toString().isEmpty());
        QCOMPARE(c.preview().cacheKey(), picture);
        QCOMPARE(c.sealBitmap().cacheKey(), seal);
        QCOMPARE(w->surface()->picture().cacheKey(), picture);
        QVERIFY(!c.isBusy());
        QCOMPARE(child<QLabel>(*w, "lb_status")->text(), QString::fromUtf8(kStatusIdle));
        QMessageBox *box = visibleErrorBox();
        QVERIFY(box);
        QCOMPARE(box->text(), failed.first().first().toString());
        box->close();

        // Turning the picture off again generates normally: a new preview and no further failure.
        child<QCheckBox>(*w, "chk_bmp")->setChecked(false);
        QCOMPARE(failed.count(), 1);
        QVERIFY(c.preview().cacheKey() != picture);
    }

    void closingBeforeTheStartUpTaskWritesNothing()
    {
        // The window is never shown, so the start-up task never runs and closing must not write
        // the settings file.
        Tf_main w;
        QVERIFY(w.close());
        QVERIFY(!QFile::exists(SettingsFilePath()));
    }

    void theLastParametersComeBackAndRestoreDefaultsForgetsThem()
    {
        {
            auto w = start();
            child<NumberEdit>(*w, "e_jjfw")->setValue(200);
            child<QLineEdit>(*w, "e_hxwz1")->setText(QStringLiteral("印章测试"));
            child<QCheckBox>(*w, "chk_tm")->setChecked(false);
            // Format 3 is kept apart from the current settings and must survive the restore.
            w->controller().saveFormat("3", QStringLiteral("样例"));
            QVERIFY(w->close());
        }
        {
            auto w = start();
            QCOMPARE(child<NumberEdit>(*w, "e_jjfw")->value(), 200);
            QCOMPARE(child<QLineEdit>(*w, "e_hxwz1")->text(), QStringLiteral("印章测试"));
            QVERIFY(!child<QCheckBox>(*w, "chk_tm")->isChecked());
            // The start angle of the first arc text follows e_jjfw.
            QCOMPARE(w->controller().params().arcTexts[0].startAngle, 200);

            QString title, text;
            // Set up before the trigger, so the confirmation box is read and accepted from inside
            // its own loop.
            acceptNextMessageBox(&title, &text);
            w->action("act_restore_defaults")->trigger();
            QCOMPARE(title, QStringLiteral("提示"));
            QCOMPARE(text, QStringLiteral("设置成功,退出程序!"));
            // After the restore, the window closes without saving, and the settings file is gone.
            QVERIFY(w->doNotSave());
            QVERIFY(!w->isVisible());
            QVERIFY(!QFile::exists(SettingsFilePath()));
        }
        {
            auto w = start();
            QCOMPARE(child<NumberEdit>(*w, "e_jjfw")->value(), 160);
            QCOMPARE(child<QLineEdit>(*w, "e_hxwz1")->text(), QStringLiteral("澄岚软件工作室"));
            QVERIFY(child<QCheckBox>(*w, "chk_tm")->isChecked());
            QVERIFY(!w->doNotSave());
        }
        // The named format still holds the values saved in the first window.
        TSealParams saved;
        LoadFormat(saved, "3");
        QCOMPARE(saved.arcTexts[0].startAngle, 200);
        QCOMPARE(saved.arcTexts[0].text, QStringLiteral("印章测试"));
    }

    void anEmptyNumericEditorSuspendsGeneration()
    {
        auto w = start();
        SealController &c = w->controller();
        auto *line = child<NumberEdit>(*w, "e_line");
        QSignalSpy generated(&c, &SealController::generated);
        const qint64 before = c.preview().cacheKey();
        // By the stroke measure, the default main frame line is 4 px wide.
        QCOMPARE(leftStrokeWidth(c.preview()), 4);

        type(line, {});
        // An empty editor keeps the last value in the parameters and blocks generation, even from
        // the generate button.
        QVERIFY(c.hasEmptyEditor());
        QCOMPARE(c.params().frames[0].lineWidth, 4);
        QTest::mouseClick(child<QPushButton>(*w, "btn_generate"), Qt::LeftButton);
        QCOMPARE(generated.count(), 0);
        QCOMPARE(c.preview().cacheKey(), before);

        // Typing 0 clears the empty flag and generates. No ink may remain in the left strip, x 0
        // to 7 and y 40 to 119, where the frame edge was.
        type(line, "0");
        QVERIFY(!c.hasEmptyEditor());
        QCOMPARE(c.params().frames[0].lineWidth, 0);
        QCOMPARE(generated.count(), 1);
        QCOMPARE(inkPixels(c.preview().copy(0, 40, 8, 80)), 0);

        // type() clears the box first, so this gives 3 and not 03, and the measured stroke narrows
        // to 3 px.
        type(line, "3");
        QCOMPARE(c.params().frames[0].lineWidth, 3);
        QCOMPARE(generated.count(), 2);
        QCOMPARE(leftStrokeWidth(c.preview()), 3);
    }

    void liveRefreshOffKeepsThePreview()
    {
        auto w = start();
        SealController &c = w->controller();
        auto *refresh = child<QCheckBox>(*w, "ck_refresh");
        auto *generate = child<QPushButton>(*w, "btn_generate");
        QCOMPARE(refresh->text(), QStringLiteral("实时刷新界面"));
        QVERIFY(refresh->isChecked());
        QSignalSpy generated(&c, &SealController::generated);
        const qint64 before = c.preview().cacheKey();

        // With live refresh off, editor changes still reach the parameters, but neither the
        // changes nor the generate button produce a new picture.
        refresh->setChecked(false);
        child<NumberEdit>(*w, "e_line")->setValue(9);
        QCOMPARE(c.params().frames[0].lineWidth, 9);
        QTest::mouseClick(generate, Qt::LeftButton);
        QCOMPARE(generated.count(), 0);
        QCOMPARE(c.preview().cacheKey(), before);
        QCOMPARE(w->surface()->picture().cacheKey(), before);

        // Turning live refresh back on does not generate by itself. The next button click does,
        // giving the 9 px stroke.
        refresh->setChecked(true);
        QCOMPARE(generated.count(), 0);
        QTest::mouseClick(generate, Qt::LeftButton);
        QCOMPARE(generated.count(), 1);
        QCOMPARE(leftStrokeWidth(c.preview()), 9);
    }

    void refreshRequestsDuringABulkChangeOrAGenerationAreDropped()
    {
        auto w = start();
        SealController &c = w->controller();
        QSignalSpy generated(&c, &SealController::generated);
        {
            // Inside a bulk change, refresh() does nothing and generate() returns false without
            // generating.
            SealController::BulkChange bulk(c);
            bulk.params().arcTexts[0].startAngle = 190;
            bulk.params().frames[0].lineWidth = 6;
            c.refresh();
            QVERIFY(!c.generate());
            QCOMPARE(generated.count(), 0);
        }
        // Ending the bulk change generates once and pushes the new values into the editors.
        QCOMPARE(generated.count(), 1);
        QCOMPARE(child<NumberEdit>(*w, "e_jjfw")->value(), 190);
        QCOMPARE(child<NumberEdit>(*w, "e_line")->value(), 6);

        bool busyInside = false;
        QString statusInside;
        // During generationStarted the controller is busy and the status shows the waiting text.
        // The nested refresh and generate calls must be dropped, so the edit below adds exactly
        // one generation.
        auto nested = connect(&c, &SealController::generationStarted, [&] {
            busyInside = c.isBusy();
            statusInside = child<QLabel>(*w, "lb_status")->text();
            c.refresh();
            c.generate();
        });
        child<NumberEdit>(*w, "e_jjfw")->setValue(191);
        // Disconnected before the checks, so later generations do not repeat the nested calls.
        disconnect(nested);
        QVERIFY(busyInside);
        QCOMPARE(statusInside, QStringLiteral("正在生成图章,请等待......"));
        QVERIFY(!c.isBusy());
        QCOMPARE(generated.count(), 2);
        QCOMPARE(child<QLabel>(*w, "lb_status")->text(), QString::fromUtf8(kStatusIdle));
    }

    void refreshDoesNothingBeforeStartUp()
    {
        // A controller without a window ignores refresh until setStarted(true), and after that
        // generates at once.
        SealController c;
        QSignalSpy generated(&c, &SealController::generated);
        c.refresh();
        QCOMPARE(generated.count(), 0);
        c.setStarted(true);
        c.refresh();
        QCOMPARE(generated.count(), 1);
    }

    void aMisspelledEditorNameFailsWithTheName()
    {
        // Binding goes by object name: e_width is a known field and e_widht is not.
        SealController controller;
        EditorBinder binder(controller);
        NumberEdit known;
        known.setObjectName(QStringLiteral("e_width"));
        binder.bindNumber(&known);
        NumberEdit misspelled;
        misspelled.setObjectName(QStringLiteral("e_widht"));
        try {
            binder.bindNumber(&misspelled);
            QFAIL("a misspelled editor was built");
        } catch (const UnknownFieldName &e) {
            QCOMPARE(e.name(), QStringLiteral("e_widht"));
            QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("\"e_widht\"")), e.what());
        }
    }

    void everyEditorOfTheFieldTableIsThereWithItsRangeAndDefault()
    {
        auto w = start();
        for (const FieldDescriptor &f : FieldTable::instance().fields()) {
            // Fields without an editor are skipped. So are custom texts after element 0, because
            // one set of custom-text editors shows whichever entry is selected.
            if (f.editor.isEmpty() || (f.element > 0 && f.path.startsWith("customTexts")))
                continue;
            QWidget *editor = w->findChild<QWidget *>(f.editor);
            QVERIFY2(editor, qPrintable(f.editor));
            const FieldValue def = f.defaultValue;
            if (auto *spin = qobject_cast<NumberEdit *>(editor)) {
                QCOMPARE(spin->minimum(), f.min);
                QCOMPARE(spin->maximum(), f.max);
                QVERIFY2(spin->value() == std::get<int>(def), qPrintable(f.editor));
            } else if (auto *slider = qobject_cast<QSlider *>(editor)) {
                QCOMPARE(slider->minimum(), f.min);
                QCOMPARE(slider->maximum(), f.max);
                QCOMPARE(slider->value(), std::get<int>(def));
            } else if (auto *combo = qobject_cast<QComboBox *>(editor)) {
                // A combo box has one item for each index from 0 to max, so a max of 7 needs 8
                // items.
                QCOMPARE(combo->count(), f.max + 1);
                QCOMPARE(combo->currentIndex(), std::get<int>(def));
            } else if (auto *check = qobject_cast<QCheckBox *>(editor)) {
                QCOMPARE(check->isChecked(), std::get<bool>(def));
                QCOMPARE(check->text(), f.caption);
            } else if (auto *radio = qobject_cast<QRadioButton *>(editor)) {
                QCOMPARE(radio->isChecked(), std::get<bool>(def));
            } else if (auto *input = qobject_cast<QLineEdit *>(editor)) {
                // For line edits, max is the maximum text length.
                QCOMPARE(input->text(), std::get<QString>(def));
                QCOMPARE(input->maxLength(), f.max);
            }
        }
        QCOMPARE(child<QPushButton>(*w, "btn_bmp")->text(), QStringLiteral("..."));
        // chk_cut exists but is hidden in the window.
        QVERIFY(!child<QCheckBox>(*w, "chk_cut")->isVisibleTo(w.get()));

        QCOMPARE(child<QComboBox>(*w, "cb_frame2")->itemText(7), QStringLiteral("菱形"));
        QCOMPARE(child<QComboBox>(*w, "cbb_line_type3")->itemText(2), QStringLiteral("斜线1"));

        // The text inputs carry their element's font and colour.
        auto *mainArc = child<QLineEdit>(*w, "e_hxwz1");
        // The main arc input is 75 px high and carries the arc text's font and colour: 29 px,
        // bold, red.
        QCOMPARE(mainArc->height(), 75);
        QCOMPARE(mainArc->font().pixelSize(), 29);
        QVERIFY(mainArc->font().bold());
        QCOMPARE(mainArc->palette().color(QPalette::Text), QColor(255, 0, 0));
        QCOMPARE(child<QLineEdit>(*w, "e_fw1")->font().pixelSize(), 19);
        QCOMPARE(child<QLineEdit>(*w, "e_fw1")->text(), QStringLiteral("测试公章"));
    }

    void theMenusHoldTheirItemsInOrder()
    {
        auto w = start();
        // Each menu title with its items in order. "-" stands for a separator.
        const QList<QPair<QString, QStringList>> expected = {
            {"文件(&F)",
             {"保存图章", "打印图章", "按指定阀值对图章进行二值化保存", "-", "调用格式", "保存为格式", "格式文件另存",
              "导入格式文件", "-", "退出"}},
            {"格式(&G)",
             {"底色", "边框颜色", "线颜色", "-", "弧形文字字体", "副文文字字体", "实心五星字体", "空心五星字体",
              "自定义文字字体", "-", "五星颜色", "弧形文字颜色", "副文文字颜色", "自定义文字颜色", "-",
              "五星/边框/线/弧形文字/副文/自定义文字颜色"}},
            {"系统(&S)", {"不使用皮肤外观", "生成桌面快捷图标", "-", "恢复默认设置"}},
            {"帮助(&H)", {"帮助", "印章知识", "软件许可协议", "-", "关于"}},
        };
        const QList<QAction *> menus = w->menuBar()->actions();
        QCOMPARE(menus.size(), expected.size());
        for (int i = 0; i < menus.size(); ++i) {
            QCOMPARE(menus[i]->text(), expected[i].first);
            // A menu opens as a window of its own; it still speaks in the window's face.
            QCOMPARE(menus[i]->menu()->font().family(), w->font().family());
            QStringList items;
            for (QAction *a : menus[i]->menu()->actions()) {
                // Every item that is not a separator must have an object name, because action()
                // looks items up by name.
                items << (a->isSeparator() ? QStringLiteral("-") : a->text());
                if (!a->isSeparator())
                    QVERIFY2(!a->objectName().isEmpty(), qPrintable(a->text()));
            }
            QCOMPARE(items, expected[i].second);
        }
        QVERIFY(w->action("act_exit")->isEnabled());
        QVERIFY(w->action("act_restore_defaults")->isEnabled());
        QVERIFY(w->action("act_desktop_shortcut")->isChecked());
        QVERIFY(!w->action("act_no_skin")->isChecked());

        // Exit hides the window and, unlike restore defaults, writes the settings.
        w->action("act_exit")->trigger();
        QVERIFY(!w->isVisible());
        QVERIFY(QFile::exists(SettingsFilePath()));
    }

    void frameFillItemsSelectHatchesAndTheCustomPicture()
    {
        auto w = start();
        auto *fill = child<QComboBox>(*w, "cb_bktc");
        // 55 items: 0 for no fill, 1 to 53 for hatch styles 0 to 52, and 54 for the custom
        // picture.
        QCOMPARE(fill->count(), 55);
        QCOMPARE(fill->itemText(0), QStringLiteral("不填充"));
        QCOMPARE(fill->itemText(1), QStringLiteral("格式1:Horizontal"));
        QCOMPARE(fill->itemText(53), QStringLiteral("格式53:SolidDiamond"));
        QCOMPARE(fill->itemText(54), QStringLiteral("自定义填充图片"));
        // A reference into the controller's frame parameters, read again after each change below.
        const TFrameParams &main = w->controller().params().frames[0];

        // Item k stands for hatch style k - 1.
        fill->setCurrentIndex(1);
        QCOMPARE(main.fillIndex - 1, 0);
        fill->setCurrentIndex(53);
        QCOMPARE(main.fillIndex - 1, 52);

        // A picture chosen meanwhile is kept and used once the last item is selected.
        const QString picture = QDir(QDir::tempPath()).filePath("vns-stripe.png");
        QImage stripe(8, 8, QImage::Format_RGB32);
        stripe.fill(Qt::red);
        QVERIFY(stripe.save(picture));
        // Writing the picture path stores it but leaves fillIndex at 53. The picture is used only
        // once item 54 is selected.
        w->binder().write("Image9", picture);
        QCOMPARE(main.fillPicturePath, picture);
        QCOMPARE(main.fillIndex, 53);
        QVERIFY(!child<QLabel>(*w, "Image9")->pixmap().isNull());
        fill->setCurrentIndex(54);
        QCOMPARE(main.fillIndex, 54);
        QFile::remove(picture);
    }

    void thePictureButtonsChooseTheirFilesWithThePictureFilter()
    {
        auto w = start();
        QTemporaryDir dir;
        const QString file = dir.filePath("emblem.png");
        QImage emblem(16, 16, QImage::Format_RGB32);
        emblem.fill(Qt::blue);
        QVERIFY(emblem.save(file));
        // The picture buttons ask through the replaceable chooser; it gets the dialog's filter.
        QString filter;
        // pictureFileChooser() returns a chooser that can be assigned. The current one is saved,
        // then replaced by a lambda that records the filter and returns file, and the scope guard
        // puts it back on any return.
        const PictureFileChooser qtDialog = pictureFileChooser();
        pictureFileChooser() = [&filter, &file](QWidget *, const QString &f) {
            filter = f;
            return file;
        };
        auto restore = qScopeGuard([&qtDialog] { pictureFileChooser() = qtDialog; });

        // Selects the pages holding btn_bmp and Image9, so both can be clicked.
        child<QTabWidget>(*w, "pgc_elements")->setCurrentIndex(2);
        child<QTabWidget>(*w, "pgc_editors")->setCurrentIndex(1);
        auto *choose = child<QPushButton>(*w, "btn_bmp");
        QTest::mouseClick(choose, Qt::LeftButton);
        QCOMPARE(w->controller().params().picture.path, file);
        QCOMPARE(choose->text(), file);
        // The button's filter lists five image types, joined by ";;".
        QCOMPARE(filter.split(QStringLiteral(";;")),
                 QStringList({"*.bmp (*.bmp)", "*.jpg (*.jpg)", "*.png (*.png)", "*.gif (*.gif)", "*.ico (*.ico)"}));

        auto *stripe = child<QLabel>(*w, "Image9");
        QVERIFY(stripe->pixmap().isNull());
        filter.clear();
        // Double-clicking the fill sample asks with pictureFileFilter() and sets the main frame's
        // fill picture.
        QTest::mouseDClick(stripe, Qt::LeftButton);
        QCOMPARE(filter, pictureFileFilter());
        QCOMPARE(w->controller().params().frames[0].fillPicturePath, file);
        QVERIFY(!stripe->pixmap().isNull());
    }

    void subFramesAreLimitedToThePreviewPage()
    {
        auto w = start();
        SealController &c = w->controller();
        QWidget *page = child<QWidget>(*w, "pnl2");
        // The page is smaller than 900 in both directions, so the 900x900 sub frame below is
        // larger than the page.
        QVERIFY(page->width() < 900 && page->height() < 900);
        child<NumberEdit>(*w, "e_line3")->setValue(2);
        child<NumberEdit>(*w, "e_width4")->setValue(900);
        child<NumberEdit>(*w, "e_height4")->setValue(900);
        // The editors and the parameters keep 900. The limit is reported separately as
        // subFrameLimit, which equals the page size and follows it when the window shrinks.
        QCOMPARE(child<NumberEdit>(*w, "e_width4")->value(), 900);
        QCOMPARE(c.params().frames[3].width, 900);
        QCOMPARE(c.params().frames[3].height, 900);
        QCOMPARE(c.subFrameLimit(), page->size());
        w->resize(w->width() - 50, w->height() - 40);
        QTest::qWait(20);
        QCOMPARE(c.subFrameLimit(), page->size());
    }

    void theEffectSlidersShowTheirValuesAndRestoreTheirDefaults()
    {
        auto w = start();
        SealController &c = w->controller();
        auto *saturation = child<QSlider>(*w, "TrackBar4");
        auto *label = child<QLabel>(*w, "lb_texiao4");
        // Each effect label shows its value in brackets.
        QCOMPARE(label->text(), QStringLiteral("饱和度(0)"));
        QCOMPARE(child<QLabel>(*w, "lb_texiao1")->text(), QStringLiteral("高斯模糊(0)"));
        QCOMPARE(child<QLabel>(*w, "lb_texiao3")->text(), QStringLiteral("对比度(0)"));

        QSignalSpy generated(&c, &SealController::generated);
        auto *restore = child<QPushButton>(*w, "SpeedButton3");
        QCOMPARE(restore->text(), QStringLiteral("恢复默认设置"));
        // Restoring while every slider is at its default generates nothing.
        QTest::mouseClick(restore, Qt::LeftButton);
        QCOMPARE(generated.count(), 0);

        saturation->setValue(-256);
        // The slider stores -256 while its label reads -255.
        QCOMPARE(label->text(), QStringLiteral("饱和度(-255)"));
        QCOMPARE(c.params().effects.saturation, -256);
        child<QSlider>(*w, "TrackBar2")->setValue(40);
        QCOMPARE(child<QLabel>(*w, "lb_texiao2")->text(), QStringLiteral("亮度(40)"));
        // Each slider change causes one generation.
        QCOMPARE(generated.count(), 2);

        // Restoring after two sliders moved adds two generations and sets saturation back to -1,
        // which the label shows as 0.
        QTest::mouseClick(restore, Qt::LeftButton);
        QCOMPARE(c.params().effects.saturation, -1);
        QCOMPARE(c.params().effects.brightness, 0);
        QCOMPARE(label->text(), QStringLiteral("饱和度(0)"));
        QCOMPARE(generated.count(), 4);
    }

    void selectingACustomTextShowsItInTheEditors()
    {
        auto w = start();
        SealController &c = w->controller();
        auto *list = child<QListWidget>(*w, "lst1");
        // There are 99 custom text entries, and the first is selected at start.
        QCOMPARE(list->count(), 99);
        QCOMPARE(list->item(0)->text(), QStringLiteral("文字1"));
        QCOMPARE(list->item(98)->text(), QStringLiteral("文字99"));
        QCOMPARE(list->currentRow(), 0);
        auto *x = child<NumberEdit>(*w, "se4");
        auto *text = child<QLineEdit>(*w, "e_zywz");
        QCOMPARE(text->maxLength(), 3);

        // With row 2 selected, the shared editors write to entry 2 only, and entry 0 keeps its x
        // of 10.
        list->setCurrentRow(2);
        x->setValue(50);
        text->setText(QStringLiteral("印"));
        QCOMPARE(c.params().customTexts[2].x, 50);
        QCOMPARE(c.params().customTexts[2].text, QStringLiteral("印"));
        QCOMPARE(c.params().customTexts[0].x, 10);

        QSignalSpy generated(&c, &SealController::generated);
        // Changing the row generates once and loads entry 4 into the editors: x of 10 and empty
        // text.
        list->setCurrentRow(4);
        QCOMPARE(generated.count(), 1);
        QCOMPARE(x->value(), 10);
        QCOMPARE(text->text(), QString());
        QCOMPARE(c.params().customTexts[4].x, 10);

        // Back on row 2, the editors show its stored values again.
        list->setCurrentRow(2);
        QCOMPARE(x->value(), 50);
        QCOMPARE(text->text(), QStringLiteral("印"));
    }

    void textInputsTakeTheSealBackgroundWhenGenerating()
    {
        auto w = start();
        SealController &c = w->controller();
        auto *input = child<QLineEdit>(*w, "e_fw3");
        QCOMPARE(input->palette().color(QPalette::Base), QColor(Qt::white));
        const TColor yellow = makeColor(255, 255, 0);
        // The background colour is set while chk_tm is checked, and the inputs stay white. Once
        // chk_tm is unchecked, the text inputs take the seal background; checking it again turns
        // them white.
        c.setField("backgroundColor", int(yellow));
        QCOMPARE(input->palette().color(QPalette::Base), QColor(Qt::white)); // still transparent
        child<QCheckBox>(*w, "chk_tm")->setChecked(false);
        QCOMPARE(input->palette().color(QPalette::Base), QColor(255, 255, 0));
        QCOMPARE(child<QLineEdit>(*w, "e_hxwz1")->palette().color(QPalette::Base), QColor(255, 255, 0));
        child<QCheckBox>(*w, "chk_tm")->setChecked(true);
        QCOMPARE(input->palette().color(QPalette::Base), QColor(Qt::white));
    }

    void theLinkOnTheMainArcPageSelectsTheInputLine()
    {
        auto w = start();
        auto *link = child<QLabel>(*w, "lbl6");
        QVERIFY(link->text().contains(QStringLiteral("文字见左下角的输入框")));
        auto *input = child<QLineEdit>(*w, "e_hxwz1");
        input->deselect();
        // The signal is emitted directly, and its handler must select the whole main arc input.
        emit link->linkActivated(QStringLiteral("#"));
        QCOMPARE(input->selectedText(), input->text());
    }

    void theUnitLabelsAndTheSurfaceFollowTheResolution()
    {
        auto w = start();
        // 1.33333 px per point is 96/72, so the default resolution is 96. At 96, 96/25.4 = 3.78 px
        // per millimetre is shown as 4; at 300 it is 11.81, shown as 12.
        QCOMPARE(child<QLabel>(*w, "Label279")->text(), QStringLiteral("1毫米=4像素"));
        QCOMPARE(child<QLabel>(*w, "Label280")->text(),
                 QStringLiteral("字体1磅=1.33333333333333像素=0.352777777777778毫米"));
        // Raising the resolution also enlarges the preview and the surface. Widening the seal
        // afterwards changes only the surface's width.
        child<NumberEdit>(*w, "se_qxd")->setValue(300);
        QCOMPARE(child<QLabel>(*w, "Label279")->text(), QStringLiteral("1毫米=12像素"));
        QCOMPARE(w->surface()->size(), QSize(482, 482));
        QCOMPARE(w->controller().preview().size(), QSize(482, 482));
        child<NumberEdit>(*w, "e_width")->setValue(50);
        QCOMPARE(w->surface()->size(), QSize(601, 482));
    }

    void resizingKeepsTheElementEditorsCentred()
    {
        auto w = start();
        auto *pages = child<QTabWidget>(*w, "pgc_elements");
        QStringList titles;
        for (int i = 0; i < pages->count(); ++i)
            titles << pages->tabText(i);
        QCOMPARE(titles, QStringList({"实心五星", "空心五星", "外部图片", "线1", "线2", "线3", "线4", "线5", "线6",
                                      "线7", "线8"}));
        // After the window shrinks by 60 px, each group box that fits its page is centred using
        // integer division. A page of 400 and a box of 301 give x = 49.
        w->resize(w->width() - 60, w->height());
        QTest::qWait(20);
        for (int i = 0; i < pages->count(); ++i) {
            QWidget *page = pages->widget(i);
            auto *box = page->findChild<QGroupBox *>();
            QVERIFY(box);
            if (page->width() >= box->width())
                QCOMPARE(box->x(), (page->width() - box->width()) / 2);
        }
        // The surface keeps its place and size at (1, 1).
        QCOMPARE(w->surface()->geometry(), QRect(1, 1, 161, 161));
    }

    void surfacePlacementGrowsAndCentresForALargerPicture_data()
    {
        // computed is the seal size, picture the drawn image, tab the preview tab, and row is
        // taken off the tab height before centring vertically. expected is the surface rectangle.
        QTest::addColumn<QSize>("computed");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("tab");
        QTest::addColumn<int>("row");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("same size") << QSize(161, 161) << QSize(161, 161) << QSize(600, 500) << 150
                                   << QRect(1, 1, 161, 161);
        // With no picture, the computed size stays at (1, 1).
        QTest::newRow("no picture") << QSize(161, 161) << QSize() << QSize(600, 500) << 150 << QRect(1, 1, 161, 161);
        // The size is the larger of computed and picture on each axis. When that is bigger than
        // computed, the rectangle is centred: x = (600 - 221) / 2 = 189 and y = (500 - 150 - 221)
        // / 2 = 64, both truncated.
        QTest::newRow("turned by 30 degrees")
            << QSize(161, 161) << QSize(221, 221) << QSize(600, 500) << 150 << QRect(189, 64, 221, 221);
        QTest::newRow("odd remainders truncate")
            << QSize(161, 161) << QSize(220, 220) << QSize(601, 501) << 150 << QRect(190, 65, 220, 220);
        // 200x100 against 100x200 gives 200x200, placed at x = (600 - 200) / 2 = 200 and y = (500
        // - 100 - 200) / 2 = 100.
        QTest::newRow("turned oblong grows both ways")
            << QSize(200, 100) << QSize(100, 200) << QSize(600, 500) << 100 << QRect(200, 100, 200, 200);
        // A picture too large to fit stays at (1, 1), so its top left corner can still be reached.
        QTest::newRow("larger than the tab stays reachable")
            << QSize(161, 161) << QSize(900, 900) << QSize(600, 500) << 150 << QRect(1, 1, 900, 900);
    }

    void surfacePlacementGrowsAndCentresForALargerPicture()
    {
        QFETCH(QSize, computed);
        QFETCH(QSize, picture);
        QFETCH(QSize, tab);
        QFETCH(int, row);
        QFETCH(QRect, expected);
        QCOMPARE(surfacePlacement(computed, picture, tab, row), expected);
    }

    void onlyOneInstanceHoldsTheLock()
    {
        QTemporaryDir dir;
        // The first instance holds the lock for its whole life. Temporaries made meanwhile are not
        // first, but one made after it is destroyed is.
        auto first = std::make_unique<SingleInstance>(dir.path());
        QVERIFY(first->isFirst());
        QVERIFY(!SingleInstance(dir.path()).isFirst());
        first.reset();
        QVERIFY(SingleInstance(dir.path()).isFirst());
    }

    void aSecondStartAsksTheFirstToComeToTheFront()
    {
        QTemporaryDir dir;
        SingleInstance first(dir.path());
        QVERIFY(first.isFirst());
        QSignalSpy raised(&first, &SingleInstance::raiseRequested);
        {
            SingleInstance second(dir.path());
            QVERIFY(!second.isFirst());
            // The second start waits only for the message to leave, not for the first to act.
            QVERIFY(second.askFirstToRaise());
        }
        // The message reaches the first instance through its event loop, so QTRY_COMPARE waits for
        // it.
        QTRY_COMPARE(raised.count(), 1);

        // The window comes back from the task bar and to the front.
        auto w = start();
        // Connected only now, so the request below restores the minimised window.
        connect(&first, &SingleInstance::raiseRequested, w.get(), &Tf_main::bringToFront);
        w->showMinimized();
        QTRY_VERIFY(w->isMinimized());
        QVERIFY(SingleInstance(dir.path()).askFirstToRaise());
        QTRY_VERIFY(!w->isMinimized());
        QVERIFY(w->isVisible());
    }

    void aSecondProgramEndsAtOnceAndAKilledOneDoesNotBlock()
    {
        // The path of the built program is fixed at compile time, and the test is skipped when the
        // program is absent.
        const QString program = QStringLiteral(VNS_DESIGNER_PROGRAM);
        if (!QFile::exists(program))
            QSKIP("the program is not built");
        QTemporaryDir home;
        QDir(home.path()).mkpath("runtime");
        // Qt expects XDG_RUNTIME_DIR to be readable, writable and searchable by its owner only.
        QFile::setPermissions(home.filePath("runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Each process runs offscreen, with its own home, data and runtime folders.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HOME", home.path());
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        env.insert("XDG_RUNTIME_DIR", home.filePath("runtime"));
        auto launch = [&](QProcess &p) {
            p.setProcessEnvironment(env);
            p.start(program, {});
            return p.waitForStarted(5000);
        };

        QProcess first;
        QVERIFY(launch(first));
        // The first program must still be running after 1.5 s.
        QTest::qWait(1500);
        QCOMPARE(first.state(), QProcess::Running);

        QProcess second;
        QVERIFY(launch(second));
        // A second start must end by itself within 5 s, with exit code 0 and no output.
        QVERIFY(second.waitForFinished(5000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(second.readAllStandardOutput().isEmpty());

        // Killing the first gives it no chance to release its lock in an orderly way. The third
        // start must still run, so a stale lock does not block.
        first.kill();
        QVERIFY(first.waitForFinished(5000));

        QProcess third;
        QVERIFY(launch(third));
        QTest::qWait(1500);
        QCOMPARE(third.state(), QProcess::Running);
        third.kill();
        third.waitForFinished(5000);
    }

    void autoFitShowsAndKeepsTheChosenSize()
    {
        auto w = start();
        auto *input = child<QLineEdit>(*w, "e_hxwz1");
        // A long main arc text is set, so fitting must shrink it. The forced width starts at 23.
        input->setText(QStringLiteral("澄岚市高新区软件科技发展有限公司"));
        auto *width = child<NumberEdit>(*w, "e_wz_w");
        QCOMPARE(width->value(), 23);
        // ck_djpl_hx1 and ck_zdsp_hx1 are stored at close as arc_djpl1 and arc_zdsp1.
        child<QCheckBox>(*w, "ck_djpl_hx1")->setChecked(true);
        child<QCheckBox>(*w, "ck_zdsp_hx1")->setChecked(true);
        // The forced look is on: the forced width is what fits, and its editor shows it.
        const int fitted = width->value();
        // The fitted forced width must be 10 to 22 and must appear both in e_wz_w and in
        // forcedWidth.
        QVERIFY2(fitted >= 10 && fitted < 23, qPrintable(QString::number(fitted)));
        QCOMPARE(w->controller().params().arcTexts[0].forcedWidth, fitted);

        // Without the forced look the font height is fitted and shown beside the check boxes.
        child<QCheckBox>(*w, "cb_hx")->setChecked(false);
        const int height = w->controller().params().arcTexts[0].font.pixelHeight();
        // With cb_hx off, the font height is fitted instead. It must be 12 to 28 px and is shown
        // in lb_zg_hx1.
        QVERIFY2(height >= 12 && height < 29, qPrintable(QString::number(height)));
        QCOMPARE(child<QLabel>(*w, "lb_zg_hx1")->text(), QStringLiteral("字高 %1像素").arg(height));

        // A sub text grows to the room the main frame leaves it.
        child<QCheckBox>(*w, "ck_zdsp_fw1")->setChecked(true);
        const int sub = w->controller().params().subTexts[0].font.pixelHeight();
        // The first sub text must grow past its default 19 px.
        QVERIFY2(sub > 19, qPrintable(QString::number(sub)));
        QCOMPARE(child<QLabel>(*w, "lb_zg_fw1")->text(), QStringLiteral("字高 %1像素").arg(sub));

        QVERIFY(w->close());
        TIniStore ini(SettingsFilePath());
        QCOMPARE(ini.readString("0", "arc_djpl1", {}), QStringLiteral("1"));
        QCOMPARE(ini.readString("0", "arc_zdsp1", {}), QStringLiteral("1"));
        QCOMPARE(ini.readString("0", "fw_zdsp1", {}), QStringLiteral("1"));
        // The fitted width is written as arc_font_ctrol_width1, and reloading format 0 gives back
        // the same fitted heights.
        QCOMPARE(ini.readString("0", "arc_font_ctrol_width1", {}), QString::number(fitted));
        TSealParams reloaded;
        LoadFormat(reloaded, QStringLiteral("0"));
        QCOMPARE(reloaded.arcTexts[0].font.pixelHeight(), height);
        QCOMPARE(reloaded.subTexts[0].font.pixelHeight(), sub);
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
