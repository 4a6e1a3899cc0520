#pragma once
// The header of a record: its keys and values in one flat array sorted by key, shared between
// copies until one of them changes.

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include <utility>

/// The header keys, the flag value and the marker value the program writes, as static text
/// that every record shares instead of holding copies of its own; nothing for other text.
const QString* knownText(QStringView text);

/// One key and its value. The key is held as a pointer to one shared copy of its text (the
/// program's own keys are static; others are kept once for the life of the process), since
/// every record repeats the same few keys.
struct HeaderItem {
    HeaderItem(QStringView key, QString value);
    HeaderItem(const QString& key, QString value)
        : HeaderItem(QStringView(key), std::move(value)) {}
    const QString& key() const { return *m_key; }
    QString value;
    friend bool operator==(const HeaderItem& a, const HeaderItem& b) {
        return a.key() == b.key() && a.value == b.value;
    }

  private:
    const QString* m_key;
};
Q_DECLARE_TYPEINFO(HeaderItem, Q_RELOCATABLE_TYPE);

/// Keys are ordered as QString's operator< orders them (UTF-16 units), so iteration visits
/// them in the order a QMap<QString, QString> would.
class Header {
  public:
    using Item = HeaderItem;

    class const_iterator {
      public:
        const_iterator() = default;
        explicit const_iterator(const Item* at) : m_at(at) {}
        const QString& key() const { return m_at->key(); }
        const QString& value() const { return m_at->value; }
        const Item& item() const { return *m_at; }
        const QString& operator*() const { return m_at->value; }
        const QString* operator->() const { return &m_at->value; }
        const_iterator& operator++() {
            ++m_at;
            return *this;
        }
        const_iterator operator++(int) {
            const const_iterator before = *this;
            ++m_at;
            return before;
        }
        friend bool operator==(const_iterator, const_iterator) = default;

      private:
        const Item* m_at = nullptr;
    };

    Header() = default;
    /// Inserts the pairs in turn: a repeated key keeps its last value.
    Header(std::initializer_list<std::pair<QString, QString>> pairs);
    /// The header of the items in any order; nothing when a key occurs twice. The array is
    /// taken as it is, so a reader that reserved it exactly keeps no spare room.
    static std::optional<Header> fromItems(QList<Item>&& items);

    qsizetype size() const { return m_items.size(); }
    bool isEmpty() const { return m_items.isEmpty(); }
    bool contains(const QString& key) const { return find(key) != nullptr; }
    QString value(const QString& key, const QString& fallback = QString()) const;
    const_iterator constFind(const QString& key) const;
    QStringList keys() const;
    /// Whether the two share one array, and so hold the same items without comparing them.
    bool isSharedWith(const Header& other) const { return m_items.isSharedWith(other.m_items); }

    /// Sets the key's value, adding the key in its place when it is new.
    void insert(const QString& key, const QString& value);
    /// Removes the key; the number of items removed (0 or 1).
    qsizetype remove(const QString& key);

    const_iterator begin() const { return const_iterator(m_items.constData()); }
    const_iterator end() const { return const_iterator(m_items.constData() + m_items.size()); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    const_iterator constBegin() const { return begin(); }
    const_iterator constEnd() const { return end(); }

    friend bool operator==(const Header&, const Header&) = default;

  private:
    const Item* find(const QString& key) const;

    QList<Item> m_items;
};
