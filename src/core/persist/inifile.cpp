/*
 * Reads the whole file into m_raw and splits it into chunks by scanning its bytes for header
 * lines, so each chunk keeps the byte range of its body. A chunk is decoded into lines with a key
 * index only when a lookup or write first needs it (materialize); writes then edit those lines and
 * mark the chunk modified. render() puts the file back together: it copies the bytes of untouched
 * chunks, rewriting only their line ends where needed, and re-encodes the lines of modified ones.
 * close() does this once and refuses to write when a modified chunk held bytes that did not
 * decode.
 */
#include "inifile.h"

#include "gbkcodec.h"
#include "model/error.h"
#include "model/safefile.h"

#include <QCoreApplication>
#include <QFile>

#include <cstring>

namespace vns {

namespace {

// Decided on the line as it stands, without trimming, so " ;x" is not a comment and "[a=b]" is a
// header, not a key.
enum class LineKind { Blank, Comment, Header, Key, Other };

LineKind kindOf(const QString &t)
{
    if (t.isEmpty())
        return LineKind::Blank;
    if (t.front() == QLatin1Char(';'))
        return LineKind::Comment;
    if (t.front() == QLatin1Char('[') && t.back() == QLatin1Char(']'))
        return LineKind::Header;
    if (t.contains(QLatin1Char('=')))
        return LineKind::Key;
    return LineKind::Other;
}

// Blanks and control characters; the same test drives trimming and the blanks that go with an
// inline comment.
bool isLow(QChar c)
{
    return c.unicode() < 33;
}

// Position where the inline comment of a value starts, including the blanks before the
// ";", or -1 when there is none.
qsizetype commentStart(QStringView v)
{
    // Only double quotes protect a ";", and an unmatched one protects the rest of the value.
    // Example: in `a "b;c" ;d` the ";" at 8 is outside quotes and the blank at 7 goes with it, so
    // 7 is returned.
    bool quoted = false;
    for (qsizetype i = 0; i < v.size(); ++i) {
        const QChar c = v[i];
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (c == QLatin1Char(';') && !quoted) {
            while (i > 0 && isLow(v[i - 1]))
                --i;
            return i;
        }
    }
    return -1;
}

// CR and LF are replaced one by one, so a CR LF becomes two blanks.
QString oneLine(const QString &s)
{
    QString r = s;
    r.replace(QLatin1Char('\r'), QLatin1Char(' '));
    r.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return r;
}

// The same trimming and upper-casing that materialize uses to build the index, so lookups match
// it.
QString upperKey(const QString &key)
{
    return TrimBelow33(key).toString().toUpper();
}

} // namespace

// text holds no line end.
struct TIniStore::Line {
    QString text;
    qsizetype eq = -1; // first "=" of a key line
};

// One per header line, plus the first chunk for the lines before any header; sections added by
// writing have an empty headerRaw and an empty byte range.
struct TIniStore::Chunk {
    bool hasHeader = false;
    QString name;
    QByteArray headerRaw; // the header line as read, without its line end
    // Byte range of the body in m_raw: from just after the header's line end up to the next header
    // line.
    qsizetype rawBegin = 0;
    qsizetype rawEnd = 0;
    bool rawClean = true;     // every line of the body ends in CR LF
    bool blankBefore = false; // a blank line goes before the header
    bool materialized = false;
    bool decodeErrors = false;
    // A modified chunk is rendered from its lines; an unmodified one from its raw bytes.
    bool modified = false;
    std::vector<Line> lines;
    // The first line of a key wins; later duplicates stay in lines but are not found.
    QHash<QString, int> index; // upper-cased key -> line
    int lastContent = -1;      // last line neither blank nor comment
};

TIniStore::TIniStore(const QString &path) : m_path(path)
{
    // The first chunk always exists, even for a missing file, so m_chunks.front() and back() are
    // always valid.
    m_chunks.push_back(std::make_unique<Chunk>());
    QFile file(path);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        throw VnsError(QCoreApplication::translate("IniFile", "文件不能被读取!\r\n%1").arg(path));
    m_raw = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw VnsError(QCoreApplication::translate("IniFile", "文件不能被读取!\r\n%1").arg(path));

    const char *data = m_raw.constData();
    const qsizetype n = m_raw.size();
    Chunk *current = m_chunks.back().get();
    qsizetype pos = 0;
    while (pos < n) {
        // Splitting on the byte 0x0A before decoding holds because no GBK or GB18030 multi-byte
        // code has a byte below 0x30.
        const void *nl = std::memchr(data + pos, '\n', size_t(n - pos));
        const qsizetype lineEnd = nl ? static_cast<const char *>(nl) - data : n;
        const qsizetype next = nl ? lineEnd + 1 : n;
        qsizetype contentEnd = lineEnd;
        const bool cr = contentEnd > pos && data[contentEnd - 1] == '\r';
        if (cr)
            --contentEnd;
        // A "[" checked only at a line start is a lead byte; a line whose decoded text lacks a
        // final "]" stays in the body.
        if (data[pos] == '[') {
            const QByteArray headerBytes(data + pos, contentEnd - pos);
            const QString text = fromGbk(headerBytes);
            if (text.endsWith(QLatin1Char(']'))) {
                // The body of the previous chunk ends where the header line starts.
                current->rawEnd = pos;
                auto chunk = std::make_unique<Chunk>();
                chunk->hasHeader = true;
                chunk->name = text.mid(1, text.size() - 2);
                chunk->headerRaw = headerBytes;
                chunk->rawBegin = next;
                current = chunk.get();
                m_chunks.push_back(std::move(chunk));
                pos = next;
                continue;
            }
        }
        // A final line without a line end, or one ending in a bare LF, makes render rewrite this
        // body's line ends.
        if (!nl || !cr)
            current->rawClean = false;
        pos = next;
    }
    current->rawEnd = n;
    // The first section of a name is the one that counts.
    for (int i = int(m_chunks.size()) - 1; i >= 1; --i)
        m_sectionIndex.insert(m_chunks[size_t(i)]->name.toUpper(), i);
}

TIniStore::~TIniStore() = default;

// The first chunk is never indexed, so it is never found by name.
TIniStore::Chunk *TIniStore::findChunk(const QString &section) const
{
    auto it = m_sectionIndex.constFind(section.toUpper());
    return it == m_sectionIndex.constEnd() ? nullptr : m_chunks[size_t(*it)].get();
}

// Called from const methods: the chunk is reached through a unique_ptr, so the decoding it stores
// is not const.
void TIniStore::materialize(Chunk &chunk) const
{
    if (chunk.materialized)
        return;
    chunk.materialized = true;
    bool ok = true;
    const QString text =
        fromGbk(QByteArrayView(m_raw.constData() + chunk.rawBegin, chunk.rawEnd - chunk.rawBegin), &ok);
    chunk.decodeErrors = !ok;
    qsizetype pos = 0;
    const qsizetype n = text.size();
    // A final "\n" yields no extra empty line: "a\r\n\r\n" gives the lines "a" and "", and
    // fileEndsWithBlankLine relies on that.
    while (pos < n) {
        qsizetype nl = text.indexOf(QLatin1Char('\n'), pos);
        const qsizetype next = nl < 0 ? n : nl + 1;
        if (nl < 0)
            nl = n;
        qsizetype end = nl;
        if (end > pos && text[end - 1] == QLatin1Char('\r'))
            --end;
        Line line{text.mid(pos, end - pos)};
        const int i = int(chunk.lines.size());
        switch (kindOf(line.text)) {
        // The key is what stands before the first "=", so a value may hold further "=" characters.
        case LineKind::Key: {
            line.eq = line.text.indexOf(QLatin1Char('='));
            const QString key = TrimBelow33(QStringView(line.text).left(line.eq)).toString().toUpper();
            if (!chunk.index.contains(key))
                chunk.index.insert(key, i);
            chunk.lastContent = i;
            break;
        }
        case LineKind::Other:
        case LineKind::Header:
            chunk.lastContent = i;
            break;
        case LineKind::Blank:
        case LineKind::Comment:
            break;
        }
        chunk.lines.push_back(std::move(line));
        pos = next;
    }
}

// *chunkOut is set even when only the key is missing, so callers can go on writing into that
// chunk.
int TIniStore::findLine(const QString &section, const QString &key, Chunk **chunkOut) const
{
    Chunk *chunk = findChunk(section);
    if (chunkOut)
        *chunkOut = chunk;
    if (!chunk)
        return -1;
    materialize(*chunk);
    auto it = chunk->index.constFind(upperKey(key));
    return it == chunk->index.constEnd() ? -1 : *it;
}

bool TIniStore::sectionExists(const QString &section) const
{
    return findChunk(section) != nullptr;
}

QStringList TIniStore::sections() const
{
    QStringList names;
    for (const auto &c : m_chunks)
        if (c->hasHeader)
            names << c->name;
    return names;
}

// Walks the lines rather than the index, so a key written twice is listed twice.
QStringList TIniStore::keys(const QString &section) const
{
    QStringList result;
    Chunk *chunk = findChunk(section);
    if (!chunk)
        return result;
    materialize(*chunk);
    for (const Line &l : chunk->lines)
        if (l.eq >= 0)
            result << TrimBelow33(QStringView(l.text).left(l.eq)).toString();
    return result;
}

bool TIniStore::keyExists(const QString &section, const QString &key) const
{
    return findLine(section, key, nullptr) >= 0;
}

// Trims first, then cuts the comment, then the quotes. Example: `"a;b"  ; x` loses "  ; x" and
// then its quotes, giving a;b. Single quotes are removed but do not protect a ";", and the text
// inside quotes keeps its blanks.
QString TIniStore::valueOfLineText(QStringView afterEquals)
{
    QStringView v = TrimBelow33(afterEquals);
    const qsizetype c = commentStart(v);
    if (c >= 0)
        v = v.left(c);
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v.toString();
}

QString TIniStore::lineValueText(const QString &value)
{
    return oneLine(value);
}

std::optional<QString> TIniStore::value(const QString &section, const QString &key) const
{
    Chunk *chunk = nullptr;
    const int i = findLine(section, key, &chunk);
    if (i < 0)
        return std::nullopt;
    const Line &l = chunk->lines[size_t(i)];
    return valueOfLineText(QStringView(l.text).mid(l.eq + 1));
}

QString TIniStore::readString(const QString &section, const QString &key, const QString &def) const
{
    return value(section, key).value_or(def);
}

// No blanks are allowed anywhere. Each digit is checked against 0xFFFFFFFF, so the 64-bit
// accumulator cannot overflow. Hex is taken as a 32-bit pattern: "0xFFFFFFFF" and "-0x1" both give
// -1. Decimal accepts -2147483648 to 2147483647, and "-", "0x" or "$" alone give nothing.
std::optional<int> TIniStore::parseInteger(const QString &text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    bool hex = false;
    if (text.mid(i, 2).compare(QLatin1String("0x"), Qt::CaseInsensitive) == 0) {
        hex = true;
        i += 2;
    } else if (i < text.size() && text[i] == QLatin1Char('$')) {
        hex = true;
        ++i;
    }
    if (i >= text.size())
        return std::nullopt;
    quint64 v = 0;
    for (; i < text.size(); ++i) {
        // Only ASCII digits count; other Unicode digits make the text invalid.
        const int d = hex ? HexDigitValue(text[i])
                          : (text[i].isDigit() && text[i].unicode() < 128 ? text[i].unicode() - '0' : -1);
        if (d < 0)
            return std::nullopt;
        v = v * (hex ? 16 : 10) + quint64(d);
        if (v > 0xFFFFFFFFull)
            return std::nullopt;
    }
    if (hex) {
        // Two's complement on 32 bits, so "-0x80000000" is INT_MIN rather than an overflow.
        const quint32 bits = quint32(v);
        return int(negative ? 0u - bits : bits);
    }
    if (negative ? v > 2147483648ull : v > 2147483647ull)
        return std::nullopt;
    return negative ? int(-qint64(v)) : int(v);
}

int TIniStore::readInteger(const QString &section, const QString &key, int def) const
{
    const std::optional<QString> v = value(section, key);
    if (!v)
        return def;
    return parseInteger(*v).value_or(def);
}

// Any non-zero integer is true; a value that is not an integer gives def.
bool TIniStore::readBool(const QString &section, const QString &key, bool def) const
{
    return readInteger(section, key, def ? 1 : 0) != 0;
}

// True only when the last line of the last chunk is empty, that is, the file already ends with a
// blank line.
bool TIniStore::fileEndsWithBlankLine() const
{
    Chunk &last = *m_chunks.back();
    materialize(last);
    if (last.lines.empty())
        return false; // the header, or nothing at all
    return last.lines.back().text.isEmpty();
}

// Nothing has been written yet only when the first chunk is the only one and has no lines; just
// then no blank line goes before the new header.
TIniStore::Chunk &TIniStore::appendSection(const QString &section)
{
    const Chunk &first = *m_chunks.front();
    materialize(*m_chunks.front());
    const bool empty = m_chunks.size() == 1 && first.lines.empty();
    auto chunk = std::make_unique<Chunk>();
    chunk->hasHeader = true;
    chunk->name = section;
    chunk->materialized = true;
    chunk->modified = true;
    chunk->blankBefore = !empty && !fileEndsWithBlankLine();
    // The new chunk's position in m_chunks; the caller found no section of this name, so no entry
    // is overwritten.
    m_sectionIndex.insert(section.toUpper(), int(m_chunks.size()));
    m_chunks.push_back(std::move(chunk));
    m_modified = true;
    return *m_chunks.back();
}

// The key is trimmed but the value is not: blanks at its ends, a ";" or enclosing quotes are
// changed by reading, so callers that need the value back must quote it themselves.
void TIniStore::writeString(const QString &section, const QString &key, const QString &value)
{
    const QString cleanSection = oneLine(section);
    const QString cleanKey = TrimBelow33(oneLine(key)).toString();
    const QString cleanValue = oneLine(value);
    Chunk *chunk = findChunk(cleanSection);
    if (!chunk)
        chunk = &appendSection(cleanSection);
    materialize(*chunk);
    const QString upper = cleanKey.toUpper();
    auto it = chunk->index.constFind(upper);
    if (it != chunk->index.constEnd()) {
        Line &l = chunk->lines[size_t(*it)];
        const QStringView after = QStringView(l.text).mid(l.eq + 1);
        // An unchanged value leaves the chunk unmodified, so its original bytes are written back.
        if (valueOfLineText(after) == cleanValue)
            return;
        const qsizetype c = commentStart(after);
        const QString comment = c >= 0 ? after.mid(c).toString() : QString();
        // The part before the "=", with the key's original spelling, and the comment together with
        // its leading blanks both stay.
        l.text = l.text.left(l.eq + 1) + cleanValue + comment;
    } else {
        // With no content line yet, lastContent is -1 and the key goes first, ahead of any blank
        // or comment lines.
        const int pos = chunk->lastContent + 1;
        Line line{cleanKey + QLatin1Char('=') + cleanValue, cleanKey.size()};
        chunk->lines.insert(chunk->lines.begin() + pos, std::move(line));
        // Only blank and comment lines follow the new line, so no indexed line moves.
        chunk->index.insert(upper, pos);
        chunk->lastContent = pos;
    }
    chunk->modified = true;
    m_modified = true;
}

void TIniStore::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void TIniStore::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

// Headers read from the file are written back from their original bytes, and every header is
// followed by CR LF. An unmodified chunk is copied as bytes even if it did not decode, so foreign
// bytes survive.
QByteArray TIniStore::render() const
{
    static const QByteArray crlf("\r\n");
    QByteArray out;
    out.reserve(m_raw.size() + 4096);
    for (const auto &c : m_chunks) {
        if (c->blankBefore)
            out += crlf;
        if (c->hasHeader) {
            out +=
                c->headerRaw.isEmpty() ? toGbk(QString(QLatin1Char('[') + c->name + QLatin1Char(']'))) : c->headerRaw;
            out += crlf;
        }
        if (!c->modified) {
            const QByteArrayView body(m_raw.constData() + c->rawBegin, c->rawEnd - c->rawBegin);
            if (c->rawClean) {
                out.append(body);
                continue;
            }
            qsizetype pos = 0;
            // Rewrites each line end as CR LF, which also adds one to a final line that had none.
            while (pos < body.size()) {
                qsizetype nl = body.indexOf('\n', pos);
                const qsizetype next = nl < 0 ? body.size() : nl + 1;
                if (nl < 0)
                    nl = body.size();
                qsizetype end = nl;
                if (end > pos && body[end - 1] == '\r')
                    --end;
                out.append(body.sliced(pos, end - pos));
                out += crlf;
                pos = next;
            }
            continue;
        }
        // Builds the whole modified body with CR LF after each line and encodes it in one call.
        QString text;
        qsizetype size = 0;
        for (const Line &l : c->lines)
            size += l.text.size() + 2;
        text.reserve(size);
        for (const Line &l : c->lines) {
            text += l.text;
            text += QLatin1String("\r\n");
        }
        out += toGbk(text);
    }
    return out;
}

void TIniStore::close()
{
    if (m_closed)
        return;
    // Set before anything can throw, so a second close() after a failure writes nothing.
    m_closed = true;
    if (!m_modified)
        return;
    // Only chunks that are both modified and badly decoded block the write; re-encoding them would
    // turn their U+FFFD characters into "?".
    for (const auto &c : m_chunks)
        if (c->modified && c->decodeErrors)
            throw VnsError(QCoreApplication::translate("IniFile", "文件中有不是GBK编码的内容,为免损坏不能改写!\r\n%1")
                               .arg(m_path));
    const QByteArray data = render();
    try {
        WriteFileSafely(m_path, data);
    } catch (const TFileWriteError &e) {
        throw VnsError(QCoreApplication::translate("IniFile", "文件不能被写入!\r\n%1\r\n%2").arg(m_path, e.reason()));
    }
}

// Returns a view into text, so the string must outlive it; callers convert to QString at once.
QStringView TrimBelow33(QStringView text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && isLow(text[b]))
        ++b;
    while (e > b && isLow(text[e - 1]))
        --e;
    return text.mid(b, e - b);
}

// Only the ASCII digits and letters A to F in either case count.
int HexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

} // namespace vns
