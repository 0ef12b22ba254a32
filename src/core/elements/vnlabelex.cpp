/*
 * Paints a straight text label in one of two ways. The plain path splits the caption into lines,
 * widens tabs, wraps and aligns them. The custom path is taken when smoothing, rotation or a
 * forced letter size is set: calcTextLayout turns the measured text box, gives the auto size and
 * the text origin, and paint stores both before drawing with the canvas or antialiased font. With
 * AutoSize on, the caption, font, auto-size and wrap setters refit the bounds from the plain
 * measure; paint and adjustSize refit them again by the path in use.
 */
#include "vnlabelex.h"

#include "codepage.h"
#include "graphics.h"
#include "model/units.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vns {

namespace {

// CRLF is replaced before a lone CR, so it counts as one break: "a\r\nb\rc" gives ["a","b","c"].
// In the other order each CRLF would add an empty line.
QStringList splitLines(const QString &text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

// Tabs stop every eight average character widths; a space is one average width here.
QString expandTabs(const QString &line)
{
    // Without tabs the line is returned as is.
    if (!line.contains(QLatin1Char('\t')))
        return line;
    QString out;
    for (const QChar c : line) {
        // The padding is counted on characters already written, not on drawn width, and is never
        // empty: "ab\tc" pads to 8 characters before "c", and a tab at 8 adds eight more spaces.
        if (c == QLatin1Char('\t')) {
            do
                out += QLatin1Char(' ');
            while (out.size() % 8 != 0);
        } else {
            out += c;
        }
    }
    return out;
}

// Breaks a line into lines no wider than the limit: at spaces between words, and between any
// two full-width characters.
QStringList wrapLine(const TTextFont &font, const QString &line, int limit)
{
    // Tokens are single spaces, single full-width characters and runs of anything else; the second
    // pass may break only between tokens.
    QStringList tokens;
    QString word;
    for (const QChar c : line) {
        if (c == QLatin1Char(' ')) {
            if (!word.isEmpty())
                tokens << word;
            word.clear();
            tokens << QStringLiteral(" ");
        } else if (c.unicode() >= 0x80 && !c.isSurrogate() && IsFullWidthGlyph(c.unicode())) {
            if (!word.isEmpty())
                tokens << word;
            word.clear();
            tokens << QString(c);
        } else {
            word += c;
        }
    }
    if (!word.isEmpty())
        tokens << word;

    QStringList out;
    QString current;
    // Greedy fill measured on trimmed text. A break needs a non-empty current line, so a token
    // wider than the limit still gets a line to itself. A space that causes the break is dropped,
    // so the next line does not start with it.
    for (const QString &tok : tokens) {
        const QString candidate = current + tok;
        if (!current.isEmpty() && font.textExtent(candidate.trimmed()).width() > limit) {
            out << current.trimmed();
            current = tok == QStringLiteral(" ") ? QString() : tok;
        } else {
            current = candidate;
        }
    }
    // When nothing broke, the single line keeps its own spaces. An empty input line still yields
    // one empty line, so blank lines count toward the height.
    out << (out.isEmpty() ? current : current.trimmed());
    return out;
}

QColor qcolor(TColor c)
{
    return toQColor(c);
}

} // namespace

TVnLabelEx::TVnLabelEx() = default;

// Equal captions return early; otherwise the bounds refit only when AutoSize is on.
void TVnLabelEx::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    plainAdjustBounds();
}

void TVnLabelEx::setFont(const TFontSpec &font)
{
    if (font == m_font)
        return;
    m_font = font;
    plainAdjustBounds();
}

void TVnLabelEx::setAutoSize(bool on)
{
    if (on == m_autoSize)
        return;
    m_autoSize = on;
    plainAdjustBounds();
}

void TVnLabelEx::setAlignment(TAlignment a)
{
    m_alignment = a;
}

void TVnLabelEx::setWordWrap(bool on)
{
    if (on == m_wordWrap)
        return;
    m_wordWrap = on;
    plainAdjustBounds();
}

void TVnLabelEx::setRotation(int degrees)
{
    if (degrees == m_rotation)
        return;
    // The check above runs before normalising, so 360 passes it even when 0 is stored, and stores
    // 0. A negative value like -90 gives -90 % 360 = -90, then 270.
    degrees %= 360; // whole turns, in one step
    if (degrees < 0)
        degrees += 360;
    m_rotation = degrees;
}

