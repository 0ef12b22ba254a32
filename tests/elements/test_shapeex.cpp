// Frames and lines: outline computation, both drawing modes, stroke textures, vertices.

#include "elements/shapeex.h"

#include "elements/corners.h"

#include "testsupport.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace vns;
using vns::test::inkBounds;
using vns::test::paintElement;

namespace {

// Tests TShapeEx, the frame and line element. Shapes are built with makeShape, painted onto a
// white surface with paintElement, and checked by their ink bounds, single pixels, computed
// outline and stored vertices. Most checks run in both the smooth mode (setUseGdiplus(true)) and
// the plain mode, covering stroke placement, which colour fills the interior, stripe textures and
// clipping to the bounds. Every test that reads vertices paints the shape first. The wide-pen
// tests rebuild the expected figure as a polygon and measure each pixel centre's distance to it.
const QRgb kWhite = qRgb(255, 255, 255);
// A non-white background, so a clear interior shows blue and a filled one shows the brush colour.
const QRgb kBlue = qRgb(0, 0, 255);

// The pen is red and the brush clear, so on a white surface any non-white pixel is stroke. smooth
// picks the drawing mode through setUseGdiplus.
TShapeEx makeShape(TShapeType kind, QRect bounds, int pen, bool smooth)
{
    TShapeEx s;
    s.setBounds(bounds);
    s.setShape(kind);
    s.setPenWidth(pen);
    s.setPenColor(clRed);
    s.setUseGdiplus(smooth);
    s.setBrushStyle(TBrushStyle::bsClear);
    return s;
}

} // namespace

// The bounds start at (7, 9), yet every expected x and y is small, so the outline is in the
// shape's own coordinates. Pens 0 and 1 give the same rectangle outline. The circle's 56 px square
// is centred across the 100 px width: (100 - 56) / 2 = 22.
TEST(ShapeOutline, CommonComputation)
{
    struct Case {
        TShapeType kind;
        QSize size;
        int pen;
        TShapeOutline expected;
    };
    const Case cases[] = {
        {TShapeType::stRectangle, {100, 60}, 0, {0, 0, 100, 60, 60}},
        {TShapeType::stRectangle, {100, 60}, 1, {0, 0, 100, 60, 60}},
        {TShapeType::stCircle, {100, 60}, 5, {22, 2, 56, 56, 56}},
        {TShapeType::stTriangle1, {100, 60}, 2, {1, 1, 99, 59, 59}},
        {TShapeType::stSquare, {60, 100}, 4, {2, 22, 57, 57, 57}},
        {TShapeType::stRoundSquare, {65, 65}, 3, {1, 1, 63, 63, 63}},
        {TShapeType::stEllipse, {151, 151}, 4, {2, 2, 148, 148, 148}},
    };
    // The failure message names the kind and pen, because the loop runs many cases in one test.
    for (const Case &c : cases) {
        TShapeEx s = makeShape(c.kind, QRect(QPoint(7, 9), c.size), c.pen, true);
        EXPECT_EQ(s.outline(), c.expected) << int(c.kind) << " pen " << c.pen;
    }
}

// Angles wrap into 0..359, so -90 gives 270, 720 gives 0 and 365 gives 5. For these 100 x 60
// bounds the inset is clamped to 0..30.
TEST(ShapeSetters, LimitsOfAngleInsetAndStripe)
{
    TShapeEx s;
    // A fresh shape starts at 65 x 65.
    EXPECT_EQ(s.bounds(), QRect(0, 0, 65, 65));
    s.setBounds(QRect(0, 0, 100, 60));
    s.setAngle(-90);
    EXPECT_EQ(s.angle(), 270);
    s.setAngle(720);
    EXPECT_EQ(s.angle(), 0);
    s.setAngle(365);
    EXPECT_EQ(s.angle(), 5);
    s.setAroundWidth(500);
    EXPECT_EQ(s.aroundWidth(), 30);
    s.setAroundWidth(-5);
    EXPECT_EQ(s.aroundWidth(), 0);
    s.setAroundWidth(12);
    EXPECT_EQ(s.aroundWidth(), 12);

    // The text is parsed as a hatch style number. 60 is capped at 52, and negative or non-numeric
    // text gives 0.
    const std::pair<const char *, int> stripes[] = {{"60", 52}, {"-1", 0}, {"x", 0}, {"7", 7}, {"52", 52}, {"0", 0}};
    for (const auto &[text, style] : stripes)
        EXPECT_EQ(TShapeEx::stripeHatchStyle(QString::fromLatin1(text)), style) << text;
}

