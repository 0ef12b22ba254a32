// The drawing layer: pixel conventions of both modes, transforms, brushes, text and errors.

#include "elements/graphics.h"
#include "elements/hatchstyles.h"

#include "testsupport.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

using namespace vns;

namespace {

// The canvas is pure white, so any other pixel counts as ink.
QImage canvas(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// Draws with a `TGraphics` in the given mode on a fresh white canvas and returns the image.
QImage draw(int w, int h, TRenderMode mode, const std::function<void(TGraphics &)> &f)
{
    QImage img = canvas(w, h);
    QPainter p(&img);
    TGraphics g(p, mode);
    f(g);
    return img;
}

// Any departure from pure white counts, faint antialiased blends included.
bool inked(const QImage &img, int x, int y)
{
    return img.pixel(x, y) != qRgb(255, 255, 255);
}

// Smallest rectangle holding every non-white pixel.
QRect inkBounds(const QImage &img)
{
    // Starts null. Uniting a null `QRect` with another yields the other, so an image without ink
    // gives a null rectangle.
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (inked(img, x, y))
                r |= QRect(x, y, 1, 1);
    return r;
}

int inkCount(const QImage &img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += inked(img, x, y);
    return n;
}

const QColor kRed(255, 0, 0);

} // namespace

TEST(GraphicsSmooth, PixelCentresLieOnWholeCoordinates)
{
    // A 2 px line along y = 4 covers row 4 fully and half of rows 3 and 5.
    const QImage img = draw(20, 10, TRenderMode::Antialiased, [](TGraphics &g) {
        g.drawLine(TGraphicsPen::solid(kRed, 2), QPointF(-5, 4), QPointF(30, 4));
    });
    // Red covering half of a white pixel leaves green near 128; the tolerance of 3 absorbs
    // rounding.
    for (int x = 0; x < 20; ++x) {
        EXPECT_EQ(img.pixel(x, 4), qRgb(255, 0, 0)) << x;
        EXPECT_NEAR(qGreen(img.pixel(x, 3)), 128, 3) << x;
        EXPECT_NEAR(qGreen(img.pixel(x, 5)), 128, 3) << x;
        EXPECT_EQ(img.pixel(x, 2), qRgb(255, 255, 255)) << x;
        EXPECT_EQ(img.pixel(x, 6), qRgb(255, 255, 255)) << x;
    }
}

TEST(GraphicsSmooth, FiguresAreAntialiased)
{
    // A smooth 30 px circle must leave more than 20 blended pixels along its rim.
    const QImage img = draw(40, 40, TRenderMode::Antialiased,
                            [](TGraphics &g) { g.fillEllipse(TGraphicsBrush::solid(kRed), QRectF(5, 5, 30, 30)); });
    int partial = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const int green = qGreen(img.pixel(x, y));
            // Green between 20 and 235 marks a blend, neither pure red nor white.
            partial += green > 20 && green < 235;
        }
    EXPECT_GT(partial, 20);
}

TEST(GraphicsPlain, PenCoversWholePixelsAroundTheFigure)
{
    // A rectangle figure from (3, 3) to (11, 13): the pen covers P pixels around each edge,
    // the extra pixel of an even width on the top-left side.
    for (int p : {0, 1, 2, 3, 4, 5}) {
        const QImage img = draw(20, 20, TRenderMode::Plain, [p](TGraphics &g) {
            g.drawRectangle(TGraphicsPen::solid(kRed, p), QRectF(3, 3, 8, 10));
        });
        // Widths 0 and 1 both draw one pixel. For p 4, `before` is 2, so ink spans x 1 to 11 + 3 -
        // 2 = 12. For p 3, `before` is 1 and the ink reaches one pixel past the figure on each
        // side.
        const int w = std::max(p, 1);
        const int before = w / 2;
        EXPECT_EQ(inkBounds(img),
                  QRect(QPoint(3 - before, 3 - before), QPoint(11 + w - 1 - before, 13 + w - 1 - before)))
            << "pen " << p;
        // Pure colours only: no smoothing.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                EXPECT_TRUE(img.pixel(x, y) == qRgb(255, 0, 0) || img.pixel(x, y) == qRgb(255, 255, 255));
        // The middle of the left edge is exactly w pixels wide.
        int run = 0;
        // Row 8 is away from the top and bottom edges, and x below 8 stays clear of the right
        // edge, which starts at 11 - before or later.
        for (int x = 0; x < 8; ++x)
            run += inked(img, x, 8);
        EXPECT_EQ(run, w) << "pen " << p;
    }
}

