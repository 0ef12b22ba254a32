/*
 * Turns a font request into shared metrics and glyph outlines, and builds the outlines of text
 * runs from them. A TTextFont looks up its Data in a process-wide cache keyed by the request. Data
 * resolves the face, takes a GlyphSource for the family and weight from a second cache, and
 * derives em, ascent, descent, horizontal scale and synthetic emboldening. GlyphSource loads each
 * code point's outline once, trying the primary face and then the fallbacks through raw fonts
 * opened in each thread. runPath places glyphs along a pen position and caches each run;
 * ClearFontCaches empties all three caches.
 */
#include "textfont.h"

#include "codepage.h"
#include "model/units.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QRawFont>
#include <QTransform>

#include <atomic>
#include <cmath>
#include <mutex>
#include <vector>

namespace vns {

namespace {

// Outlines are taken at this size and scaled; large enough that hinting and rounding vanish.
constexpr int kReferencePixels = 256;
// The reference Song face: ascent of its one-em cell, and the slant of a synthetic italic.
constexpr double kSongAscent = 0.859;
// Shear per unit of height: runPath multiplies it by the em, so at em 20 a point one em above the
// baseline moves 4 px right.
constexpr double kItalicSlant = 0.2;

// An empty path with zero advance is what load returns for control characters, and when no face
// could be opened at all.
struct GlyphOutline {
    QPainterPath path;  // em units, origin on the baseline at the pen position, y down
    double advance = 0; // em units
};

// Qt keeps the FreeType faces behind a QRawFont per thread and frees them when that thread
// ends, so the raw fonts are opened anew in every thread that loads outlines; the outlines
// themselves are shared.
struct RawFontChain {
    // Set once the primary face has been tried in this thread, even when it failed, so load does
    // not try it again.
    bool primaryLoaded = false;
    bool fallbacksLoaded = false;
    std::vector<QRawFont> fonts;
};

// Keyed by the GlyphSource id, so each source has its own chain in each thread; the map and its
// raw fonts are destroyed when the thread ends.
QHash<quint64, RawFontChain> &threadRawFonts()
{
    thread_local QHash<quint64, RawFontChain> chains;
    return chains;
}

// The outlines of one installed face (regular or bold), with the fallback faces behind it.
class GlyphSource {
public:
    // Opens the primary face in the constructing thread and records it in that thread's chain, so
    // load in the same thread does not open it twice. Metrics are read at 256 px and divided back
    // to em units; a width that is not positive becomes 0.5 em, and a cell that is not positive
    // becomes the Song cell.
    GlyphSource(const QString &family, bool bold) : m_family(family), m_bold(bold)
    {
        QRawFont primary = loadRaw(family, bold);
        RawFontChain &chain = threadRawFonts()[m_id];
        chain.primaryLoaded = true;
        if (primary.isValid()) {
            chain.fonts.push_back(primary);
            // Bold counts as real only when the face actually opened has weight 600 or more;
            // otherwise Data adds synthetic emboldening.
            m_realBold = bold && QFontDatabase::weight(primary.familyName(), primary.styleName()) >= 600;
            m_ascent = primary.ascent() / kReferencePixels;
            m_descent = primary.descent() / kReferencePixels;
            m_averageWidth = primary.averageCharWidth() / kReferencePixels;
        }
        if (m_averageWidth <= 0)
            m_averageWidth = 0.5;
        if (m_ascent + m_descent <= 0) {
            m_ascent = kSongAscent;
            m_descent = 1 - kSongAscent;
        }
    }

    bool realBold() const { return m_realBold; }
    double ascent() const { return m_ascent; }
    double descent() const { return m_descent; }
    double averageWidth() const { return m_averageWidth; }