TEST(ShapeSmooth, CircleDrawnInItsSquare)
{
    // 100 x 60 with P = 5: the circle is drawn in (22, 2, 54, 54); the 5 px stroke reaches
    // 2.5 px either side and pixel centres lie on whole coordinates.
    TShapeEx s = makeShape(TShapeType::stCircle, QRect(0, 0, 100, 60), 5, true);
    const QImage img = paintElement(s, {100, 60});
    EXPECT_EQ(inkBounds(img), QRect(QPoint(20, 0), QPoint(78, 58)));
    // The centre of the ring stays white, because the brush is clear.
    EXPECT_EQ(img.pixel(49, 29), kWhite);
}

// Each triangle vertex is inset by half the 2 px pen. The apex sits at 100 / 2 = 50.
// PolygonPointsText writes each vertex as "x,y" followed by CR LF.
TEST(ShapeSmooth, TriangleVerticesAndText)
{
    TShapeEx s = makeShape(TShapeType::stTriangle1, QRect(0, 0, 100, 60), 2, true);
    QImage img = paintElement(s, {100, 60});
    EXPECT_EQ(s.localVertices(), QPolygon({QPoint(1, 59), QPoint(99, 59), QPoint(50, 1)}));
    EXPECT_EQ(s.PolygonPointsText(), QStringLiteral("1,59\r\n99,59\r\n50,1\r\n"));

    // Vertices in surface coordinates follow the shape's place; the text keeps its own.
    s.setBounds(QRect(10, 20, 100, 60));
    img = paintElement(s, {120, 90});
    EXPECT_EQ(s.vertices(), QPolygon({QPoint(11, 79), QPoint(109, 79), QPoint(60, 21)}));
    EXPECT_EQ(s.PolygonPointsText(), QStringLiteral("1,59\r\n99,59\r\n50,1\r\n"));
}

// Each kind starts as a painted diamond with 4 vertices and is then repainted as that kind.
// Non-polygon kinds must empty the stored vertices instead of keeping the diamond's. The polygon
// range depends on stTriangle1..stDiamond being contiguous in the enum.
TEST(ShapeVertices, OnlyTrianglesAndTheDiamondKeepThem)
{
    for (bool smooth : {true, false}) {
        for (int k = 0; k < kShapeTypeCount; ++k) {
            const TShapeType kind = TShapeType(k);
            TShapeEx s = makeShape(TShapeType::stDiamond, QRect(0, 0, 80, 50), 3, smooth);
            paintElement(s, {80, 50});
            ASSERT_EQ(s.localVertices().size(), 4);
            s.setShape(kind);
            paintElement(s, {80, 50});
            const bool polygon = kind >= TShapeType::stTriangle1 && kind <= TShapeType::stDiamond;
            const int expected = !polygon ? 0 : kind == TShapeType::stDiamond ? 4 : 3;
            EXPECT_EQ(s.localVertices().size(), expected) << k;
            // The CR LF count equals the vertex count, because each vertex line ends in one.
            EXPECT_EQ(s.PolygonPointsText().count(QStringLiteral("\r\n")), expected) << k;
            if (expected == 0) {
                EXPECT_TRUE(s.PolygonPointsText().isEmpty());
            }
        }
    }
}

TEST(ShapeSmooth, InsetAndRotation)
{
    TShapeEx s = makeShape(TShapeType::stRectangle, QRect(0, 0, 60, 40), 2, true);
    s.setAroundWidth(5);
    QImage img = paintElement(s, {60, 40});
    // Rectangle (X+A, Y+A, W-1-2A, H-1-2A) = (6, 6, 48, 28): the 2 px stroke covers 5..7 and 53..55.
    EXPECT_EQ(inkBounds(img), QRect(QPoint(5, 5), QPoint(55, 35)));

    // A horizontal line turned by 90 degrees about the centre stands upright.
    TShapeEx line = makeShape(TShapeType::stHLine, QRect(0, 0, 41, 41), 1, true);
    // Turned 90 degrees, the ink must be at most 3 px wide and span at least 38 of the 41 rows.
    line.setAngle(90);
    img = paintElement(line, {41, 41});
    const QRect b = inkBounds(img);
    EXPECT_LE(b.width(), 3);
    EXPECT_GE(b.height(), 38);
}

