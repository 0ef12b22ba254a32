/*
 * Tests SaveSealCommand and BinarisedSaveCommand, the main window's file-command wiring and its
 * export-resolution menu. Most tests drive the commands through a SealCommandContext whose prompts
 * are lambdas recording into the test's lists. init gives each test a fresh SealController and
 * temporary folder. m_steps records the order of events, m_windowFlag plays the window's
 * binarised-save switch, and m_flagAtQuestion keeps that switch's value when the confirmation is
 * asked. The last tests run the real Tf_main and answer its modal dialogs from a timer. They check
 * that the chosen export resolution is stored in the settings file and sets the dpi and pixel
 * count written.
 */
#include "mainwindowwiring.h"
#include "commands/savecommand.h"
#include "mainwindow.h"
#include "persist/settings.h"
#include "sealcontroller.h"

#include "persist/inifile.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTabWidget>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <utility>

using namespace vns;
using namespace vns::gui;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // An empty array stands for a file that cannot be opened, so a missing file never matches
    // expected contents.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

// Pixels that are clearly red: the seal's ink in colour.
int redPixels(const QImage &image)
{
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            // Clearly red means strong red with little green or blue, so black, white and grey
            // edge pixels are not counted.
            n += qRed(p) > 160 && qGreen(p) < 100 && qBlue(p) < 100;
        }
    return n;
}

// Counts of near-black and of neither black nor white grey-free pixels.
struct Levels {
    int black = 0;
    int white = 0;
    int other = 0;
};

// Sorts each pixel by its channels: black when even the brightest is below 48, white when even the
// darkest is above 207, and other otherwise, which includes any colour.
Levels levels(const QImage &image)
{
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    Levels l;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            const int lo = qMin(qRed(p), qMin(qGreen(p), qBlue(p)));
            const int hi = qMax(qRed(p), qMax(qGreen(p), qBlue(p)));
            if (hi < 48)
                ++l.black;
            else if (lo > 207)
                ++l.white;
            else
                ++l.other;
        }
    return l;
}

// The text the confirmation must carry for formats that do not keep the seal's transparency; the
// writesEachKind rows list which file names lead to it.
const QString kQuestion = QStringLiteral("只有保存为gif或png格式,图章才透明,继续?");

// The designer as it starts: the window with its file commands, shown and generated.
std::unique_ptr<Tf_main> startDesigner()
{
    auto w = std::make_unique<Tf_main>();
    // The file commands are connected before the window is shown, as the designer does at start.
    ConnectFileCommands(*w);
    w->show();
    // qWaitFor gives up after its default five seconds; the window is then returned anyway with
    // only a warning, and later checks fail on their own.
    if (!QTest::qWaitFor([&] { return w->controller().isStarted() && !w->controller().preview().isNull(); }))
        qWarning("the start-up task did not run");
    return w;
}

// Runs "保存图章" of the real window and answers its dialogs as a user would: the file dialog
// with `path`, then every message box, whose texts are returned.
QStringList saveThroughTheWindow(Tf_main &window, const QString &path)
{
    QStringList messages;
    QTimer answer;
    // Every 20 ms the timer inspects whichever modal dialog is active.
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *files = qobject_cast<QFileDialog *>(modal)) {
            // Typed into the name field, as a user does.
            if (auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))) {
                name->setText(path);
                // accept is invoked through the meta-object so the dialog closes as if its accept
                // button were pressed.
                QMetaObject::invokeMethod(files, "accept");
            }
        } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            // Message texts are collected in the order the boxes appear.
            messages << box->text();
            box->accept();
        }
    });
    answer.start();
    // The timer fires inside the event loops of the modal dialogs the save opens, so by the time
    // trigger returns every dialog has been answered.
    window.action(QStringLiteral("act_save"))->trigger();
    return messages;
}

} // namespace

class TestSaveCommand : public QObject {
    Q_OBJECT

private slots:
    void init();