    // One mutex per source serialises loading, so a code point asked for by two threads is loaded
    // once; the caller gets the outline by value.
    GlyphOutline glyph(char32_t cp)
    {
        std::lock_guard lock(m_mutex);
        auto it = m_glyphs.constFind(cp);
        if (it != m_glyphs.constEnd())
            return *it;
        GlyphOutline g = load(cp);
        m_glyphs.insert(cp, g);
        return g;
    }

private:
    // NoFontMerging and the family check keep Qt from drawing with another face: a family whose
    // name differs (case ignored) yields an invalid raw font, as if it were not installed.
    static QRawFont loadRaw(const QString &family, bool bold)
    {
        QFont font(family);
        font.setPixelSize(kReferencePixels);
        font.setWeight(bold ? QFont::Bold : QFont::Normal);
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setStyleStrategy(QFont::NoFontMerging);
        QRawFont raw = QRawFont::fromFont(font);
        if (raw.isValid() && raw.familyName().compare(family, Qt::CaseInsensitive) != 0)
            return {};
        return raw;
    }

    GlyphOutline outlineOf(const QRawFont &raw, quint32 index) const
    {
        GlyphOutline g;
        // Scaling by 1/256 turns the reference path into em units, so at em 20 the glyph is this
        // path scaled by 20.
        const QTransform toEm = QTransform::fromScale(1.0 / kReferencePixels, 1.0 / kReferencePixels);
        g.path = toEm.map(raw.pathForGlyph(index));
        const QList<QPointF> adv = raw.advancesForGlyphIndexes(QList<quint32>{index});
        g.advance = adv.isEmpty() ? 0.0 : adv.first().x() / kReferencePixels;
        return g;
    }

    GlyphOutline load(char32_t cp)
    {
        if (cp < 0x20 || cp == 0x7F)
            return {}; // control characters draw nothing
        const QString s = QString::fromUcs4(&cp, 1);
        RawFontChain &chain = threadRawFonts()[m_id];
        // A source made in another thread has no chain here yet; the first load in this thread
        // opens the primary face for it.
        if (!chain.primaryLoaded) {
            chain.primaryLoaded = true;
            QRawFont primary = loadRaw(m_family, m_bold);
            if (primary.isValid())
                chain.fonts.push_back(primary);
        }
        // Walks the chain in order. Reaching its end the first time calls loadFallbacks, which
        // appends faces so the loop goes on at the same index; when nothing was added, or on any
        // later pass, the loop ends.
        for (std::size_t i = 0;; ++i) {
            if (i == chain.fonts.size() && !loadFallbacks(chain))
                break;
            if (i >= chain.fonts.size())
                break;
            const QRawFont &raw = chain.fonts[i];
            if (!raw.supportsCharacter(uint(cp)))
                continue;
            const QList<quint32> idx = raw.glyphIndexesForString(s);
            // Index 0 is the missing glyph, so a face that maps the character to it is passed over
            // in favour of the next face.
            if (!idx.isEmpty() && idx.first() != 0)
                return outlineOf(raw, idx.first());
        }
        if (!chain.fonts.empty())
            return outlineOf(chain.fonts.front(), 0); // the face's missing-glyph box
        return {};
    }

    // The faces behind the primary one are opened the first time a glyph is missing.
    bool loadFallbacks(RawFontChain &chain)
    {
        // Runs once per thread and source, and returns true only when it added at least one face.
        if (chain.fallbacksLoaded)
            return false;
        chain.fallbacksLoaded = true;
        const std::size_t before = chain.fonts.size();
        // The primary family is skipped: it either heads the chain already or has failed to open.
        for (const QString &f : FallbackFamilies()) {
            if (f.compare(m_family, Qt::CaseInsensitive) == 0)
                continue;
            QRawFont raw = loadRaw(f, m_bold);
            if (raw.isValid())
                chain.fonts.push_back(raw);
        }
        return chain.fonts.size() > before;
    }

    static quint64 nextId()
    {
        // Starts at 1 and never repeats, so a source made again after the caches are cleared never
        // shares an older source's chain.
        static std::atomic<quint64> id{0};
        return ++id;
    }