// Setting a brush colour does not fill anything while the style is bsClear, in either mode.
TEST(ShapeFill, ClearBrushLeavesTheInteriorAlone)
{
    for (bool smooth : {true, false}) {
        TShapeEx s = makeShape(TShapeType::stEllipse, QRect(0, 0, 60, 40), 2, smooth);
        s.setBrush({makeColor(0, 255, 0), TBrushStyle::bsClear});
        s.setBrushColor(makeColor(0, 255, 0));
        EXPECT_EQ(paintElement(s, {60, 40}, kBlue).pixel(30, 20), kBlue);
    }
}

// The two modes take the fill from different places. Smooth mode uses brushColor (yellow) and
// plain mode uses the brush's own colour (green).
TEST(ShapeFill, SmoothUsesBrushColorPlainUsesTheBrush)
{
    TShapeEx s = makeShape(TShapeType::stRectangle, QRect(0, 0, 60, 40), 2, true);
    s.setBrush({makeColor(0, 255, 0), TBrushStyle::bsSolid});
    s.setBrushColor(makeColor(255, 255, 0));
    EXPECT_EQ(paintElement(s, {60, 40}, kBlue).pixel(30, 20), qRgb(255, 255, 0));
    s.setUseGdiplus(false);
    EXPECT_EQ(paintElement(s, {60, 40}, kBlue).pixel(30, 20), qRgb(0, 255, 0));
}

TEST(ShapeFill, SmoothFillCoversTheInnerHalfOfTheStroke)
{
    // P = 6: X = 3; the left stroke runs from x = 0 to 6, the fill from x = 3 on.
    TShapeEx s = makeShape(TShapeType::stRectangle, QRect(0, 0, 60, 40), 6, true);
    s.setBrush({clWhite, TBrushStyle::bsSolid});
    s.setBrushColor(makeColor(0, 255, 0));
    const QImage img = paintElement(s, {60, 40}, kBlue);
    // Pixels 1 and 2 lie in the outer half of the stroke and stay red. Pixel 4 is in the inner
    // half, which the fill covers.
    EXPECT_EQ(img.pixel(1, 20), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(2, 20), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(4, 20), qRgb(0, 255, 0));
    EXPECT_EQ(img.pixel(30, 20), qRgb(0, 255, 0));
}

TEST(ShapePlain, SharpOutlinesInsideTheRectangle)
{
    // 65 x 65 with P = 4: rectangle (2, 2) to (64, 64); the pen covers pixels 0..3 and 61..64.
    TShapeEx s = makeShape(TShapeType::stRectangle, QRect(0, 0, 65, 65), 4, false);
    const QImage img = paintElement(s, {70, 70});
    // The ink fills exactly the 65 x 65 bounds and never spills past them.
    EXPECT_EQ(inkBounds(img), QRect(0, 0, 65, 65));
    // Along row 32, only the two 4 px pen bands may be inked.
    for (int x = 0; x < 70; ++x) {
        const bool ink = (x >= 0 && x <= 3) || (x >= 61 && x <= 64);
        EXPECT_EQ(img.pixel(x, 32) != kWhite, ink) << x;
    }
    // Plain mode draws without anti-aliasing, so every pixel is either pure white or pure red.
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 70; ++x)
            EXPECT_TRUE(img.pixel(x, y) == kWhite || img.pixel(x, y) == qRgb(255, 0, 0));
}

TEST(ShapePlain, LinesOfTheSeal)
{
    struct Case {
        TShapeType kind;
        QSize size;
        int pen;
        QRect ink;
    };
    const Case cases[] = {
        // (X, Hc div 2) to (X+W, Hc div 2), the last pixel left out.
        {TShapeType::stHLine, {33, 9}, 1, QRect(0, 4, 33, 1)},
        {TShapeType::stVLine, {9, 33}, 1, QRect(4, 0, 1, 33)},
        // Wide pens have round ends, cut by the shape's rectangle.
        {TShapeType::stHLine, {33, 9}, 2, QRect(0, 3, 33, 2)},
        {TShapeType::stVLine, {9, 33}, 3, QRect(3, 0, 3, 33)},
        // (X, Y) to (X+W, Y+Hc-P) and (X+W-1, Y) to (X, Y+Hc-P).
        {TShapeType::stDiagonal1, {20, 20}, 1, QRect(0, 0, 20, 19)},
        {TShapeType::stDiagonal2, {20, 20}, 1, QRect(1, 0, 19, 19)},
    };
    // The surface is 4 px larger than the shape, so any cut-off comes from the shape's rectangle
    // and not from the image edge.
    for (const Case &c : cases) {
        TShapeEx s = makeShape(c.kind, QRect(QPoint(0, 0), c.size), c.pen, false);
        EXPECT_EQ(inkBounds(paintElement(s, c.size + QSize(4, 4))), c.ink) << int(c.kind) << " pen " << c.pen;
    }
}

