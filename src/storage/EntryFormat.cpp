// The byte format of a record file: the reader, the writer and their string quoting.
#include "storage/Entry.h"

#include "storage/FoldedText.h"
#include "storage/Keys.h"
#include "storage/TaskIndex.h"
#include "storage/Text.h"

#include <QStringEncoder>
#include <QStringList>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

const QByteArray kHead = QByteArrayLiteral("---\nombrinaday: 1\n");

int hexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

std::optional<char16_t> hex4(const QString& s, qsizetype at) {
    if (at + 4 > s.size()) return std::nullopt;
    int v = 0;
    for (qsizetype i = at; i < at + 4; ++i) {
        const int h = hexValue(s.at(i));
        if (h < 0) return std::nullopt;
        v = v * 16 + h;
    }
    return char16_t(v);
}

// A header value: trimmed, then unquoted by the cheapest rule that fits. A value that takes
// decoding is kept in `decoded`; any other is a view of `raw`.
QStringView headerValue(QStringView raw, QList<QString>& decoded) {
    const QStringView v = raw.trimmed();
    if (v.size() >= 2 && v.startsWith(u'"') && v.endsWith(u'"') && !v.contains(u'\\'))
        return v.mid(1, v.size() - 2);
    if (v.startsWith(u'"')) {
        if (auto text = decodeJson(v.toString())) {
            // The list may move its strings, never their text.
            decoded.append(std::move(*text));
            return decoded.back();
        }
    }
    return v;
}

// How a header line stands to what the writer makes of its key and value.
enum class LineForm {
    written, ///< `key: "value"` with nothing to escape: exactly the writer's line
    escaped, ///< quoted with characters the writer escapes: only a comparison can tell
    other,   ///< never the writer's line (unquoted, empty, spaced, or a bare line)
};

LineForm lineForm(QStringView line, qsizetype colon) {
    const QStringView raw = line.mid(colon + 1);
    if (raw.size() < 4 || raw[0] != u' ' || raw[1] != u'"' || raw.back() != u'"')
        return LineForm::other;
    for (const QChar c : raw.sliced(2, raw.size() - 3)) {
        const char16_t u = c.unicode();
        if (u == u'"' || u == u'\\' || u == u'/' || u < 0x20) return LineForm::escaped;
    }
    return LineForm::written;
}

qsizetype lineCount(QByteArrayView text) {
    qsizetype n = 1;
    const char* const last = text.data() + text.size();
    for (const char* p = text.data();
         (p = static_cast<const char*>(std::memchr(p, '\n', last - p))); ++p)
        ++n;
    return n;
}

/// Where the first "\n---\n" starts, or -1: a look at each line's end, which for a header of a
/// few short lines is far cheaper than a general search.
qsizetype closingAt(QByteArrayView bytes) {
    const char* const first = bytes.data();
    const char* const last = first + bytes.size();
    for (const char* p = first; last - p >= 5; ++p) {
        p = static_cast<const char*>(std::memchr(p, '\n', size_t(last - p - 4)));
        if (!p) break;
        if (std::memcmp(p + 1, "---\n", 4) == 0) return p - first;
    }
    return -1;
}

// Files up to this size are decoded in a buffer each thread keeps, so that a scan allocates no
// scratch space per file; a larger one gets a buffer of its own, so no thread holds on to it.
constexpr qsizetype kScratchLimit = 1 << 20;

std::vector<char16_t>& scratch() {
    thread_local std::vector<char16_t> units;
    return units;
}

} // namespace

