// The block behind a record's header: where its values end, its keys, then its values.
#include "storage/Header.h"

#include "storage/Keys.h"

#include <QMutex>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <limits>
#include <map>

namespace {

constexpr quint8 kNoId = 0xFF;

/// Every key text a header names, each kept once for the life of the process so that a pointer
/// to one stays valid in every block that names it: the keys the program writes (the very
/// strings of Keys.h, so that a lookup by one of them finds it by its address), then others (a
/// file edited by hand) as they are first met. The first of them have numbers, which a block
/// holds in a byte each instead of a pointer.
class KeyTable {
  public:
    KeyTable() {
        for (qsizetype id = 0; id < kKnown; ++id) {
            const QString& k = *m_known[id];
            Q_ASSERT(k.size() <= kLongest);
            Row& row = m_byLength[k.size()];
            Q_ASSERT(row.back() == kNoId);
            *std::find(row.begin(), row.end(), kNoId) = quint8(id);
            m_byId[size_t(id)].store(&k, std::memory_order_relaxed);
        }
    }

    /// The key of this number; only numbers a header was given are asked for, and the number's
    /// key was stored before it was handed out.
    const QString* byId(quint8 id) const { return m_byId[id].load(std::memory_order_acquire); }

    /// The one copy of `key`'s text, and its number.
    std::pair<const QString*, quint8> shared(QStringView key) {
        if (const quint8 id = known(key); id != kNoId) return {m_known[id], id};
        const QMutexLocker guard(&m_lock);
        auto it = m_others.find(key);
        if (it == m_others.end()) {
            const quint8 id = m_next < kNoId ? quint8(m_next++) : kNoId;
            // A map's nodes never move.
            it = m_others.emplace(key.toString(), id).first;
            if (id != kNoId) m_byId[id].store(&it->first, std::memory_order_release);
        }
        return {&it->first, it->second};
    }

    /// The number of a key already shared.
    quint8 idOf(const QString* key) {
        const auto* const k = std::find(std::begin(m_known), std::end(m_known), key);
        if (k != std::end(m_known)) return quint8(k - std::begin(m_known));
        const QMutexLocker guard(&m_lock);
        const auto it = m_others.find(*key);
        Q_ASSERT(it != m_others.end() && &it->first == key);
        return it->second;
    }

  private:
    /// The number of one of the program's keys; kNoId for other text. Looked up by length,
    /// then by the first unit: most keys differ at once.
    quint8 known(QStringView text) const {
        if (text.isEmpty() || text.size() > kLongest) return kNoId;
        for (const quint8 id : m_byLength[text.size()]) {
            if (id == kNoId) break;
            const QString& k = *m_known[id];
            if (k.front() == text.front() && k == text) return id;
        }
        return kNoId;
    }

    static constexpr qsizetype kKnown = 33;
    static constexpr qsizetype kLongest = 14;
    static constexpr int kPerLength = 10;
    using Row = std::array<quint8, kPerLength>;

    const QString* const m_known[kKnown] = {
        &Key::marker,         &Key::uid,      &Key::created,  &Key::title,      &Key::archived,
        &Key::date,           &Key::done,     &Key::main,     &Key::project,    &Key::person,
        &Key::moves,          &Key::minutes,  &Key::closed,   &Key::resumed,    &Key::planned,
        &Key::eveningOutcome, &Key::review,   &Key::toSelf,   &Key::mainCount,  &Key::mainDone,
        &Key::stop,           &Key::dismiss,  &Key::goal,     &Key::period,     &Key::value,
        &Key::target,         &Key::unit,     &Key::bright,   &Key::agreements, &Key::release,
        &Key::outcome,        &Key::simplify, &Key::previous,
    };
    std::array<Row, kLongest + 1> m_byLength = [] {
        std::array<Row, kLongest + 1> rows;
        for (Row& row : rows)
            row.fill(kNoId);
        return rows;
    }();
    std::array<std::atomic<const QString*>, kNoId> m_byId{};
    QMutex m_lock;
    std::map<QString, quint8, std::less<>> m_others;
    int m_next = kKnown;
};

KeyTable& keyTable() {
    static KeyTable table;
    return table;
}

// QString's order, deciding inline when the first units differ (as most header keys do).
bool before(const QString& a, const QString& b) {
    if (!a.isEmpty() && !b.isEmpty() && a.front() != b.front()) return a.front() < b.front();
    return a < b;
}

// Up to this many items a lookup compares keys for equality one after another: most differ
// in length, so that is an integer comparison each, cheaper than the ordered comparisons of a
// binary search on the few keys a record has.
constexpr qsizetype kLinearLookup = 16;

} // namespace