TEST(ShapePlain, PolygonsStoreTheirVertices)
{
    TShapeEx s = makeShape(TShapeType::stTriangle4, QRect(0, 0, 40, 30), 2, false);
    paintElement(s, {40, 30});
    // stTriangle4 points right. Its apex sits at mid-height, 30 / 2 = 15, and all vertices are
    // inset by the 1 px half-pen.
    EXPECT_EQ(s.localVertices(), QPolygon({QPoint(1, 1), QPoint(1, 29), QPoint(39, 15)}));
}

TEST(ShapeStroke, HatchAnchoredAtTheSurfaceOrigin)
{
    // Style 0 paints rows 0, 8, 16, ... of the surface, wherever the shape stands.
    TShapeEx s = makeShape(TShapeType::stRectangle, QRect(3, 2, 60, 60), 10, true);
    // Stripe text "0" selects hatch style 0 for the stroke.
    s.setFillingStripe(QStringLiteral("0"));
    const QImage img = paintElement(s, {70, 70});
    // The left band lies fully inside the 10 px stroke at x = 8 (surface).
    for (int y = 16; y < 50; ++y)
        EXPECT_EQ(img.pixel(8, y), (y % 8 == 0) ? qRgb(255, 0, 0) : kWhite) << y;
}

// One file is a real 4 x 4 green picture and another holds text that no image reader can decode. A
// readable picture tiles the stroke with its colour. An unreadable file, a missing file or an
// empty path falls back to the solid red pen. Pixel (5, 30) lies inside the 10 px left stroke.
TEST(ShapeStroke, PictureTiledOrSolidWhenUnreadable)
{
    const QString dir = vns::test::freshTempDir("stripe");
    QImage green(4, 4, QImage::Format_RGB32);
    green.fill(qRgb(0, 200, 0));
    const QString picture = dir + "/green.png";
    ASSERT_TRUE(green.save(picture));
    const QString notPicture = dir + "/broken.png";
    {
        QFile f(notPicture);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    }
    struct Case {
        QString stripe;
        QRgb expected;
    };
    const Case cases[] = {
        {picture, qRgb(0, 200, 0)},
        {notPicture, qRgb(255, 0, 0)},
        {dir + "/missing.png", qRgb(255, 0, 0)},
        {QString(), qRgb(255, 0, 0)},
    };
    for (const Case &c : cases) {
        TShapeEx s = makeShape(TShapeType::stRectangle, QRect(0, 0, 60, 60), 10, true);
        s.setFillingStripe(c.stripe);
        EXPECT_EQ(paintElement(s, {60, 60}).pixel(5, 30), c.expected) << c.stripe.toStdString();
    }
}

TEST(ShapeClip, NothingOutsideTheRectangle)
{
    // A thick diagonal turned 45 degrees would stick out of its square if it were not clipped to
    // the bounds.
    TShapeEx s = makeShape(TShapeType::stDiagonal1, QRect(10, 10, 30, 30), 8, true);
    s.setAngle(45);
    const QImage img = paintElement(s, {60, 60});
    EXPECT_TRUE(QRect(10, 10, 30, 30).contains(inkBounds(img)));
}

TEST(ShapeClip, DegenerateSizesDrawNothingAndDoNotFail)
{
    // Zero, one-pixel and very thin sizes are mixed with the default 65 x 65. Pens go up to 900,
    // far wider than any shape. Each case must either draw nothing or stay inside the bounds.
    const QSize sizes[] = {{0, 0}, {1, 1}, {3, 40}, {65, 65}};
    for (const QSize size : sizes) {
        for (int pen : {0, 1, 4, 900}) {
            for (bool smooth : {true, false}) {
                for (int k = 0; k < kShapeTypeCount; ++k) {
                    TShapeEx s = makeShape(TShapeType(k), QRect(QPoint(5, 5), size), pen, smooth);
                    s.setBrushStyle(TBrushStyle::bsSolid);
                    s.setAroundWidth(3);
                    const QImage img = paintElement(s, {80, 80});
                    EXPECT_TRUE(inkBounds(img).isNull() || QRect(QPoint(5, 5), size).contains(inkBounds(img)))
                        << k << " pen " << pen;
                }
            }
        }
    }
}