    QString m_family;
    bool m_bold = false;
    const quint64 m_id = nextId();
    bool m_realBold = false;
    double m_ascent = kSongAscent;
    double m_descent = 1 - kSongAscent;
    double m_averageWidth = 0.5;
    std::mutex m_mutex;
    QHash<char32_t, GlyphOutline> m_glyphs;
};

struct SourceCache {
    std::mutex mutex;
    QHash<QString, std::shared_ptr<GlyphSource>> sources;
};

SourceCache &sourceCache()
{
    static SourceCache cache;
    return cache;
}

// Installed fonts belong to the application object: the caches let go of them before it ends.
void releaseWithTheApplication()
{
    // Registers ClearFontCaches only once, and only if an application object exists when the first
    // source is made; a first call without one registers nothing, and later calls do not try
    // again.
    static std::once_flag once;
    std::call_once(once, [] {
        if (QCoreApplication::instance())
            qAddPostRoutine(ClearFontCaches);
    });
}

std::shared_ptr<GlyphSource> glyphSource(const QString &family, bool bold)
{
    SourceCache &c = sourceCache();
    // Family plus a weight suffix, so the regular and bold faces of one family are separate
    // sources.
    const QString key = family + (bold ? QStringLiteral("|b") : QStringLiteral("|r"));
    // The lock is held while the source is built, so each key is built once even when several
    // threads ask for it together; the others wait while the face opens.
    std::lock_guard lock(c.mutex);
    auto it = c.sources.constFind(key);
    if (it != c.sources.constEnd())
        return *it;
    releaseWithTheApplication();
    auto src = std::make_shared<GlyphSource>(family, bold);
    c.sources.insert(key, src);
    return src;
}

int roundHalfUp(double v)
{
    // Halves go up, negatives too: 2.5 gives 3, -2.5 gives -2.
    return int(std::floor(v + 0.5));
}

// Code points of a text, surrogate pairs joined; a lone surrogate stands for itself.
template <typename F> void forEachCodePoint(QStringView text, F &&f)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            f(QChar::surrogateToUcs4(u, text[i + 1].unicode()));
            ++i;
        } else {
            f(char32_t(u));
        }
    }
}

// Starts at 1, so no resolved font has cacheId 0.
std::atomic<quint64> nextFontId{1};

// A run's outlines depend on its text, the spacing and whether advances are whole pixels.
struct RunKey {
    QString text;
    int charExtra = 0;
    bool gridFit = true;
    bool operator==(const RunKey &) const = default;
};

size_t qHash(const RunKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.text, k.charExtra, k.gridFit);
}

// Everything of a request that decides the resolved font; the escapement does not.
struct RequestKey {
    QString face;
    int height = 0;
    int width = 0;
    // bold is weight >= 600, so requests for 600 and 700 share one entry.
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool operator==(const RequestKey &) const = default;
};

size_t qHash(const RequestKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.face, k.height, k.width, k.bold, k.italic, k.underline, k.strikeOut);
}

} // namespace

// Fixed once built, except the run cache, which has its own mutex; every TTextFont with the same
// request key shares one Data.
struct TTextFont::Data {
    TFontRequest request;
    TFaceResolution face;
    std::shared_ptr<GlyphSource> source;
    int em = 16;
    int ascent = 14;
    int descent = 2;
    double idealAscent = 14;
    double xScale = 1;
    bool bold = false;
    double embolden = 0;
    quint64 id = 0;

    mutable std::mutex mutex;
    mutable QHash<RunKey, QPainterPath> runs;

