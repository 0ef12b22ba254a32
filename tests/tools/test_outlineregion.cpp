/*
 * Checks the regions FrameRegion builds for frame shapes, probed pixel by pixel with contains().
 * Rectangles are half-open boxes, ellipses are inscribed in the box, round rectangles cut corners
 * of a quarter of the shorter side, and polygon shapes are filled by the winding rule from the
 * vertices passed in and are empty without them. The seal overload moves vertices from seal to box
 * coordinates and ignores them for an ellipse.
 */
#include "tools/mosaic.h"
#include "tools/outlineregion.h"

#include <gtest/gtest.h>

using namespace vns;

namespace {

struct PointCase {
    int x, y;
    bool inside;
};

void expectPoints(const TOutlineRegion &r, std::initializer_list<PointCase> cases)
{
    for (const auto &c : cases)
        EXPECT_EQ(r.contains(c.x, c.y), c.inside) << "(" << c.x << ", " << c.y << ")";
}

} // namespace

TEST(FrameRegion, RectangleHoldsTheBoxWithoutItsRightAndBottomEdges)
{
    // The empty vertex list is unused for a rectangle; the box covers x 0 to 99 and y 0 to 59.
    const auto r = FrameRegion(int(FrameShape::Rectangle), QSize(100, 60), {});
    expectPoints(r, {{0, 0, true},
                     {99, 0, true},
                     {0, 59, true},
                     {99, 59, true},
                     {100, 30, false},
                     {50, 60, false},
                     {-1, 30, false},
                     {50, -1, false}});
}

TEST(FrameRegion, EllipseIsInscribedInTheBox)
{
    // Odd sizes put the centre on whole pixel (75, 50), so the extremes at 0 and 150 are inside
    // and the mirror checks below are exact.
    const auto r = FrameRegion(int(FrameShape::Ellipse), QSize(151, 101), {});
    expectPoints(r, {{75, 50, true},
                     {0, 50, true},
                     {150, 50, true},
                     {75, 0, true},
                     {75, 100, true},
                     {151, 50, false},
                     {75, 101, false},
                     {0, 0, false},
                     {150, 100, false},
                     {10, 10, false}});
    // Symmetric about both axes of the box.
    for (int y = 0; y < 101; y += 7)
        for (int x = 0; x < 151; x += 5) {
            // x mirrors to 150 − x and y to 100 − y about the centre.
            EXPECT_EQ(r.contains(x, y), r.contains(150 - x, y)) << x << "," << y;
            EXPECT_EQ(r.contains(x, y), r.contains(x, 100 - y)) << x << "," << y;
        }
}

TEST(FrameRegion, RoundRectCornerIsAQuarterOfTheShorterSide)
{
    // min(100, 60) div 4 = 15: corner ellipses 15 × 15.
    const auto r = FrameRegion(int(FrameShape::RoundRect), QSize(100, 60), {});
    // Corners fall outside even at (1, 1), while (7, 0) and (3, 3) already lie inside the corner
    // arc.
    expectPoints(r, {{0, 0, false},
                     {99, 0, false},
                     {0, 59, false},
                     {99, 59, false},
                     {1, 1, false},
                     {7, 0, true},
                     {0, 7, true},
                     {3, 3, true},
                     {92, 0, true},
                     {50, 0, true},
                     {0, 30, true},
                     {99, 30, true},
                     {50, 59, true},
                     {100, 30, false},
                     {50, 60, false}});
}

TEST(FrameRegion, TriangleFromTheVerticesTheFrameDrew)
{
    // Apex-up triangle of a 100 × 60 frame with a 2 px pen.
    const QPolygon v{QPoint(1, 59), QPoint(99, 59), QPoint(50, 1)};
    // The vertices alone set the area, in frame coordinates: points on the bottom edge y = 59 and
    // the corners beside the slopes are outside.
    const auto r = FrameRegion(int(FrameShape::TriangleUp), QSize(100, 60), v);
    expectPoints(r, {{50, 30, true},
                     {50, 2, true},
                     {49, 2, true},
                     {50, 1, false}, // the apex is narrower than a pixel
                     {2, 58, true},
                     {98, 58, true},
                     {50, 59, false}, // bottom edge lies outside
                     {1, 1, false},
                     {99, 1, false},
                     {50, 0, false},
                     {0, 58, false}});
}

