/*
 * Loads the hatch pattern table from a tab-separated data file once, checks that it holds exactly
 * kHatchStyleCount styles numbered in order, and turns a style and two colours into an opaque 8 x
 * 8 tile. HatchTile draws the tile bit by bit from the eight row bytes, or draws smooth diagonals
 * for styles marked antialiased, and keeps each result in a shared cache keyed by style and
 * colours.
 */
#include "hatchstyles.h"

#include "model/coredata.h"
#include "model/error.h"

#include <QCoreApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <mutex>
#include <numbers>
#include <vector>

namespace vns {

namespace {

std::vector<THatchStyle> parseHatchStyles(const QByteArray &data)
{
    std::vector<THatchStyle> styles;
    const QList<QByteArray> lines = data.split('\n');
    for (const QByteArray &raw : lines) {
        const QByteArray line = raw.trimmed();
        // Blank lines, '#' lines and a header row starting with "style" are skipped, as are data
        // lines with fewer than ten tab-separated columns.
        if (line.isEmpty() || line.startsWith('#') || line.startsWith("style"))
            continue;
        const QList<QByteArray> cols = line.split('\t');
        if (cols.size() < 10)
            continue;
        THatchStyle s;
        bool ok = false;
        s.number = cols[0].toInt(&ok);
        // Numbers must run 0, 1, 2... in file order; any gap, duplicate or unparsable number
        // rejects the whole table by returning an empty list, which allStyles then reports.
        if (!ok || s.number != int(styles.size()))
            return {};
        s.name = QString::fromLatin1(cols[1]);
        for (int r = 0; r < 8; ++r) {
            // Each row is one hex byte, so "C0" sets the two leftmost pixels of that row.
            const uint v = cols[2 + r].toUInt(&ok, 16);
            if (!ok || v > 0xFF)
                return {};
            s.rows[std::size_t(r)] = std::uint8_t(v);
        }
        s.antialiased = cols.size() > 10 && cols[10].trimmed() == "aa";
        styles.push_back(s);
    }
    return styles;
}

const std::vector<THatchStyle> &allStyles()
{
    // Parsed on first use only; a bad table stays stored, so every later call throws again without
    // re-reading the file.
    static const std::vector<THatchStyle> styles = parseHatchStyles(coreDataFile(QStringLiteral("hatch-styles.tsv")));
    if (styles.size() != std::size_t(kHatchStyleCount))
        throw VnsError(
            QCoreApplication::translate("Elements", "数据文件 hatch-styles.tsv 缺失或已损坏,无法绘制填充图案。"));
    return styles;
}

// The diagonal styles are drawn as 1 px smooth lines through the centres of their set pixels;
// a 3 x 3 block of tiles is drawn and the middle one kept so the lines wrap seamlessly.
QImage smoothDiagonalTile(const THatchStyle &s, const QColor &fg, const QColor &bg)
{
    bool down = true; // pixels (i, i): from top-left to bottom-right
    bool up = true;   // pixels (7 - i, i): from top-right to bottom-left
    // A direction is drawn only when its whole diagonal is set; a style with neither gives a tile
    // of background only.
    for (int i = 0; i < 8; ++i) {
        down = down && s.isSet(i, i);
        up = up && s.isSet(7 - i, i);
    }
    QImage big(24, 24, QImage::Format_RGB32);
    big.fill(bg);
    {
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        // Each line is filled as a strip one pixel wide (the painter draws thin lines unsmoothed).
        const double h = 0.5 / std::numbers::sqrt2;
        auto strip = [&](QPointF a, QPointF b, QPointF normal) {
            QPolygonF poly;
            poly << a + normal << b + normal << b - normal << a - normal;
            QPainterPath path;
            path.addPolygon(poly);
            path.closeSubpath();
            p.fillPath(path, fg);
        };
        for (int k = -4; k <= 4; ++k) {
            const double o = 8.0 * k + 0.5;
            if (down)
                strip(QPointF(o - 8, 0.5 - 8), QPointF(o + 32, 0.5 + 32), QPointF(h, -h));
            if (up)
                strip(QPointF(o + 7 + 8, 0.5 - 8), QPointF(o + 7 - 32, 0.5 + 32), QPointF(h, h));
        }
    }
    // The middle tile has lines drawn on every side of it, so lines leaving one edge meet the next
    // tile's lines.
    return big.copy(8, 8, 8, 8);
}

} // namespace

const THatchStyle &HatchStyle(int style)
{
    const auto &styles = allStyles();
    if (style < 0 || style >= kHatchStyleCount)
        throw VnsError(QCoreApplication::translate("Elements", "填充图案编号 %1 超出范围 0..52。").arg(style));
    return styles[std::size_t(style)];
}

QImage HatchTile(int style, const QColor &foreground, const QColor &background)
{
    const THatchStyle &s = HatchStyle(style);
    static std::mutex mutex;
    static QHash<QString, QImage> cache;
    const QString key = QStringLiteral("%1/%2/%3").arg(style).arg(foreground.rgba()).arg(background.rgba());
    {
        // Only the lookup and the insert are locked; two threads may build the same tile, and the
        // later insert replaces an equal image.
        std::lock_guard lock(mutex);
        auto it = cache.constFind(key);
        if (it != cache.constEnd())
            return *it;
    }
    QImage tile;
    if (s.antialiased) {
        tile = smoothDiagonalTile(s, foreground, background);
    } else {
        tile = QImage(8, 8, QImage::Format_RGB32);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                tile.setPixel(x, y, (s.isSet(x, y) ? foreground : background).rgb());
    }
    std::lock_guard lock(mutex);
    // Past 512 entries the whole cache is dropped rather than single tiles.
    if (cache.size() > 512)
        cache.clear();
    cache.insert(key, tile);
    return tile;
}

} // namespace vns
