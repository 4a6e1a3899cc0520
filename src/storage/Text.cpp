// Text helpers every subsystem shares: trimming and the folding used by search.
#include "storage/Text.h"

#include <QUuid>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <cstring>
#include <limits>

QString clean(const QString& text) {
    return text.trimmed();
}

namespace {
/// Characters whose fold is one fixed character: ASCII and the basic Cyrillic letters А–я, which
/// are their own canonical decomposition, and Ё, ё, Й, й, which decompose into Е, е, И, и and a
/// combining mark the fold drops.
constexpr bool simpleLetter(char16_t c) {
    return c < 0x80 || (c >= 0x0410 && c <= 0x044F) || c == 0x0401 || c == 0x0451;
}

constexpr char16_t foldSimple(char16_t c) {
    if (c == 0x0401 || c == 0x0451) return 0x0435; // ё → е
    if (c == 0x0419 || c == 0x0439) return 0x0438; // й → и
    if ((c >= u'A' && c <= u'Z') || (c >= 0x0410 && c <= 0x042F)) return char16_t(c + 0x20);
    return c;
}

/// The folded UTF-8 of every character below U+0460: for the simple letters their bytes in the
/// low half (first byte lowest) and their count above, 0 for the rest.
struct SimpleTable {
    quint32 bytes[0x460] = {};
    constexpr SimpleTable() {
        for (char16_t c = 0; c < 0x460; ++c) {
            if (!simpleLetter(c)) continue;
            const char16_t f = foldSimple(c);
            bytes[c] = f < 0x80 ? (1u << 16) | f
                                : (2u << 16) | ((0x80u | (f & 0x3Fu)) << 8) | (0xC0u | (f >> 6));
        }
    }
};
constexpr SimpleTable kSimple;

/// Folds the simple letters from `units[i]` on into `into` (room for two bytes a unit), up to
/// the end or the first other character. Returns where it stopped; `into` is moved on.
qsizetype foldSimpleRun(const char16_t* units, qsizetype i, qsizetype n, char*& into) {
    char* p = into;
    const auto stop = [&](qsizetype at) {
        into = p;
        return at;
    };
    while (i < n) {
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        // Four letters at a time while they are all in А–я (U+0410–U+044F), one per 16-bit lane.
        while (n - i >= 4) {
            quint64 w;
            std::memcpy(&w, units + i, 8);
            constexpr quint64 lanes = 0x0001000100010001ull;
            const quint64 low = w & (0xFF * lanes);
            if ((w & (0xFF00 * lanes)) != 0x0400 * lanes ||
                ((low + 0x70 * lanes) & (0xC0 * lanes)) != 0x80 * lanes) // low byte 0x10–0x4F
                break;
            // А–Я (below U+0430) move up by 0x20, then й reads as и.
            const quint64 small = ((low + 0x50 * lanes) >> 7) & lanes; // а–я already
            quint64 f = low + 0x20 * lanes - (small << 5);
            const quint64 other = (((f ^ 0x39 * lanes) + 0xFF * lanes) >> 8) & lanes;
            f -= lanes - other;
            // U+0430–U+044F in UTF-8: D0 or D1, then 0x80 and the low six bits.
            const quint64 bytes = 0x80D0 * lanes | ((f >> 6) & lanes) | ((f & 0x3F * lanes) << 8);
            std::memcpy(p, &bytes, 8);
            p += 8;
            i += 4;
        }
#endif
        // One by one up to the next ASCII character (the end of a word, mostly), so that blocks
        // start at words.
        for (;;) {
            if (i == n) break;
            const char16_t c = units[i];
            if (c >= 0x460) return stop(i);
            const quint32 e = kSimple.bytes[c];
            if (e == 0) return stop(i);
            const quint16 two = quint16(e);
            std::memcpy(p, &two, 2);
            p += e >> 16;
            ++i;
            if (e < (2u << 16)) break; // ASCII
        }
    }
    return stop(i);
}

/// The general rule, for every other run of characters.
QString foldRun(QStringView text) {
    // Decompose, drop the combining marks, then fold case: ё reads as е, й as и, Б as б.
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_D);
    QString kept;
    kept.reserve(decomposed.size());
    for (qsizetype i = 0; i < decomposed.size(); ++i) {
        char32_t c = decomposed.at(i).unicode();
        qsizetype width = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < decomposed.size() &&
            decomposed.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(decomposed.at(i), decomposed.at(i + 1));
            width = 2;
        }
        if (QChar::category(c) != QChar::Mark_NonSpacing)
            kept.append(decomposed.constData() + i, width);
        i += width - 1;
    }
    return kept.toCaseFolded();
}