    explicit Data(const TFontRequest &r) : request(r)
    {
        face = ResolveFace(r.face);
        bold = r.weight >= 600;
        source = glyphSource(face.family, bold);
        // The ReferenceSong model keeps the Song cell whatever face draws it; other models use the
        // face's own ascent and descent.
        const double a = face.model == TCellModel::ReferenceSong ? kSongAscent : source->ascent();
        const double d = face.model == TCellModel::ReferenceSong ? 1 - kSongAscent : source->descent();
        // A negative height is the em itself. A positive height is the cell height, divided by the
        // cell in ems: with ascent 0.9 and descent 0.3, a height of 24 gives em 24 / 1.2 = 20.
        if (r.height < 0)
            em = -r.height;
        else if (r.height > 0)
            em = std::max(1, roundHalfUp(r.height / (a + d)));
        else
            em = 16;
        idealAscent = a * em;
        ascent = roundHalfUp(idealAscent);
        // For ReferenceSong the descent is the rest of the em, so ascent + descent is exactly em:
        // em 15 gives ascent round(12.885) = 13 and descent 2.
        descent = face.model == TCellModel::ReferenceSong ? em - ascent : roundHalfUp(d * em);
        const double average = face.model == TCellModel::ReferenceSong ? 0.5 : source->averageWidth();
        // Width request over the natural average width: 11 px at em 20 with an average of 0.5 em
        // gives xScale 1.1.
        xScale = r.width > 0 ? r.width / (average * em) : 1.0;
        // Synthetic bold only when the opened face has no bold of its own: em 24 gives a 1 px
        // stroke.
        if (bold && !source->realBold())
            embolden = em / 24.0;
        id = nextFontId.fetch_add(1, std::memory_order_relaxed);
    }

    bool fullWidth(char32_t cp) const { return IsFullWidthGlyph(cp); }

    double ideal(char32_t cp) const
    {
        if (face.model == TCellModel::ReferenceSong)
            return (fullWidth(cp) ? 1.0 : 0.5) * em * xScale;
        return source->glyph(cp).advance * em * xScale;
    }
};

TFontRequest TFontRequest::fromSpec(const TFontSpec &spec)
{
    TFontRequest r;
    r.face = spec.face;
    r.height = spec.height;
    // A height given at another density is scaled to the screen density, halves to even: a height
    // of 20 at twice the screen density becomes 10.
    if (spec.pixelsPerInch > 0 && spec.pixelsPerInch != kScreenPixelsPerInch)
        r.height = roundHalfEven(double(spec.height) * kScreenPixelsPerInch / spec.pixelsPerInch);
    r.weight = spec.bold ? 700 : 400;
    r.italic = spec.italic;
    r.underline = spec.underline;
    r.strikeOut = spec.strikeOut;
    return r;
}

TTextFont::TTextFont() : TTextFont(TFontRequest{})
{
}

namespace {

struct DataCache {
    std::mutex mutex;
    QHash<RequestKey, std::shared_ptr<const TTextFont::Data>> fonts;
};

DataCache &dataCache()
{
    static DataCache cache;
    return cache;
}

} // namespace

void ClearFontCaches()
{
    {
        DataCache &d = dataCache();
        std::lock_guard lock(d.mutex);
        d.fonts.clear();
    }
    {
        SourceCache &c = sourceCache();
        std::lock_guard lock(c.mutex);
        c.sources.clear();
    }
    // Only the calling thread's raw fonts are dropped here; other threads keep their chains until
    // they end.
    threadRawFonts().clear();
}

TTextFont::TTextFont(const TFontRequest &request) : m_request(request)
{
    DataCache &dc = dataCache();
    std::mutex &mutex = dc.mutex;
    QHash<RequestKey, std::shared_ptr<const Data>> &cache = dc.fonts;
    // Escapement and the exact weight are not in the key, so the shared Data keeps the request it
    // was first built from; request() returns this object's own copy.
    const RequestKey key{request.face,   request.height,    request.width,    request.weight >= 600,
                         request.italic, request.underline, request.strikeOut};
    {
        std::lock_guard lock(mutex);
        auto it = cache.constFind(key);
        if (it != cache.constEnd()) {
            m_d = *it;
            return;
        }
    }
    auto d = std::make_shared<const Data>(request);
    std::lock_guard lock(mutex);
    // Past 512 entries the whole cache is emptied at once; fonts made earlier keep their Data
    // through their own pointers.
    if (cache.size() > 512)
        cache.clear();
    cache.insert(key, d);
    m_d = d;
}

const TFontRequest &TTextFont::request() const
{
    return m_request;
}

QString TTextFont::family() const
{
    return m_d->face.family;
}

TCellModel TTextFont::cellModel() const
{
    return m_d->face.model;
}

bool TTextFont::bold() const
{
    return m_d->bold;
}

int TTextFont::em() const
{
    return m_d->em;
}