HeaderItem::HeaderItem(QStringView key, QStringView value) : value(value) {
    std::tie(m_key, m_id) = keyTable().shared(key);
}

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
    qsizetype text = 0;
    for (const Item& item : items)
        text += item.value.size() + 1;
    const bool numbered = std::all_of(items.begin(), items.end(),
                                      [](const Item& item) { return item.m_id != kNoId; });
    const bool narrow = numbered && narrowValuesAt(count) + text < kWide;
    const qsizetype total = (narrow ? narrowValuesAt(count) : wideValuesAt(count)) + text;
    if (total > qsizetype(std::numeric_limits<quint32>::max())) return std::nullopt;
    // Exactly the room the items take. Nothing in it needs destroying (it holds only numbers,
    // pointers to keys that are never freed, and text), so whichever string over it goes last
    // frees it as a string's block.
    const auto allocated = Data::allocate(total);
    Data* const d = allocated.first;
    char16_t* const start = allocated.second;
    Q_CHECK_PTR(d);
    Q_ASSERT(start == units(d));
    qsizetype at = narrow ? narrowValuesAt(count) : wideValuesAt(count);
    const auto place = [&](const Item& item) {
        const qsizetype n = item.value.size();
        if (n) std::memcpy(start + at, item.value.utf16(), size_t(n) * sizeof(char16_t));
        at += n;
        // Every value ends in a null, as a QString over it must.
        start[at] = u'\0';
        return at++;
    };
    if (narrow) {
        start[0] = char16_t(count);
        auto* const ids = const_cast<quint8*>(narrowIds(d));
        for (qsizetype i = 0; i < count; ++i) {
            start[1 + i] = char16_t(place(items[size_t(i)]));
            ids[i] = items[size_t(i)].m_id;
        }
        // The spare byte after an odd number of key numbers.
        if (count % 2) ids[count] = 0;
    } else {
        start[0] = kWide;
        start[1] = 0;
        auto* const numbers = reinterpret_cast<quint32*>(start + 2);
        numbers[0] = quint32(count);
        auto* const keys = reinterpret_cast<const QString**>(start + wideKeysAt(count));
        for (qsizetype i = 0; i < count; ++i) {
            numbers[1 + i] = quint32(place(items[size_t(i)]));
            keys[i] = items[size_t(i)].m_key;
        }
    }
    Header h;
    h.m_d = d;
    return h;
}

const QString& Header::keyOf(Data* d, qsizetype at) {
    if (units(d)[0] != kWide) return *keyTable().byId(narrowIds(d)[at]);
    return *wideKeys(d)[at];
}

Header::Item Header::itemAt(qsizetype at) const {
    const QStringView value = const_iterator(m_d, at).view();
    if (units(m_d)[0] != kWide) {
        const quint8 id = narrowIds(m_d)[at];
        return Item(keyTable().byId(id), id, value);
    }
    const QString* const key = wideKeys(m_d)[at];
    return Item(key, keyTable().idOf(key), value);
}

qsizetype Header::find(const QString& key) const {
    const qsizetype n = size();
    if (n > kLinearLookup) {
        const qsizetype at = lowerBound(key);
        return at < n && keyOf(m_d, at) == key ? at : -1;
    }
    if (n == 0) return -1;
    if (units(m_d)[0] != kWide) {
        const KeyTable& table = keyTable();
        const quint8* const ids = narrowIds(m_d);
        for (qsizetype i = 0; i < n; ++i) {
            const QString* const k = table.byId(ids[i]);
            if (k == &key || *k == key) return i;
        }
        return -1;
    }
    const QString* const* const keys = wideKeys(m_d);
    for (qsizetype i = 0; i < n; ++i)
        if (keys[i] == &key || *keys[i] == key) return i;
    return -1;
}

qsizetype Header::lowerBound(const QString& key) const {
    qsizetype first = 0;
    qsizetype count = size();
    while (count > 0) {
        const qsizetype half = count / 2;
        if (before(keyOf(m_d, first + half), key)) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return first;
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
    const qsizetype at = lowerBound(key);
    const bool present = at < n && keyOf(m_d, at) == key;
    if (present && const_iterator(m_d, at).view() == value) return;
    // A new block with the item in its place; the old one lives until the end, so the views
    // into it (and `value`, which may be one of its strings) stay valid meanwhile.
    QVarLengthArray<Item, 16> items;
    items.reserve(n + 1);
    for (qsizetype i = 0; i < at; ++i)
        items.append(itemAt(i));
    if (present) {
        Item changed = itemAt(at);
        changed.value = value;
        items.append(changed);
    } else {
        items.append(Item(QStringView(key), value));
    }
    for (qsizetype i = present ? at + 1 : at; i < n; ++i)
        items.append(itemAt(i));
    std::optional<Header> changed = laidOut(items);
    if (!changed) qBadAlloc();
    *this = std::move(*changed);
}

qsizetype Header::remove(const QString& key) {
    const qsizetype at = find(key);
    if (at < 0) return 0;
    QVarLengthArray<Item, 16> items;
    items.reserve(size() - 1);
    for (qsizetype i = 0; i < size(); ++i)
        if (i != at) items.append(itemAt(i));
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