/// Writes UTF-16 text as UTF-8 at `into`, a lone surrogate in the three-byte form of its value;
/// room for three bytes per unit is enough. Returns the end of what it wrote.
char* encodeUtf8(QStringView text, char* into) {
    const char16_t* units = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = units[i];
        if (c < 0x80) {
            *into++ = char(c);
        } else if (c < 0x800) {
            *into++ = char(0xC0 | (c >> 6));
            *into++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(units[i + 1])) {
            c = QChar::surrogateToUcs4(char16_t(c), units[++i]);
            *into++ = char(0xF0 | (c >> 18));
            *into++ = char(0x80 | ((c >> 12) & 0x3F));
            *into++ = char(0x80 | ((c >> 6) & 0x3F));
            *into++ = char(0x80 | (c & 0x3F));
        } else {
            *into++ = char(0xE0 | (c >> 12));
            *into++ = char(0x80 | ((c >> 6) & 0x3F));
            *into++ = char(0x80 | (c & 0x3F));
        }
    }
    return into;
}

/// Where `needle` (two bytes or more) starts in `text`, or null. Candidates are the places where
/// two of the needle's bytes, its last and its first (its second after a lead byte, which in
/// Cyrillic text nearly every other byte is), both stand, sixteen places at a time; each
/// candidate is then compared whole.
const char* findBytes(const char* text, qsizetype n, const char* needle, qsizetype k) {
    const qsizetype probe = (uchar(needle[0]) >= 0xC0 && k > 2) ? 1 : 0;
    const char atProbe = needle[probe];
    const char atLast = needle[k - 1];
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i wantProbe = _mm_set1_epi8(atProbe);
    const __m128i wantLast = _mm_set1_epi8(atLast);
    for (; i + k - 1 + 16 <= n; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + probe));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + k - 1));
        unsigned mask = unsigned(_mm_movemask_epi8(
            _mm_and_si128(_mm_cmpeq_epi8(a, wantProbe), _mm_cmpeq_epi8(b, wantLast))));
        while (mask != 0) {
            const char* at = text + i + __builtin_ctz(mask);
            if (std::memcmp(at, needle, size_t(k)) == 0) return at;
            mask &= mask - 1;
        }
    }
#endif
    for (; i + k <= n; ++i) {
        if (text[i + probe] == atProbe && text[i + k - 1] == atLast &&
            std::memcmp(text + i, needle, size_t(k)) == 0)
            return text + i;
    }
    return nullptr;
}
} // namespace

QString folded(const QString& text) {
    return decodeFolded(foldedUtf8(text));
}

QByteArray foldedUtf8(QStringView text) {
    QByteArray out;
    out.reserve(2 * text.size());
    foldInto(text, out);
    return out;
}

void foldInto(QStringView text, QByteArray& out) {
    // Decomposition, dropping the marks and case folding work on each character with the marks
    // after it, so the text may be folded in runs: the letters nearly every record is made of
    // one by one, straight into their bytes, the rest by the general rule. A space is such a
    // letter, so no run reaches across the spaces that join texts folded one after another.
    const char16_t* units = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        // Simple letters take two bytes at most (one for ASCII).
        const qsizetype at = out.size();
        out.resize(at + 2 * (n - i));
        char* const first = out.data() + at;
        char* into = first;
        i = foldSimpleRun(units, i, n, into);
        out.truncate(at + (into - first));
        if (i == n) break;
        qsizetype end = i;
        while (end < n && !simpleLetter(units[end]))
            ++end;
        const QString run = foldRun(QStringView(units + i, end - i));
        const qsizetype from = out.size();
        out.resize(from + 3 * run.size());
        char* const start = out.data() + from;
        out.truncate(from + (encodeUtf8(run, start) - start));
        i = end;
    }
}