void TVnLabelEx::setWordHeight(int h)
{
    if (h != m_wordHeight)
        m_wordHeight = std::clamp(h, 5, 400);
}

void TVnLabelEx::setWordWidth(int w)
{
    if (w != m_wordWidth)
        m_wordWidth = std::clamp(w, 5, 300);
}

void TVnLabelEx::setWordInterval(int px)
{
    if (px == m_wordInterval)
        return;
    // The cap uses the width at the time of the call, and is not reapplied when the width changes.
    // A width of 80 allows at most 40.
    if (px < 0)
        px = 0;
    m_wordInterval = std::min(px, width() / 2);
}

void TVnLabelEx::setWordWeight(int weight)
{
    if (weight != m_wordWeight)
        m_wordWeight = std::clamp(weight, 0, 15);
}

TFontRequest TVnLabelEx::measuringFont() const
{
    // Without a forced size the surface's font is used unchanged. Forced weights map to the
    // request's scale: 7 becomes 700.
    TFontRequest r = TFontRequest::fromSpec(m_font);
    if (m_mandatoryWordSize) {
        r.height = -m_wordHeight;
        r.width = m_wordWidth; // also for double-byte text: the label keeps room for the letter boxes
        r.weight = m_wordWeight * 100;
    }
    return r;
}

TFontRequest TVnLabelEx::canvasFont() const
{
    TFontRequest r = TFontRequest::fromSpec(m_font);
    // Tenths of a degree, negated: rotation 30 gives -300, which paintCanvasText turns back into
    // 30 degrees.
    r.escapement = -m_rotation * 10;
    if (m_mandatoryWordSize) {
        r.height = -m_wordHeight;
        // The request's width is the average (half-width) character: a Chinese letter is twice it.
        r.width = HasLegacyDoubleByte(m_caption) ? m_wordWidth / 2 : m_wordWidth;
        r.weight = m_wordWeight * 100;
    }
    return r;
}

TFontRequest TVnLabelEx::smoothFont() const
{
    TFontRequest r = TFontRequest::fromSpec(m_font);
    if (m_mandatoryWordSize) {
        // The antialiased engine takes height and weight from the request, never the width.
        r.height = -m_wordHeight;
        r.weight = m_wordWeight * 100;
    }
    return r;
}

TVnLabelEx::Layout TVnLabelEx::calcTextLayout() const
{
    const TTextFont font(measuringFont());
    // The letter gap applies only with the forced size, matching paintCanvasText.
    const int extra = m_mandatoryWordSize ? m_wordInterval : 0;
    const double theta = m_rotation * std::numbers::pi / 180;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    Layout out;
    out.size = m_bounds.size();
    if (m_autoSize) {
        QString text = m_caption;
        // The antialiased path measures one extra space, two when rotated, so the fitted box has
        // room to spare.
        if (m_useGdiplus)
            text += QLatin1Char(' ');
        if (m_useGdiplus && m_rotation != 0)
            text += QLatin1Char(' ');
        const QSize ext = font.textExtent(text, extra);
        const int tw = ext.width();
        const int th = ext.height();
        const int hw = tw / 2;
        const int hh = th / 2;
        int minX = 0, maxX = 0, minY = 0, maxY = 0;
        bool first = true;
        // The four corners of the text box, centred on zero, are turned and their bounding box
        // taken. Example: 100x20 at 90 degrees turns to corners at x = ±10 and y = ±50, so the
        // size is 20x100.
        for (const auto &[x, y] : {std::pair{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}}) {
            const int rx = roundHalfEven(x * c - y * s);
            const int ry = roundHalfEven(x * s + y * c);
            minX = first ? rx : std::min(minX, rx);
            maxX = first ? rx : std::max(maxX, rx);
            minY = first ? ry : std::min(minY, ry);
            maxY = first ? ry : std::max(maxY, ry);
            first = false;
        }
        const int w = maxX - minX;
        const int h = maxY - minY;
        out.size = QSize(w, h);
        // The origin is the corner where the text's start lands after turning. At 90 degrees with
        // the example above it is (20, 0): the text runs downward from the top right.
        if (m_rotation < 90)
            out.origin = QPoint(roundHalfEven(std::abs(th * s)), 0);
        else if (m_rotation < 180)
            out.origin = QPoint(w, roundHalfEven(std::abs(th * c)));
        else if (m_rotation < 270)
            out.origin = QPoint(roundHalfEven(std::abs(tw * c)), h);
        else
            out.origin = QPoint(0, roundHalfEven(std::abs(tw * s)));
    } else {
        // The origin is the label centre minus the turned half-extent, so the text's centre sits
        // at the label's centre. At 0 degrees, a 60-wide text in an 80-wide label starts at x =
        // 10.
        const QSize ext = font.textExtent(m_caption, extra);
        const int hw = ext.width() / 2;
        const int hh = ext.height() / 2;
        out.origin =
            QPoint(width() / 2 - roundHalfEven(hw * c - hh * s), height() / 2 - roundHalfEven(hw * s + hh * c));
    }
    return out;
}