bool validUtf8(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        char32_t cp;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= n || (p[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

QByteArray quoteJson(QStringView value) {
    QByteArray out;
    out.reserve(value.size() + 2);
    out.append('"');
    const QByteArray utf8 = value.toUtf8();
    for (char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"':
            out.append("\\\"");
            break;
        case '\\':
            out.append("\\\\");
            break;
        case '/':
            out.append("\\/");
            break;
        case '\n':
            out.append("\\n");
            break;
        case '\r':
            out.append("\\r");
            break;
        case '\t':
            out.append("\\t");
            break;
        case '\b':
            out.append("\\b");
            break;
        case '\f':
            out.append("\\f");
            break;
        default:
            if (c < 0x20)
                out.append(QString::asprintf("\\u%04x", c).toLatin1());
            else
                out.append(ch);
        }
    }
    out.append('"');
    return out;
}

std::optional<QString> decodeJson(const QString& text) {
    if (text.size() < 2 || !text.startsWith(u'"')) return std::nullopt;
    QString out;
    qsizetype i = 1;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == u'"') return i == text.size() - 1 ? std::optional<QString>(out) : std::nullopt;
        if (c.unicode() < 0x20) return std::nullopt;
        if (c != u'\\') {
            out.append(c);
            ++i;
            continue;
        }
        if (i + 1 >= text.size()) return std::nullopt;
        const QChar e = text.at(i + 1);
        i += 2;
        switch (e.unicode()) {
        case u'"':
            out.append(u'"');
            break;
        case u'\\':
            out.append(u'\\');
            break;
        case u'/':
            out.append(u'/');
            break;
        case u'b':
            out.append(u'\b');
            break;
        case u'f':
            out.append(u'\f');
            break;
        case u'n':
            out.append(u'\n');
            break;
        case u'r':
            out.append(u'\r');
            break;
        case u't':
            out.append(u'\t');
            break;
        case u'u': {
            const auto unit = hex4(text, i);
            if (!unit) return std::nullopt;
            i += 4;
            if (QChar::isHighSurrogate(*unit)) {
                // A high surrogate must be followed by an escaped low one.
                if (i + 6 > text.size() || text.at(i) != u'\\' || text.at(i + 1) != u'u')
                    return std::nullopt;
                const auto low = hex4(text, i + 2);
                if (!low || !QChar::isLowSurrogate(*low)) return std::nullopt;
                i += 6;
                out.append(QChar(*unit));
                out.append(QChar(*low));
            } else if (QChar::isLowSurrogate(*unit)) {
                return std::nullopt;
            } else {
                out.append(QChar(*unit));
            }
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<Entry> Entry::read(const QString& path, const QByteArray& data) {
    // A byte-order mark some editors add is skipped; the system writes none.
    QByteArrayView bytes(data);
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.sliced(3);
    if (!bytes.startsWith(kHead)) return std::nullopt;
    // The closing line is ASCII, so no character of the header or the body spans the cut, and
    // the two are checked and decoded apart from each other in place.
    constexpr QByteArrayView closing("\n---\n");
    const qsizetype end = closingAt(bytes);
    if (end < 0) return std::nullopt;
    std::vector<char16_t> own;
    std::vector<char16_t>& units = end > kScratchLimit ? own : scratch();
    // The header is parsed straight from the scratch text; its values are copied out together
    // into the header's one block, before the body is decoded into the same scratch.
    const std::optional<QStringView> header = decodeUtf8(bytes.sliced(4, end - 4), units);
    if (!header) return std::nullopt;
    Entry e;
    // Before the search text, which begins with the title: a record without one is its name.
    e.path = path;
    // Whether the file is what the writer makes of the record, which spares keeping its bytes:
    // no byte-order mark, the marker line first, then every key in the writer's order on a line
    // of the writer's form.
    LineForm form = bytes.size() == data.size() ? LineForm::written : LineForm::other;
    QString previous;
    const QStringView lines(*header);
    // A blank last line is never the writer's, and the loop below does not reach it.
    if (lines.endsWith(u'\n')) form = LineForm::other;
    QVarLengthArray<Header::Item, 16> items;
    items.reserve(lineCount(bytes.sliced(4, end - 4)));
    QList<QString> decoded;
    // The key of each line after the marker, in the file's order, and whether it was quoted.
    QVarLengthArray<std::pair<const QString*, bool>, 16> lineKeys;
    for (qsizetype at = 0; at < lines.size();) {
        qsizetype next = lines.indexOf(u'\n', at);
        if (next < 0) next = lines.size();
        const QStringView line = lines.mid(at, next - at);
        const bool marker = at == 0;
        at = next + 1;
        if (line.isEmpty()) {
            form = LineForm::other;
            continue;
        }
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0) return std::nullopt;
        items.append({line.left(colon), headerValue(line.mid(colon + 1), decoded)});
        if (!marker) lineKeys.append({&items.back().key(), line.mid(colon + 1).startsWith(u" \"")});
        if (marker || form == LineForm::other) continue;
        const QString& key = items.back().key();
        if (!previous.isNull() && compareCodePoints(previous, key) >= 0) form = LineForm::other;
        form = std::max(form, lineForm(line, colon));
        previous = key;
    }
    // A key given twice is no record.
    std::optional<Header> meta = Header::fromItems(items);
    if (!meta) return std::nullopt;
    e.meta = std::move(*meta);
    if (!isUuid(e.meta.value(Key::uid))) return std::nullopt;
    const QByteArrayView rest = bytes.sliced(end + closing.size());
    static_assert(kScratchLimit <= largeBody);
    FoldedText* index = nullptr;
    if (rest.size() <= kScratchLimit) {
        // The body is folded into the search text as it is decoded.
        index = &indexScratch();
        e.indexBeforeBody(*index);
        const std::optional<QStringView> body = decodeUtf8Folding(rest, scratch(), *index);
        if (!body) return std::nullopt;
        // Copied once into a string of exactly its size.
        e.body = body->toString();
    } else {
        // A large body is checked in place and decoded once, straight into its string, so it
        // never exists as text twice over. The decoder would drop a leading byte-order mark,
        // which belongs to the body here.
        if (!validUtf8(rest)) return std::nullopt;
        const bool mark = rest.startsWith("\xEF\xBB\xBF");
        e.body = (mark ? QString(QChar(0xFEFF)) : QString()) +
                 QString::fromUtf8(mark ? rest.sliced(3) : rest);
    }
    if (form == LineForm::escaped && encode(e.meta, e.body) == data) form = LineForm::written;
    // Otherwise the header as it stands, up to the body, whose UTF-8 is the rest.
    e.original = form == LineForm::written
                     ? Original::encoding(e.meta, e.body)
                     : Original::asRead(QByteArrayView(data).first(data.size() - rest.size()),
                                        e.meta, e.body, lineKeys);
    if (index)
        e.indexAfterBody(*index);
    else
        e.reindex();
    return e;
}

QByteArray Entry::encode(const Header& meta, const QString& body) {
    QVarLengthArray<Header::const_iterator, 16> items;
    items.reserve(meta.size());
    for (auto it = meta.cbegin(); it != meta.cend(); ++it)
        if (it.key() != Key::marker && !it.view().isEmpty()) items.push_back(it);
    // The header keeps UTF-16 order; the file lists keys in code-point order (UTF-8 byte
    // order), which differs only where a surrogate meets a unit from U+E000 on.
    std::sort(items.begin(), items.end(), [](Header::const_iterator a, Header::const_iterator b) {
        return compareCodePoints(a.key(), b.key()) < 0;
    });
    QByteArray out = kHead;
    QList<QByteArray> lines;
    for (const Header::const_iterator& item : items)
        lines.append(item.key().toUtf8() + ": " + quoteJson(item.view()));
    out.append(lines.join('\n'));
    out.append("\n---\n");
    appendUtf8(out, body);
    return out;
}

void appendUtf8(QByteArray& out, const QString& text) {
    // Encoded straight into the record's bytes: a large body is not held as a second copy.
    QStringEncoder encoder(QStringEncoder::Utf8);
    const qsizetype at = out.size();
    out.resize(at + encoder.requiredSpace(text.size()));
    char* const last = encoder.appendToBuffer(out.data() + at, text);
    out.truncate(last - out.constData());
    out.squeeze();
}
