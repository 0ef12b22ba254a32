#pragma once

#include <QPolygon>
#include <QRect>

namespace vns {

// A point-in-outline test in pixel units. A pixel (x, y) belongs to the region when its
// centre (x + 0.5, y + 0.5) lies inside the outline, so a box from (0, 0) to (w, h) holds
// the columns 0 … w − 1 and rows 0 … h − 1: its right and bottom edges lie outside.
class TOutlineRegion {
public:
    enum class Kind { Empty, Ellipse, Rectangle, RoundRect, Polygon };

    TOutlineRegion() = default; // empty

    static TOutlineRegion ellipse(int width, int height);
    static TOutlineRegion rectangle(int width, int height);
    // Corners are quarter ellipses cornerWidth wide and cornerHeight high.
    static TOutlineRegion roundRect(int width, int height, int cornerWidth, int cornerHeight);
    // Filled by the winding (non-zero) rule; fewer than three vertices give an empty region.
    static TOutlineRegion polygon(const QPolygon &vertices);

    Kind kind() const { return m_kind; }
    bool isEmpty() const;
    bool contains(int x, int y) const;
    // A rectangle holding every pixel of the region (empty for an empty region).
    QRect boundingRect() const;

private:
    bool polygonContains(double px, double py) const;

    Kind m_kind = Kind::Empty;
    int m_width = 0;
    int m_height = 0;
    int m_cornerWidth = 0;
    int m_cornerHeight = 0;
    QPolygon m_vertices;
};

} // namespace vns