TEST(GraphicsPlain, ThinLinesLeaveOutTheirLastPixel)
{
    const QImage img = draw(20, 20, TRenderMode::Plain, [](TGraphics &g) {
        g.drawLine(TGraphicsPen::solid(kRed, 1), QPointF(2, 2), QPointF(10, 2));
        g.drawLine(TGraphicsPen::solid(kRed, 0), QPointF(4, 5), QPointF(4, 12));
    });
    // Widths 1 and 0 are both one pixel wide and stop short of the end point. The horizontal line
    // fills x 2 to 9, and the vertical one, read from a copy starting at row 4, fills y 5 to 11.
    EXPECT_EQ(inkBounds(img.copy(0, 0, 20, 4)), QRect(QPoint(2, 2), QPoint(9, 2)));
    EXPECT_EQ(inkBounds(img.copy(0, 4, 20, 16)), QRect(QPoint(4, 1), QPoint(4, 7)));
}

TEST(GraphicsPlain, WideLinesHaveRoundEnds)
{
    const QImage img = draw(30, 20, TRenderMode::Plain, [](TGraphics &g) {
        // Width 6 about y 10 covers rows 7 to 12: the extra pixel of an even width lands above, as
        // it does for rectangle pens.
        g.drawLine(TGraphicsPen::solid(kRed, 6), QPointF(8, 10), QPointF(20, 10));
    });
    const QRect b = inkBounds(img);
    EXPECT_EQ(b.top(), 7);
    EXPECT_EQ(b.bottom(), 12);
    EXPECT_LT(b.left(), 8);                // the round end reaches past the first point
    EXPECT_GT(b.right(), 20);              // and past the last
    EXPECT_FALSE(inked(img, b.left(), 7)); // but not into the corners
}

TEST(GraphicsPlain, FillsCoverThePixelsInsideTheFigure)
{
    const QImage img = draw(20, 20, TRenderMode::Plain,
                            [](TGraphics &g) { g.fillRectangle(TGraphicsBrush::solid(kRed), QRectF(2, 3, 5, 4)); });
    // A plain fill takes exactly the 5 x 4 = 20 pixels inside the figure and adds no border.
    EXPECT_EQ(inkBounds(img), QRect(2, 3, 5, 4));
    EXPECT_EQ(inkCount(img), 20);
}

TEST(GraphicsPlain, PolygonsFillEvenOdd)
{
    // A five-pointed star drawn in one stroke leaves its centre empty under the even-odd rule.
    QPolygonF star;
    for (int i = 0; i < 5; ++i) {
        // Joining every second of five points, 144 degrees apart, makes the outline cross itself.
        // The inner pentagon is enclosed twice, and even-odd filling leaves it empty.
        const double a = (-90 + i * 144) * M_PI / 180;
        star << QPointF(50 + 40 * std::cos(a), 50 + 40 * std::sin(a));
    }
    for (TRenderMode mode : {TRenderMode::Plain, TRenderMode::Antialiased}) {
        const QImage img =
            draw(100, 100, mode, [&](TGraphics &g) { g.fillPolygon(TGraphicsBrush::solid(kRed), star); });
        EXPECT_FALSE(inked(img, 50, 52));
        EXPECT_TRUE(inked(img, 50, 18));
    }
}

TEST(GraphicsTransform, PrependedTurnsAboutTheChosenCentre)
{
    // Translate, rotate, translate back: a line from the centre to the right turns to point down.
    for (TRenderMode mode : {TRenderMode::Plain, TRenderMode::Antialiased}) {
        const QImage img = draw(40, 40, mode, [](TGraphics &g) {
            // The expected pixels show the line turned about (20, 20): from (20, 20) to (34, 20)
            // becomes a line down to (20, 34), leaving (30, 20) and (20, 10) white.
            g.translateTransform(20, 20);
            g.rotateTransform(90);
            g.translateTransform(-20, -20);
            g.drawLine(TGraphicsPen::solid(kRed, 2), QPointF(20, 20), QPointF(34, 20));
        });
        EXPECT_TRUE(inked(img, 20, 30));
        EXPECT_FALSE(inked(img, 30, 20));
        EXPECT_FALSE(inked(img, 20, 10));
    }
}

