// The corner-rounding path builder.

#include "elements/corners.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vns;

namespace {

// Repeats the first point at the end, so the five points make four edges and the tests get a
// figure that `closed()` reports as closed.
QList<QPointF> rectangle(double x, double y, double w, double h)
{
    return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}};
}

// Compares with a 1e-9 tolerance instead of exact equality, because corner points and arc centres
// come out of trigonometry.
void expectPoint(const QPointF &a, const QPointF &b)
{
    EXPECT_NEAR(a.x(), b.x(), 1e-9);
    EXPECT_NEAR(a.y(), b.y(), 1e-9);
}

} // namespace

TEST(Corners, RectangleEdgesShortenedAndJoinedByQuarterCircles)
{
    // With radius 10 on a 100 x 60 rectangle, each corner trims 10 from both edges it joins, so
    // the top edge keeps x 10 to 90 and the right edge keeps y 10 to 50.
    const TCorners c(rectangle(0, 0, 100, 60), 10);
    ASSERT_TRUE(c.closed());
    const auto &items = c.items();
    // A closed figure of four edges is expected to give four lines and four arcs, alternating and
    // starting with a line.
    ASSERT_EQ(items.size(), 8u); // edge, corner, edge, corner, ...
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i].kind, i % 2 == 0 ? TCorners::Item::Kind::Line : TCorners::Item::Kind::Arc);

    expectPoint(items[0].line.from, {10, 0});
    expectPoint(items[0].line.to, {90, 0});
    expectPoint(items[2].line.from, {100, 10});
    expectPoint(items[2].line.to, {100, 50});
    // The left edge is walked upward toward the starting corner, so its `from` point lies below
    // its `to` point.
    expectPoint(items[6].line.from, {0, 50});
    expectPoint(items[6].line.to, {0, 10});

    // Top-right corner: centre (90, 10), from 12 o'clock (-90) a quarter turn clockwise.
    const TCornersArc &a = items[1].arc;
    EXPECT_TRUE(a.enabled);
    expectPoint(a.centre, {90, 10});
    EXPECT_NEAR(a.radius, 10, 1e-9);
    EXPECT_NEAR(a.startAngle, -90, 1e-9);
    EXPECT_NEAR(a.sweepAngle, 90, 1e-9);
    // The closing corner joins the last edge to the first.
    expectPoint(items[7].arc.centre, {10, 10});

    // The arcs touch every side, so the bounds stay 100 x 60. The point (1, 1) lies about 12.7
    // from the arc centre (10, 10), beyond the radius of 10, so it is outside the path.
    const QPainterPath path = c.path();
    EXPECT_NEAR(path.boundingRect().width(), 100, 1e-6);
    EXPECT_NEAR(path.boundingRect().height(), 60, 1e-6);
    EXPECT_FALSE(path.contains(QPointF(1, 1)));
    EXPECT_TRUE(path.contains(QPointF(3, 30)));
    EXPECT_TRUE(path.contains(QPointF(10, 2)));
}

TEST(Corners, RadiusLimitedToHalfTheShorterEdge)
{
    // A radius of 50 cannot fit. Half the shorter edge is 30, so every arc is expected at radius
    // 30. The 60 edges lose 30 at each end and vanish, and the 100 edges keep 100 - 2 * 30 = 40.
    const TCorners c(rectangle(0, 0, 100, 60), 50);
    const auto &items = c.items();
    for (std::size_t i = 1; i < items.size(); i += 2)
        EXPECT_NEAR(items[i].arc.radius, 30, 1e-9);
    // The short edges vanish, the long ones keep 40 of their 100.
    EXPECT_FALSE(items[2].line.enabled);
    EXPECT_FALSE(items[6].line.enabled);
    EXPECT_NEAR(QLineF(items[0].line.from, items[0].line.to).length(), 40, 1e-9);
}

TEST(Corners, TurningAngleDecidesTheTrim)
{
    // An equilateral triangle opens 60 degrees at each corner: d = r / tan(30), and the arc
    // sweeps the 120 degrees the outline turns.
    const double h = 100 * std::sqrt(3.0) / 2;
    const TCorners c({{0, h}, {50, 0}, {100, h}, {0, h}}, 10);
    // For r 10, d is about 17.32, so each 100 edge keeps about 65.36 after both of its ends are
    // trimmed.
    const double d = 10 / std::tan(M_PI / 6);
    const auto &first = c.items()[0].line;
    EXPECT_NEAR(QLineF(first.from, first.to).length(), 100 - 2 * d, 1e-9);
    EXPECT_NEAR(c.items()[1].arc.radius, 10, 1e-9);
    // Uses `abs` because the sign of the sweep follows the winding direction, which is checked
    // separately below.
    EXPECT_NEAR(std::abs(c.items()[1].arc.sweepAngle), 120, 1e-9);
}

TEST(Corners, StraightAndReversingCornersDrawNothing)
{
    // Three collinear points turn by zero degrees. The result is line, arc, line, with the arc
    // disabled and the first edge reaching the vertex at (50, 0) untrimmed.
    const TCorners straight({{0, 0}, {50, 0}, {100, 0}}, 10);
    EXPECT_FALSE(straight.closed());
    ASSERT_EQ(straight.items().size(), 3u);
    EXPECT_FALSE(straight.items()[1].arc.enabled);
    expectPoint(straight.items()[0].line.to, {50, 0});

    // Doubling back turns the outline by 180 degrees, and that also gets no arc.
    const TCorners back({{0, 0}, {50, 0}, {20, 0}}, 10);
    EXPECT_FALSE(back.items()[1].arc.enabled);
}

TEST(Corners, CounterClockwiseFiguresSweepTheOtherWay)
{
    // The same rectangle walked the other way round must sweep -90 at every corner, and its fill
    // must still contain the centre.
    const TCorners c({{0, 0}, {0, 60}, {100, 60}, {100, 0}, {0, 0}}, 10);
    for (std::size_t i = 1; i < c.items().size(); i += 2)
        EXPECT_NEAR(c.items()[i].arc.sweepAngle, -90, 1e-9);
    EXPECT_TRUE(c.path().contains(QPointF(50, 30)));
}

TEST(Corners, ZeroRadiusKeepsSharpCorners)
{
    // With radius 0 the exact rectangle is kept, so a point 0.2 inside the corner is filled. With
    // radius 2 that point falls outside the corner arc, while the bounds stay the same.
    const QPainterPath p = RoundedRectPath(QRectF(2, 3, 10, 6), 0);
    EXPECT_EQ(p.boundingRect(), QRectF(2, 3, 10, 6));
    EXPECT_TRUE(p.contains(QPointF(2.2, 3.2)));
    const QPainterPath r = RoundedRectPath(QRectF(2, 3, 10, 6), 2);
    EXPECT_FALSE(r.contains(QPointF(2.2, 3.2)));
    EXPECT_EQ(r.boundingRect(), QRectF(2, 3, 10, 6));
}