TEST(FrameRegion, PolygonShapesWithoutVerticesAreEmpty)
{
    // Every code from 3 to 7 is tried with no vertices; each must be empty and contain no point of
    // a grid running 2 pixels past the box.
    for (int shape : {3, 4, 5, 6, 7}) {
        const auto r = FrameRegion(shape, QSize(100, 100), {});
        EXPECT_TRUE(r.isEmpty()) << shape;
        for (int y = -2; y < 102; y += 3)
            for (int x = -2; x < 102; x += 3)
                ASSERT_FALSE(r.contains(x, y)) << shape;
    }
    // Two vertices make no area either.
    EXPECT_TRUE(TOutlineRegion::polygon(QPolygon{QPoint(0, 0), QPoint(50, 50)}).isEmpty());
    EXPECT_TRUE(TOutlineRegion().isEmpty());
}

TEST(FrameRegion, PolygonIsFilledByTheWindingRule)
{
    // A five-pointed star drawn in one stroke: its centre is wound twice. Even-odd filling
    // would leave it out.
    const QPolygon star{QPoint(50, 0), QPoint(79, 90), QPoint(2, 35), QPoint(98, 35), QPoint(21, 90)};
    const auto r = TOutlineRegion::polygon(star);
    EXPECT_TRUE(r.contains(50, 50));
    EXPECT_TRUE(r.contains(50, 10));
    // (5, 80) lies between two lower arms and (50, 95) below the lowest points at y = 90.
    EXPECT_FALSE(r.contains(5, 80));
    EXPECT_FALSE(r.contains(50, 95));
}

TEST(FrameRegion, DiamondEdgesAndBox)
{
    const QPolygon v{QPoint(50, 1), QPoint(1, 30), QPoint(50, 58), QPoint(98, 30)};
    const auto r = FrameRegion(int(FrameShape::Diamond), QSize(100, 60), v);
    EXPECT_TRUE(r.contains(50, 30));
    EXPECT_TRUE(r.contains(2, 30));
    EXPECT_FALSE(r.contains(1, 2));
    EXPECT_FALSE(r.contains(97, 57));
    // The vertices span x 1 to 98 and y 1 to 58, but the box ends there exclusively: width 97,
    // height 57.
    EXPECT_EQ(r.boundingRect(), QRect(1, 1, 97, 57));
}

TEST(FrameRegion, SealVerticesAreMovedToTheBoxOrigin)
{
    TSealParams p;
    p.frames[0].shape = int(FrameShape::TriangleDown);
    p.frames[0].x = 5;
    p.frames[0].y = 7;
    // The main frame's box sits one pixel past the frame's x and y: (5, 7) gives (6, 8).
    const QRect box = MainFrameBox(p);
    EXPECT_EQ(box, QRect(6, 8, p.mainFrameWidthPx(), p.mainFrameHeightPx()));

    const QPolygon local{QPoint(1, 1), QPoint(box.width() - 2, 1), QPoint(box.width() / 2, box.height() - 2)};
    // The seal overload takes vertices in seal coordinates and shifts them back by the box origin,
    // so it must match the frame-local region at every sampled point.
    const auto fromSeal = FrameRegion(p, local.translated(box.topLeft()));
    const auto fromFrame = FrameRegion(p.frames[0].shape, box.size(), local);
    for (int y = 0; y < box.height() + 10; y += 2)
        for (int x = 0; x < box.width() + 10; x += 2)
            ASSERT_EQ(fromSeal.contains(x, y), fromFrame.contains(x, y)) << x << "," << y;
    // (box.width() / 2, 3) lies just under the top edge of this downward triangle, in box
    // coordinates.
    EXPECT_TRUE(fromSeal.contains(box.width() / 2, 3));
}

TEST(FrameRegion, EllipseFromParametersIgnoresVertices)
{
    const TSealParams p; // default main frame: ellipse
    const auto r = FrameRegion(p, QPolygon{QPoint(0, 0), QPoint(1, 0), QPoint(0, 1)});
    // The kind stays Ellipse whatever vertices are passed, and the box sits at the origin rather
    // than at the frame's offset.
    EXPECT_EQ(r.kind(), TOutlineRegion::Kind::Ellipse);
    EXPECT_EQ(r.boundingRect(), QRect(0, 0, p.mainFrameWidthPx(), p.mainFrameHeightPx()));
}
