/*
 * Qt Test suite that drives the mosaic and softening dialog Tf_mosaic through its named child
 * widgets and its public hooks. Each test builds seal parameters with params() and a matching
 * preview image, then constructs the dialog. It swaps in a seeded random source, file-chooser
 * lambdas or an error reporter where needed, then clicks buttons or calls the action methods
 * directly. It checks the picture, backup, status text, saved files and settings file. The
 * settings file is deleted before every test, so control values persisted by one test cannot
 * become another test's starting values.
 */
#include "persist/settings.h"
#include "tools/mosaicwindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace vns;
using namespace vns::gui;

namespace {

// The seal as the preview shows it: a red ring on white, the box at (6, 6).
QImage sealPreview(const TSealParams &p)
{
    QImage img(p.surfaceWidth(), p.surfaceHeight(), QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((x + y) % 7 == 0)
                img.setPixel(x, y, qRgb(230, 0, 0));
    return img;
}

// Fixed seal parameters that the assertions depend on: resolution 200, threshold 77, transparency
// off and a pure green (0, 128, 0) frame colour, which is the colour the ink-rate test expects to
// find painted.
TSealParams params(int shape = 1)
{
    TSealParams p;
    p.frames[0].shape = shape;
    p.output.dpi = 200;
    p.output.threshold = 77;
    p.output.transparent = false;
    p.frames[0].color = makeColor(0, 128, 0);
    return p;
}

// Returns a chooser that ignores its arguments and always yields name. Passing an empty string is
// how the tests simulate a cancelled dialog.
FileChooser answer(const QString &name)
{
    return [name](QWidget *, const QStringList &, const QString &) { return name; };
}

// A missing control calls qFatal, which aborts the whole run instead of letting a null pointer be
// dereferenced in the assertions that follow.
QSpinBox *spin(QWidget &w, const char *name)
{
    auto *s = w.findChild<QSpinBox *>(name);
    if (!s)
        qFatal("no spin edit %s", name);
    return s;
}

} // namespace

class TestMosaicWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void controlsRangesAndDefaults();
    void sprinkleStaysInsideTheRectangleAndRestoreGivesBackThePicture();
    void inkRateHundredPaintsThePenColour();
    void softeningReplacesThePictureAndReportsDone();
    void openingAFileTakesItsResolutionAndBecomesTheBackup();
    void saveRecordsTheMainDpiAndTheOptions();
    void saveAndExitStaysOpenWhenCancelled();
    void stateIsKeptInTheSettingsFile();
    void longSprinkleKeepsTheWindowResponsive();
    void emptyPolygonOutlinePaintsNothing();
};

// QtTest runs init before each test function. Removing the file makes every dialog start from its
// built-in defaults rather than values written by an earlier test.
void TestMosaicWindow::init()
{
    QFile::remove(SettingsFilePath());
}

