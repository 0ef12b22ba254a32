/*
 * Tests seal printing in four parts: the page rectangle for each size mode and alignment,
 * SealPrintDialog's controls and units, its print preview, and a real print to PDF in Normal mode
 * whose seal must come out at its true size. The size check renders the PDF with pdftoppm and
 * measures the ink along the row and column through the ink's centre to a fraction of a pixel.
 * That figure is compared with the same measurement on the on-screen preview. The print command
 * runs through a SealCommandContext whose exec prompt stands in for the modal dialog and prints
 * straight to a file. Without pdftoppm the true-size test is skipped, and without pdfimages its
 * image and font checks are.
 */
#include "commands/printcommand.h"
#include "commands/printlayout.h"
#include "commands/sealprintdialog.h"
#include "sealcontroller.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

using namespace vns;
using namespace vns::gui;

// Registers PrintLayout with the meta-type system so it can be a QTest data column.
Q_DECLARE_METATYPE(vns::gui::PrintLayout)

namespace {

// How much of a pixel is covered by red (or black) ink on white paper: 0 to 1.
double coverage(QRgb p)
{
    // Green is the channel that both red and black ink take from white, so pure red or black gives
    // 1 and white gives 0.
    return (255 - qGreen(p)) / 255.0;
}

// Columns and rows that hold any visible ink.
QRect inkBounds(const QImage &image)
{
    // Starts from an inverted box so the first inked pixel sets all four sides; if none is found,
    // right stays -1 and an empty QRect is returned.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (coverage(image.pixel(x, y)) > 0.05) {
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
    // A QRect built from two points includes both corner pixels.
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Distance between the outer edges of the ink along a line of pixels, to a fraction of a
// pixel: each edge lies where the solid ink begins, moved outwards by the ink in the partly
// covered pixels before it. This holds at any resolution the picture is rendered at.
double outerExtent(const std::vector<double> &line)
{
    // A pixel covered at least 90 % counts as solid ink.
    constexpr double kSolid = 0.9;
    const qsizetype n = qsizetype(line.size());
    qsizetype first = 0;
    while (first < n && line[size_t(first)] < kSolid)
        ++first;
    qsizetype last = n - 1;
    while (last > first && line[size_t(last)] < kSolid)
        --last;
    // Fewer than two solid pixels on the line means there is no extent to measure.
    if (first >= last)
        return 0;
    // Every pixel before the first solid one pulls the left edge out by its coverage, and every
    // pixel after the last solid one pushes the right edge out. For example, [0, 0.5, 1, 1, 1,
    // 0.25, 0] gives first 2 and last 4, left 2 - 0.5 = 1.5, right 5 + 0.25 = 5.25, extent 3.75.
    double left = double(first);
    for (qsizetype i = 0; i < first; ++i)
        left -= line[size_t(i)];
    double right = double(last + 1);
    for (qsizetype i = last + 1; i < n; ++i)
        right += line[size_t(i)];
    return right - left;
}

// Outer width and height of the seal through the middle of its ink.
QSizeF outerSize(const QImage &image)
{
    // Converted so pixel() yields plain RGB whatever format the image came in.
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    // Measures through the centre of the ink box, not of the image, so uneven margins around the
    // seal do not move the measuring lines off its middle.
    const QPoint centre = inkBounds(img).center();
    std::vector<double> row, column;
    for (int x = 0; x < img.width(); ++x)
        row.push_back(coverage(img.pixel(x, centre.y())));
    for (int y = 0; y < img.height(); ++y)
        column.push_back(coverage(img.pixel(centre.x(), y)));
    return {outerExtent(row), outerExtent(column)};
}

QString outputDir()
{
    QString dir = qEnvironmentVariable("VNS_TEST_OUTPUT");
    if (dir.isEmpty())
        dir = QDir::tempPath() + QStringLiteral("/vns-test-output");
    // The folder is created when missing, so callers can write into the returned path at once.
    QDir().mkpath(dir);
    return dir;
}

// Renders the first page of a PDF at the given resolution.
QImage renderPdf(const QString &pdf, int dpi, const QString &pngBase)
{
    QProcess p;
    // -singlefile makes pdftoppm write only the first page, as pngBase plus ".png" rather than as
    // numbered files.
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                         QStringLiteral("-singlefile"), pdf, pngBase});
    // A null image stands for any failure: the program not starting, taking longer than 60
    // seconds, or exiting non-zero.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QImage(pngBase + QStringLiteral(".png"));
}