QString decodeFolded(QByteArrayView bytes) {
    QString out;
    out.resize(bytes.size());
    char16_t* into = reinterpret_cast<char16_t*>(out.data());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* const end = p + bytes.size();
    // Trusts the form `foldInto` writes; a cut sequence at the end is dropped.
    while (p < end) {
        const unsigned char c = *p;
        const int width = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        if (end - p < width) break;
        if (width == 1) {
            *into++ = c;
        } else if (width == 2) {
            *into++ = char16_t(((c & 0x1F) << 6) | (p[1] & 0x3F));
        } else if (width == 3) {
            *into++ = char16_t(((c & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
        } else {
            const char32_t cp = char32_t((c & 0x07) << 18) | char32_t((p[1] & 0x3F) << 12) |
                                char32_t((p[2] & 0x3F) << 6) | char32_t(p[3] & 0x3F);
            *into++ = QChar::highSurrogate(cp);
            *into++ = QChar::lowSurrogate(cp);
        }
        p += width;
    }
    out.truncate(into - reinterpret_cast<const char16_t*>(out.constData()));
    return out;
}

bool containsFolded(QByteArrayView text, QByteArrayView needle) {
    if (needle.isEmpty()) return true;
    // A needle that ends in a lone high surrogate or starts with a lone low one is half a
    // character there, which in UTF-16 also matches that half of a whole one; only the UTF-16
    // search gives that answer.
    const auto* b = reinterpret_cast<const unsigned char*>(needle.data());
    const qsizetype n = needle.size();
    const bool startsLow = n >= 3 && b[0] == 0xED && b[1] >= 0xB0;
    const bool endsHigh = n >= 3 && b[n - 3] == 0xED && b[n - 2] >= 0xA0 && b[n - 2] < 0xB0;
    if (startsLow || endsHigh) return decodeFolded(text).contains(decodeFolded(needle));
    if (needle.size() > text.size()) return false;
    if (n == 1) return std::memchr(text.data(), needle[0], size_t(text.size())) != nullptr;
    return findBytes(text.data(), text.size(), needle.data(), n) != nullptr;
}

std::optional<QStringView> decodeUtf8(QByteArrayView bytes, std::vector<char16_t>& units) {
    const qsizetype n = bytes.size();
    // Every byte gives at most one unit (four bytes give two).
    if (units.size() < size_t(n)) units.resize(size_t(n));
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* const end = p + n;
    char16_t* out = units.data();
    while (p < end) {
        // Runs of ASCII, eight bytes at a time.
        while (end - p >= 8) {
            quint64 word;
            std::memcpy(&word, p, 8);
            if (word & 0x8080808080808080ull) break;
            for (int k = 0; k < 8; ++k)
                out[k] = p[k];
            p += 8;
            out += 8;
        }
        if (p == end) break;
        const unsigned char c = *p;
        if (c < 0x80) {
            *out++ = c;
            ++p;
            continue;
        }
        const qsizetype left = end - p;
        if (c >= 0xC2 && c <= 0xDF) {
            if (left < 2 || (p[1] & 0xC0) != 0x80) return std::nullopt;
            *out++ = char16_t(((c & 0x1F) << 6) | (p[1] & 0x3F));
            p += 2;
            // Words of Cyrillic letters are runs of two-byte forms, with single spaces between.
            while (end - p >= 2) {
                const unsigned char lead = p[0];
                if (lead < 0x80) {
                    *out++ = lead;
                    ++p;
                } else if (lead >= 0xC2 && lead <= 0xDF && (p[1] & 0xC0) == 0x80) {
                    *out++ = char16_t(((lead & 0x1F) << 6) | (p[1] & 0x3F));
                    p += 2;
                } else {
                    break;
                }
            }
        } else if (c >= 0xE0 && c <= 0xEF) {
            if (left < 3 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80) return std::nullopt;
            const char32_t cp =
                char32_t((c & 0x0F) << 12) | char32_t((p[1] & 0x3F) << 6) | char32_t(p[2] & 0x3F);
            if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
            *out++ = char16_t(cp);
            p += 3;
        } else if (c >= 0xF0 && c <= 0xF4) {
            if (left < 4 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80 || (p[3] & 0xC0) != 0x80)
                return std::nullopt;
            const char32_t cp = char32_t((c & 0x07) << 18) | char32_t((p[1] & 0x3F) << 12) |
                                char32_t((p[2] & 0x3F) << 6) | char32_t(p[3] & 0x3F);
            if (cp < 0x10000 || cp > 0x10FFFF) return std::nullopt;
            *out++ = QChar::highSurrogate(cp);
            *out++ = QChar::lowSurrogate(cp);
            p += 4;
        } else {
            return std::nullopt;
        }
    }
    return QStringView(units.data(), out - units.data());
}

bool isUuid(const QString& text) {
    if (text.size() != 36) return false;
    for (qsizetype i = 0; i < 36; ++i) {
        const QChar c = text.at(i);
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != u'-') return false;
        } else if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') ||
                     (c >= u'A' && c <= u'F'))) {
            return false;
        }
    }
    return true;
}

QString newUuid() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

std::optional<qint64> strictInteger(const QString& text) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    if (i == text.size()) return std::nullopt;
    // Accumulate as a negative number so the minimum of the range fits too.
    qint64 value = 0;
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9') return std::nullopt;
        const int digit = c - u'0';
        if (value < (lowest + digit) / 10) return std::nullopt;
        value = value * 10 - digit;
    }
    if (!negative) {
        if (value == lowest) return std::nullopt;
        value = -value;
    }
    return value;
}