void TestMosaicWindow::controlsRangesAndDefaults()
{
    const TSealParams p = params();
    // With the default shape and an empty outline polygon, the dialog is expected to derive a
    // rectangle covering the main frame.
    Tf_mosaic w(sealPreview(p), p, {});
    QCOMPARE(w.objectName(), QStringLiteral("f_mosaic"));
    QCOMPARE(w.windowTitle(), QStringLiteral("马赛克/柔化特效处理"));
    struct SpinCase {
        const char *name;
        int min, max, value, step;
    };
    // Each row gives name, minimum, maximum, default value and step. The se_ezh default of 77
    // comes from params().output.threshold, not from a constant in the dialog.
    for (const SpinCase c :
         {SpinCase{"e_cs", 1, 999999, 1500, 100}, SpinCase{"e_kuai", 1, 5, 1, 1}, SpinCase{"e_zdbl", 0, 100, 1, 1},
          SpinCase{"e_rhxs", 1, 20, 2, 1}, SpinCase{"se_ezh", 0, 255, 77, 1}}) {
        QSpinBox *s = spin(w, c.name);
        QCOMPARE(s->minimum(), c.min);
        QCOMPARE(s->maximum(), c.max);
        QCOMPARE(s->value(), c.value);
        QCOMPARE(s->singleStep(), c.step);
    }
    QCOMPARE(w.findChild<QCheckBox *>("ck_tm")->isChecked(), false);
    QCOMPARE(w.findChild<QCheckBox *>("chk_ezh")->isChecked(), false);
    const std::pair<const char *, const char *> buttons[] = {
        {"b_open", "打开图片"},        {"SpeedButton3", "还原图片"},
        {"b_save", "保存图片"},        {"SpeedButton5", "保存图片并退出"},
        {"b_do_masaic", "马赛克处理"}, {"SpeedButton1", "柔化处理"},
        {"SpeedButton4", "退出"}};
    for (const auto &[name, text] : buttons) {
        auto *b = w.findChild<QToolButton *>(name);
        QVERIFY2(b, name);
        QCOMPARE(b->text(), QString::fromUtf8(text));
    }
    // The starting resolution is taken from output.dpi in the parameters.
    QCOMPARE(w.resolution(), 200);
    QCOMPARE(w.picture(), sealPreview(p));
    QCOMPARE(w.outlineRegion().kind(), TOutlineRegion::Kind::Rectangle);
    QCOMPARE(w.outlineRegion().boundingRect(), QRect(0, 0, p.mainFrameWidthPx(), p.mainFrameHeightPx()));
}

