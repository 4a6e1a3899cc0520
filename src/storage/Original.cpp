// The file bytes beside a record, made again from its parts where they give them back.
#include "storage/Original.h"

#include "storage/Entry.h"

#include <QVarLengthArray>

#include <algorithm>

Original::Original(const Original&) = default;
Original::Original(Original&&) noexcept = default;
Original& Original::operator=(const Original&) = default;
Original& Original::operator=(Original&&) noexcept = default;
Original::~Original() = default;

Original Original::encoding(const Header& header, const QString& body) {
    Original o;
    o.m_form = Parts{header, body};
    return o;
}

namespace {
constexpr char kMarked = 1; ///< the flag of a file that begins with a byte-order mark
// A line's place in the header fills the low seven bits of its layout byte and the top bit says
// the value was quoted, so 0x85 is the item at place 5, quoted.
constexpr qsizetype kMostLines = 0x7F;
constexpr char kQuoted = char(0x80);
} // namespace

// Writes the flags' byte-order mark if set, the fixed marker lines, then one line per layout byte.
// The layout bytes 0, 0x81, 0x00 give no mark, the item at place 1 quoted, then the item at place
// 0 bare. The layout must not be empty, and its places hold only for the header it was made from.
QByteArray Original::headOf(const Header& header, QByteArrayView layout) {
    QByteArray out;
    out.reserve(64 * layout.size());
    if (layout[0] & kMarked) out.append("\xEF\xBB\xBF");
    out.append("---\nombrinaday: 1\n");
    for (const char line : layout.sliced(1)) {
        const Header::const_iterator item = header.cbegin() + (line & kMostLines);
        out.append(item.key().toUtf8());
        out.append(": ");
        out.append(line & kQuoted ? quoteJson(item.view()) : item.view().toUtf8());
        out.append('\n');
    }
    out.append("---\n");
    return out;
}

Original Original::asRead(QByteArrayView head, const Header& header, const QString& body,
                          std::span<const std::pair<const QString*, bool>> lines) {
    Original o;
    // The layout, when every line names an item of the header (and so each one once).
    QVarLengthArray<char, kMostLines + 1> layout;
    // With at most 126 lines the layout is at most 127 bytes with its flags, so it fits the array
    // above and its size fits the `quint8` of `Laid`.
    if (header.size() <= kMostLines && qsizetype(lines.size()) < kMostLines) {
        layout.append(head.startsWith("\xEF\xBB\xBF") ? kMarked : char(0));
        for (const auto& [key, quoted] : lines) {
            const auto item = header.constFind(*key);
            if (item == header.cend()) break;
            layout.append(char((item - header.cbegin()) | (quoted ? kQuoted : 0)));
        }
        // A key missing from the header ended the loop early: three lines with the second unknown
        // leave 2 bytes instead of 4. An empty layout then means the head must be kept as bytes; a
        // head with no lines still has its flag byte and is not empty.
        if (layout.size() != qsizetype(lines.size()) + 1) layout.clear();
    }
    // Kept only when it gives back the very bytes of the file.
    const QByteArrayView laid(layout.constData(), layout.size());
    // Spacing, line ends or quoting that `headOf` would write differently show up here as a
    // mismatch.
    if (laid.isEmpty() || headOf(header, laid) != head) {
        o.m_form = Headed{head.toByteArray(), body};
    } else if (laid.size() > Laid::kInPlace) {
        // More than 14 lines, since the flag byte takes one of the 15 places. Copies of the record
        // share this one layout.
        o.m_form = LongLaid{header, body, std::make_shared<const QByteArray>(laid.toByteArray())};
    } else {
        Laid inPlace{header, body, {}, quint8(laid.size())};
        std::copy(laid.begin(), laid.end(), inPlace.lines.begin());
        o.m_form = std::move(inPlace);
    }
    return o;
}

std::optional<QByteArray> Original::bytes() const {
    // An empty array held here is still a value, unlike the `nullopt` of a record not on disk.
    if (const auto* kept = std::get_if<QByteArray>(&m_form)) return *kept;
    if (const auto* parts = std::get_if<Parts>(&m_form))
        return Entry::encode(parts->header, parts->body);
    if (const auto* headed = std::get_if<Headed>(&m_form)) {
        QByteArray out = headed->head;
        appendUtf8(out, headed->body);
        return out;
    }
    if (const auto* laid = std::get_if<Laid>(&m_form)) {
        QByteArray out = headOf(laid->header, laid->layout());
        appendUtf8(out, laid->body);
        return out;
    }
    if (const auto* laid = std::get_if<LongLaid>(&m_form)) {
        QByteArray out = headOf(laid->header, *laid->layout);
        appendUtf8(out, laid->body);
        return out;
    }
    return std::nullopt;
}

// Bodies and headers held as parts are not counted, so `Parts` gives 0 and a layout counts one
// byte a line plus its flags.
qsizetype Original::keptSize() const {
    if (const auto* kept = std::get_if<QByteArray>(&m_form)) return kept->size();
    if (const auto* headed = std::get_if<Headed>(&m_form)) return headed->head.size();
    if (const auto* laid = std::get_if<Laid>(&m_form)) return laid->size;
    if (const auto* laid = std::get_if<LongLaid>(&m_form)) return laid->layout->size();
    return 0;
}

bool operator==(const Original& a, const Original& b) {
    // The same shared parts give the same bytes, without encoding either.
    const auto* x = std::get_if<Original::Parts>(&a.m_form);
    const auto* y = std::get_if<Original::Parts>(&b.m_form);
    if (x && y && x->header.isSharedWith(y->header) && x->body.isSharedWith(y->body)) return true;
    const auto* p = std::get_if<Original::Headed>(&a.m_form);
    const auto* q = std::get_if<Original::Headed>(&b.m_form);
    // With one shared body only the heads can differ, so the body is never encoded.
    if (p && q && p->body.isSharedWith(q->body)) return p->head == q->head;
    const auto* l = std::get_if<Original::Laid>(&a.m_form);
    const auto* m = std::get_if<Original::Laid>(&b.m_form);
    if (l && m && l->header.isSharedWith(m->header) && l->body.isSharedWith(m->body))
        return l->layout() == m->layout();
    // Different forms, long layouts and parts that are equal but not shared are compared by making
    // both files' bytes; two records not on disk are equal.
    return a.bytes() == b.bytes();
}
