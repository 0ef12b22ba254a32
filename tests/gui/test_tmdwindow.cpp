/*
 * Tests the window Tf_tmd, which makes a picture's white transparent and gives the rest the
 * opacity set in its spin box. It also checks how the window saves and opens files and draws its
 * preview. Each test builds a fresh window from redSeal() and a resolution in dpi, then drives it
 * through named child widgets or its public methods. The file and error dialogs are replaced by
 * injected functions, so no dialog ever appears: answer() returns a fixed path, and an empty path
 * stands for a cancelled dialog.
 */
#include "tools/tmdpreview.h"
#include "tools/tmdwindow.h"

#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace vns::gui;

namespace {

// A red ring on white, as the seal preview looks.
QImage redSeal()
{
    // Red lines run along rows 10 and 30 for x from 10 to 49, on a white background.
    QImage img(60, 40, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int x = 10; x < 50; ++x) {
        img.setPixel(x, 10, qRgb(255, 0, 0));
        img.setPixel(x, 30, qRgb(255, 0, 0));
    }
    // This near-white pixel checks that only pure white becomes transparent.
    img.setPixel(9, 10, qRgb(255, 250, 250)); // antialiased edge
    return img;
}

// Builds a chooser that ignores all its arguments and returns name, so an empty name acts like
// pressing Cancel.
FileChooser answer(const QString &name)
{
    return [name](QWidget *, const QStringList &, const QString &) { return name; };
}

} // namespace

class TestTmdWindow : public QObject {
    Q_OBJECT
private slots:
    void opacityEditDefaultsAndRange();
    void showingAppliesNinetyPercent();
    void changingTheOpacityReappliesAtOnce();
    void savingWithoutOpeningRecordsTheMainDpi();
    void openingAFileTakesItsPictureAndResolution();
    void cancelledDialogsChangeNothing();
    void previewDrawsTheResultBelowTheTopPanel();
};

void TestTmdWindow::opacityEditDefaultsAndRange()
{
    // The window is never shown here, so only its construction sets these values.
    Tf_tmd w(redSeal(), 96);
    QSpinBox *spin = w.findChild<QSpinBox *>("SpinEdit1");
    QVERIFY(spin);
    QCOMPARE(spin->value(), 90);
    QCOMPARE(spin->minimum(), 0);
    QCOMPARE(spin->maximum(), 100);
    auto *ok = w.findChild<QToolButton *>("b_ok");
    QVERIFY(ok);
    QVERIFY(ok->isHidden());
    QCOMPARE(w.findChild<QToolButton *>("SpeedButton1")->text(), QStringLiteral("保存调整后图片"));
    QCOMPARE(w.findChild<QToolButton *>("b_open")->text(), QStringLiteral("打开图片"));
}

void TestTmdWindow::showingAppliesNinetyPercent()
{
    Tf_tmd w(redSeal(), 96);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.isReady());
    const QImage &r = w.result();
    QCOMPARE(r.size(), QSize(60, 40));
    const int a = qAlpha(r.pixel(20, 10));
    // 90 percent of 255 is 229.5, so either rounding is accepted.
    QVERIFY2(a == 229 || a == 230, qPrintable(QString::number(a)));
    QCOMPARE(r.pixel(20, 10) & 0xFFFFFFu, 0xFF0000u);
    QCOMPARE(qAlpha(r.pixel(0, 0)), 0);
    // The near-white pixel keeps its colour and gets the same alpha as the red ink.
    QCOMPARE(r.pixel(9, 10), qRgba(255, 250, 250, a)); // near-white is not keyed out
}

void TestTmdWindow::changingTheOpacityReappliesAtOnce()
{
    Tf_tmd w(redSeal(), 96);
    // The window is not shown, so each setValue must recompute the result by itself.
    QSpinBox *spin = w.opacityEdit();
    spin->setValue(100);
    QCOMPARE(w.result().pixel(20, 10), qRgba(255, 0, 0, 255));
    QCOMPARE(qAlpha(w.result().pixel(0, 0)), 0);
    spin->setValue(0);
    for (int y = 0; y < w.result().height(); ++y)
        for (int x = 0; x < w.result().width(); ++x)
            QCOMPARE(qAlpha(w.result().pixel(x, y)), 0);
    spin->stepUp(); // the spin buttons re-run it too
    // 1 percent of 255 is 2.55, which rounds to 3.
    QCOMPARE(qAlpha(w.result().pixel(20, 10)), 3);
}