void TestMosaicWindow::sprinkleStaysInsideTheRectangleAndRestoreGivesBackThePicture()
{
    TSealParams p = params(int(FrameShape::Rectangle));
    // Shrinking the frame while the picture keeps the default size lets the test detect any spot
    // landing outside the rectangle.
    p.frames[0].width = 20; // a box much smaller than the picture
    p.frames[0].height = 15;
    const QImage start = sealPreview(params()); // larger than the box
    Tf_mosaic w(start, p, {});
    // A fixed seed makes the sequence of spot positions, and so the painted result, reproducible
    // between runs.
    w.setRandomSource(std::make_unique<TToolRandom>(5));
    spin(w, "e_kuai")->setValue(5);
    spin(w, "e_cs")->setValue(20000);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.findChild<QToolButton *>("b_do_masaic")->click();
    QCOMPARE(w.statusText(), QStringLiteral("处理完毕"));
    // The reported attempt count is one more than the e_cs value: 20000 requested gives 20001.
    QCOMPARE(w.lastSprinkle().attempts, 20001);
    QVERIFY(w.lastSprinkle().paintedSpots > 0);

    const int bw = p.mainFrameWidthPx(), bh = p.mainFrameHeightPx();
    int changed = 0;
    for (int y = 0; y < start.height(); ++y)
        for (int x = 0; x < start.width(); ++x)
            if (w.picture().pixel(x, y) != start.pixel(x, y)) {
                ++changed;
                // Spots may extend past the box edge, so up to 18 extra pixels right and below are
                // tolerated. Anything beyond that fails and reports the coordinates.
                QVERIFY2(x <= bw + 18 && y <= bh + 18, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
    QVERIFY(changed > 0);

    w.findChild<QToolButton *>("SpeedButton1")->click(); // soften as well
    // Restore must undo both the mosaic and the softening, returning exactly the image passed to
    // the constructor.
    w.findChild<QToolButton *>("SpeedButton3")->click();
    QCOMPARE(w.picture(), start);
}

void TestMosaicWindow::inkRateHundredPaintsThePenColour()
{
    const TSealParams p = params(int(FrameShape::Ellipse));
    QImage grey(p.surfaceWidth(), p.surfaceHeight(), QImage::Format_RGB32);
    grey.fill(qRgb(128, 128, 128));
    Tf_mosaic w(grey, p, {});
    w.setRandomSource(std::make_unique<TToolRandom>(9));
    // At an e_zdbl of 100, every pixel the sprinkle changes must be the frame colour. The loop
    // below fails on any other changed value and requires more than 100 such pixels.
    spin(w, "e_zdbl")->setValue(100);
    spin(w, "e_kuai")->setValue(3);
    w.sprinkleMosaic();
    int ink = 0;
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb c = w.picture().pixel(x, y);
            if (c != grey.pixel(x, y)) {
                QCOMPARE(c, qRgb(0, 128, 0));
                ++ink;
            }
        }
    QVERIFY(ink > 100);
}

void TestMosaicWindow::softeningReplacesThePictureAndReportsDone()
{
    const TSealParams p = params();
    const QImage start = sealPreview(p);
    Tf_mosaic w(start, p, {});
    // A setting of 1 is expected to leave the picture untouched while still reporting completion.
    spin(w, "e_rhxs")->setValue(1);
    w.softenPicture();
    QCOMPARE(w.picture(), start);
    QCOMPARE(w.statusText(), QStringLiteral("处理完毕"));
    spin(w, "e_rhxs")->setValue(2);
    w.softenPicture();
    // A setting of 2 must match SoftenBitmap with argument 3. The backup stays the original, so
    // softening does not overwrite what restore returns to.
    QCOMPARE(w.picture(), SoftenBitmap(start, 3));
    QCOMPARE(w.backup(), start);
}

void TestMosaicWindow::openingAFileTakesItsResolutionAndBecomesTheBackup()
{
    QTemporaryDir dir;
    QImage input(70, 50, QImage::Format_RGB32);
    input.fill(qRgb(10, 200, 30));
    // 11811 dots per metre is 300 dpi (300 / 0.0254), which the dialog must adopt as its
    // resolution on opening.
    input.setDotsPerMeterX(11811);
    input.setDotsPerMeterY(11811);
    const QString file = dir.filePath("in.png");
    QVERIFY(input.save(file));

    const TSealParams p = params();
    Tf_mosaic w(sealPreview(p), p, {});
    w.setOpenFileChooser(answer(file));
    w.findChild<QToolButton *>("b_open")->click();
    QCOMPARE(w.resolution(), 300);
    QCOMPARE(w.picture().size(), QSize(70, 50));
    QCOMPARE(QColor(w.picture().pixel(3, 3)), QColor(10, 200, 30));
    w.setRandomSource(std::make_unique<TToolRandom>(1));
    w.sprinkleMosaic();
    // Restoring after a sprinkle must give back the opened 70x50 file, not the constructor's
    // preview, proving the opened image became the backup.
    w.restorePicture();
    QCOMPARE(w.picture().size(), QSize(70, 50));
    QCOMPARE(QColor(w.picture().pixel(3, 3)), QColor(10, 200, 30));

    // Cancel changes nothing; a broken file is reported and changes nothing either.
    w.setOpenFileChooser(answer(QString()));
    w.askOpenPicture();
    QCOMPARE(w.resolution(), 300);
    QFile bad(dir.filePath("bad.png"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("nope");
    bad.close();
    QString reported;
    // The reporter captures the message so the test can check that it names the unreadable file,
    // while resolution and picture stay as they were.
    w.setErrorReporter([&](QWidget *, const QString &m) { reported = m; });
    w.setOpenFileChooser(answer(bad.fileName()));
    w.askOpenPicture();
    QVERIFY(reported.contains("bad.png"));
    QCOMPARE(w.resolution(), 300);
    QCOMPARE(w.picture().size(), QSize(70, 50));
}

void TestMosaicWindow::saveRecordsTheMainDpiAndTheOptions()
{
    QTemporaryDir dir;
    const TSealParams p = params();
    Tf_mosaic w(sealPreview(p), p, {});
    const QString file = dir.filePath("out.png");
    w.setSaveFileChooser(answer(file));
    QCOMPARE(w.askSavePicture(), Tf_mosaic::SaveOutcome::Saved);
    const QImage saved(file);
    // 7874 dots per metre is 200 dpi (200 / 0.0254), the resolution from params(), not the
    // picture's own metadata.
    QCOMPARE(saved.dotsPerMeterX(), 7874);    // 200 dpi
    QCOMPARE(qAlpha(saved.pixel(1, 0)), 255); // ck_tm off: white stays opaque
    // Pixel (0, 0) is red in the preview because (0 + 0) % 7 == 0, while (1, 0) is white.
    QCOMPARE(QColor(saved.pixel(0, 0)), QColor(230, 0, 0));

    w.findChild<QCheckBox *>("ck_tm")->setChecked(true);
    w.findChild<QCheckBox *>("chk_ezh")->setChecked(true);
    spin(w, "se_ezh")->setValue(180);
    const QString bw = dir.filePath("bw.png");
    w.setSaveFileChooser(answer(bw));
    // With binarisation at threshold 180, the red pixel (230, 0, 0) is expected to come out black.
    w.askSavePicture();
    const QImage binarised(bw);
    QCOMPARE(qAlpha(binarised.pixel(1, 0)), 0); // white is transparent
    QCOMPARE(binarised.pixel(0, 0), qRgb(0, 0, 0));
    // The picture in the window is not binarised.
    QCOMPARE(QColor(w.picture().pixel(0, 0)), QColor(230, 0, 0));
}

void TestMosaicWindow::saveAndExitStaysOpenWhenCancelled()
{
    QTemporaryDir dir;
    const TSealParams p = params();
    Tf_mosaic w(sealPreview(p), p, {});
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.setSaveFileChooser(answer(QString()));
    // An empty chooser answer counts as cancel, so save-and-exit must not close the dialog.
    w.findChild<QToolButton *>("SpeedButton5")->click();
    QVERIFY(w.isVisible());

    // A failed write keeps it open too.
    w.setErrorReporter([](QWidget *, const QString &) {});
    w.setSaveFileChooser(answer(dir.filePath("no/such/dir/x.png")));
    w.saveAndClose();
    QVERIFY(w.isVisible());

    const QString file = dir.filePath("done.jpg");
    w.setSaveFileChooser(answer(file));
    w.saveAndClose();
    // Only a successful write closes the dialog, and it does so with the Accepted result.
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QVERIFY(QFile::exists(file));
}

void TestMosaicWindow::stateIsKeptInTheSettingsFile()
{
    const TSealParams p = params();
    {
        Tf_mosaic w(sealPreview(p), p, {});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        spin(w, "e_cs")->setValue(2500);
        spin(w, "e_kuai")->setValue(4);
        spin(w, "e_rhxs")->setValue(9);
        spin(w, "se_ezh")->setValue(12);
        w.findChild<QCheckBox *>("ck_tm")->setChecked(true);
        w.findChild<QCheckBox *>("chk_ezh")->setChecked(true);
        // Closing with the exit button is what writes the window's section to the settings file.
        w.findChild<QToolButton *>("SpeedButton4")->click();
        QVERIFY(!w.isVisible());
    }
    QVERIFY(QFile::exists(SettingsFilePath()));
    QFile f(SettingsFilePath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // The section holds the geometry and the fourteen controls, in this order.
    QStringList keys;
    // Collects the keys in file order, but only from lines after the [f_mosaic] header and before
    // the next header.
    bool inSection = false;
    for (const QByteArray &raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('['))
            inSection = line == "[f_mosaic]";
        else if (inSection && line.contains('='))
            keys << QString::fromLatin1(line.left(line.indexOf('=')));
    }
    QCOMPARE(keys, (QStringList{"left", "top", "width", "height", "b_open", "b_save", "SpeedButton3", "SpeedButton4",
                                "SpeedButton5", "b_do_masaic", "SpeedButton1", "ck_tm", "e_kuai", "e_cs", "e_rhxs",
                                "chk_ezh", "se_ezh", "e_zdbl"}));
    QVERIFY(text.contains("e_cs=2500"));

    Tf_mosaic again(sealPreview(p), p, {});
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QCOMPARE(spin(again, "e_cs")->value(), 2500);
    QCOMPARE(spin(again, "e_kuai")->value(), 4);
    QCOMPARE(spin(again, "e_rhxs")->value(), 9);
    QCOMPARE(again.findChild<QCheckBox *>("chk_ezh")->isChecked(), true);
    // Transparency and threshold always follow the main window.
    QCOMPARE(again.findChild<QCheckBox *>("ck_tm")->isChecked(), false);
    QCOMPARE(spin(again, "se_ezh")->value(), 77);
    again.reject();
}

void TestMosaicWindow::longSprinkleKeepsTheWindowResponsive()
{
    // A 100x100 frame with the maximum e_cs count makes the sprinkle run long enough for a timer
    // to fire during it.
    TSealParams p = params(int(FrameShape::Rectangle));
    p.frames[0].width = 100;
    p.frames[0].height = 100;
    QImage big(p.surfaceWidth(), p.surfaceHeight(), QImage::Format_RGB32);
    big.fill(Qt::white);
    Tf_mosaic w(big, p, {});
    w.setRandomSource(std::make_unique<TToolRandom>(2));
    spin(w, "e_cs")->setValue(999999);
    spin(w, "e_kuai")->setValue(5);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    bool fired = false;
    QString statusDuringRun;
    bool buttonsLocked = false;
    // The timer can only fire if sprinkleMosaic processes events while it runs. The callback
    // samples the state mid-run, then clicks exit to cancel.
    QTimer::singleShot(30, &w, [&] {
        fired = true;
        statusDuringRun = w.statusText();
        buttonsLocked = !w.findChild<QToolButton *>("b_do_masaic")->isEnabled() && w.isProcessing();
        w.findChild<QToolButton *>("SpeedButton4")->click();
    });
    w.sprinkleMosaic();
    QVERIFY(fired);
    QVERIFY(buttonsLocked);
    // During the run, the status is a fixed progress text followed by six dots and a running
    // number.
    QVERIFY2(QRegularExpression("^正在处理,请少等\\.\\.\\.\\.\\.\\.\\d+$").match(statusDuringRun).hasMatch(),
             qPrintable(statusDuringRun));
    QVERIFY(w.lastSprinkle().cancelled);
    // Cancellation must stop before the full 999999 + 1 attempts are made. Afterwards the dialog
    // is hidden and the mosaic button is enabled again.
    QVERIFY(w.lastSprinkle().attempts < 1000000);
    QVERIFY(!w.isVisible());
    QVERIFY(w.findChild<QToolButton *>("b_do_masaic")->isEnabled());
}

void TestMosaicWindow::emptyPolygonOutlinePaintsNothing()
{
    const TSealParams p = params(int(FrameShape::Diamond));
    const QImage start = sealPreview(p);
    // An empty polygon for a diamond frame yields an empty region. The sprinkle still makes its
    // 1500 + 1 attempts, but no spot may land.
    Tf_mosaic w(start, p, QPolygon());
    QVERIFY(w.outlineRegion().isEmpty());
    w.setRandomSource(std::make_unique<TToolRandom>(4));
    spin(w, "e_kuai")->setValue(5);
    w.sprinkleMosaic();
    QCOMPARE(w.lastSprinkle().attempts, 1501);
    QCOMPARE(w.picture(), start);
    QCOMPARE(w.statusText(), QStringLiteral("处理完毕"));

    // With the diamond's vertices (seal coordinates) spots do land.
    const QRect box = MainFrameBox(p);
    // Diamond vertices at the box's edge midpoints, inset by one or two pixels. For a 100x60 box
    // they are (50,1), (1,30), (50,58) and (98,30), then shifted by the box's top-left into
    // picture coordinates.
    const QPolygon v{QPoint(box.width() / 2, 1), QPoint(1, box.height() / 2), QPoint(box.width() / 2, box.height() - 2),
                     QPoint(box.width() - 2, box.height() / 2)};
    Tf_mosaic w2(start, p, v.translated(box.topLeft()));
    w2.setRandomSource(std::make_unique<TToolRandom>(4));
    w2.sprinkleMosaic();
    QVERIFY(w2.lastSprinkle().paintedSpots > 0);
    QVERIFY(w2.picture() != start);
}

// QTEST_MAIN supplies main() with an application object. The .moc include is needed because a
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMosaicWindow)
#include "test_mosaicwindow.moc"
