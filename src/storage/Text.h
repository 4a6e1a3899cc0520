#pragma once
// Text helpers every subsystem shares: trimming, the folding used by search, UTF-8, identifiers.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

class FoldedText;

/// The text without white space and line breaks at either end.
QString clean(const QString& text);
/// The text folded case- and diacritic-insensitively (ё as е, й as и).
QString folded(const QString& text);
/// The folded text as UTF-8: what search texts and search needles are kept as.
QByteArray foldedUtf8(QStringView text);
/// Appends the folded text to `out` as UTF-8. Folding texts one after another with a space
/// between gives the folding of the texts joined by spaces. A lone surrogate, which no file's
/// text holds, is written in the three-byte form of its value, so it round-trips through
/// `decodeFolded` and no whole character's bytes ever match it.
void foldInto(QStringView text, QByteArray& out);
/// The UTF-16 text of bytes written by `foldInto` (lone surrogates included).
QString decodeFolded(QByteArrayView bytes);
/// True when the folded `needle` is in the folded `text` (both as `foldInto` writes them), with
/// the answer a search of their UTF-16 forms gives: a byte search, since UTF-8 finds a whole
/// sequence only where it starts a character.
bool containsFolded(QByteArrayView text, QByteArrayView needle);
/// The byte a packed search text starts with; UTF-8 never holds it.
constexpr char kPackedMark = char(0xFE);
/// The search text kept for the folded UTF-8 `utf8`. When it holds Cyrillic and every character
/// is ASCII or in U+0400–U+047F, it is `kPackedMark` and then one byte a character: ASCII as
/// itself, U+0400 + k as 0x80 + k. Any other text is kept as its UTF-8, unmarked.
QByteArray packFolded(QByteArrayView utf8);
/// The folded UTF-8 of a search text `packFolded` made.
QByteArray unpackFolded(QByteArrayView packed);
/// A folded needle (`foldedUtf8`) in both forms a search text may be kept in, made once for a
/// search over many texts.
struct FoldedNeedle {
    explicit FoldedNeedle(QByteArrayView folded);
    QByteArray utf8;
    /// One byte a character as a packed text holds it, when every character has one.
    QByteArray packed;
    bool packable = false;
};
/// True when the needle is in the search text `packFolded` made, with the answer
/// `containsFolded` gives for the text's UTF-8.
bool containsPacked(QByteArrayView text, const FoldedNeedle& needle);
/// Checks and decodes UTF-8 in one pass: the UTF-16 text, left in `units` (grown to hold it), or
/// nothing at the first byte that is not well-formed (overlong forms, surrogates, values past
/// U+10FFFF, cut sequences). Unlike QString::fromUtf8 it keeps a byte-order mark at the start.
std::optional<QStringView> decodeUtf8(QByteArrayView bytes, std::vector<char16_t>& units);
/// `decodeUtf8`, which also appends the decoded text to the search text `folded` (as
/// `FoldedText::append` would), in the same pass; `folded` is left as it was when the bytes are
/// not well-formed.
std::optional<QStringView> decodeUtf8Folding(QByteArrayView bytes, std::vector<char16_t>& units,
                                             FoldedText& folded);
/// True when the text is a UUID in the 8-4-4-4-12 hexadecimal form (either letter case).
bool isUuid(const QString& text);
/// A fresh random UUID, upper case, 36 characters.
QString newUuid();
/// Reads a decimal integer strictly: optional sign, ASCII digits only, within 64 bits.
std::optional<qint64> strictInteger(const QString& text);