TEST(GraphicsTransform, SetMatrixReplacesTheTransforms)
{
    const QImage img = draw(40, 40, TRenderMode::Plain, [](TGraphics &g) {
        g.translateTransform(30, 30);
        // `setTransform` discards the earlier translation and `resetTransform` returns to
        // identity. The 4 x 4 square lands at (2, 3) and the single pixel at (20, 20), for 16 + 1
        // = 17 inked pixels.
        g.setTransform(QTransform::fromTranslate(2, 3));
        EXPECT_EQ(g.transform(), QTransform::fromTranslate(2, 3));
        g.fillRectangle(TGraphicsBrush::solid(kRed), QRectF(0, 0, 4, 4));
        g.resetTransform();
        g.fillRectangle(TGraphicsBrush::solid(kRed), QRectF(20, 20, 1, 1));
    });
    EXPECT_EQ(inkBounds(img.copy(0, 0, 10, 10)), QRect(2, 3, 4, 4));
    EXPECT_TRUE(inked(img, 20, 20));
    EXPECT_EQ(inkCount(img), 17);
}

TEST(GraphicsTransform, ThePaintersOwnTransformIsKept)
{
    QImage img = canvas(20, 20);
    QPainter p(&img);
    p.translate(5, 6);
    {
        // `TGraphics` lives in its own scope so it is gone before the painter is checked. The
        // painter must keep its own (5, 6) translation and no antialiasing hint, and the fill
        // inside used that translation.
        TGraphics g(p, TRenderMode::Plain);
        g.fillRectangle(TGraphicsBrush::solid(kRed), QRectF(0, 0, 2, 2));
    }
    EXPECT_EQ(p.worldTransform(), QTransform::fromTranslate(5, 6));
    EXPECT_FALSE(p.testRenderHint(QPainter::Antialiasing));
    p.end();
    EXPECT_EQ(inkBounds(img), QRect(5, 6, 2, 2));
}

TEST(GraphicsBrush, HatchTilesStayUprightAtTheSurfaceOrigin)
{
    // Style 0 (Horizontal) paints the first row of each 8 x 8 tile. The surface origin is where
    // the painter stood when the layer was made; the figure's own moves and turns do not shift it.
    QImage img = canvas(40, 40);
    QPainter p(&img);
    p.translate(1, 1);
    {
        TGraphics g(p, TRenderMode::Plain);
        // The moves and the 30 degree turn about (15, 15) affect only the figure. The hatch rows
        // must still fall on y 1, 9, 17 and so on, set by the painter's own (1, 1) offset.
        g.translateTransform(3, 2);
        g.translateTransform(15, 15);
        g.rotateTransform(30);
        g.translateTransform(-15, -15);
        // The rectangle is oversized so that, even turned, it covers every tested pixel of column
        // 20.
        g.fillRectangle(TGraphicsBrush::hatch(0, kRed, Qt::white), QRectF(-20, -20, 80, 80));
    }
    p.end();
    for (int y = 1; y < 40; ++y)
        EXPECT_EQ(inked(img, 20, y), (y - 1) % 8 == 0) << y;
}

TEST(GraphicsBrush, HatchStylesFromTheDataFile)
{
    // Styles run from 0 to 52. Index 53 and negative indices throw `VnsError`.
    EXPECT_EQ(HatchStyle(0).name, QStringLiteral("Horizontal"));
    EXPECT_EQ(HatchStyle(12).name, QStringLiteral("50Percent"));
    EXPECT_EQ(HatchStyle(52).name, QStringLiteral("SolidDiamond"));
    EXPECT_THROW(HatchStyle(53), VnsError);
    EXPECT_THROW(HatchStyle(-1), VnsError);

    // Exact pixel styles use the two colours only; the three diagonal ones are smoothed.
    for (int style = 0; style < kHatchStyleCount; ++style) {
        // Every tile is 8 x 8. In unsmoothed styles each pure pixel must agree with `isSet`, and a
        // style shows blended pixels exactly when it is marked antialiased.
        const QImage tile = HatchTile(style, kRed, Qt::white);
        ASSERT_EQ(tile.size(), QSize(8, 8));
        int mixed = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const QRgb px = tile.pixel(x, y);
                if (px != qRgb(255, 0, 0) && px != qRgb(255, 255, 255)) {
                    ++mixed;
                } else if (!HatchStyle(style).antialiased) {
                    EXPECT_EQ(px == qRgb(255, 0, 0), HatchStyle(style).isSet(x, y)) << style;
                }
            }
        EXPECT_EQ(mixed > 0, HatchStyle(style).antialiased) << style;
    }
    // 50 % is a checkerboard.
    const QImage half = HatchTile(12, kRed, Qt::white);
    // The checkerboard starts with ink at the top-left pixel.
    EXPECT_EQ(half.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(half.pixel(1, 0), qRgb(255, 255, 255));
}