    void generatesBeforeAskingForAName();
    void writesEachKind_data();
    void writesEachKind();
    void cancellingWritesAndDeletesNothing();
    void failedSaveReportsTheErrorOnly();
    void binarisedJpegIsBlackAndWhiteThenColourAgain();
    void binarisedFlagIsClearedHoweverTheSaveEnds_data();
    void binarisedFlagIsClearedHoweverTheSaveEnds();
    void storedBinarisationSwitchDoesNotBinarise();
    void resolutionAndTransparencyFollowTheOutputPage();
    void mainWindowWiring();
    void exportResolutionComesFromTheSettings();
    void exportResolutionMenuIsKeptAndSaved_data();
    void exportResolutionMenuIsKeptAndSaved();

private:
    SealCommandContext context();

    std::unique_ptr<SealController> m_controller;
    std::unique_ptr<QTemporaryDir> m_dir;
    // The path the file dialog answers; an empty string answers as a cancelled dialog.
    QString m_fileAnswer;
    // The answer every confirmation receives; false plays the Cancel button.
    bool m_confirmAnswer = true;
    QStringList m_questions;
    QStringList m_messages;
    QStringList m_errors;
    // The order of events: the preview page shown, generation started and the file dialog with its
    // filter and suffix.
    QStringList m_steps;
    // Plays the window's binarised-save switch, read and set through the context's binarisedSave
    // and setBinarisedSave.
    bool m_windowFlag = false;
    // The switch's value when the confirmation was asked, to show what a binarised save had set by
    // then.
    bool m_flagAtQuestion = false;
};

// Runs before every test, so no controller, file or recorded text carries over from one test to
// the next.
void TestSaveCommand::init()
{
    m_controller = std::make_unique<SealController>();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_fileAnswer.clear();
    m_confirmAnswer = true;
    m_questions.clear();
    m_messages.clear();
    m_errors.clear();
    m_steps.clear();
    m_windowFlag = false;
    m_flagAtQuestion = false;
    // Generation is recorded among the steps so its place before the file dialog can be checked.
    connect(m_controller.get(), &SealController::generationStarted, this, [this] { m_steps << "generate"; });
}

SealCommandContext TestSaveCommand::context()
{
    SealCommandContext c;
    c.controller = m_controller.get();
    c.showPreviewPage = [this] { m_steps << "preview page"; };
    c.binarisedSave = [this] { return m_windowFlag; };
    c.setBinarisedSave = [this](bool on) { m_windowFlag = on; };
    // The filter list and default suffix are recorded with the step so the exact offer can be
    // compared.
    c.prompts.saveFileName = [this](QWidget *, const QString &filter, const QString &suffix) {
        m_steps << QStringLiteral("file dialog %1 %2").arg(filter, suffix);
        return m_fileAnswer;
    };
    c.prompts.confirm = [this](QWidget *, const QString &caption, const QString &text) {
        m_questions << caption + QLatin1Char('|') + text;
        m_flagAtQuestion = m_windowFlag;
        return m_confirmAnswer;
    };
    c.prompts.inform = [this](QWidget *, const QString &text) { m_messages << text; };
    c.prompts.error = [this](QWidget *, const QString &text) { m_errors << text; };
    return c;
}

void TestSaveCommand::generatesBeforeAskingForAName()
{
    // With m_fileAnswer empty the dialog is cancelled, so the command reports false after showing
    // the preview page and generating.
    QVERIFY(!SaveSealCommand(context()));
    QCOMPARE(m_steps, (QStringList{"preview page", "generate",
                                   "file dialog *.png;;*.gif;;*.bmp;;*.jpg;;*.tif;;*.svg;;*.pdf png"}));
    QVERIFY(m_questions.isEmpty());
    QVERIFY(m_messages.isEmpty());
    QVERIFY(m_errors.isEmpty());
}

