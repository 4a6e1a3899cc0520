#pragma once
// The header of a record: its keys and values in one block of memory sorted by key, shared
// between copies until one of them changes.

#include <QArrayData>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <initializer_list>
#include <optional>
#include <span>
#include <utility>

/// One key and its value as handed to `Header::fromItems`. The key is held as a pointer to one
/// shared copy of its text (the program's own keys are static; others are kept once for the life
/// of the process), since every record repeats the same few keys; the program's keys and the
/// first two hundred others met also have a number of their own. The value is only viewed: it
/// must outlive the call that makes the header.
struct HeaderItem {
    HeaderItem(QStringView key, QStringView value);
    const QString& key() const { return *m_key; }
    QStringView value;

  private:
    friend class Header;
    HeaderItem(const QString* key, quint8 id, QStringView value)
        : value(value), m_key(key), m_id(id) {}
    const QString* m_key;
    quint8 m_id; ///< the key's number, or 0xFF for a key without one
};
// Copied as bytes, and never made empty: a container only ever copies items in.
Q_DECLARE_TYPEINFO(HeaderItem, Q_PRIMITIVE_TYPE);

/// Keys are ordered as QString's operator< orders them (UTF-16 units), so iteration visits
/// them in the order a QMap<QString, QString> would.
///
/// All of a header lives in one allocation: the count of items, where each value ends, each
/// key, then the values' UTF-16, each followed by a null. A value handed out is a QString over
/// its part of the block, sharing the block's count of references: while the header holds the
/// block no such string can change it in place (a shared string copies itself before a
/// change), and once the header is gone a string alone on the block may use all of it.
class Header {
    using Data = QTypedArrayData<char16_t>;

  public:
    using Item = HeaderItem;

    class const_iterator {
      public:
        const_iterator() = default;
        const QString& key() const { return keyOf(m_d, m_at); }
        /// The value, sharing the header's block.
        QString value() const;
        /// The value in place; valid while the header (or a copy of it) lives.
        QStringView view() const;
        QString operator*() const { return value(); }
        const_iterator& operator++() {
            ++m_at;
            return *this;
        }
        const_iterator operator++(int) {
            const const_iterator before = *this;
            ++m_at;
            return before;
        }
        const_iterator operator+(qsizetype n) const { return const_iterator(m_d, m_at + n); }
        friend qsizetype operator-(const_iterator a, const_iterator b) { return a.m_at - b.m_at; }
        friend bool operator==(const_iterator a, const_iterator b) { return a.m_at == b.m_at; }

      private:
        friend class Header;
        const_iterator(Data* d, qsizetype at) : m_d(d), m_at(at) {}
        Data* m_d = nullptr;
        qsizetype m_at = 0;
    };

    Header() = default;
    Header(const Header& other) noexcept : m_d(other.m_d) {
        if (m_d) m_d->ref();
    }
    Header(Header&& other) noexcept : m_d(std::exchange(other.m_d, nullptr)) {}
    Header& operator=(const Header& other) noexcept {
        Header copy(other);
        std::swap(m_d, copy.m_d);
        return *this;
    }
    Header& operator=(Header&& other) noexcept {
        std::swap(m_d, other.m_d);
        return *this;
    }
    ~Header() {
        if (m_d && !m_d->deref()) Data::deallocate(m_d);
    }
    /// Inserts the pairs in turn: a repeated key keeps its last value.
    Header(std::initializer_list<std::pair<QString, QString>> pairs);
    /// The header of the items in any order (sorted in place); nothing when a key occurs twice
    /// or the values are too long to lay out in one block.
    static std::optional<Header> fromItems(std::span<Item> items);

    qsizetype size() const { return m_d ? countOf(m_d) : 0; }
    bool isEmpty() const { return m_d == nullptr; }
    bool contains(const QString& key) const { return find(key) >= 0; }
    QString value(const QString& key, const QString& fallback = QString()) const;
    const_iterator constFind(const QString& key) const;
    QStringList keys() const;
    /// Whether the two share one block, and so hold the same items without comparing them.
    bool isSharedWith(const Header& other) const { return m_d == other.m_d; }

