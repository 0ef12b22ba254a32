#pragma once

// A frame or ruled line of the seal: one of fifteen shape kinds painted inside its rectangle.
//   TShapeEx s;                                   // 65 x 65 at (0, 0), black 1 px pen, white solid brush
//   s.setBounds({5, 5, 151, 151});  s.setShape(TShapeType::stCircle);
//   s.setPenColor(clRed);  s.setPenWidth(4);  s.setBrushStyle(TBrushStyle::bsClear);
//   s.setBrushColor(c);                           // interior of the antialiased drawing
//   s.setUseGdiplus(true);  s.setAngle(deg);  s.setAroundWidth(px);  s.setFillingStripe("3");
//   s.outline();                                  // X, Y, W, H, S of the figure
//   s.paint(painter);                             // painter in surface coordinates
//   s.vertices();                                 // polygon of the last paint, surface coordinates
//   s.localVertices();  s.PolygonPointsText();    // the same in the shape's own coordinates
// Setters keep the limits of the element; paint() clips to the rectangle.

#include "model/color.h"

#include <QDateTime>
#include <QImage>
#include <QPolygon>
#include <QRect>
#include <QString>

#include <cstdint>

class QPainter;

namespace vns {

class TGraphics;
struct TGraphicsPen;

enum class TShapeType : std::uint8_t {
    stRectangle,
    stSquare,
    stRoundRect,
    stRoundSquare,
    stEllipse,
    stCircle,
    stHLine,
    stVLine,
    stTriangle1, // apex up
    stTriangle2, // apex down
    stTriangle3, // apex left
    stTriangle4, // apex right
    stDiamond,
    stDiagonal1, // top-left to bottom-right
    stDiagonal2  // top-right to bottom-left
};

inline constexpr int kShapeTypeCount = 15;

enum class TPenStyle { psSolid, psClear };
enum class TBrushStyle { bsSolid, bsClear };

struct TShapePen {
    TColor color = clBlack;
    int width = 1;
    TPenStyle style = TPenStyle::psSolid;
    bool operator==(const TShapePen &) const = default;
};

// The figure's box within the shape: X, Y, W, H and S = min(W, H) of the outline computation.
struct TShapeOutline {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int s = 0;
    bool operator==(const TShapeOutline &) const = default;
};

struct TShapeBrush {
    TColor color = clWhite;
    TBrushStyle style = TBrushStyle::bsSolid;
    bool operator==(const TShapeBrush &) const = default;
};

class TShapeEx {
public:
    TShapeEx();

    QRect bounds() const { return m_bounds; }
    void setBounds(const QRect &bounds) { m_bounds = bounds; }
    int left() const { return m_bounds.left(); }
    int top() const { return m_bounds.top(); }
    int width() const { return m_bounds.width(); }
    int height() const { return m_bounds.height(); }

    const TShapePen &pen() const { return m_pen; }
    void setPen(const TShapePen &pen);
    void setPenColor(TColor color) { m_pen.color = color; }
    void setPenWidth(int width);

    const TShapeBrush &brush() const { return m_brush; }
    void setBrush(const TShapeBrush &brush) { m_brush = brush; }
    void setBrushStyle(TBrushStyle style) { m_brush.style = style; }

    TShapeType shape() const { return m_shape; }
    void setShape(TShapeType shape) { m_shape = shape; }

    bool useGdiplus() const { return m_useGdiplus; }
    void setUseGdiplus(bool on) { m_useGdiplus = on; }

    // Interior colour of the antialiased drawing (the plain drawing uses the brush's colour).
    TColor brushColor() const { return m_brushColor; }
    void setBrushColor(TColor color) { m_brushColor = color; }

    // Rotation about the centre in degrees, kept in 0..359 (antialiased drawing only).
    int angle() const { return m_angle; }
    void setAngle(int degrees);

    // Inset of the antialiased drawing, 0..min(width, height) div 2 as the size is when set.
    int aroundWidth() const { return m_aroundWidth; }
    void setAroundWidth(int pixels);

    // Stroke texture: empty = pen colour; one or two characters = hatch style (clamped to
    // 0..52, not a number = 0); longer = a picture file, tiled (solid when it cannot be read).
    const QString &fillingStripe() const { return m_fillingStripe; }
    void setFillingStripe(const QString &stripe) { m_fillingStripe = stripe; }

    // Hatch style a one- or two-character stripe selects.
    static int stripeHatchStyle(const QString &stripe);

    // X, Y, W, H, S for the current pen width, size and kind.
    TShapeOutline outline() const;

    void paint(QPainter &painter);

    QPolygon vertices() const { return m_vertices.translated(m_bounds.topLeft()); }
    const QPolygon &localVertices() const { return m_vertices; }
    QString PolygonPointsText() const;

private:
    void paintPlain(TGraphics &g, int x, int y, int w, int h, int s);
    void paintSmooth(TGraphics &g, int x, int y, int w, int h, int s);
    TGraphicsPen strokePen() const;
    QImage stripePicture() const;

    QRect m_bounds{0, 0, 65, 65};
    TShapePen m_pen;
    TShapeBrush m_brush;
    TShapeType m_shape = TShapeType::stRectangle;
    bool m_useGdiplus = true;
    TColor m_brushColor = clWhite;
    int m_angle = 0;
    int m_aroundWidth = 0;
    QString m_fillingStripe;
    QPolygon m_vertices;

    // The stripe picture, read again when the file changes.
    mutable QString m_pictureKey;
    mutable QImage m_picture;
};

} // namespace vns
