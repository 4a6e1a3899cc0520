// The block behind a record's header: its slots sorted by key, then its values.
#include "storage/Header.h"

#include "storage/Keys.h"

#include <QMutex>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <new>
#include <set>

namespace {

/// The header keys the program writes, as static text that every record shares instead of
/// holding copies of its own; nothing for other text.
const QString* knownKey(QStringView text) {
    static const QString all[] = {
        Key::marker,         Key::uid,      Key::created,  Key::title,      Key::archived,
        Key::date,           Key::done,     Key::main,     Key::project,    Key::person,
        Key::moves,          Key::minutes,  Key::closed,   Key::resumed,    Key::planned,
        Key::eveningOutcome, Key::review,   Key::toSelf,   Key::mainCount,  Key::mainDone,
        Key::stop,           Key::dismiss,  Key::goal,     Key::period,     Key::value,
        Key::target,         Key::unit,     Key::bright,   Key::agreements, Key::release,
        Key::outcome,        Key::simplify, Key::previous,
    };
    // Looked up by length, then by the first unit: most keys differ at once.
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

/// The one copy of `key`'s text every header shares.
const QString* sharedKey(QStringView key) {
    if (const QString* k = knownKey(key)) return k;
    // Keys the program does not write (a file edited by hand): kept once, never freed, so a
    // pointer to one stays valid in every block that names it. A set's nodes never move.
    static QMutex lock;
    static std::set<QString, std::less<>> others;
    const QMutexLocker guard(&lock);
    const auto it = others.find(key);
    return &*(it != others.end() ? it : others.insert(key.toString()).first);
}

// QString's order, deciding inline when the first units differ (as most header keys do).
bool before(const QString& a, const QString& b) {
    if (!a.isEmpty() && !b.isEmpty() && a.front() != b.front()) return a.front() < b.front();
    return a < b;
}

bool keyBefore(const QString* key, const QString& other) {
    return before(*key, other);
}

// Up to this many items a lookup compares keys for equality one after another: most differ
// in length, so that is an integer comparison each, cheaper than the ordered comparisons of a
// binary search on the few keys a record has.
constexpr qsizetype kLinearLookup = 16;

} // namespace

HeaderItem::HeaderItem(QStringView key, QStringView value) : value(value), m_key(sharedKey(key)) {}

Header::Header(std::initializer_list<std::pair<QString, QString>> pairs) {
    for (const auto& [key, value] : pairs)
        insert(key, value);
}

std::optional<Header> Header::fromItems(std::span<Item> items) {
    // Read headers come nearly sorted (the writer's order, the marker first): few moves.
    std::sort(items.begin(), items.end(),
              [](const Item& a, const Item& b) { return before(a.key(), b.key()); });
    const auto twice =
        std::adjacent_find(items.begin(), items.end(),
                           [](const Item& a, const Item& b) { return a.m_key == b.m_key; });
    if (twice != items.end()) return std::nullopt;
    return laidOut(items);
}

std::optional<Header> Header::laidOut(std::span<const Item> items) {
    if (items.empty()) return Header();
    const qsizetype count = qsizetype(items.size());
    qsizetype total = valuesAt(count);
    for (const Item& item : items)
        total += item.value.size() + 1;
    if (total > qsizetype(std::numeric_limits<quint32>::max())) return std::nullopt;
    // Exactly the room the items take. Nothing in it needs destroying (it holds only numbers,
    // pointers to keys that are never freed, and text), so whichever string over it goes last
    // frees it as a string's block.
    const auto [d, start] = Data::allocate(total);
    Q_CHECK_PTR(d);
    Q_ASSERT(start == units(d));
    auto* const numbers = reinterpret_cast<quint32*>(start);
    numbers[0] = quint32(count);
    auto* const keys = reinterpret_cast<const QString**>(start + keysAt(count));
    qsizetype at = valuesAt(count);
    for (qsizetype i = 0; i < count; ++i) {
        const Item& item = items[size_t(i)];
        const qsizetype n = item.value.size();
        keys[i] = item.m_key;
        if (n) std::memcpy(start + at, item.value.utf16(), size_t(n) * sizeof(char16_t));
        at += n;
        // Every value ends in a null, as a QString over it must.
        start[at] = u'\0';
        numbers[1 + i] = quint32(at);
        ++at;
    }
    Header h;
    h.m_d = d;
    return h;
}

qsizetype Header::find(const QString& key) const {
    const qsizetype n = size();
    if (n == 0) return -1;
    const QString* const* const keys = keysOf(m_d);
    if (n <= kLinearLookup) {
        for (qsizetype i = 0; i < n; ++i)
            if (*keys[i] == key) return i;
        return -1;
    }
    const auto it = std::lower_bound(keys, keys + n, key, keyBefore);
    return it != keys + n && **it == key ? it - keys : -1;
}

QString Header::value(const QString& key, const QString& fallback) const {
    const qsizetype at = find(key);
    return at >= 0 ? const_iterator(m_d, at).value() : fallback;
}

Header::const_iterator Header::constFind(const QString& key) const {
    const qsizetype at = find(key);
    return at >= 0 ? const_iterator(m_d, at) : end();
}

QStringList Header::keys() const {
    QStringList out;
    out.reserve(size());
    for (auto it = begin(); it != end(); ++it)
        out.append(it.key());
    return out;
}

void Header::insert(const QString& key, const QString& value) {
    const qsizetype n = size();
    const QString* const* const keys = n ? keysOf(m_d) : nullptr;
    const qsizetype at = std::lower_bound(keys, keys + n, key, keyBefore) - keys;
    const bool present = at < n && *keys[at] == key;
    if (present && const_iterator(m_d, at).view() == value) return;
    // A new block with the item in its place; the old one lives until the end, so the views
    // into it (and `value`, which may be one of its strings) stay valid meanwhile.
    QVarLengthArray<Item, 16> items;
    items.reserve(n + 1);
    for (qsizetype i = 0; i < at; ++i)
        items.append(Item(keys[i], const_iterator(m_d, i).view()));
    items.append(present ? Item(keys[at], value) : Item(QStringView(key), value));
    for (qsizetype i = present ? at + 1 : at; i < n; ++i)
        items.append(Item(keys[i], const_iterator(m_d, i).view()));
    std::optional<Header> changed = laidOut(items);
    if (!changed) qBadAlloc();
    *this = std::move(*changed);
}

qsizetype Header::remove(const QString& key) {
    const qsizetype at = find(key);
    if (at < 0) return 0;
    QVarLengthArray<Item, 16> items;
    items.reserve(size() - 1);
    for (auto it = begin(); it != end(); ++it)
        if (it.m_at != at) items.append(Item(&it.key(), it.view()));
    // Never too long: it holds less than the block that held it.
    *this = *laidOut(items);
    return 1;
}

bool operator==(const Header& a, const Header& b) {
    if (a.m_d == b.m_d) return true;
    if (a.size() != b.size()) return false;
    for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y)
        if (x.key() != y.key() || x.view() != y.view()) return false;
    return true;
}