void TestSaveCommand::writesEachKind_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<QByteArray>("magic");
    // Each row gives the file name, whether the transparency question is asked, and the bytes the
    // written file must start with.
    QTest::newRow("png") << "seal.png" << false << QByteArray("\x89PNG");
    QTest::newRow("gif") << "seal.gif" << false << QByteArray("GIF8");
    QTest::newRow("bmp") << "seal.bmp" << true << QByteArray("BM");
    QTest::newRow("jpg") << "seal.jpg" << true << QByteArray("\xFF\xD8\xFF");
    QTest::newRow("tif") << "seal.tif" << true << QByteArray("II*");
    // Upper-case names must be recognised like lower-case ones.
    QTest::newRow("upper-case PNG") << "SEAL.PNG" << false << QByteArray("\x89PNG");
    QTest::newRow("upper-case JPG") << "SEAL.JPG" << true << QByteArray("\xFF\xD8\xFF");
    // An unknown extension is asked about and written with the same leading bytes as the gif row.
    QTest::newRow("other extension") << "seal.webp" << true << QByteArray("GIF8");
    // The dot belongs to the folder, not the file name, so the name has no extension and is
    // treated like the unknown one.
    QTest::newRow("dot in folder name") << "a.png/seal" << true << QByteArray("GIF8");
    // Documents of shapes keep the seal's transparency: no question.
    QTest::newRow("svg") << "seal.svg" << false << QByteArray("<?xml");
    QTest::newRow("pdf") << "seal.pdf" << false << QByteArray("%PDF");
}

void TestSaveCommand::writesEachKind()
{
    QFETCH(QString, name);
    QFETCH(bool, asks);
    QFETCH(QByteArray, magic);
    // Makes the folder the "dot in folder name" row saves into.
    QDir(m_dir->path()).mkpath(QStringLiteral("a.png"));
    m_fileAnswer = m_dir->filePath(name);
    QVERIFY(SaveSealCommand(context()));
    QCOMPARE(m_questions, asks ? QStringList{QStringLiteral("警告|") + kQuestion} : QStringList{});
    QCOMPARE(m_messages, QStringList{QStringLiteral("存盘成功!")});
    QVERIFY(m_errors.isEmpty());
    // Checking the leading bytes shows the content matches the kind, not just the name.
    QVERIFY(readAll(m_fileAnswer).startsWith(magic));
    QImage saved(m_fileAnswer);
    if (!saved.isNull()) // Qt reads every kind but TIFF without its plugin
        QVERIFY(redPixels(saved) > 0);
}

void TestSaveCommand::exportResolutionComesFromTheSettings()
{
    // "输出分辨率" 600 dpi: the same seal in millimetres, finer pixels, 600 dpi recorded (the
    // cut keeps one pixel around the ink at either resolution); back to the parameters' own
    // resolution, the picture is the designed one again.
    m_fileAnswer = m_dir->filePath(QStringLiteral("seal.png"));
    QVERIFY(SaveSealCommand(context()));
    const QImage designed(m_fileAnswer);
    // The data folder must exist before the export dpi can be written to the settings file.
    EnsureDataFolder();
    WriteExportDpi(600);
    QVERIFY(SaveSealCommand(context()));
    const QImage fine(m_fileAnswer);
    // 0 returns to the parameters' own dpi, and is written before the checks so a failure does not
    // leave 600 in the settings.
    WriteExportDpi(0);
    QCOMPARE(qRound(fine.dotsPerMeterX() * 0.0254), 600);
    // The ratio of export to design dpi. The width may differ from the scaled design width by
    // three design pixels, since each resolution's cut keeps one pixel around the ink.
    const double ratio = 600.0 / m_controller->params().output.dpi;
    QVERIFY2(qAbs(fine.width() - designed.width() * ratio) <= 3 * ratio,
             qPrintable(QStringLiteral("%1 vs %2").arg(fine.width()).arg(designed.width())));
    QVERIFY(SaveSealCommand(context()));
    // With the setting back at 0 the saved picture has the designed size again.
    QCOMPARE(QImage(m_fileAnswer).size(), designed.size());
}

void TestSaveCommand::cancellingWritesAndDeletesNothing()
{
    const QString target = m_dir->filePath(QStringLiteral("old.jpg"));
    writeFile(target, "old contents");

    // The file dialog is cancelled.
    QVERIFY(!SaveSealCommand(context()));
    // The question is answered with Cancel.
    m_fileAnswer = target;
    // A jpg needs the transparency question, and it is answered with Cancel.
    m_confirmAnswer = false;
    QVERIFY(!SaveSealCommand(context()));
    QCOMPARE(m_questions.size(), 1);
    // The binarised save asks the same question for the jpg and stops the same way.
    QVERIFY(!BinarisedSaveCommand(context()));
    QCOMPARE(m_questions.size(), 2);

    QCOMPARE(readAll(target), QByteArray("old contents"));
    // No file was added beside the old one, so a cancelled save leaves nothing half written.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("old.jpg")});
    QVERIFY(m_messages.isEmpty());
    QVERIFY(m_errors.isEmpty());
}