void TestTmdWindow::savingWithoutOpeningRecordsTheMainDpi()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("seal.png");
    Tf_tmd w(redSeal(), 300);
    w.setSaveFileChooser(answer(file));
    w.findChild<QToolButton *>("SpeedButton1")->click();
    const QImage saved(file);
    QVERIFY(!saved.isNull());
    QVERIFY(saved.hasAlphaChannel());
    // 300 dpi is 300 / 0.0254, about 11811 dots per metre.
    QCOMPARE(saved.dotsPerMeterX(), 11811);
    QCOMPARE(saved.dotsPerMeterY(), 11811);
    // Converting the saved image to ARGB32 must reproduce the window's result exactly.
    QCOMPARE(saved.convertToFormat(QImage::Format_ARGB32), w.result());
    QCOMPARE(w.resolution(), 300);
}

void TestTmdWindow::openingAFileTakesItsPictureAndResolution()
{
    QTemporaryDir dir;
    QImage input(30, 20, QImage::Format_RGB32);
    input.fill(Qt::white);
    input.setPixel(5, 5, qRgb(0, 0, 200));
    // 150 / 0.0254 is 5905.5, which rounds to 5906 and must read back as 150 dpi.
    input.setDotsPerMeterX(5906); // 150 dpi
    input.setDotsPerMeterY(5906);
    const QString in = dir.filePath("in.png");
    QVERIFY(input.save(in));

    Tf_tmd w(redSeal(), 96);
    w.setOpenFileChooser(answer(in));
    w.findChild<QToolButton *>("b_open")->click();
    QCOMPARE(w.resolution(), 150);
    QCOMPARE(w.source().size(), QSize(30, 20));
    QVERIFY(w.isReady());
    QCOMPARE(w.result().size(), QSize(30, 20));
    // Opaque ink keeps its colour: 200 is 0xC8 in the blue byte.
    QCOMPARE(w.result().pixel(5, 5) & 0xFFFFFFu, 0x0000C8u);

    const QString out = dir.filePath("out.png");
    w.setSaveFileChooser(answer(out));
    w.askSaveResult();
    // Saving after an open records the opened picture's resolution, not the 96 dpi the window was
    // built with.
    QCOMPARE(QImage(out).dotsPerMeterX(), 5906);
}

void TestTmdWindow::cancelledDialogsChangeNothing()
{
    QTemporaryDir dir;
    Tf_tmd w(redSeal(), 120);
    const QImage before = w.result();
    w.setOpenFileChooser(answer(QString()));
    w.setSaveFileChooser(answer(QString()));
    w.askOpenPicture();
    w.askSaveResult();
    QCOMPARE(w.result(), before);
    QCOMPARE(w.resolution(), 120);
    // An empty directory shows that the cancelled save wrote no file.
    QVERIFY(QDir(dir.path()).isEmpty());

    // A file that is not a picture is reported and leaves everything as it was.
    const QString bad = dir.filePath("bad.png");
    QFile f(bad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    QString reported;
    w.setErrorReporter([&](QWidget *, const QString &m) { reported = m; });
    w.setOpenFileChooser(answer(bad));
    w.askOpenPicture();
    // The reporter replaces the error dialog and keeps the message so it can be checked for the
    // file name.
    QVERIFY(reported.contains("bad.png"));
    QCOMPARE(w.resolution(), 120);
    QCOMPARE(w.result(), before);
}

void TestTmdWindow::previewDrawsTheResultBelowTheTopPanel()
{
    Tf_tmd w(redSeal(), 96);
    w.opacityEdit()->setValue(100);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    TTmdPreview *box = w.findChild<TTmdPreview *>("PaintBox1");
    QVERIFY(box);
    // The result is drawn 5 pixels from the left and 5 pixels below the top panel.
    const QPoint offset(5, w.topPanel()->height() + 5);
    QCOMPARE(box->resultOffset(), offset);
    QVERIFY(!box->backdrop().isNull());
    const QImage shot = box->grab().toImage();
    // Opacity is 100 here, so the ink rows must show pure red in the grabbed widget.
    QCOMPARE(QColor(shot.pixel(offset + QPoint(20, 10))), QColor(255, 0, 0));
    QCOMPARE(QColor(shot.pixel(offset + QPoint(20, 30))), QColor(255, 0, 0));

    // At 50 percent the red is mixed with the page beneath.
    w.opacityEdit()->setValue(50);
    const QColor half = QColor(box->grab().toImage().pixel(offset + QPoint(20, 10)));
    // The backdrop's colour is not fixed by the test, so this only checks that the red is no
    // longer pure.
    QVERIFY(half.green() > 60 || half.red() < 200);
}

// Q_OBJECT is declared in this .cpp file, so the moc output included below supplies its
// meta-object code.
QTEST_MAIN(TestTmdWindow)
#include "test_tmdwindow.moc"