PrintLayout layout(PrintSizeMode mode, PrintAlignment h = PrintAlignment::Centre,
                   PrintAlignment v = PrintAlignment::Centre)
{
    // The margins keep their defaults; the expected rectangles below show these are 10 mm on each
    // side.
    PrintLayout l;
    l.mode = mode;
    l.horizontal = h;
    l.vertical = v;
    l.dpi = 254; // 10 pixels a millimetre
    return l;
}

} // namespace

class TestPrint : public QObject {
    Q_OBJECT

private slots:
    void targetRectangle_data();
    void targetRectangle();
    void dialogOffersTheLayoutChoices();
    void unitsChangeOnlyTheDisplay();
    void previewShowsOnePage();
    void previewPaintsTheSealRightAfterOpening();
    void normalModePrintsTheTrueSize_data();
    void normalModePrintsTheTrueSize();
};

void TestPrint::targetRectangle_data()
{
    using M = PrintSizeMode;
    using A = PrintAlignment;
    QTest::addColumn<PrintLayout>("layout");
    QTest::addColumn<QSize>("picture");
    // A4 portrait gives an area of 190 x 277 mm inside the 10 mm margins, from x 10 to 200 and y
    // 10 to 287.
    QTest::addColumn<QRectF>("expected"); // millimetres on A4 portrait

    // At 254 dpi the 400 x 200 picture is 40 x 20 mm. Centred, x = 10 + (190 - 40) / 2 = 85 and y
    // = 10 + (277 - 20) / 2 = 138.5.
    QTest::newRow("normal, centred") << layout(M::Normal) << QSize(400, 200) << QRectF(85, 138.5, 40, 20);
    QTest::newRow("normal, top left") << layout(M::Normal, A::Start, A::Start) << QSize(400, 200)
                                      << QRectF(10, 10, 40, 20);
    // End alignment puts the far edges on the margins: x = 200 - 40 = 160 and y = 287 - 20 = 267.
    QTest::newRow("normal, bottom right")
        << layout(M::Normal, A::End, A::End) << QSize(400, 200) << QRectF(160, 267, 40, 20);
    PrintLayout uneven = layout(M::Normal);
    uneven.marginLeft = 30;
    uneven.marginRight = 0;
    uneven.marginTop = 0;
    uneven.marginBottom = 50;
    // Left 30 and right 0 leave 30 to 210, so x = 30 + (180 - 40) / 2 = 100. Top 0 and bottom 50
    // leave 0 to 247, so y = (247 - 20) / 2 = 113.5.
    QTest::newRow("normal, uneven margins") << uneven << QSize(400, 200) << QRectF(100, 113.5, 40, 20);
    PrintLayout screen = layout(M::Normal, A::Start, A::Start);
    screen.dpi = 96;
    // At 96 dpi, 96 pixels are one inch, so 96 x 192 pixels are 25.4 x 50.8 mm.
    QTest::newRow("normal, 96 dpi") << screen << QSize(96, 192) << QRectF(10, 10, 25.4, 50.8);
    // A 400 mm seal is still centred and not clipped: x = 10 + (190 - 400) / 2 = -95.
    QTest::newRow("normal, wider than the page")
        << layout(M::Normal) << QSize(4000, 200) << QRectF(-95, 138.5, 400, 20);
    // A 2:1 picture fills the 190 mm width and is 95 mm high, centred at y = 10 + (277 - 95) / 2 =
    // 101.
    QTest::newRow("fit, wide picture") << layout(M::FitToPage) << QSize(400, 200) << QRectF(10, 101, 190, 95);
    // A 1:4 picture fills the 277 mm height and is 69.25 mm wide, right-aligned at 200 - 69.25 =
    // 130.75.
    QTest::newRow("fit, tall picture") << layout(M::FitToPage, A::End, A::Start) << QSize(100, 400)
                                       << QRectF(130.75, 10, 69.25, 277);
    // Stretch fills the whole area inside the margins whatever the picture's proportions, so
    // alignment cannot move it.
    QTest::newRow("stretch") << layout(M::StretchToPage, A::End, A::End) << QSize(400, 200) << QRectF(10, 10, 190, 277);
    PrintLayout specified = layout(M::SpecifiedSize, A::End, A::Start);
    specified.width = 50;
    specified.height = 30;
    // The given 50 x 30 mm is used as is, right-aligned at 200 - 50 = 150 and at the top margin.
    QTest::newRow("specified") << specified << QSize(400, 200) << QRectF(150, 10, 50, 30);
}