namespace {

// Returns the shortest distance from p to the polyline's segments. The caller must repeat the
// first point at the end to close the figure. With fewer than two points no segment exists, and
// 1e9 is returned.
double distanceToOutline(QPointF p, const QPolygonF &outline)
{
    double best = 1e9;
    for (qsizetype i = 0; i + 1 < outline.size(); ++i) {
        const QPointF a = outline[i];
        const QPointF ab = outline[i + 1] - a;
        const double len2 = QPointF::dotProduct(ab, ab);
        // t is clamped to 0..1 so the nearest point stays on the segment. A zero-length segment
        // measures to its start point. Example: p = (5, 5) against (0, 0)-(10, 0) gives t = 0.5
        // and a distance of 5.
        const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / len2, 0.0, 1.0) : 0.0;
        const QPointF d = p - (a + ab * t);
        best = std::min(best, std::hypot(d.x(), d.y()));
    }
    return best;
}

} // namespace

// Every point within half the pen's width of the outline is inked, and nothing much beyond it,
// however wide the pen: a pen wider than the radius gives a filled disc, never a hole.
TEST(ShapeWidePen, EveryPointWithinHalfThePenIsInked)
{
    struct Case {
        TShapeType kind;
        QSize size;
        int pen;
    };
    const Case cases[] = {
        {TShapeType::stEllipse, {16, 16}, 10},    {TShapeType::stEllipse, {151, 151}, 60},
        {TShapeType::stEllipse, {151, 151}, 150}, {TShapeType::stEllipse, {120, 60}, 50},
        {TShapeType::stRoundRect, {100, 80}, 50}, {TShapeType::stRoundRect, {100, 80}, 70},
        {TShapeType::stEllipse, {151, 151}, 8},
    };
    for (const Case &c : cases)
        for (const bool smooth : {false, true}) {
            const QPoint origin(30, 30);
            TShapeEx s = makeShape(c.kind, QRect(origin, c.size), c.pen, smooth);
            const QImage img = paintElement(s, c.size + QSize(60, 60));
            const TShapeOutline o = s.outline();
            // The figure as each mode places it; plain mode addresses pixels by their corners.
            const double shift = smooth ? 0.0 : ((c.pen <= 1 || c.pen % 2 == 1) ? 0.5 : 0.0);
            // Smooth mode's figure is 2 px smaller than the outline and plain mode's is 1 px
            // smaller.
            const QRectF box(o.x + shift, o.y + shift, o.w - (smooth ? 2 : 1), o.h - (smooth ? 2 : 1));
            QPainterPath path;
            // The smooth round rectangle uses RoundedRectPath with radius s / 4. The plain one
            // uses addRoundedRect with half that radius.
            if (c.kind == TShapeType::stEllipse)
                path.addEllipse(box);
            else if (smooth)
                path = RoundedRectPath(QRectF(o.x, o.y, o.w - 1, o.h - 1), o.s / 4);
            else
                path.addRoundedRect(box, (o.s / 4) / 2.0, (o.s / 4) / 2.0);
            QPolygonF outline = path.toFillPolygon();
            if (outline.isEmpty()) // a box without area: its corners are the outline
                outline << box.normalized().topLeft() << box.normalized().topRight() << box.normalized().bottomRight()
                        << box.normalized().bottomLeft();
            // A single point is doubled into a zero-length segment, so distanceToOutline measures
            // a point distance instead of returning 1e9.
            if (outline.size() == 1)
                outline << outline.front();
            outline << outline.front();
            // Pen 0 is treated as 1, so the half-width is never below 0.5.
            const double half = std::max(1, c.pen) / 2.0;
            int holes = 0;
            int spill = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) {
                    // Converts the pixel to shape coordinates. Plain mode measures from the
                    // pixel's middle, matching the half-pixel shift above.
                    const QPointF centre = QPointF(x, y) - origin + (smooth ? QPointF(0, 0) : QPointF(0.5, 0.5));
                    const double d = distanceToOutline(centre, outline);
                    const bool ink = img.pixel(x, y) != kWhite;
                    // A 1.5 px margin on each side absorbs anti-aliasing and rounding. Holes are
                    // white pixels well within the pen band, and spill is ink well beyond it.
                    holes += d <= half - 1.5 && !ink;
                    spill += d >= half + 1.5 && ink;
                }
            EXPECT_EQ(holes, 0) << int(c.kind) << " " << c.size.width() << " pen " << c.pen << " smooth " << smooth;
            EXPECT_EQ(spill, 0) << int(c.kind) << " " << c.size.width() << " pen " << c.pen << " smooth " << smooth;
        }
}

