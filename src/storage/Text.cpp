// Text helpers every subsystem shares: trimming, the search of folded texts, identifiers.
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
/// Where `needle` (two bytes or more) starts in `text`, or null. Candidates are the places where
/// two of the needle's bytes, its last and its first (in UTF-8 its second after a lead byte,
/// which in Cyrillic text nearly every other byte is), both stand, sixteen places at a time; each
/// candidate is then compared whole.
const char* findBytes(const char* text, qsizetype n, const char* needle, qsizetype k, bool utf8) {
    const qsizetype probe = (utf8 && uchar(needle[0]) >= 0xC0 && k > 2) ? 1 : 0;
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
    return findBytes(text.data(), text.size(), needle.data(), n, true) != nullptr;
}

namespace {
/// The one-byte form of the UTF-8 `utf8`, or nothing when a character has none.
std::optional<QByteArray> narrowed(QByteArrayView utf8) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const qsizetype n = utf8.size();
    qsizetype characters = 0;
    for (qsizetype i = 0; i < n; ++characters) {
        if (p[i] < 0x80) {
            ++i;
        } else if ((p[i] == 0xD0 || p[i] == 0xD1) && i + 1 < n && (p[i + 1] & 0xC0) == 0x80) {
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    QByteArray out(characters, Qt::Uninitialized);
    char* into = out.data();
    for (qsizetype i = 0; i < n; ++into) {
        if (p[i] < 0x80) {
            *into = char(p[i]);
            ++i;
        } else {
            *into = char(p[i] == 0xD0 ? p[i + 1] : p[i + 1] + 0x40);
            i += 2;
        }
    }
    return out;
}
} // namespace

QByteArray packFolded(QByteArrayView utf8) {
    const std::optional<QByteArray> narrow = narrowed(utf8);
    // ASCII alone is the same in either form, and kept without the mark.
    if (!narrow || narrow->size() == utf8.size()) return utf8.toByteArray();
    return kPackedMark + *narrow;
}

QByteArray unpackFolded(QByteArrayView packed) {
    if (packed.isEmpty() || packed[0] != kPackedMark) return packed.toByteArray();
    QByteArray out;
    out.reserve(2 * (packed.size() - 1));
    for (qsizetype i = 1; i < packed.size(); ++i) {
        const auto c = uchar(packed[i]);
        if (c < 0x80) {
            out.append(char(c));
        } else {
            out.append(char(c < 0xC0 ? 0xD0 : 0xD1));
            out.append(char(c < 0xC0 ? c : c - 0x40));
        }
    }
    return out;
}

FoldedNeedle::FoldedNeedle(QByteArrayView folded) : utf8(folded.toByteArray()) {
    if (std::optional<QByteArray> narrow = narrowed(folded)) {
        packed = std::move(*narrow);
        packable = true;
    }
}

bool containsPacked(QByteArrayView text, const FoldedNeedle& needle) {
    if (text.isEmpty() || text[0] != kPackedMark) return containsFolded(text, needle.utf8);
    // A packed text holds only characters with one byte, and no surrogates: a needle with any
    // other character is not in it. The mark is no character of the text.
    if (!needle.packable) return false;
    const QByteArrayView rest = text.sliced(1);
    const qsizetype k = needle.packed.size();
    if (k == 0) return true;
    if (k > rest.size()) return false;
    if (k == 1) return std::memchr(rest.data(), needle.packed[0], size_t(rest.size())) != nullptr;
    return findBytes(rest.data(), rest.size(), needle.packed.constData(), k, false) != nullptr;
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
