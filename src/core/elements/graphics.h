#pragma once

// The drawing layer of the seal elements, on a QPainter.
//   TGraphics g(painter, TRenderMode::Antialiased);  // keeps the painter's state, restores it when done
//   g.translateTransform(dx, dy); g.rotateTransform(deg);  // prepended: the last call acts first
//   g.setTransform(m); g.resetTransform();                // figure coordinates to the painter's
//   g.intersectClip(rect);                               // in the current coordinates
//   TGraphicsPen::solid(colour, width), TGraphicsPen::withBrush(brush, width)
//   TGraphicsBrush::solid(c), ::hatch(style 0..52, fg, bg), ::texture(image)   (tiled)
//   g.drawLine / drawRectangle / drawEllipse / drawPolygon / drawPath   (pen, figure)
//   g.fillRectangle / fillEllipse / fillPolygon (even-odd) / fillPath    (brush, figure)
//   g.drawTextRun(font, text, cellTopLeft, degrees, charExtra, colour, thicken)
//   g.drawString(font, text, box, colour)                // centred both ways, not clipped
// Figures are given as paths: a rectangle (x, y, w, h) runs from x to x + w.
// Antialiased mode puts pixel centres on whole coordinates: a 2 px line along y = 4 covers row 4
// fully and half of rows 3 and 5. Plain mode addresses whole pixels like the desktop canvas: pens
// of width 0 and 1 cover one pixel, a pen of width P covers P pixels around the figure (the extra
// one of an even width on the top-left side), lines leave out their last pixel, wide pens have
// round ends and joins; fills cover the pixels inside the figure. Positive degrees turn clockwise.
// On a painter that scales (a magnified export or preview) or on a vector device, both modes
// keep their geometry but draw every figure and glyph antialiased from its outline, so the
// result is the 1:1 picture magnified with clean edges.
// Failures throw TGraphicsError ("Gdiplus Error: " and the status name).

#include "textfont.h"

#include "model/error.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>

namespace vns {

enum class TRenderMode { Plain, Antialiased };

enum class TGraphicsStatus {
    Ok,
    GenericError,
    InvalidParameter,
    OutOfMemory,
    ObjectBusy,
    InsufficientBuffer,
    NotImplemented,
    Win32Error,
    WrongState
};

QString GraphicsStatusName(TGraphicsStatus status);

// Forgets every cached font, glyph outline and drawn text, as at the program's start.
void ClearDrawingCaches();
// Forgets the drawn text pictures only: what a layout never drawn before costs.
void ClearDrawnTextCache();

class TGraphicsError : public VnsError {
public:
    explicit TGraphicsError(TGraphicsStatus status);
    TGraphicsStatus status() const { return m_status; }

private:
    TGraphicsStatus m_status;
};

struct TGraphicsBrush {
    enum class Kind { Solid, Hatch, Texture };
    Kind kind = Kind::Solid;
    QColor color = Qt::black; // solid colour; hatch foreground
    QColor background;        // hatch background
    int hatchStyle = 0;       // 0..52
    QImage texture;           // tiled from the figure's origin

    static TGraphicsBrush solid(const QColor &color);
    static TGraphicsBrush hatch(int style, const QColor &foreground, const QColor &background);
    static TGraphicsBrush textureOf(const QImage &image);
};

struct TGraphicsPen {
    TGraphicsBrush brush;
    double width = 1; // world units; the stroke is centred on the figure

    static TGraphicsPen solid(const QColor &color, double width);
    static TGraphicsPen withBrush(const TGraphicsBrush &brush, double width);
};

struct RasterKey;

class TGraphics {
public:
    TGraphics(QPainter &painter, TRenderMode mode);
    ~TGraphics();
    TGraphics(const TGraphics &) = delete;
    TGraphics &operator=(const TGraphics &) = delete;

    TRenderMode mode() const { return m_mode; }
    // True when figures are drawn as smooth outlines whatever the mode (see above).
    bool outlines() const { return m_outlines; }
    QPainter &painter() { return m_painter; }

    void translateTransform(double dx, double dy);
    void rotateTransform(double degrees);
    void multiplyTransform(const QTransform &matrix);
    void setTransform(const QTransform &matrix);
    void resetTransform();
    // The transforms set on this object (figure coordinates to the painter's original ones).
    QTransform transform() const { return m_local; }

    void intersectClip(const QRectF &rect);

    void drawLine(const TGraphicsPen &pen, const QPointF &from, const QPointF &to);
    void drawRectangle(const TGraphicsPen &pen, const QRectF &rect);
    void fillRectangle(const TGraphicsBrush &brush, const QRectF &rect);
    void drawEllipse(const TGraphicsPen &pen, const QRectF &rect);
    void fillEllipse(const TGraphicsBrush &brush, const QRectF &rect);
    void drawPolygon(const TGraphicsPen &pen, const QPolygonF &polygon);
    void fillPolygon(const TGraphicsBrush &brush, const QPolygonF &polygon);
    void drawPath(const TGraphicsPen &pen, const QPainterPath &path);
    // The stroke of a closed convex figure as the band of every point within half the pen's
    // width of its outline. A plain stroke whose half width exceeds the outline's radius of
    // curvature turns its inner edge inside out and leaves a hole; the band never does, and a
    // pen wider than the figure gives a filled disc.
    void drawConvexBand(const TGraphicsPen &pen, const QPainterPath &figure);
    void fillPath(const TGraphicsBrush &brush, const QPainterPath &path);

    // A run of text with the top-left of its first cell at cellTopLeft, turned clockwise about that
    // point. charExtra is added after every character. thicken > 0 strokes and fills the outlines
    // with a pen of that width, without smoothing, as the canvas does with recorded text paths.
    void drawTextRun(const TTextFont &font, QStringView text, const QPointF &cellTopLeft, double degrees, int charExtra,
                     const QColor &color, double thicken = 0);
    // Text centred horizontally and vertically in a box, one line per line break, not clipped.
    void drawString(const TTextFont &font, QStringView text, const QRectF &box, const QColor &color);

private:
    void applyTransform();
    double plainOffset(double width) const;
    QPen makePen(const TGraphicsPen &pen, bool line) const;
    QBrush makeBrush(const TGraphicsBrush &brush) const;
    void drawThinLine(const TGraphicsPen &pen, QPoint from, QPoint to);
    void drawThinOutline(const TGraphicsPen &pen, QPoint from, QPoint to);
    void strokeFigure(const TGraphicsPen &pen, const QPainterPath &figure, bool line);
    void fillFigure(const TGraphicsBrush &brush, QPainterPath figure);
    void drawOutlines(const QPainterPath &path, const QTransform &toWorld, RasterKey &key, const QColor &color,
                      bool smooth, double stroke);

    QPainter &m_painter;
    TRenderMode m_mode;
    QTransform m_surface;
    QTransform m_local;
    bool m_outlines = false;
};

} // namespace vns