// Tiles are the right way up: the forward diagonal runs from the upper left to the lower right,
// the downward diagonals go down to the right, and the solid diamond has its point on the top row
// and an empty last row.
TEST(GraphicsBrush, HatchTilesAreTheRightWayUp)
{
    // A pixel counts as ink when green is below half, which also counts the darker blends of the
    // smoothed diagonal styles.
    const auto inkAt = [](const QImage &tile, int x, int y) { return qGreen(tile.pixel(x, y)) < 128; };
    const QImage forward = HatchTile(2, kRed, Qt::white);
    const QImage backward = HatchTile(3, kRed, Qt::white);
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(inkAt(forward, i, i)) << i;
        EXPECT_FALSE(inkAt(forward, 7 - i, i) && i != 7 - i) << i;
        EXPECT_TRUE(inkAt(backward, 7 - i, i)) << i;
    }
    struct Case {
        int style;
        int row;
        const char *inked; // the row's set pixels, left to right
    };
    // Each row is read left to right as a string of 1s and 0s, so a failure prints the whole row.
    const Case cases[] = {
        {18, 0, "10001000"}, {18, 1, "01000100"},                      // LightDownwardDiagonal
        {19, 0, "00010001"}, {19, 1, "00100010"},                      // LightUpwardDiagonal
        {52, 0, "00010000"}, {52, 3, "11111110"}, {52, 7, "00000000"}, // SolidDiamond
        {45, 0, "00000011"}, {45, 7, "00000001"},                      // Shingle
    };
    for (const Case &c : cases) {
        const QImage tile = HatchTile(c.style, kRed, Qt::white);
        QString row;
        for (int x = 0; x < 8; ++x)
            row += inkAt(tile, x, c.row) ? u'1' : u'0';
        EXPECT_EQ(row, QLatin1String(c.inked)) << "style " << c.style << " row " << c.row;
    }
}

TEST(GraphicsBrush, TexturesTileFromTheFigureOrigin)
{
    // A 2 x 2 checker with blue on the main diagonal and green off it.
    QImage tex(2, 2, QImage::Format_RGB32);
    tex.setPixel(0, 0, qRgb(0, 0, 255));
    tex.setPixel(1, 0, qRgb(0, 255, 0));
    tex.setPixel(0, 1, qRgb(0, 255, 0));
    tex.setPixel(1, 1, qRgb(0, 0, 255));
    for (TRenderMode mode : {TRenderMode::Plain, TRenderMode::Antialiased}) {
        const QImage img = draw(20, 20, mode, [&](TGraphics &g) {
            // The figure's corner ends up at (6, 6). Tiling from there puts blue at (8, 8) and (9,
            // 9) and green at (9, 8), at tile offsets (0, 0), (1, 1) and (1, 0).
            g.translateTransform(5, 5);
            g.fillRectangle(TGraphicsBrush::textureOf(tex), QRectF(1, 1, 8, 8));
        });
        EXPECT_EQ(img.pixel(8, 8), qRgb(0, 0, 255));
        EXPECT_EQ(img.pixel(9, 8), qRgb(0, 255, 0));
        EXPECT_EQ(img.pixel(9, 9), qRgb(0, 0, 255));
    }
}

TEST(GraphicsErrors, FailuresCarryTheStatusName)
{
    QImage img = canvas(4, 4);
    // A default-constructed `QPainter` is inactive. Building a `TGraphics` on it must throw
    // `TGraphicsError` with status `InvalidParameter` and a message formed from the status name.
    QPainter inactive;
    try {
        TGraphics g(inactive, TRenderMode::Plain);
        FAIL() << "no error for an inactive painter";
    } catch (const TGraphicsError &e) {
        EXPECT_EQ(e.status(), TGraphicsStatus::InvalidParameter);
        EXPECT_EQ(e.message(), QStringLiteral("Gdiplus Error: InvalidParameter"));
    }
    // A null texture and style 53 raise `TGraphicsError`, while -1 raises `VnsError`, so the two
    // out-of-range sides of `hatch` fail differently.
    EXPECT_THROW(TGraphicsBrush::textureOf(QImage()), TGraphicsError);
    EXPECT_THROW(TGraphicsBrush::hatch(53, kRed, Qt::white), TGraphicsError);
    EXPECT_THROW(TGraphicsBrush::hatch(-1, kRed, Qt::white), VnsError);
}

