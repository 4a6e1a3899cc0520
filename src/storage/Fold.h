#pragma once
// The rules of the folding search texts are made with, for the code that folds text as it
// decodes it. The folding itself is declared in storage/Text.h.

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <cstring>

namespace fold {

/// Characters whose fold is one fixed character: ASCII and the basic Cyrillic letters А–я, which
/// are their own canonical decomposition, and Ё, ё, Й, й, which decompose into Е, е, И, и and a
/// combining mark the fold drops. Every other character is folded in runs by `foldRun`.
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
/// low half (first byte lowest) and their count above, 0 for the rest; and the one byte each
/// fold takes in a packed search text (see `packedByte`).
struct SimpleTable {
    quint32 bytes[0x460] = {};
    char packed[0x460] = {};
    constexpr SimpleTable() {
        for (char16_t c = 0; c < 0x460; ++c) {
            if (!simpleLetter(c)) continue;
            const char16_t f = foldSimple(c);
            bytes[c] = f < 0x80 ? (1u << 16) | f
                                : (2u << 16) | ((0x80u | (f & 0x3Fu)) << 8) | (0xC0u | (f >> 6));
            packed[c] = char(f < 0x80 ? f : f - 0x380);
        }
    }
};
inline constexpr SimpleTable kSimple;

/// True when the character has one byte in a packed search text: ASCII and U+0400–U+047F.
constexpr bool packable(char16_t c) {
    return c < 0x80 || (c >= 0x0400 && c <= 0x047F);
}

/// The byte of a packable character in a packed search text: ASCII as itself, U+0400 + k as
/// 0x80 + k.
constexpr char packedByte(char16_t c) {
    return char(c < 0x80 ? c : c - 0x380);
}

/// Writes the fold of `c` at `into` and returns its byte count, or 0 when it is no simple
/// letter. Two bytes at `into` may be written either way.
inline int foldSimpleInto(char16_t c, char* into) {
    if (c >= 0x460) return 0;
    const quint32 e = kSimple.bytes[c];
    const quint16 two = quint16(e);
    std::memcpy(into, &two, 2);
    return int(e >> 16);
}

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
/// Folds four UTF-16 units, one per 16-bit lane of `units`, when all four are in А–я
/// (U+0410–U+044F): leaves their folds (U+0430–U+044F) in the same lanes of `folded` and returns
/// true; false otherwise.
inline bool foldFour(quint64 units, quint64& folded) {
    constexpr quint64 lanes = 0x0001000100010001ull;
    const quint64 low = units & (0xFF * lanes);
    if ((units & (0xFF00 * lanes)) != 0x0400 * lanes ||
        ((low + 0x70 * lanes) & (0xC0 * lanes)) != 0x80 * lanes) // low byte 0x10–0x4F
        return false;
    // А–Я (below U+0430) move up by 0x20, then й reads as и.
    const quint64 small = ((low + 0x50 * lanes) >> 7) & lanes; // а–я already
    quint64 f = low + 0x20 * lanes - (small << 5);
    const quint64 other = (((f ^ 0x39 * lanes) + 0xFF * lanes) >> 8) & lanes;
    folded = f - (lanes - other);
    return true;
}

/// Writes four folds `foldFour` made as their eight bytes of UTF-8.
inline void writeFourUtf8(quint64 folded, char* into) {
    constexpr quint64 lanes = 0x0001000100010001ull;
    // U+0430–U+044F in UTF-8: D0 or D1, then 0x80 and the low six bits.
    const quint64 bytes = 0x80D0 * lanes | ((folded >> 6) & lanes) | ((folded & 0x3F * lanes) << 8);
    std::memcpy(into, &bytes, 8);
}

/// Writes four folds `foldFour` made as their four bytes of a packed search text.
inline void writeFourPacked(quint64 folded, char* into) {
    constexpr quint64 lanes = 0x0001000100010001ull;
    // U+0400 + k is 0x80 + k: the low byte of each lane plus 0x80, the lanes then side by side.
    quint64 bytes = (folded & (0xFF * lanes)) + 0x80 * lanes;
    bytes = (bytes | (bytes >> 8)) & 0x0000FFFF0000FFFFull;
    bytes = (bytes | (bytes >> 16)) & 0x00000000FFFFFFFFull;
    const auto four = quint32(bytes);
    std::memcpy(into, &four, 4);
}
#endif

/// True when every character of the text has one byte in a packed search text.
inline bool packable(QStringView text) {
    for (const QChar c : text)
        if (!packable(c.unicode())) return false;
    return true;
}

/// Writes a packable text in its packed bytes at `into` and returns their end; sets `cyrillic`
/// when a byte is above ASCII.
inline char* writePacked(QStringView text, char* into, bool& cyrillic) {
    for (const QChar c : text) {
        *into++ = packedByte(c.unicode());
        cyrillic |= c.unicode() >= 0x80;
    }
    return into;
}

/// Folds the simple letters from `units[i]` on into `into`, up to the end or the first other
/// character, as UTF-8 (room for two bytes a unit). Returns where it stopped; `into` is moved on.
qsizetype foldSimpleRun(const char16_t* units, qsizetype i, qsizetype n, char*& into);
/// `foldSimpleRun` into a packed search text (room for a byte a unit); sets `cyrillic` when a
/// byte is above ASCII.
qsizetype foldSimpleRunPacked(const char16_t* units, qsizetype i, qsizetype n, char*& into,
                              bool& cyrillic);

/// The fold of a run of characters none of which is a simple letter.
QString foldRun(QStringView text);

/// Writes UTF-16 text as UTF-8 at `into`, a lone surrogate in the three-byte form of its value;
/// room for three bytes per unit is enough. Returns the end of what it wrote.
char* encodeUtf8(QStringView text, char* into);

} // namespace fold