void TestPrint::targetRectangle()
{
    QFETCH(PrintLayout, layout);
    QFETCH(QSize, picture);
    QFETCH(QRectF, expected);
    const QRectF r = PrintTargetRectMm(layout, QSizeF(210, 297), picture);
    // Each side must match within 1e-9 mm; on failure the rectangle actually computed is printed.
    QVERIFY2(qAbs(r.x() - expected.x()) < 1e-9 && qAbs(r.y() - expected.y()) < 1e-9 &&
                 qAbs(r.width() - expected.width()) < 1e-9 && qAbs(r.height() - expected.height()) < 1e-9,
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
}

void TestPrint::dialogOffersTheLayoutChoices()
{
    QPrinter printer(QPrinter::HighResolution);
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // 254 dpi makes the 400 x 200 picture 40 x 20 mm, which the note and the specified size must
    // show.
    SealPrintDialog dialog(printer, picture, 254);
    // The constructor gives the same title to both the dialog window and the printer's document.
    QCOMPARE(dialog.windowTitle(), QStringLiteral("图章打印"));
    QCOMPARE(printer.docName(), QStringLiteral("图章打印"));
    // fullPage means the printer's coordinates start at the paper's corner, so the layout's own
    // margins are the only ones applied.
    QVERIFY(printer.fullPage());
    QCOMPARE(dialog.modeButton(PrintSizeMode::Normal)->text(), QStringLiteral("Normal"));
    QCOMPARE(dialog.modeButton(PrintSizeMode::FitToPage)->text(), QStringLiteral("Fit to page"));
    QCOMPARE(dialog.modeButton(PrintSizeMode::StretchToPage)->text(), QStringLiteral("Stretch to page"));
    QCOMPARE(dialog.modeButton(PrintSizeMode::SpecifiedSize)->text(), QStringLiteral("Specified size"));
    QVERIFY(dialog.modeButton(PrintSizeMode::Normal)->isChecked());
    QCOMPARE(dialog.printLayout().mode, PrintSizeMode::Normal);
    QCOMPARE(dialog.printLayout().dpi, 254);

    // The note says why the seal has a resolution.
    const QString note = dialog.normalSizeNote()->text();
    QVERIFY2(note.contains(QStringLiteral("254 dpi")) && note.contains(QStringLiteral("40.0×20.0 毫米")) &&
                 note.contains(QStringLiteral("分辨率")),
             qPrintable(note));

    // The specified size starts at the true size and is editable only in its mode.
    QCOMPARE(dialog.printLayout().width, 40.0);
    QCOMPARE(dialog.printLayout().height, 20.0);
    QVERIFY(!dialog.widthBox()->isEnabled());
    // A real click selects the mode through the button, as a user would, rather than by setting
    // the layout directly.
    QTest::mouseClick(dialog.modeButton(PrintSizeMode::SpecifiedSize), Qt::LeftButton);
    QCOMPARE(dialog.printLayout().mode, PrintSizeMode::SpecifiedSize);
    QVERIFY(dialog.widthBox()->isEnabled());
    // The box shows centimetres by default, so 7.5 in it is 75 mm in the layout.
    dialog.widthBox()->setValue(7.5);
    QCOMPARE(dialog.printLayout().width, 75.0);
    QTest::mouseClick(dialog.modeButton(PrintSizeMode::FitToPage), Qt::LeftButton);
    QCOMPARE(dialog.printLayout().mode, PrintSizeMode::FitToPage);
    // The height box, like the width box, is enabled only in the specified-size mode.
    QVERIFY(!dialog.heightBox()->isEnabled());
}

void TestPrint::unitsChangeOnlyTheDisplay()
{
    QPrinter printer(QPrinter::HighResolution);
    SealPrintDialog dialog(printer, QImage(100, 100, QImage::Format_RGB32), 96);
    QCOMPARE(dialog.unit(), SealPrintDialog::Unit::Centimetres);
    // The default 10 mm left margin is shown as 1.0 cm.
    QCOMPARE(dialog.marginLeftBox()->value(), 1.0);
    dialog.setUnit(SealPrintDialog::Unit::Inches);
    QCOMPARE(dialog.unit(), SealPrintDialog::Unit::Inches);
    // 10 / 25.4 = 0.3937 inches, shown to two decimals.
    QCOMPARE(dialog.marginLeftBox()->value(), 0.39);
    QCOMPARE(dialog.printLayout().marginLeft, 10.0); // no rounding loss through the display
    dialog.marginLeftBox()->setValue(1.0);
    // 1.0 typed in inches is stored as exactly 25.4 mm.
    QCOMPARE(dialog.printLayout().marginLeft, 25.4);
    dialog.setUnit(SealPrintDialog::Unit::Centimetres);
    // Back in centimetres the stored 25.4 mm is shown as 2.54.
    QCOMPARE(dialog.marginLeftBox()->value(), 2.54);
}

void TestPrint::previewShowsOnePage()
{
    QPrinter printer(QPrinter::HighResolution);
    QImage picture(50, 50, QImage::Format_RGB32);
    picture.fill(Qt::red);
    SealPrintDialog dialog(printer, picture, 96);
    dialog.show();
    // Events are processed after show so the dialog is laid out before the preview is rebuilt, and
    // again after the rebuild so its queued work runs before the pages are counted.
    QApplication::processEvents();
    dialog.previewWidget()->updatePreview();
    QApplication::processEvents();
    QCOMPARE(dialog.previewWidget()->pageCount(), 1);
}

void TestPrint::previewPaintsTheSealRightAfterOpening()
{
    // A blue seal: neither the page, nor the grey around it, nor a frame is blue.
    QPrinter printer(QPrinter::HighResolution);
    QImage picture(300, 300, QImage::Format_RGB32);
    // A pure blue seal, so any strongly blue pixel in the preview can only be the seal.
    picture.fill(QColor(0, 0, 255));
    SealPrintDialog dialog(printer, picture, 96);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Nothing is changed first: what the dialog shows when it opens must hold the seal.
    const auto bluePixels = [&] {
        const QImage shot = dialog.previewWidget()->grab().toImage();
        int n = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QRgb p = shot.pixel(x, y);
                // Strong blue with little red or green, which excludes white paper, grey
                // surroundings and dark frames.
                n += qBlue(p) > 200 && qRed(p) < 60 && qGreen(p) < 60;
            }
        return n;
    };
    // Polls for up to two seconds, since the preview may paint only after the window is first
    // exposed.
    QTRY_VERIFY_WITH_TIMEOUT(bluePixels() > 20, 2000);
    QCOMPARE(dialog.previewWidget()->pageCount(), 1);
    const QString out = qEnvironmentVariable("VNS_TEST_OUTPUT");
    if (!out.isEmpty() && QDir().mkpath(out))
        QVERIFY(dialog.grab().save(out + QStringLiteral("/print-dialog-opened.png")));
}

