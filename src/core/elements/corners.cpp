#include "corners.h"

#include <QLineF>

#include <cmath>
#include <numbers>

namespace vns {

namespace {

constexpr double kMinSegment = 0.01;
constexpr double kDegrees = 180.0 / std::numbers::pi;

double length(const QPointF &v)
{
    return std::hypot(v.x(), v.y());
}

double screenAngle(const QPointF &from, const QPointF &to)
{
    return std::atan2(to.y() - from.y(), to.x() - from.x()) * kDegrees;
}

} // namespace

TCorners::TCorners(const QList<QPointF> &polyline, double radius)
{
    const qsizetype n = polyline.size();
    if (n < 2)
        return;
    m_closed = n > 2 && polyline.front() == polyline.back();
    const qsizetype edges = n - 1;
    const auto count = static_cast<std::size_t>(edges);
    std::vector<QPointF> from(count);
    std::vector<QPointF> to(count);
    std::vector<TCornersArc> corners(count);
    for (qsizetype i = 0; i < edges; ++i) {
        from[std::size_t(i)] = polyline[i];
        to[std::size_t(i)] = polyline[i + 1];
    }
    const std::vector<QPointF> edgeFrom = from;
    const std::vector<QPointF> edgeTo = to;

    const qsizetype cornerCount = m_closed ? edges : edges - 1;
    for (qsizetype j = 0; j < cornerCount; ++j) {
        const std::size_t in = std::size_t(j);
        const std::size_t out = std::size_t((j + 1) % edges);
        TCornersArc &arc = corners[in];
        const QPointF a = edgeTo[in] - edgeFrom[in];
        const QPointF b = edgeTo[out] - edgeFrom[out];
        const double la = length(a);
        const double lb = length(b);
        if (la <= 0 || lb <= 0 || radius <= 0) {
            arc.enabled = false;
            continue;
        }
        const QPointF u = a / la;
        const QPointF v = b / lb;
        const double turn = std::acos(std::clamp(u.x() * v.x() + u.y() * v.y(), -1.0, 1.0));
        if (turn < 1e-9 || std::abs(turn - std::numbers::pi) < 1e-9) {
            arc.enabled = false;
            continue;
        }
        // The corner's opening angle (90 degrees for a rectangle); the arc sweeps the turn.
        const double t = std::tan((std::numbers::pi - turn) / 2);
        double d = radius / t;
        double r = radius;
        if (d > la / 2 || d > lb / 2) {
            d = std::min(la / 2, lb / 2);
            r = d * t;
        }
        const QPointF corner = edgeTo[in];
        const QPointF t1 = corner - u * d;
        const QPointF t2 = corner + v * d;
        to[in] = t1;
        from[out] = t2;
        const double cross = u.x() * v.y() - u.y() * v.x();
        const QPointF normal = cross > 0 ? QPointF(-u.y(), u.x()) : QPointF(u.y(), -u.x());
        arc.centre = t1 + normal * r;
        arc.radius = r;
        arc.startAngle = screenAngle(arc.centre, t1);
        double sweep = screenAngle(arc.centre, t2) - arc.startAngle;
        while (sweep > 180)
            sweep -= 360;
        while (sweep < -180)
            sweep += 360;
        arc.sweepAngle = sweep;
    }

    for (qsizetype i = 0; i < edges; ++i) {
        Item line;
        line.kind = Item::Kind::Line;
        line.line.from = from[std::size_t(i)];
        line.line.to = to[std::size_t(i)];
        line.line.enabled = QLineF(line.line.from, line.line.to).length() > kMinSegment;
        m_items.push_back(line);
        if (i < cornerCount) {
            Item corner;
            corner.kind = Item::Kind::Arc;
            corner.arc = corners[std::size_t(i)];
            m_items.push_back(corner);
        }
    }
}

QPainterPath TCorners::path() const
{
    QPainterPath path;
    for (const Item &item : m_items) {
        if (item.kind == Item::Kind::Line) {
            if (!item.line.enabled)
                continue;
            if (path.elementCount() == 0)
                path.moveTo(item.line.from);
            else
                path.lineTo(item.line.from);
            path.lineTo(item.line.to);
        } else {
            if (!item.arc.enabled)
                continue;
            // The painter measures angles counter-clockwise.
            if (path.elementCount() == 0)
                path.arcMoveTo(item.arc.bounds(), -item.arc.startAngle);
            path.arcTo(item.arc.bounds(), -item.arc.startAngle, -item.arc.sweepAngle);
        }
    }
    if (m_closed && path.elementCount() > 0)
        path.closeSubpath();
    return path;
}

QPainterPath RoundedRectPath(const QRectF &rect, double radius)
{
    const double x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    return TCorners({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}}, radius).path();
}

} // namespace vns