int TTextFont::ascent() const
{
    return m_d->ascent;
}

int TTextFont::descent() const
{
    return m_d->descent;
}

int TTextFont::cellHeight() const
{
    return m_d->ascent + m_d->descent;
}

double TTextFont::xScale() const
{
    return m_d->xScale;
}

int TTextFont::advance(char32_t cp) const
{
    return roundHalfUp(m_d->ideal(cp));
}

double TTextFont::idealAdvance(char32_t cp) const
{
    return m_d->ideal(cp);
}

QSize TTextFont::textExtent(QStringView text, int charExtra) const
{
    int w = 0;
    // charExtra follows every character, the last one too: two characters of advance 10 with
    // charExtra 2 give width 24.
    forEachCodePoint(text, [&](char32_t cp) { w += advance(cp) + charExtra; });
    return {w, cellHeight()};
}

double TTextFont::idealWidth(QStringView text) const
{
    double w = 0;
    forEachCodePoint(text, [&](char32_t cp) { w += idealAdvance(cp); });
    return w;
}

double TTextFont::emboldenWidth() const
{
    return m_d->embolden;
}

quint64 TTextFont::cacheId() const
{
    return m_d->id;
}

QPainterPath TTextFont::runPath(QStringView text, int charExtra, bool gridFit) const
{
    const Data &d = *m_d;
    // The text is copied into the key, so the cached entry does not depend on the caller's buffer.
    const RunKey key{text.toString(), charExtra, gridFit};
    {
        std::lock_guard lock(d.mutex);
        auto it = d.runs.constFind(key);
        if (it != d.runs.constEnd())
            return *it;
    }
    QPainterPath run;
    run.setFillRule(Qt::WindingFill);
    // A grid-fitted run puts its baseline on the rounded ascent, otherwise on the unrounded one,
    // so the two can differ by up to half a pixel.
    const double baseline = gridFit ? d.ascent : d.idealAscent;
    const double sy = d.em;
    const double shear = d.request.italic ? -kItalicSlant * sy : 0.0;
    double pen = 0;
    forEachCodePoint(text, [&](char32_t cp) {
        const GlyphOutline g = d.source->glyph(cp);
        const double cell = gridFit ? advance(cp) : idealAdvance(cp);
        double sx = d.em * d.xScale;
        double dx = pen;
        if (d.face.model == TCellModel::ReferenceSong) {
            // Every glyph sits centred in its cell, squeezed when the stand-in face draws it wider.
            const double target = d.fullWidth(cp) ? 1.0 : 0.5;
            // A glyph wider than its cell, say 0.6 em in a half cell, is narrowed by 0.5 / 0.6;
            // the cell width left over is then split equally on both sides.
            if (g.advance > target)
                sx *= target / g.advance;
            dx += (cell - g.advance * sx) / 2;
        }
        if (!g.path.isEmpty())
            run.addPath(QTransform(sx, 0, shear, sy, dx, baseline).map(g.path));
        // The pen moves by the cell plus charExtra, so the underline and strike-out lines below
        // also cover the spacing after the last glyph.
        pen += cell + charExtra;
    });
    if ((d.request.underline || d.request.strikeOut) && pen > 0) {
        // Line thickness is em / 20 rounded, at least 1: em 30 gives 2 px. The underline sits 0.4
        // of the descent below the baseline (at least 1 px), the strike-out 0.3 of the ascent
        // above it.
        const double thick = std::max(1, roundHalfUp(d.em / 20.0));
        if (d.request.underline)
            run.addRect(QRectF(0, baseline + std::max(1, roundHalfUp(d.descent * 0.4)), pen, thick));
        if (d.request.strikeOut)
            run.addRect(QRectF(0, baseline - roundHalfUp(d.ascent * 0.3), pen, thick));
    }
    // The run is built outside the lock, so concurrent callers may each build the same one; past
    // 1024 entries the cache is emptied whole.
    std::lock_guard lock(d.mutex);
    if (d.runs.size() > 1024)
        d.runs.clear();
    d.runs.insert(key, run);
    return run;
}

} // namespace vns