void TestPrint::normalModePrintsTheTrueSize_data()
{
    QTest::addColumn<int>("rotation");
    QTest::newRow("upright") << 0;
    // A turned seal checks that the printed size still matches the preview when the frame is not
    // axis-aligned.
    QTest::newRow("turned 30 degrees") << 30;
}

void TestPrint::normalModePrintsTheTrueSize()
{
    QFETCH(int, rotation);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QSKIP("pdftoppm is not installed");

    // A 40 x 30 mm main frame at 254 dpi is 400 x 300 pixels.
    SealController controller;
    {
        // The block closes the BulkChange before generate() is called, so every change below is in
        // place when the seal is generated.
        SealController::BulkChange bulk(controller, false);
        TSealParams &p = bulk.params();
        p.output.dpi = 254;
        p.output.rotationDeg = rotation;
        // At 254 dpi the 40 x 30 mm main frame is 400 x 300 pixels.
        p.frames[0].width = 40;
        p.frames[0].height = 30;
    }
    QVERIFY(controller.generate());
    const QImage preview = controller.preview();
    const QSizeF previewSize = outerSize(preview);
    // The ellipse of a 400 x 300 pixel main frame is drawn one pixel short of its box on the
    // right and at the bottom.
    constexpr double kOutlineShort = 1.0;
    // Only the upright seal lays its frame's width and height along the measured row and column.
    // Turned 30 degrees, only the printed-versus-preview comparison below applies.
    if (rotation == 0)
        QVERIFY2(qAbs(previewSize.width() - (400 - kOutlineShort)) <= 0.25 &&
                     qAbs(previewSize.height() - (300 - kOutlineShort)) <= 0.25,
                 qPrintable(QStringLiteral("%1x%2").arg(previewSize.width()).arg(previewSize.height())));

    const QString pdf = outputDir() + QStringLiteral("/print-normal-%1.pdf").arg(rotation);
    // Removes a PDF left by an earlier run so the checks below can only read this run's output.
    QFile::remove(pdf);
    SealCommandContext c;
    c.controller = &controller;
    bool done = false;
    PrintLayout offered;
    // Stands in for the modal run of the dialog: it records the offered layout, sends the printer
    // to an A4 PDF file, prints at once and reports Accepted. PrintSealCommand therefore runs with
    // no user.
    c.prompts.exec = [&](QDialog &d) -> int {
        auto &dialog = static_cast<SealPrintDialog &>(d);
        offered = dialog.printLayout();
        dialog.printer().setOutputFormat(QPrinter::PdfFormat);
        dialog.printer().setOutputFileName(pdf);
        dialog.printer().setPageSize(QPageSize(QPageSize::A4));
        // done keeps printNow's result for the check after the command returns.
        done = dialog.printNow();
        return int(QDialog::Accepted);
    };
    PrintSealCommand(c);
    QVERIFY(done);
    QCOMPARE(offered.mode, PrintSizeMode::Normal);
    QCOMPARE(offered.dpi, 254);

    constexpr int kRenderDpi = 300;
    const QString png = outputDir() + QStringLiteral("/print-normal-%1").arg(rotation);
    const QImage page = renderPdf(pdf, kRenderDpi, png);
    QVERIFY(!page.isNull());
    // A4 at 300 dpi is 210 / 25.4 * 300 = 2480.3, rounded to 2480 pixels wide, so the page came
    // out at the paper size and resolution asked for.
    QCOMPARE(page.width(), qRound(210 / 25.4 * kRenderDpi));

    // The printed seal measures what the preview measures at 254 dpi, and so the main frame
    // measures its millimetres (less the outline's pixel), within one device pixel.
    const QSizeF printed = outerSize(page);
    // Preview pixels are at 254 dpi and page pixels at 300 dpi; 300 / 254 ≈ 1.181 converts between
    // them. For example, a 399-pixel preview width expects about 471.3 printed pixels.
    const double scale = double(kRenderDpi) / 254;
    const QString sizes = QStringLiteral("printed %1x%2, preview %3x%4")
                              .arg(printed.width())
                              .arg(printed.height())
                              .arg(previewSize.width())
                              .arg(previewSize.height());
    QVERIFY2(qAbs(printed.width() - previewSize.width() * scale) <= 1.0, qPrintable(sizes));
    QVERIFY2(qAbs(printed.height() - previewSize.height() * scale) <= 1.0, qPrintable(sizes));
    if (rotation == 0) {
        // One preview pixel is 0.1 mm, so the upright frame prints 39.9 x 29.9 mm; 39.9 / 25.4 *
        // 300 ≈ 471.3 pixels wide.
        const double pixelMm = 25.4 / 254;
        QVERIFY2(qAbs(printed.width() - (40 - kOutlineShort * pixelMm) / 25.4 * kRenderDpi) <= 1.0, qPrintable(sizes));
        QVERIFY2(qAbs(printed.height() - (30 - kOutlineShort * pixelMm) / 25.4 * kRenderDpi) <= 1.0, qPrintable(sizes));
    }
    // Centred on the page.
    QVERIFY(qAbs(inkBounds(page).center().x() - page.width() / 2.0) <= 3.0);

    // Drawn from the seal's shapes at the printer's resolution: the page holds paths, no
    // picture (pdfimages lists only its two heading lines) and no font.
    if (!QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty()) {
        QProcess images;
        images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        QVERIFY(images.waitForFinished(60000));
        // pdfimages -list prints a two-line table heading, so two lines in all means no image
        // rows.
        QCOMPARE(QString::fromUtf8(images.readAllStandardOutput()).trimmed().split(QLatin1Char('\n')).size(), 2);
        QProcess fonts;
        fonts.start(QStringLiteral("pdffonts"), {pdf});
        QVERIFY(fonts.waitForFinished(60000));
        // pdffonts likewise prints a two-line heading, so two lines means the PDF lists no font.
        QCOMPARE(QString::fromUtf8(fonts.readAllStandardOutput()).trimmed().split(QLatin1Char('\n')).size(), 2);
    }
}

QTEST_MAIN(TestPrint)
#include "test_print.moc"