    /// Sets the key's value, adding the key in its place when it is new.
    void insert(const QString& key, const QString& value);
    /// Removes the key; the number of items removed (0 or 1).
    qsizetype remove(const QString& key);

    const_iterator begin() const { return const_iterator(m_d, 0); }
    const_iterator end() const { return const_iterator(m_d, size()); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    const_iterator constBegin() const { return begin(); }
    const_iterator constEnd() const { return end(); }

    friend bool operator==(const Header& a, const Header& b);

  private:
    // The block's data, in units of UTF-16, takes one of two forms. When every key has a number
    // and the block is short, as nearly always: the count; for each item where its value ends
    // (the place of the null after it); each key's number, a byte each; then the values, one
    // after another. Otherwise: a mark, then a 32-bit count, a 32-bit end for each value, from
    // the next 8-byte boundary a pointer to each key, then the values.
    static constexpr char16_t kWide = 0xFFFF;
    static char16_t* units(Data* d) { return Data::dataStart(d, alignof(Data::AlignmentDummy)); }
    static const quint32* wideNumbers(Data* d) {
        return reinterpret_cast<const quint32*>(units(d) + 2);
    }
    static qsizetype countOf(Data* d) {
        const char16_t first = units(d)[0];
        return first != kWide ? first : wideNumbers(d)[0];
    }
    /// Where the value of the item at `at` ends.
    static qsizetype endOf(Data* d, qsizetype at) {
        const char16_t* const u = units(d);
        return u[0] != kWide ? u[1 + at] : wideNumbers(d)[1 + at];
    }
    static constexpr qsizetype narrowValuesAt(qsizetype count) {
        return 1 + count + (count + 1) / 2;
    }
    static constexpr qsizetype wideKeysAt(qsizetype count) { return (4 + 2 * count + 3) / 4 * 4; }
    static constexpr qsizetype wideValuesAt(qsizetype count) {
        return wideKeysAt(count) + 4 * count;
    }
    static qsizetype valuesAt(Data* d) {
        const char16_t first = units(d)[0];
        return first != kWide ? narrowValuesAt(first) : wideValuesAt(wideNumbers(d)[0]);
    }
    static const quint8* narrowIds(Data* d) {
        const char16_t* const u = units(d);
        return reinterpret_cast<const quint8*>(u + 1 + u[0]);
    }
    static const QString* const* wideKeys(Data* d) {
        return reinterpret_cast<const QString* const*>(units(d) + wideKeysAt(wideNumbers(d)[0]));
    }
    static const QString& keyOf(Data* d, qsizetype at);
    /// The item at `at`, its value a view of the block.
    Item itemAt(qsizetype at) const;
    /// The place of the key's item; -1 when there is none.
    qsizetype find(const QString& key) const;
    /// The place of the first item whose key is not before `key`.
    qsizetype lowerBound(const QString& key) const;
    /// The header of these items, sorted by key, no key twice; nothing when the block would be
    /// longer than its 32-bit places can address.
    static std::optional<Header> laidOut(std::span<const Item> items);

    Data* m_d = nullptr;
};
Q_DECLARE_TYPEINFO(Header, Q_RELOCATABLE_TYPE);

inline QStringView Header::const_iterator::view() const {
    const qsizetype from = m_at ? endOf(m_d, m_at - 1) + 1 : valuesAt(m_d);
    return {units(m_d) + from, endOf(m_d, m_at) - from};
}

inline QString Header::const_iterator::value() const {
    const QStringView v = view();
    if (v.isEmpty()) return QString();
    m_d->ref();
    return QString(QString::DataPointer(m_d, const_cast<char16_t*>(v.utf16()), v.size()));
}