TEST(GraphicsText, StringIsCentredInItsBoxAndNotClipped)
{
    TFontRequest r;
    r.height = -20;
    const TTextFont font(r);
    // A 20 px glyph drawn in the 40 x 40 box at (10, 10) is centred when its ink centre lies near
    // (30, 30).
    const QImage img = draw(60, 60, TRenderMode::Antialiased,
                            [&](TGraphics &g) { g.drawString(font, u"中", QRectF(10, 10, 40, 40), kRed); });
    const QRect b = inkBounds(img);
    EXPECT_NEAR(b.center().x(), 30, 2);
    EXPECT_NEAR(b.center().y(), 30, 2);
    // A box far too small does not clip.
    const QImage small = draw(60, 60, TRenderMode::Antialiased,
                              [&](TGraphics &g) { g.drawString(font, u"中中中", QRectF(29, 29, 2, 2), kRed); });
    EXPECT_GT(inkBounds(small).width(), 50);
}

TEST(GraphicsText, RunsTurnClockwiseAboutTheirCellCorner)
{
    TFontRequest r;
    r.height = -20;
    const TTextFont font(r);
    const QImage img = draw(100, 100, TRenderMode::Plain,
                            [&](TGraphics &g) { g.drawTextRun(font, u"中中", QPointF(50, 50), 90, 0, kRed); });
    // Turned 90 degrees clockwise, the text runs down and its cells lie left of the corner.
    const QRect b = inkBounds(img);
    EXPECT_GE(b.left(), 29);
    EXPECT_LE(b.right(), 50);
    EXPECT_GE(b.top(), 49);
    EXPECT_GT(b.bottom(), 85);
}

TEST(GraphicsText, KeptPicturesMatchDirectDrawing)
{
    // Text goes through a picture cache; it must land exactly where a direct fill would.
    TFontRequest r;
    r.height = -23;
    const TTextFont font(r);
    // The reference path uses the same text and spacing 2. The direct painter shifts by half a
    // pixel to match smooth mode's whole-coordinate pixel centres, then moves and turns like the
    // run.
    const QPainterPath path = font.runPath(u"澄岚", 2, false);
    for (double angle : {0.0, 33.0, 200.0}) {
        // A fractional position checks that the cached picture is not snapped to whole pixels.
        for (QPointF at : {QPointF(30, 40), QPointF(30.3, 40.7)}) {
            const QImage cached = draw(100, 100, TRenderMode::Antialiased,
                                       [&](TGraphics &g) { g.drawTextRun(font, u"澄岚", at, angle, 2, kRed); });
            QImage direct = canvas(100, 100);
            {
                QPainter p(&direct);
                p.setRenderHint(QPainter::Antialiasing);
                p.translate(0.5, 0.5);
                p.translate(at);
                p.rotate(angle);
                p.fillPath(path, kRed);
            }
            int far = 0;
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 100; ++x)
                    far += std::abs(qGreen(cached.pixel(x, y)) - qGreen(direct.pixel(x, y))) > 8;
            // At most 3 pixels may differ by more than 8 in green between the cached and direct
            // images.
            EXPECT_LE(far, 3) << angle << " at " << at.x();
            EXPECT_GT(inkCount(cached), 100);
        }
    }
}

TEST(GraphicsText, ThickenedRunsAreStrokedWithoutSmoothing)
{
    TFontRequest r;
    r.height = -24;
    const TTextFont font(r);
    // The last argument of `drawTextRun` is the thickening width, and `run(0)` adds none.
    auto run = [&](double thicken) {
        return draw(80, 40, TRenderMode::Plain,
                    [&](TGraphics &g) { g.drawTextRun(font, u"中", QPointF(10, 8), 0, 0, kRed, thicken); });
    };
    const QImage smooth = run(0);
    const QImage thick = run(3);
    int partial = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 80; ++x) {
            const QRgb px = thick.pixel(x, y);
            partial += px != qRgb(255, 0, 0) && px != qRgb(255, 255, 255);
        }
    // Thickened text in plain mode must stay two-coloured, gain more than 50 ink pixels, and grow
    // about 3 px wider, within a tolerance of 2.
    EXPECT_EQ(partial, 0);
    EXPECT_GT(inkCount(thick), inkCount(smooth) + 50);
    EXPECT_NEAR(inkBounds(thick).width(), inkBounds(smooth).width() + 3, 2);
}
