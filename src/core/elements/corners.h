#pragma once

// Rounds the corners of a polyline into a path.
//   TCorners c(points, radius);       // a closed polyline repeats its first point at the end
//   c.items();                        // edge, corner, edge, corner, ... in drawing order
//   c.path();                         // the figure; closed for a closed polyline
//   QPainterPath RoundedRectPath(rect, radius);   // the four corners of a rectangle rounded

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <vector>

namespace vns {

// One straight edge of the figure, its ends moved back from the corners it meets.
struct TCornersLine {
    QPointF from;
    QPointF to;
    bool enabled = true; // false when nothing of it is left (0.01 or shorter)
};

// One rounded corner: the circle tangent to both edges. Angles are degrees, clockwise on the
// screen from the positive x axis; the sweep lies in -180..180.
struct TCornersArc {
    QPointF centre;
    double radius = 0;
    double startAngle = 0;
    double sweepAngle = 0;
    bool enabled = true; // false for a straight or reversing corner and for a zero radius

    QRectF bounds() const { return {centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius}; }
};

class TCorners {
public:
    struct Item {
        enum class Kind { Line, Arc };
        Kind kind = Kind::Line;
        TCornersLine line;
        TCornersArc arc;
    };

    TCorners(const QList<QPointF> &polyline, double radius);

    bool closed() const { return m_closed; }
    const std::vector<Item> &items() const { return m_items; }
    QPainterPath path() const;

private:
    bool m_closed = false;
    std::vector<Item> m_items;
};

QPainterPath RoundedRectPath(const QRectF &rect, double radius);

} // namespace vns
