// The flat, sorted array behind a record's header.
#include "storage/Header.h"

#include "storage/Keys.h"

#include <QMutex>

#include <algorithm>
#include <array>
#include <set>

/// The header keys, the flag value and the marker value the program writes, as static text
/// that every record shares instead of holding copies of its own.
const QString* knownText(QStringView text) {
    static const QString all[] = {
        Key::marker,         Key::uid,      Key::created,  Key::title,      Key::archived,
        Key::date,           Key::done,     Key::main,     Key::project,    Key::person,
        Key::moves,          Key::minutes,  Key::closed,   Key::resumed,    Key::planned,
        Key::eveningOutcome, Key::review,   Key::toSelf,   Key::mainCount,  Key::mainDone,
        Key::stop,           Key::dismiss,  Key::goal,     Key::period,     Key::value,
        Key::target,         Key::unit,     Key::bright,   Key::agreements, Key::release,
        Key::outcome,        Key::simplify, Key::previous, Key::yes,        QStringLiteral("1"),
    };
    // Looked up by length, then by the first unit: most values (titles, dates, ids) have a
    // length none of the texts has, or differ at once.
    constexpr qsizetype longest = 14;
    constexpr int perLength = 10;
    using Row = std::array<const QString*, perLength>;
    static const std::array<Row, longest + 1> byLength = [] {
        std::array<Row, longest + 1> rows{};
        for (const QString& k : all) {
            Q_ASSERT(k.size() <= longest);
            Row& row = rows[k.size()];
            Q_ASSERT(row.back() == nullptr);
            *std::find(row.begin(), row.end(), nullptr) = &k;
        }
        return rows;
    }();
    if (text.isEmpty() || text.size() > longest) return nullptr;
    for (const QString* k : byLength[text.size()]) {
        if (!k) break;
        if (k->front() == text.front() && *k == text) return k;
    }
    return nullptr;
}

namespace {

/// The one copy of `key`'s text every header shares.
const QString* sharedKey(QStringView key) {
    if (const QString* k = knownText(key)) return k;
    // Keys the program does not write (a file edited by hand): kept once, never freed, so a
    // pointer to one stays valid in every copy of every header. A set's nodes never move.
    static QMutex lock;
    static std::set<QString, std::less<>> others;
    const QMutexLocker guard(&lock);
    const auto it = others.find(key);
    return &*(it != others.end() ? it : others.insert(key.toString()).first);
}

using Item = Header::Item;

// QString's order, deciding inline when the first units differ (as most header keys do).
bool before(const QString& a, const QString& b) {
    if (!a.isEmpty() && !b.isEmpty() && a.front() != b.front()) return a.front() < b.front();
    return a < b;
}

bool keyBefore(const Item& item, const QString& key) {
    return before(item.key(), key);
}

// Up to this many items a lookup compares keys for equality one after another: most differ
// in length, so that is an integer comparison each, cheaper than the ordered comparisons of a
// binary search on the few keys a record has.
constexpr qsizetype kLinearLookup = 16;

} // namespace

HeaderItem::HeaderItem(QStringView key, QString value)
    : value(std::move(value)), m_key(sharedKey(key)) {}

Header::Header(std::initializer_list<std::pair<QString, QString>> pairs) {
    m_items.reserve(qsizetype(pairs.size()));
    for (const auto& [key, value] : pairs)
        insert(key, value);
}

std::optional<Header> Header::fromItems(QList<Item>&& items) {
    // Read headers come nearly sorted (the writer's order, the marker first): few moves.
    std::sort(items.begin(), items.end(),
              [](const Item& a, const Item& b) { return before(a.key(), b.key()); });
    const auto twice =
        std::adjacent_find(items.cbegin(), items.cend(),
                           [](const Item& a, const Item& b) { return a.key() == b.key(); });
    if (twice != items.cend()) return std::nullopt;
    Header h;
    h.m_items = std::move(items);
    return h;
}

const Item* Header::find(const QString& key) const {
    const Item* const first = m_items.constData();
    const Item* const last = first + m_items.size();
    if (m_items.size() <= kLinearLookup) {
        for (const Item* it = first; it != last; ++it)
            if (it->key() == key) return it;
        return nullptr;
    }
    const Item* const it = std::lower_bound(first, last, key, keyBefore);
    return it != last && it->key() == key ? it : nullptr;
}

QString Header::value(const QString& key, const QString& fallback) const {
    const Item* const it = find(key);
    return it ? it->value : fallback;
}

Header::const_iterator Header::constFind(const QString& key) const {
    const Item* const it = find(key);
    return it ? const_iterator(it) : end();
}

QStringList Header::keys() const {
    QStringList out;
    out.reserve(m_items.size());
    for (const Item& item : m_items)
        out.append(item.key());
    return out;
}

void Header::insert(const QString& key, const QString& value) {
    const Item* const first = m_items.constData();
    const Item* const last = first + m_items.size();
    const qsizetype at = std::lower_bound(first, last, key, keyBefore) - first;
    if (at < m_items.size() && m_items.at(at).key() == key)
        m_items[at].value = value;
    else
        m_items.insert(at, Item{key, value});
}

qsizetype Header::remove(const QString& key) {
    const Item* const it = find(key);
    if (!it) return 0;
    m_items.remove(it - m_items.constData());
    return 1;
}
