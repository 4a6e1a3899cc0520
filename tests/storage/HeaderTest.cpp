// A record's header as a flat sorted array: it must behave as the map it replaces.
#include "storage/Header.h"

#include <QMap>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

using Pairs = QList<std::pair<QString, QString>>;

// Both overloads list items in iteration order, so comparing their results checks the order as
// well as the contents.
Pairs pairs(const Header& h) {
    Pairs out;
    for (auto it = h.cbegin(); it != h.cend(); ++it)
        out.append({it.key(), it.value()});
    return out;
}

Pairs pairs(const QMap<QString, QString>& m) {
    Pairs out;
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        out.append({it.key(), it.value()});
    return out;
}

// Turns the items into UTF-8 text, so a failed comparison prints readable keys and values.
std::string show(const Pairs& p) {
    std::string out;
    for (const auto& [k, v] : p)
        out += k.toStdString() + "=" + v.toStdString() + " ";
    return out;
}

// Keys that sort differently by bytes, by code points and by UTF-16 units, and by case.
const QString kKeys[] = {
    QStringLiteral("uid"),        QStringLiteral("title"),  QStringLiteral("Title"),
    QStringLiteral("ombrinaday"), QStringLiteral("a"),      QStringLiteral("ab"),
    QStringLiteral(""),           QStringLiteral(" title"), QStringLiteral("заметка"),
    QStringLiteral("Ёлка"),       QStringLiteral("ё"),      QStringLiteral("é"),
    QStringLiteral("😀"),          QStringLiteral("\uFF21"), QStringLiteral("\uE000"),
    QStringLiteral("k10"),        QStringLiteral("k9"),
};

} // namespace

TEST(Header, ChangesLeaveTheSameItemsInTheSameOrderAsAMap) {
    // Random inserts, replacements and removals on both, the header crossing the size where
    // its lookup changes from a walk to a binary search.
    QRandomGenerator rng(24);
    // The 17 special keys and 30 numbered ones make 47, enough for the header to grow past the
    // size where its lookup changes.
    QStringList keys(std::begin(kKeys), std::end(kKeys));
    for (int k = 0; k < 30; ++k)
        keys.append(QStringLiteral("ключ%1").arg(k));
    for (int round = 0; round < 50; ++round) {
        // Each round starts empty, so the small sizes are covered again with a different sequence.
        Header h;
        QMap<QString, QString> m;
        for (int step = 0; step < 80; ++step) {
            // Eighty draws from 47 keys must repeat some, so inserts also hit keys that are
            // already there and have to replace the value instead of adding a second item.
            const QString key = keys.at(rng.bounded(int(keys.size())));
            const QString value = QString::number(rng.bounded(5));
            // About one step in four removes, so the header tends to grow but also shrinks along
            // the way. The key may be absent; both removals must then report 0.
            if (rng.bounded(4) == 0) {
                EXPECT_EQ(h.remove(key), m.remove(key)) << key.toStdString();
            } else {
                h.insert(key, value);
                m.insert(key, value);
            }
            // The check runs after each step and stops the test at the first difference, since
            // later steps on two unequal containers would tell nothing.
            ASSERT_EQ(show(pairs(h)), show(pairs(m))) << "round " << round << " step " << step;
            ASSERT_EQ(h.size(), m.size());
            ASSERT_EQ(h.keys(), m.keys());
        }
        // Goes through the whole key list, so lookups of absent keys are tested too: they must
        // give an empty string or the given default.
        for (const QString& key : keys) {
            EXPECT_EQ(h.contains(key), m.contains(key)) << key.toStdString();
            EXPECT_EQ(h.value(key), m.value(key)) << key.toStdString();
            EXPECT_EQ(h.value(key, QStringLiteral("-")), m.value(key, QStringLiteral("-")));
            const auto it = h.constFind(key);
            ASSERT_EQ(it != h.cend(), m.contains(key)) << key.toStdString();
            // The end iterator must not be dereferenced, so the value is compared only for a key
            // that was found.
            if (it != h.cend()) {
                EXPECT_EQ(*it, m.value(key));
            }
        }
    }
}