QSize TVnLabelEx::plainTextSize() const
{
    const TTextFont font(TFontRequest::fromSpec(m_font));
    // An empty caption is measured as a space, so the label keeps one line's height.
    const QString text = m_caption.isEmpty() ? QStringLiteral(" ") : m_caption;
    int w = 0;
    int lines = 0;
    for (const QString &raw : splitLines(text)) {
        const QString line = expandTabs(raw);
        const QStringList wrapped = m_wordWrap ? wrapLine(font, line, width()) : QStringList{line};
        for (const QString &l : wrapped) {
            w = std::max(w, font.textExtent(l).width());
            ++lines;
        }
    }
    return {w, lines * font.cellHeight()};
}

void TVnLabelEx::plainAdjustBounds()
{
    if (!m_autoSize)
        return;
    const QSize s = plainTextSize();
    int x = left();
    // Right-justified labels keep their right edge: left 10, width 80, new width 50 gives x = 40,
    // with the right edge still at 90.
    if (m_alignment == TAlignment::taRightJustify)
        x += width() - s.width();
    m_bounds = QRect(x, top(), s.width(), s.height());
}

// Gives the same size adjustSize and paint would, without changing the label.
QSize TVnLabelEx::fittedSize() const
{
    if (!m_autoSize)
        return m_bounds.size();
    if (usesCustomPaint())
        return calcTextLayout().size;
    return plainTextSize();
}

void TVnLabelEx::adjustSize()
{
    if (!m_autoSize)
        return;
    if (usesCustomPaint()) {
        const Layout l = calcTextLayout();
        m_bounds.setSize(l.size);
        m_textOrigin = l.origin;
    } else {
        plainAdjustBounds();
    }
}

void TVnLabelEx::paint(QPainter &painter)
{
    if (!usesCustomPaint()) {
        paintPlainLabel(painter);
        return;
    }
    // The layout pass may resize the label; the fill and the text use the settled size.
    const Layout l = calcTextLayout();
    // The stored origin is what textOrigin() returns and what paintCanvasText draws from.
    m_textOrigin = l.origin;
    if (m_autoSize)
        m_bounds.setSize(l.size);
    // A label with no area after the layout paints nothing, not even its fill.
    if (width() <= 0 || height() <= 0)
        return;

    if (!m_transparent) {
        TGraphics fill(painter, TRenderMode::Plain);
        fill.translateTransform(left(), top());
        fill.fillRectangle(TGraphicsBrush::solid(qcolor(m_color)), QRectF(0, 0, width(), height()));
    }
    // Both text paths draw in label coordinates, clipped to the label.
    TGraphics g(painter, m_useGdiplus ? TRenderMode::Antialiased : TRenderMode::Plain);
    g.translateTransform(left(), top());
    g.intersectClip(QRectF(0, 0, width(), height()));
    if (m_useGdiplus)
        paintSmoothText(g);
    else
        paintCanvasText(g);
}