// The same for the frames with corners: every point within half the pen's width of the outline
// is inked, a pen wider than the figure fills it, and the inside farther than that stays clear.
// Corners may reach further out (mitred joins), so only the inside is checked for spill.
TEST(ShapeWidePen, FramesWithCornersHaveNoHoles)
{
    const TShapeType kinds[] = {TShapeType::stTriangle1, TShapeType::stTriangle2, TShapeType::stTriangle3,
                                TShapeType::stTriangle4, TShapeType::stDiamond,   TShapeType::stRectangle,
                                TShapeType::stSquare};
    struct Size {
        QSize size;
        std::vector<int> pens;
    };
    // Several pens are wider than the shorter side, for example 7 x 40 with pen 9, so the stroke
    // must fill the figure solidly.
    const Size sizes[] = {
        {{100, 60}, {1, 4, 20, 30, 45, 60, 100}},
        {{151, 151}, {8, 60, 100, 150}},
        {{16, 16}, {3, 6, 10, 15}},
        {{7, 40}, {2, 6, 9}},
        {{200, 20}, {5, 12, 19, 30}},
    };
    for (const TShapeType kind : kinds)
        for (const Size &sz : sizes)
            for (const int pen : sz.pens)
                for (const bool smooth : {false, true}) {
                    const QPoint origin(30, 30);
                    TShapeEx s = makeShape(kind, QRect(origin, sz.size), pen, smooth);
                    const QImage img = paintElement(s, sz.size + QSize(60, 60));
                    QPolygonF figure = QPolygonF(s.localVertices());
                    if (figure.isEmpty()) { // rectangles keep no vertices
                        const TShapeOutline o = s.outline();
                        // A smooth square is checked against a side of s - 2. Any other kind uses
                        // w - 1 by h - 1, and -1 marks that no side applies.
                        const int side = smooth && kind == TShapeType::stSquare ? o.s - 2 : -1;
                        const QRectF box(o.x, o.y, side >= 0 ? side : o.w - 1, side >= 0 ? side : o.h - 1);
                        figure << box.topLeft() << box.topRight() << box.bottomRight() << box.bottomLeft();
                    }
                    const double shift = smooth ? 0.0 : ((pen <= 1 || pen % 2 == 1) ? 0.5 : 0.0);
                    figure.translate(shift, shift);
                    QPolygonF outline = figure;
                    outline << outline.front();
                    const double half = std::max(1, pen) / 2.0;
                    int holes = 0;
                    int spill = 0;
                    for (int y = 0; y < img.height(); ++y)
                        for (int x = 0; x < img.width(); ++x) {
                            const QPointF centre =
                                QPointF(x, y) - origin + (smooth ? QPointF(0, 0) : QPointF(0.5, 0.5));
                            const double d = distanceToOutline(centre, outline);
                            const bool ink = img.pixel(x, y) != kWhite;
                            // Holes are only counted where the pixel centre is inside the bounds,
                            // because stroke outside them is clipped.
                            const bool inShape =
                                QRectF(0.5, 0.5, sz.size.width() - 1, sz.size.height() - 1).contains(centre);
                            holes += d <= half - 1.5 && inShape && !ink;
                            // Spill is only counted inside the figure, since mitred corners may
                            // legitimately reach further out.
                            spill += d >= half + 1.5 && figure.containsPoint(centre, Qt::OddEvenFill) && ink;
                        }
                    // Builds the failure message on demand, so both EXPECTs name the same case.
                    const auto what = [&] {
                        return testing::Message() << "kind " << int(kind) << " " << sz.size.width() << "x"
                                                  << sz.size.height() << " pen " << pen << " smooth " << smooth;
                    };
                    EXPECT_EQ(holes, 0) << what();
                    EXPECT_EQ(spill, 0) << what();
                }
}