// fromItems() takes items in any order and sorts them, but returns no header when a key occurs
// twice. That holds even if both values are equal or the key is empty, so no value is silently
// dropped.
TEST(Header, ReadItemsAreSortedAndARepeatedKeyRefused) {
    struct Case {
        const char* what;
        QList<Header::Item> items;
        bool accepted;
    };
    const QString marker = QStringLiteral("ombrinaday");
    const Case cases[] = {
        {"none", {}, true},
        {"the writer's order, the marker first",
         {{marker, "1"}, {"created", "2025-01-01"}, {"title", "x"}, {"uid", "u"}},
         true},
        {"reversed", {{"uid", "u"}, {"title", "x"}, {"created", "c"}}, true},
        {"beyond ASCII", {{"😀", "a"}, {"\uFF21", "b"}, {"ё", "c"}, {"e", "d"}}, true},
        {"a key twice", {{"title", "x"}, {"uid", "u"}, {"title", "y"}}, false},
        {"the same key with one value twice", {{"a", "1"}, {"a", "1"}}, false},
        {"an empty key twice", {{"", ""}, {"b", ""}, {"", "x"}}, false},
    };
    for (const Case& c : cases) {
        // The map supplies the expected order. It would merge repeated keys, but it is compared
        // only for accepted lists, which have none.
        QMap<QString, QString> m;
        for (const Header::Item& item : c.items)
            m.insert(item.key(), item.value);
        const std::optional<Header> h = Header::fromItems(QList<Header::Item>(c.items));
        ASSERT_EQ(h.has_value(), c.accepted) << c.what;
        if (h) {
            EXPECT_EQ(show(pairs(*h)), show(pairs(m))) << c.what;
        }
    }
}

TEST(Header, EqualityIsOfKeysAndValues) {
    const Header a = {{"title", "x"}, {"uid", "u"}};
    const Header same = {{"uid", "u"}, {"title", "x"}};
    // An initializer list treats a repeated key differently from fromItems(): the last value wins,
    // so "title" ends as "x" and the header equals the first one.
    const Header lastWins = {{"title", "y"}, {"uid", "u"}, {"title", "x"}};
    const Header otherValue = {{"title", "y"}, {"uid", "u"}};
    const Header otherKey = {{"Title", "x"}, {"uid", "u"}};
    // An empty value still counts as an item, so this header has three items and differs from the
    // one without "date".
    const Header emptyValue = {{"title", "x"}, {"uid", "u"}, {"date", ""}};
    EXPECT_EQ(a, same);
    EXPECT_EQ(a, lastWins);
    EXPECT_NE(a, otherValue);
    EXPECT_NE(a, otherKey);
    EXPECT_NE(a, emptyValue);
    EXPECT_NE(a, Header());
    EXPECT_EQ(Header(), Header());
    EXPECT_TRUE(Header().isEmpty());
}

TEST(Header, ACopyIsUnaffectedByChangesToEither) {
    Header original = {{"title", "x"}, {"uid", "u"}};
    const Header before = original;

    // Each of the three kinds of change, adding, replacing and removing, gets its own copy,
    // because each could write into shared data in its own way.
    Header inserted = original;
    inserted.insert(QStringLiteral("date"), QStringLiteral("2025-01-01"));
    Header replaced = original;
    replaced.insert(QStringLiteral("title"), QStringLiteral("y"));
    Header removed = original;
    EXPECT_EQ(removed.remove(QStringLiteral("uid")), 1);
    // The key is already gone, so the second removal reports 0 and changes nothing.
    EXPECT_EQ(removed.remove(QStringLiteral("uid")), 0);

    EXPECT_EQ(original, before);
    EXPECT_EQ(pairs(original), Pairs({{"title", "x"}, {"uid", "u"}}));
    EXPECT_EQ(pairs(inserted), Pairs({{"date", "2025-01-01"}, {"title", "x"}, {"uid", "u"}}));
    EXPECT_EQ(pairs(replaced), Pairs({{"title", "y"}, {"uid", "u"}}));
    EXPECT_EQ(pairs(removed), Pairs({{"title", "x"}}));

    // And the other way: the copy made first keeps its items when the original changes.
    const Header copy = original;
    original.insert(QStringLiteral("title"), QStringLiteral("z"));
    EXPECT_EQ(copy.value(QStringLiteral("title")), QStringLiteral("x"));
    EXPECT_EQ(original.value(QStringLiteral("title")), QStringLiteral("z"));
}