void TVnLabelEx::paintCanvasText(TGraphics &g)
{
    const TTextFont font(canvasFont());
    const int extra = m_mandatoryWordSize ? m_wordInterval : 0;
    const double degrees = -font.request().escapement / 10.0;
    if (m_enabled) {
        // Only forced weights of 10 or more thicken the strokes: 12 gives 3.
        const double thicken = m_mandatoryWordSize && m_wordWeight >= 10 ? m_wordWeight - 9 : 0;
        g.drawTextRun(font, m_caption, m_textOrigin, degrees, extra, qcolor(m_font.color), thicken);
    } else {
        // Disabled text draws a highlight one pixel down-right first, then the shadow on top,
        // giving an embossed look.
        g.drawTextRun(font, m_caption, m_textOrigin + QPoint(1, 1), degrees, extra, qcolor(clBtnHighlight));
        g.drawTextRun(font, m_caption, m_textOrigin, degrees, extra, qcolor(clBtnShadow));
    }
}

void TVnLabelEx::paintSmoothText(TGraphics &g)
{
    const TTextFont font(smoothFont());
    const int w = width();
    const int h = height();
    // Turns about the label centre: move to the centre, rotate, move back.
    g.translateTransform(w / 2, h / 2);
    g.rotateTransform(m_rotation);
    g.translateTransform((-w) / 2, (-h) / 2);
    const QColor color = qcolor(m_font.color);
    if (m_enabled && m_mandatoryWordSize) {
        // One letter per box, the first box one step from the left edge. A surrogate pair is one letter.
        const int step = m_wordWidth + m_wordInterval;
        int i = 1;
        for (qsizetype k = 0; k < m_caption.size(); ++k, ++i) {
            qsizetype len = 1;
            if (m_caption[k].isHighSurrogate() && k + 1 < m_caption.size() && m_caption[k + 1].isLowSurrogate())
                len = 2;
            g.drawString(font, QStringView(m_caption).mid(k, len), QRectF(i * step, 3, m_wordWidth, m_wordHeight),
                         color);
            // This skips the low surrogate, so the box index i still advances once per letter.
            k += len - 1;
        }
    } else if (m_enabled) {
        g.drawString(font, m_caption, QRectF(0, 3, w, h), color);
    } else {
        // Same embossed order as the canvas path, with the highlight box one pixel larger.
        g.drawString(font, m_caption, QRectF(1, 4, w + 1, h + 1), qcolor(clBtnHighlight));
        g.drawString(font, m_caption, QRectF(0, 3, w, h), qcolor(clBtnShadow));
    }
}

void TVnLabelEx::paintPlainLabel(QPainter &painter)
{
    if (width() <= 0 || height() <= 0)
        return;
    TGraphics g(painter, TRenderMode::Plain);
    g.translateTransform(left(), top());
    g.intersectClip(QRectF(0, 0, width(), height()));
    if (!m_transparent)
        g.fillRectangle(TGraphicsBrush::solid(qcolor(m_color)), QRectF(0, 0, width(), height()));

    const TTextFont font(TFontRequest::fromSpec(m_font));
    QStringList lines;
    for (const QString &raw : splitLines(m_caption)) {
        const QString line = expandTabs(raw);
        lines += m_wordWrap ? wrapLine(font, line, width()) : QStringList{line};
    }
    const int textHeight = int(lines.size()) * font.cellHeight();
    int y = 0;
    // Vertical placement goes negative when the text is taller than the label, and the clip then
    // cuts the overflow.
    if (m_layout == TTextLayout::tlCenter)
        y = (height() - textHeight) / 2;
    else if (m_layout == TTextLayout::tlBottom)
        y = height() - textHeight;
    for (const QString &line : lines) {
        const int lw = font.textExtent(line).width();
        int x = 0;
        // Each wrapped line is aligned on its own width.
        if (m_alignment == TAlignment::taRightJustify)
            x = width() - lw;
        else if (m_alignment == TAlignment::taCenter)
            x = (width() - lw) / 2;
        if (m_enabled) {
            g.drawTextRun(font, line, QPointF(x, y), 0, 0, qcolor(m_font.color));
        } else {
            g.drawTextRun(font, line, QPointF(x + 1, y + 1), 0, 0, qcolor(clBtnHighlight));
            g.drawTextRun(font, line, QPointF(x, y), 0, 0, qcolor(clBtnShadow));
        }
        y += font.cellHeight();
    }
}

} // namespace vns
