/*
 * Holds a simple outline for hit tests: empty, ellipse, rectangle, rounded rectangle or polygon.
 * The first three span (0, 0) to their size, and a polygon keeps its vertices' own coordinates.
 * Each factory falls back to Empty for a non-positive size or fewer than three vertices. contains
 * tests pixel centres, and boundingRect, which isEmpty relies on, reports the pixels whose centres
 * can lie inside.
 */
#include "outlineregion.h"

namespace vns {

TOutlineRegion TOutlineRegion::ellipse(int width, int height)
{
    TOutlineRegion r;
    if (width > 0 && height > 0) {
        r.m_kind = Kind::Ellipse;
        r.m_width = width;
        r.m_height = height;
    }
    return r;
}

TOutlineRegion TOutlineRegion::rectangle(int width, int height)
{
    TOutlineRegion r;
    if (width > 0 && height > 0) {
        r.m_kind = Kind::Rectangle;
        r.m_width = width;
        r.m_height = height;
    }
    return r;
}

TOutlineRegion TOutlineRegion::roundRect(int width, int height, int cornerWidth, int cornerHeight)
{
    TOutlineRegion r;
    if (width > 0 && height > 0) {
        r.m_kind = Kind::RoundRect;
        r.m_width = width;
        r.m_height = height;
        // A corner cannot be wider or higher than the box itself.
        r.m_cornerWidth = qBound(0, cornerWidth, width);
        r.m_cornerHeight = qBound(0, cornerHeight, height);
    }
    return r;
}

TOutlineRegion TOutlineRegion::polygon(const QPolygon &vertices)
{
    TOutlineRegion r;
    // Two points or fewer enclose nothing, so the region stays Empty.
    if (vertices.size() >= 3) {
        r.m_kind = Kind::Polygon;
        r.m_vertices = vertices;
    }
    return r;
}

bool TOutlineRegion::isEmpty() const
{
    // A polygon whose vertices all lie on one horizontal or vertical line therefore counts as
    // empty.
    return boundingRect().isEmpty();
}

QRect TOutlineRegion::boundingRect() const
{
    switch (m_kind) {
    case Kind::Empty:
        return {};
    case Kind::Ellipse:
    case Kind::Rectangle:
    case Kind::RoundRect:
        return QRect(0, 0, m_width, m_height);
    case Kind::Polygon: {
        // Pixels whose centres can fall inside: from the smallest vertex coordinate up to
        // one less than the largest. A flat polygon (a line) holds no pixel.
        const QRect b = m_vertices.boundingRect();
        // Vertices with x from 10 to 20 give b.width() = 11 and a result 10 wide, covering pixels
        // 10 … 19.
        return QRect(b.left(), b.top(), b.width() - 1, b.height() - 1);
    }
    }
    return {};
}

bool TOutlineRegion::contains(int x, int y) const
{
    // Every test is made at the pixel's centre, not at its corner.
    const double px = x + 0.5;
    const double py = y + 0.5;
    switch (m_kind) {
    case Kind::Empty:
        return false;
    case Kind::Rectangle:
        return x >= 0 && y >= 0 && x < m_width && y < m_height;
    case Kind::Ellipse: {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return false;
        const double rx = m_width / 2.0;
        const double ry = m_height / 2.0;
        const double dx = (px - rx) / rx;
        const double dy = (py - ry) / ry;
        // In a 4 × 2 ellipse, pixel (0, 0) has its centre at (0.5, 0.5): dx = −0.75 and dy = −0.5
        // give 0.8125, so it lies inside.
        return dx * dx + dy * dy <= 1.0;
    }
    case Kind::RoundRect: {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return false;
        const double rx = m_cornerWidth / 2.0;
        const double ry = m_cornerHeight / 2.0;
        // A zero corner makes the shape a plain rectangle.
        if (rx <= 0 || ry <= 0)
            return true;
        // Centre of the corner ellipse nearest to the point, when the point lies in a corner square.
        double cx = 0;
        double cy = 0;
        // A point in the middle band horizontally or vertically lies inside without any ellipse
        // test.
        if (px < rx)
            cx = rx;
        else if (px > m_width - rx)
            cx = m_width - rx;
        else
            return true;
        if (py < ry)
            cy = ry;
        else if (py > m_height - ry)
            cy = m_height - ry;
        else
            return true;
        const double dx = (px - cx) / rx;
        const double dy = (py - cy) / ry;
        return dx * dx + dy * dy <= 1.0;
    }
    case Kind::Polygon:
        return polygonContains(px, py);
    }
    return false;
}

bool TOutlineRegion::polygonContains(double px, double py) const
{
    // Winding number of the closed polygon around the point.
    int winding = 0;
    const qsizetype n = m_vertices.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QPoint a = m_vertices[i];
        const QPoint b = m_vertices[(i + 1) % n];
        // Upward edges count when a.y ≤ py < b.y, and downward edges the reverse. Because py is
        // always an integer plus 0.5 and vertices are integers, a vertex never lies exactly on the
        // test line.
        if (a.y() <= py) {
            if (b.y() > py) {
                // The cross product is positive when the point lies left of the upward edge, which
                // adds one winding.
                const double cross = (b.x() - a.x()) * (py - a.y()) - (px - a.x()) * (b.y() - a.y());
                if (cross > 0)
                    ++winding;
            }
        } else if (b.y() <= py) {
            const double cross = (b.x() - a.x()) * (py - a.y()) - (px - a.x()) * (b.y() - a.y());
            if (cross < 0)
                --winding;
        }
    }
    // This is the non-zero winding rule, so overlapping loops of a self-crossing polygon count as
    // inside.
    return winding != 0;
}

} // namespace vns
