#include "gbkcodec.h"

#include <cerrno>
#include <iconv.h>

namespace vns {

namespace {

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr const char *kUtf16 = "UTF-16LE";
#else
constexpr const char *kUtf16 = "UTF-16BE";
#endif

// One iconv descriptor, opened on first use by its thread.
class Converter {
public:
    Converter(const char *to, const char *from) : m_cd(iconv_open(to, from)) {}
    ~Converter()
    {
        if (valid())
            iconv_close(m_cd);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    bool valid() const { return m_cd != iconv_t(-1); }

    // Converts as much as possible; returns false on an invalid or incomplete sequence,
    // with in/out advanced to where conversion stopped.
    bool run(const char *&in, size_t &inLeft, char *&out, size_t &outLeft)
    {
        if (!valid()) {
            errno = EILSEQ;
            return false;
        }
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char *src = const_cast<char *>(in);
        const size_t r = iconv(m_cd, &src, &inLeft, &out, &outLeft);
        in = src;
        return r != size_t(-1);
    }

private:
    iconv_t m_cd;
};

struct Converters {
    Converter toGbk{"GBK", kUtf16};
    Converter fromGbk{kUtf16, "GBK"};
    Converter toGb18030{"GB18030", kUtf16};
    Converter fromGb18030{kUtf16, "GB18030"};
};

Converters &converters()
{
    thread_local Converters c;
    return c;
}

// A two-byte code of GB18030 that GBK leaves out: its user-defined areas and the characters
// added later (such as U+3447 at FE56). toGbk writes these, so reading must take them back.
bool isTwoByteCode(const unsigned char *p, size_t left)
{
    return left >= 2 && p[0] >= 0x81 && p[0] <= 0xFE && p[1] >= 0x40 && p[1] <= 0xFE && p[1] != 0x7F;
}

bool isFourByteStart(const unsigned char *p, size_t left)
{
    return left >= 4 && p[0] >= 0x81 && p[0] <= 0xFE && p[1] >= 0x30 && p[1] <= 0x39 && p[2] >= 0x81 && p[2] <= 0xFE &&
           p[3] >= 0x30 && p[3] <= 0x39;
}

// A Unicode tag character (U+E0000 to U+E007F) as its surrogate pair.
bool isTagCharacter(const char16_t *u, size_t left)
{
    return left >= 2 && u[0] == 0xDB40 && u[1] >= 0xDC00 && u[1] <= 0xDC7F;
}

} // namespace

QByteArray toGbk(QStringView text)
{
    const char16_t *p = text.utf16();
    const qsizetype n = text.size();
    QByteArray out;
    out.reserve(n);
    qsizetype i = 0;
    while (i < n) {
        if (p[i] < 0x80) {
            out.append(char(p[i]));
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < n && p[j] >= 0x80)
            ++j;
        // Convert the run of non-ASCII units; at most 4 bytes per unit come out.
        const qsizetype base = out.size();
        out.resize(base + (j - i) * 4);
        char *dst = out.data() + base;
        size_t dstLeft = size_t((j - i) * 4);
        const char *src = reinterpret_cast<const char *>(p + i);
        size_t srcLeft = size_t(j - i) * 2;
        while (srcLeft > 0) {
            // glibc's converters drop Unicode tag characters (U+E0000 to U+E007F) without an error
            // where the target has no code for them, so GBK never sees them: each one takes the
            // GB18030 path below, whose four-byte code reading gives back.
            const auto *s = reinterpret_cast<const char16_t *>(src);
            const size_t units = srcLeft / 2;
            size_t plain = 0;
            while (plain < units && !isTagCharacter(s + plain, units - plain))
                ++plain;
            if (plain > 0) {
                size_t plainLeft = plain * 2;
                const bool whole = converters().toGbk.run(src, plainLeft, dst, dstLeft);
                srcLeft -= plain * 2 - plainLeft;
                if (whole && srcLeft == 0)
                    break;
                if (whole)
                    continue; // a tag character is next
            }
            // One character GBK cannot hold: a surrogate pair or a single unit.
            const char16_t *u = reinterpret_cast<const char16_t *>(src);
            const size_t count = (QChar::isHighSurrogate(u[0]) && srcLeft >= 4 && QChar::isLowSurrogate(u[1])) ? 2 : 1;
            const char *one = src;
            size_t oneLeft = count * 2;
            char *const written = dst;
            // A GB18030 code that reading takes for another character (a few vertical forms
            // GBK assigns elsewhere) would change the text: such a character becomes "?".
            if (!converters().toGb18030.run(one, oneLeft, dst, dstLeft) ||
                fromGbk(QByteArrayView(written, dst - written)) !=
                    QStringView(reinterpret_cast<const char16_t *>(src), qsizetype(count))) {
                dstLeft += size_t(dst - written);
                dst = written;
                *dst++ = '?';
                --dstLeft;
            }
            src += count * 2;
            srcLeft -= count * 2;
        }
        out.resize(dst - out.data());
        i = j;
    }
    return out;
}

QString fromGbk(QByteArrayView bytes, bool *ok)
{
    if (ok)
        *ok = true;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const size_t n = size_t(bytes.size());
    QString out;
    out.resize(qsizetype(n)); // every byte gives at most one UTF-16 unit
    char16_t *o = reinterpret_cast<char16_t *>(out.data());
    char16_t *const begin = o;
    size_t i = 0;
    while (i < n) {
        if (p[i] < 0x80) {
            *o++ = p[i++];
            continue;
        }
        const char *src = reinterpret_cast<const char *>(p + i);
        size_t srcLeft = n - i;
        char *dst = reinterpret_cast<char *>(o);
        size_t dstLeft = (n - size_t(o - begin)) * 2;
        const bool done = converters().fromGbk.run(src, srcLeft, dst, dstLeft);
        o = reinterpret_cast<char16_t *>(dst);
        i = n - srcLeft;
        if (done)
            break;
        if (isTwoByteCode(p + i, n - i)) {
            const char *two = reinterpret_cast<const char *>(p + i);
            size_t twoLeft = 2;
            if (converters().fromGb18030.run(two, twoLeft, dst, dstLeft)) {
                o = reinterpret_cast<char16_t *>(dst);
                i += 2;
                continue;
            }
        }
        if (isFourByteStart(p + i, n - i)) {
            const char *four = reinterpret_cast<const char *>(p + i);
            size_t fourLeft = 4;
            if (converters().fromGb18030.run(four, fourLeft, dst, dstLeft)) {
                o = reinterpret_cast<char16_t *>(dst);
                i += 4;
                continue;
            }
        }
        *o++ = QChar::ReplacementCharacter;
        ++i;
        if (ok)
            *ok = false;
    }
    out.resize(o - begin);
    return out;
}

int gbkLength(QStringView text)
{
    return int(toGbk(text).size());
}

} // namespace vns
