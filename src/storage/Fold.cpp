// The folding search texts are made with: case and diacritics dropped, the result as UTF-8.
#include "storage/Fold.h"

#include "storage/Text.h"

#include <cstring>

namespace fold {
namespace {
/// The simple-letter run of either form: `Packed` writes a byte a letter, else its UTF-8.
template <bool Packed>
qsizetype simpleRun(const char16_t* units, qsizetype i, qsizetype n, char*& into, bool& cyrillic) {
    char* p = into;
    const auto stop = [&](qsizetype at) {
        into = p;
        return at;
    };
    while (i < n) {
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        // Four letters at a time while they are all in А–я.
        while (n - i >= 4) {
            quint64 four;
            std::memcpy(&four, units + i, 8);
            quint64 folded;
            if (!foldFour(four, folded)) break;
            if constexpr (Packed) {
                writeFourPacked(folded, p);
                p += 4;
                cyrillic = true;
            } else {
                writeFourUtf8(folded, p);
                p += 8;
            }
            i += 4;
        }
#endif
        // One by one up to the next ASCII character (the end of a word, mostly), so that blocks
        // start at words.
        for (;;) {
            if (i == n) break;
            const char16_t c = units[i];
            if (!simpleLetter(c)) return stop(i);
            ++i;
            if constexpr (Packed) {
                *p = kSimple.packed[c];
                cyrillic |= uchar(*p) >= 0x80;
                ++p;
            } else {
                p += foldSimpleInto(c, p);
            }
            if (c < 0x80) break;
        }
    }
    return stop(i);
}
} // namespace

qsizetype foldSimpleRun(const char16_t* units, qsizetype i, qsizetype n, char*& into) {
    bool cyrillic = false;
    return simpleRun<false>(units, i, n, into, cyrillic);
}

qsizetype foldSimpleRunPacked(const char16_t* units, qsizetype i, qsizetype n, char*& into,
                              bool& cyrillic) {
    return simpleRun<true>(units, i, n, into, cyrillic);
}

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

} // namespace fold

using namespace fold;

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
