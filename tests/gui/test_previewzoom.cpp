/*
 * Checks PreviewSurface's zoom against the preview picture generated for a default seal. At 1:1
 * the grabbed surface must be that picture pixel for pixel. At 400 % it must be drawn from the
 * SealArtwork shapes rather than by enlarging the picture, which is measured by counting partly
 * inked pixels. The zoom steps, the fit setting and the zoomChanged signal are checked on a
 * surface with nothing to show. The drawing tests set the picture and artwork, then the zoom and
 * size, before grabbing.
 */
#include "export/sealartwork.h"
#include "generation/generator.h"
#include "previewsurface.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace vns;
using namespace vns::gui;

namespace {

// Counts pixels that are neither paper nor solid ink, judged by green alone. Red ink on white
// paper changes that channel most, so a green above 20 and below 235 marks a partly covered edge
// pixel.
int partialPixels(const QImage &img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const int g = qGreen(img.pixel(x, y));
            n += g > 20 && g < 235;
        }
    return n;
}

} // namespace

class TestPreviewZoom : public QObject {
    Q_OBJECT
private slots:
    void oneToOneIsThePicture();
    void zoomDrawsTheShapesSharp();
    void stepsAndKeys();
};

void TestPreviewZoom::oneToOneIsThePicture()
{
    const TSealParams p;
    const QImage picture = Generate(p).preview;
    PreviewSurface surface;
    surface.setPicture(picture);
    surface.setArtwork(std::make_shared<const SealArtwork>(p, SealArtwork::Extent::Preview));
    surface.resize(picture.size());
    // A new surface starts at 1:1, so the grab needs no zoom setting to be the picture itself.
    QCOMPARE(surface.zoom(), 1.0);
    // Both sides are converted to RGB32 so the comparison is of pixel values, whatever formats the
    // grab and the generator produce.
    const QImage shown = surface.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, picture.convertToFormat(QImage::Format_RGB32));
}

void TestPreviewZoom::zoomDrawsTheShapesSharp()
{
    // At 400 % the seal is drawn from its shapes: its edges stay one pixel soft, where a
    // magnified picture would have blocks of 4 x 4 partly inked pixels.
    const TSealParams p;
    const QImage picture = Generate(p).preview;
    PreviewSurface surface;
    surface.setPicture(picture);
    surface.setArtwork(std::make_shared<const SealArtwork>(p, SealArtwork::Extent::Preview));
    surface.setZoomSetting(4);
    // The widget is four times the picture's size so the whole seal at 400 % lies inside the grab.
    surface.resize(picture.size() * 4);
    const QImage shown = surface.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Nearest-neighbour enlargement turns each soft edge pixel into a 4 x 4 block of 16 soft
    // pixels; this is the figure the drawn seal must beat.
    const QImage magnified = picture.scaled(picture.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // The drawn edges must leave fewer than half the partly inked pixels of the enlarged picture.
    QVERIFY(partialPixels(shown) * 2 < partialPixels(magnified));
    // The same seal: reduced again it is the 1:1 picture within antialiasing.
    const QImage reduced = shown.scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Counts pixels whose green differs by more than half its range after reduction; fewer than
    // one in twenty may do so, and the count is printed on failure.
    int far = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            far += std::abs(qGreen(reduced.pixel(x, y)) - qGreen(picture.pixel(x, y))) > 128;
    QVERIFY2(far < picture.width() * picture.height() / 20, qPrintable(QString::number(far)));
    // The grab is kept only when VNS_TEST_OUTPUT names a folder that exists or can be made.
    const QString dir = qEnvironmentVariable("VNS_TEST_OUTPUT");
    if (!dir.isEmpty() && QDir().mkpath(dir))
        shown.save(dir + QStringLiteral("/preview-zoom-400.png"));
}

void TestPreviewZoom::stepsAndKeys()
{
    PreviewSurface surface;
    QSignalSpy changed(&surface, &PreviewSurface::zoomChanged);
    surface.zoomIn();
    // One step in from 1:1 gives 1.5.
    QCOMPARE(surface.zoom(), 1.5);
    surface.setZoomSetting(8);
    // At 8 a further zoomIn leaves the zoom at 8, and zoomOut from there steps down to 6.
    surface.zoomIn();
    QCOMPARE(surface.zoom(), 8.0);
    surface.zoomOut();
    QCOMPARE(surface.zoom(), 6.0);
    // Under the fit setting the zoom follows whatever fit value the surface is then given, here
    // 2.5.
    surface.setZoomSetting(PreviewSurface::kFit);
    surface.setFitZoom(2.5);
    QCOMPARE(surface.zoom(), 2.5);
    surface.setZoomSetting(1);
    // The spy has counted every zoomChanged since it was attached; the calls above must yield
    // exactly five.
    QCOMPARE(changed.count(), 5);
}

QTEST_MAIN(TestPreviewZoom)
#include "test_previewzoom.moc"
