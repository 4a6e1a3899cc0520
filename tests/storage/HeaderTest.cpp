// A record's header in one block of memory: it must behave as the map it replaces, and the
// strings it hands out must behave as strings of their own.
#include "storage/Header.h"
#include "storage/Entry.h"

#include <QMap>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <functional>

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
    // its lookup changes from a walk to a binary search, and between its two forms: keys with
    // numbers and short values, or keys past the numbered ones or values past 64K units.
    QRandomGenerator rng(24);
    QStringList keys(std::begin(kKeys), std::end(kKeys));
    for (int k = 0; k < 300; ++k)
        keys.append(QStringLiteral("ключ%1").arg(k));
    const QString longValue(70000, QLatin1Char('v'));
    for (int round = 0; round < 50; ++round) {
        Header h;
        QMap<QString, QString> m;
        for (int step = 0; step < 80; ++step) {
            // Most steps on a few keys, so that headers grow; some on any.
            const QString key = keys.at(rng.bounded(rng.bounded(4) ? 48 : int(keys.size())));
            const QString value = rng.bounded(40) ? QString::number(rng.bounded(5))
                                                  : longValue + QString::number(rng.bounded(5));
            if (rng.bounded(4) == 0) {
                EXPECT_EQ(h.remove(key), m.remove(key)) << key.toStdString();
            } else {
                h.insert(key, value);
                m.insert(key, value);
            }
            ASSERT_EQ(show(pairs(h)), show(pairs(m))) << "round " << round << " step " << step;
            ASSERT_EQ(h.size(), m.size());
            ASSERT_EQ(h.keys(), m.keys());
        }
        for (const QString& key : keys) {
            EXPECT_EQ(h.contains(key), m.contains(key)) << key.toStdString();
            EXPECT_EQ(h.value(key), m.value(key)) << key.toStdString();
            EXPECT_EQ(h.value(key, QStringLiteral("-")), m.value(key, QStringLiteral("-")));
            const auto it = h.constFind(key);
            ASSERT_EQ(it != h.cend(), m.contains(key)) << key.toStdString();
            if (it != h.cend()) {
                EXPECT_EQ(*it, m.value(key));
            }
        }
    }
}

