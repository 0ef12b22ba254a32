#pragma once

// A straight text of the seal (stars, sub texts, custom texts), painted inside its rectangle.
//   TVnLabelEx l;  l.setBounds({41, 105, 80, 19});  l.setFont(TFontSpec::songti(19));  l.setCaption("测试公章");
//   l.setUseGdiplus(b);  l.setRotation(deg);  l.setMandatoryWordSize(b);
//   l.setWordHeight(h);  l.setWordWidth(w);  l.setWordInterval(px);  l.setWordWeight(0..15);
//   l.setAutoSize(b);  l.setAlignment(..);  l.setLayout(..);  l.setWordWrap(b);  l.setTransparent(b);
//   l.adjustSize();   QSize s = l.fittedSize();   // the size a paint settles at, without painting
//   l.paint(painter);                             // painter in surface coordinates; may resize (auto-size)
//   l.textOrigin();                               // where the plain canvas puts the text
// Without smoothing, rotation and forced look it paints as a plain label (alignment, layout, wrap);
// otherwise the text turns by Rotation and may take the forced letter box.

#include "textfont.h"

#include "model/color.h"
#include "model/fontspec.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

namespace vns {

class TGraphics;

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TTextLayout { tlTop, tlCenter, tlBottom };

// Colours of the disabled look.
inline constexpr TColor clBtnHighlight = 0xFFFFFF;
inline constexpr TColor clBtnShadow = 0xA0A0A0;

class TVnLabelEx {
public:
    TVnLabelEx();

    QRect bounds() const { return m_bounds; }
    void setBounds(const QRect &bounds) { m_bounds = bounds; }
    void moveTo(int left, int top) { m_bounds.moveTo(left, top); }
    int left() const { return m_bounds.left(); }
    int top() const { return m_bounds.top(); }
    int width() const { return m_bounds.width(); }
    int height() const { return m_bounds.height(); }

    const QString &caption() const { return m_caption; }
    void setCaption(const QString &caption);
    const TFontSpec &font() const { return m_font; }
    void setFont(const TFontSpec &font);
    TColor color() const { return m_color; }
    void setColor(TColor color) { m_color = color; }
    bool transparent() const { return m_transparent; }
    void setTransparent(bool on) { m_transparent = on; }
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);
    TAlignment alignment() const { return m_alignment; }
    void setAlignment(TAlignment a);
    TTextLayout layout() const { return m_layout; }
    void setLayout(TTextLayout l) { m_layout = l; }
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool on);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }

    bool useGdiplus() const { return m_useGdiplus; }
    void setUseGdiplus(bool on) { m_useGdiplus = on; }
    int rotation() const { return m_rotation; }
    void setRotation(int degrees); // kept in 0..359
    int wordHeight() const { return m_wordHeight; }
    void setWordHeight(int h); // 5..400
    int wordWidth() const { return m_wordWidth; }
    void setWordWidth(int w); // 5..300
    int wordInterval() const { return m_wordInterval; }
    void setWordInterval(int px); // 0..Width div 2, the width when set
    int wordWeight() const { return m_wordWeight; }
    void setWordWeight(int weight); // 0..15
    bool mandatoryWordSize() const { return m_mandatoryWordSize; }
    void setMandatoryWordSize(bool on) { m_mandatoryWordSize = on; }

    QPoint textOrigin() const { return m_textOrigin; }

    // True when the label draws its own way (smoothing, rotation or forced look).
    bool usesCustomPaint() const { return m_useGdiplus || m_rotation != 0 || m_mandatoryWordSize; }

    // With AutoSize on, takes the size the next paint settles at; otherwise does nothing.
    void adjustSize();
    QSize fittedSize() const;

    void paint(QPainter &painter);

    // The fonts the label measures and draws with.
    TFontRequest measuringFont() const;
    TFontRequest canvasFont() const;
    TFontRequest smoothFont() const;

private:
    struct Layout {
        QSize size;
        QPoint origin;
    };
    Layout calcTextLayout() const;
    QSize plainTextSize() const;
    void plainAdjustBounds();
    void paintPlainLabel(QPainter &painter);
    void paintCanvasText(TGraphics &g);
    void paintSmoothText(TGraphics &g);

    QRect m_bounds{0, 0, 65, 17};
    QString m_caption;
    TFontSpec m_font = TFontSpec::songti(35); // the surface's font
    TColor m_color = clWhite;
    bool m_transparent = true;
    bool m_autoSize = true;
    TAlignment m_alignment = TAlignment::taLeftJustify;
    TTextLayout m_layout = TTextLayout::tlTop;
    bool m_wordWrap = false;
    bool m_enabled = true;

    bool m_useGdiplus = true;
    int m_rotation = 0;
    QPoint m_textOrigin;
    int m_wordHeight = 16;
    int m_wordWidth = 16;
    int m_wordInterval = 1;
    int m_wordWeight = 7;
    bool m_mandatoryWordSize = false;
};

} // namespace vns