void TestSaveCommand::failedSaveReportsTheErrorOnly()
{
    // Nothing generated yet and live refresh off: there is no seal to save.
    m_controller->setLiveRefresh(false);
    const QString target = m_dir->filePath(QStringLiteral("old.png"));
    writeFile(target, "old contents");
    m_fileAnswer = target;
    // Nothing generated and live refresh off, so there is no seal; the save ends with one error,
    // no success message, and the old file intact.
    QVERIFY(!SaveSealCommand(context()));
    QCOMPARE(m_errors.size(), 1);
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(readAll(target), QByteArray("old contents"));

    // A folder that does not exist.
    m_controller->setLiveRefresh(true);
    m_errors.clear();
    // The folder "missing" is never created, so the write itself fails.
    m_fileAnswer = m_dir->filePath(QStringLiteral("missing/seal.png"));
    QVERIFY(!SaveSealCommand(context()));
    QCOMPARE(m_errors.size(), 1);
    QVERIFY(m_messages.isEmpty());
}

void TestSaveCommand::binarisedJpegIsBlackAndWhiteThenColourAgain()
{
    m_fileAnswer = m_dir->filePath(QStringLiteral("bw.jpg"));
    QVERIFY(BinarisedSaveCommand(context()));
    QCOMPARE(m_questions, QStringList{QStringLiteral("警告|") + kQuestion});
    // The binarised switch was on while the question was asked, and is off again once the command
    // ends.
    QVERIFY(m_flagAtQuestion);
    QVERIFY(!m_windowFlag);
    QCOMPARE(m_messages, QStringList{QStringLiteral("存盘成功!")});
    const QImage bw(m_fileAnswer);
    QVERIFY(!bw.isNull());
    const Levels bwLevels = levels(bw);
    QVERIFY(bwLevels.black > 0);
    QVERIFY(bwLevels.white > 0);
    // JPEG blurs the edges a little; nearly every pixel is still black or white.
    QVERIFY2(bwLevels.other * 50 < bw.width() * bw.height(), qPrintable(QString::number(bwLevels.other)));
    // Not one clearly red pixel survives binarisation.
    QCOMPARE(redPixels(bw), 0);

    m_questions.clear();
    m_fileAnswer = m_dir->filePath(QStringLiteral("colour.jpg"));
    QVERIFY(SaveSealCommand(context()));
    QCOMPARE(m_questions.size(), 1);
    // A plain save after the binarised one asks with the switch off and writes colour at the same
    // size.
    QVERIFY(!m_flagAtQuestion);
    const QImage colour(m_fileAnswer);
    QVERIFY(redPixels(colour) > 0);
    QCOMPARE(colour.size(), bw.size());
}

void TestSaveCommand::binarisedFlagIsClearedHoweverTheSaveEnds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("written");
    // An empty name plays a cancelled file dialog; each row ends differently, and the switch must
    // be cleared in every case.
    QTest::newRow("file dialog cancelled") << QString() << true << false;
    QTest::newRow("question cancelled") << "bw.bmp" << false << false;
    // The missing folder makes the write fail after both prompts were answered.
    QTest::newRow("write failed") << "missing/bw.png" << true << false;
    QTest::newRow("written") << "bw.png" << true << true;
}