TEST(Header, ReadItemsAreSortedAndARepeatedKeyRefused) {
    using Pair = std::pair<QStringView, QStringView>;
    struct Case {
        const char* what;
        QList<Pair> items;
        bool accepted;
    };
    const QString marker = QStringLiteral("ombrinaday");
    const Case cases[] = {
        {"none", {}, true},
        {"the writer's order, the marker first",
         {{marker, u"1"}, {u"created", u"2025-01-01"}, {u"title", u"x"}, {u"uid", u"u"}},
         true},
        {"reversed", {{u"uid", u"u"}, {u"title", u"x"}, {u"created", u"c"}}, true},
        {"beyond ASCII", {{u"😀", u"a"}, {u"\uFF21", u"b"}, {u"ё", u"c"}, {u"e", u"d"}}, true},
        {"empty values", {{u"b", u""}, {u"a", u"x"}, {u"c", u""}}, true},
        {"a key twice", {{u"title", u"x"}, {u"uid", u"u"}, {u"title", u"y"}}, false},
        {"the same key with one value twice", {{u"a", u"1"}, {u"a", u"1"}}, false},
        {"an empty key twice", {{u"", u""}, {u"b", u""}, {u"", u"x"}}, false},
    };
    for (const Case& c : cases) {
        QMap<QString, QString> m;
        QList<Header::Item> items;
        for (const auto& [key, value] : c.items) {
            m.insert(key.toString(), value.toString());
            items.append({key, value});
        }
        const std::optional<Header> h = Header::fromItems(items);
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

TEST(Header, AValueTakenOutChangesAloneWhoeverElseHoldsTheBlock) {
    // A header read from a file, its values taken out, then one of them changed with the
    // header still there, with the header gone but another value left on the block, and as
    // the block's last holder (when a string may change in place): the changed string holds
    // what a string of its own would, and every other value holds what it did.
    const QByteArray file =
        "---\nombrinaday: 1\ncreated: \"2025-01-01\"\n"
        "title: \"Купить хлеб\"\nuid: \"0F8FAD5B-D9CB-469F-A165-70867728950E\"\n"
        "---\nТекст\n";
    const QString title = QStringLiteral("title");
    const QString longer(300, QLatin1Char('z'));
    struct Change {
        const char* what;
        std::function<void(QString&)> apply;
    };
    const Change changes[] = {
        {"append a little", [](QString& s) { s.append(u'!'); }},
        {"append much", [&](QString& s) { s += longer; }},
        {"prepend", [](QString& s) { s.prepend(u"Не "); }},
        {"insert inside", [](QString& s) { s.insert(3, u"---"); }},
        {"write a unit", [](QString& s) { s[0] = u'к'; }},
        {"grow", [](QString& s) { s.resize(s.size() + 40, u'x'); }},
        {"shrink", [](QString& s) { s.truncate(3); }},
        {"chop and squeeze",
         [](QString& s) {
             s.chop(2);
             s.squeeze();
         }},
        {"reserve, then append",
         [&](QString& s) {
             s.reserve(1000);
             s += longer;
         }},
        {"replace",
         [](QString& s) { s.replace(QStringLiteral("хлеб"), QStringLiteral("молоко")); }},
        {"fold in place", [](QString& s) { s = std::move(s).toUpper(); }},
        {"clear", [](QString& s) { s.clear(); }},
    };
    enum Holders { header, otherValue, none };
    for (const Change& change : changes) {
        for (const Holders holders : {header, otherValue, none}) {
            const std::string what =
                std::string(change.what) + " / holders " + std::to_string(int(holders));
            std::optional<Entry> e = Entry::read(QStringLiteral("Дела/x.md"), file);
            ASSERT_TRUE(e) << what;
            Header h = e->meta;
            QStringList values;
            QStringList expected;
            for (auto it = h.cbegin(); it != h.cend(); ++it) {
                values.append(it.value());
                expected.append(QString(it.view().data(), it.view().size()));
            }
            const qsizetype at = h.keys().indexOf(title);
            ASSERT_GE(at, 0) << what;
            if (holders != header) {
                e.reset();
                h = Header();
            }
            if (holders == none) {
                for (qsizetype i = 0; i < values.size(); ++i)
                    if (i != at) values[i] = QString();
            }
            change.apply(values[at]);
            change.apply(expected[at]);
            EXPECT_EQ(values[at], expected[at]) << what;
            EXPECT_EQ(values[at].utf16()[values[at].size()], u'\0') << what;
            if (holders != none) {
                for (qsizetype i = 0; i < values.size(); ++i)
                    if (i != at) {
                        EXPECT_EQ(values[i], expected[i]) << what;
                    }
            }
            if (holders == header) {
                EXPECT_EQ(h.value(title), QStringLiteral("Купить хлеб")) << what;
                EXPECT_EQ(*e->original, file) << what;
            }
        }
    }
}

TEST(Header, ValuesOfAReadHeaderOutliveItsChangesAndCopies) {
    const QByteArray file =
        "---\nombrinaday: 1\ncreated: \"2025-01-01\"\ndone: \"yes\"\n"
        "title: \"Купить хлеб\"\nuid: \"0F8FAD5B-D9CB-469F-A165-70867728950E\"\n"
        "---\n";
    const auto e = Entry::read(QStringLiteral("Дела/x.md"), file);
    ASSERT_TRUE(e);
    Header h = e->meta;
    const QString title = h.value(QStringLiteral("title"));
    const QString uid = h.value(QStringLiteral("uid"));
    // Every value ends in a null, as the strings' users may read.
    for (auto it = h.cbegin(); it != h.cend(); ++it) {
        const QString v = it.value();
        EXPECT_EQ(v.utf16()[v.size()], u'\0') << it.key().toStdString();
    }
    h.insert(QStringLiteral("title"), QStringLiteral("Купить молоко"));
    EXPECT_EQ(h.remove(QStringLiteral("done")), 1);
    h.insert(QStringLiteral("date"), QStringLiteral("2025-02-03"));
    Header copy = h;
    h = Header();
    EXPECT_EQ(pairs(copy), Pairs({{"created", "2025-01-01"},
                                  {"date", "2025-02-03"},
                                  {"ombrinaday", "1"},
                                  {"title", "Купить молоко"},
                                  {"uid", "0F8FAD5B-D9CB-469F-A165-70867728950E"}}));
    // The strings taken before keep the values they had, and the record its header and bytes.
    EXPECT_EQ(title, QStringLiteral("Купить хлеб"));
    EXPECT_EQ(uid, QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E"));
    EXPECT_EQ(e->meta.value(QStringLiteral("done")), QStringLiteral("yes"));
    EXPECT_EQ(*e->original, file);
    EXPECT_EQ(Entry::encode(e->meta, e->body), file);
    // Setting a value it already holds keeps the block shared.
    Header same = e->meta;
    same.insert(QStringLiteral("title"), QStringLiteral("Купить хлеб"));
    EXPECT_TRUE(same.isSharedWith(e->meta));
}
