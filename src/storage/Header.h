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
/// of the process), since every record repeats the same few keys. The value is only viewed: it
/// must outlive the call that makes the header.
struct HeaderItem {
    HeaderItem(QStringView key, QStringView value);
    const QString& key() const { return *m_key; }
    QStringView value;

  private:
    friend class Header;
    HeaderItem(const QString* key, QStringView value) : value(value), m_key(key) {}
    const QString* m_key;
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
        const QString& key() const { return *keysOf(m_d)[m_at]; }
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
    // The block's data in units of UTF-16: a 32-bit count; for each item, 32 bits for where its
    // value ends (the place of the null after it); from the next 8-byte boundary a pointer to
    // each key; then the values, one after another.
    static char16_t* units(Data* d) { return Data::dataStart(d, alignof(Data::AlignmentDummy)); }
    static qsizetype countOf(Data* d) { return *reinterpret_cast<const quint32*>(units(d)); }
    static const quint32* endsOf(Data* d) { return reinterpret_cast<const quint32*>(units(d)) + 1; }
    static constexpr qsizetype keysAt(qsizetype count) { return (4 * (count + 1) + 7) / 8 * 4; }
    static constexpr qsizetype valuesAt(qsizetype count) { return keysAt(count) + 4 * count; }
    static const QString* const* keysOf(Data* d) {
        return reinterpret_cast<const QString* const*>(units(d) + keysAt(countOf(d)));
    }
    /// The place of the key's item; -1 when there is none.
    qsizetype find(const QString& key) const;
    /// The header of these items, sorted by key, no key twice; nothing when the block would be
    /// longer than its 32-bit places can address.
    static std::optional<Header> laidOut(std::span<const Item> items);

    Data* m_d = nullptr;
};
Q_DECLARE_TYPEINFO(Header, Q_RELOCATABLE_TYPE);

inline QStringView Header::const_iterator::view() const {
    const quint32* const ends = endsOf(m_d);
    const qsizetype from = m_at ? ends[m_at - 1] + 1 : valuesAt(countOf(m_d));
    return {units(m_d) + from, ends[m_at] - from};
}

inline QString Header::const_iterator::value() const {
    const QStringView v = view();
    if (v.isEmpty()) return QString();
    m_d->ref();
    return QString(QString::DataPointer(m_d, const_cast<char16_t*>(v.utf16()), v.size()));
}