void TestSaveCommand::binarisedFlagIsClearedHoweverTheSaveEnds()
{
    QFETCH(QString, name);
    QFETCH(bool, confirm);
    QFETCH(bool, written);
    m_fileAnswer = name.isEmpty() ? QString() : m_dir->filePath(name);
    m_confirmAnswer = confirm;
    bool flagAtDialog = false;
    SealCommandContext c = context();
    const auto fileDialog = c.prompts.saveFileName;
    // Wraps the recording file prompt to note the switch when the file dialog opens, before any
    // question.
    c.prompts.saveFileName = [&](QWidget *w, const QString &f, const QString &s) {
        flagAtDialog = m_windowFlag;
        return fileDialog(w, f, s);
    };
    QCOMPARE(BinarisedSaveCommand(c), written);
    QVERIFY(flagAtDialog);
    QVERIFY(!m_windowFlag);
    QCOMPARE(m_messages.contains(QStringLiteral("存盘成功!")), written);
}

void TestSaveCommand::storedBinarisationSwitchDoesNotBinarise()
{
    {
        SealController::BulkChange bulk(*m_controller, false);
        // Only the stored parameter is set; the window switch stays off.
        bulk.params().output.binarizeFlag = true;
    }
    m_fileAnswer = m_dir->filePath(QStringLiteral("colour.png"));
    QVERIFY(SaveSealCommand(context()));
    // Red ink in the result shows the stored switch did not binarise an ordinary save.
    QVERIFY(redPixels(QImage(m_fileAnswer)) > 0);
}

void TestSaveCommand::resolutionAndTransparencyFollowTheOutputPage()
{
    {
        SealController::BulkChange bulk(*m_controller, false);
        // With the cut off, the saved picture keeps the whole surface, transparent around the
        // seal.
        bulk.params().output.dpi = 300;
        bulk.params().output.transparent = true;
        bulk.params().output.cutWhiteBorder = false;
    }
    m_fileAnswer = m_dir->filePath(QStringLiteral("seal.png"));
    QVERIFY(SaveSealCommand(context()));
    const QImage png(m_fileAnswer);
    // 300 dpi is 300 / 0.0254 = 11811.02 dots a metre, stored as 11811.
    QCOMPARE(png.dotsPerMeterX(), 11811);
    QCOMPARE(png.dotsPerMeterY(), 11811);
    // The save generated at 300 dpi, and the white margin was kept.
    QCOMPARE(png.size(), m_controller->sealBitmap().size());
    QCOMPARE(png.width(), m_controller->params().surfaceWidth());
    QVERIFY(png.hasAlphaChannel());
    // The top-left corner lies in the kept margin, so it must be fully transparent.
    QCOMPARE(qAlpha(png.pixel(0, 0)), 0);
}

void TestSaveCommand::mainWindowWiring()
{
    QTemporaryDir home;
    // A fresh data home so the window reads and writes no settings of another run.
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    Tf_main window;
    const QStringList names{"act_save",        "act_print",          "act_save_binary",   "act_load_format",
                            "act_save_format", "act_export_formats", "act_import_formats"};
    ConnectFileCommands(window);
    for (const QString &name : names) {
        // The name is printed when an action is missing or disabled.
        QVERIFY2(window.action(name), qPrintable(name));
        QVERIFY2(window.action(name)->isEnabled(), qPrintable(name));
    }

    const SealCommandContext c = MakeCommandContext(window);
    QCOMPARE(c.window, &window);
    QCOMPARE(c.controller, &window.controller());
    // The context's label setter must reach the window's format label.
    c.setFormatLabel(QStringLiteral("保存为格式3:公章"));
    QCOMPARE(window.formatLabel()->text(), QStringLiteral("保存为格式3:公章"));
    c.setBinarisedSave(true);
    QVERIFY(window.binarisedSave() && c.binarisedSave());
    c.setBinarisedSave(false);
    QVERIFY(!window.binarisedSave() && !c.binarisedSave());
    auto *pages = window.findChild<QTabWidget *>(QStringLiteral("pgc_main"));
    QVERIFY(pages);
    // Leaves the first page so showPreviewPage must bring the tab widget back to index 0.
    pages->setCurrentIndex(pages->count() - 1);
    c.showPreviewPage();
    QCOMPARE(pages->currentIndex(), 0);
}

void TestSaveCommand::exportResolutionMenuIsKeptAndSaved_data()
{
    QTest::addColumn<int>("dpi");
    QTest::newRow("300 dpi") << 300;
    QTest::newRow("600 dpi") << 600;
    QTest::newRow("1200 dpi") << 1200;
}

void TestSaveCommand::exportResolutionMenuIsKeptAndSaved()
{
    // "输出分辨率" in the designer: the item chosen is written to the settings file, is the one
    // checked after a restart, and "保存图章" then writes that resolution into the file with
    // pixels to match, the seal keeping its size in millimetres.
    QFETCH(int, dpi);
    // The data home is replaced by a temporary folder and restored by the scope guard however the
    // test ends, so the settings file written here stays out of other tests.
    const QByteArray oldHome = qgetenv("XDG_DATA_HOME");
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    const auto restoreHome = qScopeGuard([&] { qputenv("XDG_DATA_HOME", oldHome); });
    const QString chosen = QStringLiteral("act_export_dpi_%1").arg(dpi);
    {
        const std::unique_ptr<Tf_main> w = startDesigner();
        auto *menu = w->findChild<QMenu *>(QStringLiteral("menu_export_dpi"));
        QVERIFY(menu);
        QCOMPARE(menu->title(), QStringLiteral("输出分辨率"));
        QStringList items;
        for (QAction *a : menu->actions())
            items << a->text() + (a->isChecked() ? QStringLiteral(" *") : QString());
        // A marker after the text shows the checked item; on a fresh start the first item,
        // "按图像dpi", is checked.
        QCOMPARE(items, (QStringList{"按图像dpi *", "300 dpi", "600 dpi", "1200 dpi"}));
        w->findChild<QAction *>(chosen)->trigger();
        // The chosen item is written at once, as the number of dpi, under key export_dpi of group
        // image.
        QCOMPARE(TIniStore(SettingsFilePath()).readString("image", "export_dpi", {}), QString::number(dpi));
        // close must succeed so the second window starts as after a restart.
        QVERIFY(w->close());
    }

    const std::unique_ptr<Tf_main> w = startDesigner();
    for (QAction *a : w->findChild<QMenu *>(QStringLiteral("menu_export_dpi"))->actions())
        QCOMPARE(a->isChecked(), a->objectName() == chosen);
    const QString fineFile = home.filePath(QStringLiteral("fine.png"));
    QCOMPARE(saveThroughTheWindow(*w, fineFile), QStringList{QStringLiteral("存盘成功!")});
    // act_export_dpi_0 returns to the design's own resolution for the second save.
    w->findChild<QAction *>(QStringLiteral("act_export_dpi_0"))->trigger();
    const QString designedFile = home.filePath(QStringLiteral("designed.png"));
    QCOMPARE(saveThroughTheWindow(*w, designedFile), QStringList{QStringLiteral("存盘成功!")});

    const QImage fine(fineFile);
    const QImage designed(designedFile);
    QVERIFY(!fine.isNull() && !designed.isNull());
    const int designDpi = w->controller().params().output.dpi;
    QCOMPARE(qRound(designed.dotsPerMeterX() * 0.0254), designDpi);
    QCOMPARE(qRound(fine.dotsPerMeterX() * 0.0254), dpi);
    QCOMPARE(qRound(fine.dotsPerMeterY() * 0.0254), dpi);
    // The same millimetres: the cut keeps one pixel around the ink at either resolution.
    const double ratio = double(dpi) / designDpi;
    // Both sides must match the design size scaled by the dpi ratio, within three design pixels
    // scaled; for example, at 600 dpi over a 300 dpi design the ratio is 2 and the margin 6
    // pixels.
    for (const auto &[f, d] : {std::pair{fine.width(), designed.width()}, std::pair{fine.height(), designed.height()}})
        QVERIFY2(qAbs(f - d * ratio) <= 3 * ratio, qPrintable(QStringLiteral("%1 px vs %2 px").arg(f).arg(d)));
    // Ink grows with the square of the ratio; requiring more than half that growth shows the finer
    // picture holds finer pixels, not the designed ones relabelled.
    QVERIFY(redPixels(fine) > redPixels(designed) * ratio * ratio / 2);
}

QTEST_MAIN(TestSaveCommand)
#include "test_savecommand.moc"
