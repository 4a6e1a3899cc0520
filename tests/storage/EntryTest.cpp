// A record's constructor, file naming and accessors.
#include "storage/Entry.h"
#include "storage/Date.h"
#include "storage/Text.h"

#include <QTextBoundaryFinder>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Drops the folder and the three characters of ".md": "Дни/2025-03-09.md" gives "2025-03-09". The
// path must hold a slash and an extension, since chopped() needs at least as many characters as it
// cuts.
QString stemOf(const Entry& e) {
    return e.path.section(u'/', 1).chopped(3);
}
// The 11 characters cut are the dash and the ten uid characters that end the name of a record
// without a key. A uid such as "0F8FAD5B-D9CB-..." gives "-0F8FAD5B-D", a dash of its own
// included, so splitting at the last dash would cut in the wrong place. Not for keyed names:
// "2025-03-09" is shorter than the cut.
QString baseOf(const Entry& e) {
    return stemOf(e).chopped(11);
}

// The finder starts at position 0 and stops once at the end of every character until it returns
// -1, so the number of stops is the number of characters. An empty string gives 0.
qsizetype graphemes(const QString& s) {
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, s);
    qsizetype n = 0;
    while (f.toNextBoundary() >= 0)
        ++n;
    return n;
}

// Builds a task that is not on disk and carries the given header values. An empty value stands for
// an unset one, which lets the tables below pass "" for "no date" or "not done".
Entry task(std::initializer_list<std::pair<const char*, const char*>> meta) {
    Entry e(Kind::task, QStringLiteral("t"));
    for (const auto& [k, v] : meta)
        e.set(QString::fromUtf8(k), QString::fromUtf8(v));
    return e;
}

} // namespace

TEST(Entry, NewRecordHasUidCreatedMarkerAndTitle) {
    // One line feed and one carriage return, to show that both turn into a single space in the
    // title and in the file name.
    const Entry e(Kind::task, QStringLiteral("Купить\nхлеб\rсегодня"));
    EXPECT_TRUE(isUuid(e.uid()));
    EXPECT_EQ(e.uid(), e.uid().toUpper());
    EXPECT_EQ(e.get(QStringLiteral("created")), Date::now().key());
    EXPECT_EQ(e.get(QStringLiteral("ombrinaday")), QStringLiteral("1"));
    EXPECT_EQ(e.title(), QStringLiteral("Купить хлеб сегодня"));
    // The uid differs from run to run, so the expected name is built from the record's own.
    EXPECT_EQ(e.path, QStringLiteral("Дела/Купить хлеб сегодня-") + e.uid().left(10) + ".md");
    // An unset original marks a record that has no file yet; nameFile() and started() depend on
    // it.
    EXPECT_FALSE(e.original);
    // The constructor leaves the search index empty; reindex() fills it.
    EXPECT_TRUE(e.index.isEmpty());
    EXPECT_TRUE(e.body.isEmpty());
}

TEST(Entry, FileNamesFromTitles) {
    // Forbidden characters become spaces one for one, so "a//b" keeps two. Spaces and dots are
    // then stripped from the front as a mixture: "/.x" turns into " .x" and ends as "x", which a
    // single trim before or after the dots would not manage for "...  dots" as well. When nothing
    // is left, as with ". . .", the name falls back to a word for the kind.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("a/b:c"), QStringLiteral("a b c")},
        {QStringLiteral("a//b"), QStringLiteral("a  b")},
        {QStringLiteral("tab\tand\\back"), QStringLiteral("tab and back")},
        {QStringLiteral("zero\u200Bwidth"), QStringLiteral("zero width")},
        {QStringLiteral("  spaced  "), QStringLiteral("spaced")},
        {QString(), QStringLiteral("Дело")},
        {QStringLiteral("   \n "), QStringLiteral("Дело")},
        {QStringLiteral(".hidden"), QStringLiteral("hidden")},
        {QStringLiteral("...  dots"), QStringLiteral("dots")},
        {QStringLiteral(". . ."), QStringLiteral("Дело")},
        {QStringLiteral("/.x"), QStringLiteral("x")},
    };
    for (const auto& [title, base] : cases) {
        const Entry e(Kind::task, title);
        EXPECT_EQ(baseOf(e), base) << title.toStdString();
        // baseOf() cuts 11 characters whatever they are, so the suffix needs a check of its own.
        EXPECT_TRUE(e.path.endsWith(u'-' + e.uid().left(10) + QStringLiteral(".md")));
    }
}

TEST(Entry, FileNameBaseCountsUserPerceivedCharacters) {
    // "й" written as и + combining breve: two code units, one character.
    const QString decomposedShort = QStringLiteral("и\u0306");
    // 60 characters in 120 code units. The limit of 44 characters keeps 88 units; a limit counted
    // in units would keep 22 letters.
    const QString title = decomposedShort.repeated(60);
    const Entry e(Kind::note, title);
    EXPECT_EQ(baseOf(e), decomposedShort.repeated(44));
    EXPECT_EQ(graphemes(baseOf(e)), 44);

    // With one unit to a character the same limit gives 44 units.
    const Entry latin(Kind::note, QString(60, u'x'));
    EXPECT_EQ(baseOf(latin), QString(44, u'x'));

    const Entry short3(Kind::note, QStringLiteral("abc"));
    EXPECT_EQ(baseOf(short3), QStringLiteral("abc"));
}

TEST(Entry, FileNameStaysWithinTheFileSystemsNameLimit) {
    // A letter under thirty accents is one character of 61 bytes; 44 of them are far too long.
    const QString family = QStringLiteral("a") + QString(30, QChar(0x0301));
    // The suffix "-", ten uid characters and ".md" take 14 of the 255 bytes, leaving 241 for the
    // base. Three of these characters fit (183 bytes) and a fourth would not (244), so here the
    // byte limit cuts long before the limit of 44 characters.
    const Entry e(Kind::task, family.repeated(50));
    const QString name = e.path.section(u'/', 1);
    EXPECT_LE(name.toUtf8().size(), 255);
    EXPECT_TRUE(baseOf(e).startsWith(family));
    // A character here is 31 code units, so any remainder means that a letter lost some of its
    // accents.
    EXPECT_EQ(baseOf(e).size() % family.size(), 0) << "cut inside a character";
}

TEST(Entry, KeyedRecordsAreNamedByTheirKey) {
    // The third argument is the key. It becomes the whole file name, with no uid suffix, and with
    // an empty title it is also what title() returns.
    const Entry day(Kind::day, QString(), QStringLiteral("2025-03-09"));
    EXPECT_EQ(day.path, QStringLiteral("Дни/2025-03-09.md"));
    EXPECT_EQ(day.title(), QStringLiteral("2025-03-09"));
    EXPECT_EQ(day.dayKey(), QStringLiteral("2025-03-09"));
    const Entry start(Kind::season, QStringLiteral("Начало"), QStringLiteral("Начало"));
    EXPECT_EQ(start.path, QStringLiteral("Сезоны/Начало.md"));
}

// nameFile() derives the path from the title again, but leaves it alone when the kind is named by
// its key or when the record already has a file.
TEST(Entry, NameFileRenamesOnlyNewRecordsOfNamedKinds) {
    Entry t(Kind::task, QString());
    t.setTitle(QStringLiteral("Новое имя"));
    // Taken before the renaming, to show that the name changes while the identity stays.
    const QString uid = t.uid();
    t.nameFile();
    EXPECT_TRUE(t.path.startsWith(QStringLiteral("Дела/Новое имя-")));
    EXPECT_EQ(t.uid(), uid);

    // The title "x" differs from the key, so a name made from the title would show up here.
    Entry day(Kind::day, QStringLiteral("x"), QStringLiteral("2025-03-09"));
    day.nameFile();
    EXPECT_EQ(day.path, QStringLiteral("Дни/2025-03-09.md"));

    Entry onDisk(Kind::note, QStringLiteral("old"));
    // Filling original is how these tests make a record count as already on disk.
    onDisk.original = onDisk.encoded();
    const QString before = onDisk.path;
    onDisk.setTitle(QStringLiteral("new"));
    onDisk.nameFile();
    EXPECT_EQ(onDisk.path, before);
}

TEST(Entry, ValueAccessAndTitleFallback) {
    Entry e(Kind::task, QStringLiteral("x"));
    EXPECT_EQ(e.get(QStringLiteral("absent")), QString());
    // A header value takes one line of the file, so line breaks inside it are turned into spaces
    // on the way in.
    e.set(QStringLiteral("person"), QStringLiteral("Анна\nи\rБорис"));
    EXPECT_EQ(e[QStringLiteral("person")], QStringLiteral("Анна и Борис"));
    // An empty value stays in the header in memory and is left out when the record is encoded.
    e.set(QStringLiteral("person"), QString());
    EXPECT_TRUE(e.meta.contains(QStringLiteral("person")));
    EXPECT_FALSE(e.encoded().contains("person"));
    // Without a title the file name stands in for it, the uid suffix included, because the path
    // still is the one made from "x".
    e.setTitle(QString());
    EXPECT_EQ(e.title(), stemOf(e));
}

TEST(Entry, KindFollowsTheFirstPathComponent) {
    // A leading slash is skipped before the folder is read. An unknown folder and a path with no
    // folder both count as notes.
    const std::pair<const char*, Kind> cases[] = {
        {"Дела/a.md", Kind::task},   {"Дни/2025-01-01.md", Kind::day},
        {"Цели/g.md", Kind::goal},   {"/Проекты/p.md", Kind::project},
        {"Прочее/x.md", Kind::note}, {"x.md", Kind::note},
    };
    for (const auto& [path, kind] : cases) {
        Entry e;
        e.path = QString::fromUtf8(path);
        EXPECT_EQ(Kind::Value(e.kind()), Kind::Value(kind)) << path;
    }
}

// The comparison is exact and case-sensitive, so "Yes" is not set. active() is the opposite of the
// archived flag, and "no" leaves a record active just as a missing key would.
TEST(Entry, FlagsAreExactYes) {
    EXPECT_TRUE(task({{"done", "yes"}}).done());
    EXPECT_FALSE(task({{"done", "Yes"}}).done());
    EXPECT_FALSE(task({{"archived", "yes"}}).active());
    EXPECT_TRUE(task({{"archived", "no"}}).active());
    EXPECT_TRUE(task({{"main", "yes"}}).main());
}

// The inbox holds open tasks that have neither a date nor a project. The bare task passes, and the
// lines after it break one condition at a time.
TEST(Entry, InboxCaptures) {
    EXPECT_TRUE(task({}).inbox());
    EXPECT_FALSE(task({{"date", "2025-03-09"}}).inbox());
    EXPECT_FALSE(task({{"project", "P"}}).inbox());
    EXPECT_FALSE(task({{"done", "yes"}}).inbox());
    EXPECT_FALSE(task({{"archived", "yes"}}).inbox());
    EXPECT_FALSE(Entry(Kind::note, QStringLiteral("n")).inbox());
}

// Setting false writes "asPlanned" instead of removing the key, so unlike a yes flag the header
// still tells a day with an answer from one without.
TEST(Entry, EveningOutcome) {
    Entry d(Kind::day, QString(), QStringLiteral("2025-03-09"));
    EXPECT_FALSE(d.eveningAlternative());
    d.setEveningAlternative(true);
    EXPECT_EQ(d[QStringLiteral("eveningOutcome")], QStringLiteral("different"));
    EXPECT_TRUE(d.eveningAlternative());
    d.setEveningAlternative(false);
    EXPECT_EQ(d[QStringLiteral("eveningOutcome")], QStringLiteral("asPlanned"));
    d.set(QStringLiteral("eveningOutcome"), QStringLiteral("Different"));
    EXPECT_FALSE(d.eveningAlternative());
}

TEST(Entry, StuckNeedsMoreThanOneMoveOnAnOpenTask) {
    // The threshold is two moves. A value that does not parse as a whole number counts as no
    // moves: the trailing space in "2 " spoils it, and a number too large for the type is not
    // clamped to a big one.
    const std::pair<const char*, bool> moves[] = {
        {"", false},
        {"1", false},
        {"2", true},
        {"+2", true},
        {"x", false},
        {"2 ", false},
        {"99999999999999999999", false},
        {"-5", false},
    };
    for (const auto& [m, stuck] : moves)
        EXPECT_EQ(task({{"moves", m}}).stuck(), stuck) << m;
    // Three moves would be enough, but a finished or archived task is no longer stuck.
    EXPECT_FALSE(task({{"moves", "3"}, {"done", "yes"}}).stuck());
    EXPECT_FALSE(task({{"moves", "3"}, {"archived", "yes"}}).stuck());
}

// A move counts when the task is open, both dates are present and the new one is later. Everything
// else keeps the old count.
TEST(Entry, RescheduleCountsMovesToLaterDays) {
    // The count stops at 1000: 999 becomes 1000 and 1000 stays. The largest signed 64-bit number
    // gives 1000 too, so adding one must not overflow. Text that is no number counts as zero,
    // hence "1" after "много".
    struct Case {
        const char* from;
        const char* to;
        const char* moves;
        const char* done;
        const char* expected;
    } cases[] = {
        {"2025-03-09", "2025-03-10", "", "", "1"},
        {"2025-03-09", "2025-03-10", "1", "", "2"},
        {"2025-03-09", "2025-03-10", "998", "", "999"},
        {"2025-03-09", "2025-03-10", "999", "", "1000"},
        {"2025-03-09", "2025-03-10", "1000", "", "1000"},
        {"2025-03-09", "2025-03-10", "9223372036854775807", "", "1000"},
        {"2025-03-09", "2025-03-10", "много", "", "1"},
        {"2025-03-09", "2025-03-09", "4", "", "4"},
        {"2025-03-09", "2025-03-01", "4", "", "4"},
        {"", "2025-03-10", "4", "", "4"},
        {"2025-03-09", "", "4", "", "4"},
        {"2025-03-09", "2025-03-10", "4", "yes", "4"},
    };
    for (const auto& c : cases) {
        Entry e = task({{"date", c.from}, {"moves", c.moves}, {"done", c.done}});
        e.reschedule(QString::fromUtf8(c.to));
        EXPECT_EQ(e[QStringLiteral("moves")], QString::fromUtf8(c.expected))
            << c.from << " -> " << c.to << " moves " << c.moves;
        // The date is written in every case, also when the move is not counted or the new date is
        // empty.
        EXPECT_EQ(e[QStringLiteral("date")], QString::fromUtf8(c.to));
    }
}

TEST(Entry, StartedAndJournalDays) {
    // Makes a day with the given header values, on disk or not.
    auto day = [](const char* key, std::initializer_list<std::pair<const char*, const char*>> m,
                  bool onDisk) {
        Entry d(Kind::day, QString(), QString::fromUtf8(key));
        for (const auto& [k, v] : m)
            d.set(QString::fromUtf8(k), QString::fromUtf8(v));
        // Comes after the values are set, so that the bytes taken as the file's hold them.
        if (onDisk) d.original = d.encoded();
        return d;
    };
    // Having a file is enough to count as started, unless the day is marked as planned. A planned
    // day needs "closed" or "resumed" as well, and "closed" is enough even without a file.
    EXPECT_FALSE(day("2025-03-09", {}, false).started());
    EXPECT_TRUE(day("2025-03-09", {}, true).started());
    EXPECT_FALSE(day("2025-03-09", {{"planned", "yes"}}, true).started());
    EXPECT_TRUE(day("2025-03-09", {{"planned", "yes"}, {"closed", "yes"}}, true).started());
    EXPECT_TRUE(day("2025-03-09", {{"planned", "yes"}, {"resumed", "yes"}}, true).started());
    EXPECT_TRUE(day("2025-03-09", {{"closed", "yes"}}, false).started());

    EXPECT_TRUE(day("2025-03-09", {}, true).isJournalDay());
    // A journal day is an active, started record of the day kind whose name is a real date in its
    // full form. February 30 fails as a date, "2025-3-9" by its shape.
    EXPECT_FALSE(day("2025-02-30", {}, true).isJournalDay());
    EXPECT_FALSE(day("2025-3-9", {}, true).isJournalDay());
    EXPECT_FALSE(day("2025-03-09", {{"archived", "yes"}}, true).isJournalDay());
    EXPECT_FALSE(day("2025-03-09", {{"planned", "yes"}}, true).isJournalDay());
    // The same name under another kind, so that the name alone does not decide.
    Entry note(Kind::note, QString(), QStringLiteral("2025-03-09"));
    note.original = note.encoded();
    EXPECT_FALSE(note.isJournalDay());
}

TEST(Entry, SearchTextFoldsTitleBodyDateReviewAndLetter) {
    Entry e(Kind::day, QString(), QStringLiteral("2025-03-09"));
    e.setTitle(QStringLiteral("Ёжик"));
    e.body = QStringLiteral("Тело");
    // Differs from the key in the file name, so the expected text shows that the date comes from
    // the header value.
    e.set(QStringLiteral("date"), QStringLiteral("2025-03-10"));
    e.set(QStringLiteral("review"), QStringLiteral("Итог"));
    e.set(QStringLiteral("toSelf"), QStringLiteral("Письмо"));
    // A header value outside the searched parts; it must be absent from the result.
    e.set(QStringLiteral("person"), QStringLiteral("Невидимка"));
    // Called after the last change, as the index is built from what the record holds at that
    // moment. Folding lowers the case and turns ё into е, and the parts are joined by single
    // spaces in a fixed order.
    e.reindex();
    EXPECT_EQ(unpackFolded(e.index), QStringLiteral("ежик тело 2025-03-10 итог письмо").toUtf8());
}

TEST(Entry, AVeryLargeBodyIsFoundWithoutAFoldedCopy) {
    Entry e(Kind::note, QStringLiteral("Большая заметка"));
    // The words come after largeBody units of filler, so a search that stopped at the limit would
    // miss them.
    e.body = QString(Entry::largeBody, QLatin1Char('a')) + QStringLiteral(" Ёлка в конце");
    // Title and review fold to 29 and 8 bytes of UTF-8, 38 with a space between, which fits the
    // bound below.
    e.set(QStringLiteral("review"), QStringLiteral("Итог"));
    e.reindex();
    // The index holds the small parts only, so the body is kept once as text.
    EXPECT_LT(e.index.size(), 64);
    // The needles cover the body's end, the title, the review and the filler. "елка в" must match
    // "Ёлка в", so the unfolded body is still compared by the folding rules.
    for (const char* needle : {"елка в", "большая", "итог", "aaaa"})
        EXPECT_TRUE(e.matches(foldedUtf8(QString::fromUtf8(needle)))) << needle;
    EXPECT_FALSE(e.matches(foldedUtf8(QStringLiteral("сосна"))));
    // A body at the limit is folded into the index as before.
    Entry small(Kind::note, QStringLiteral("Заметка"));
    // One unit short of the limit; the title added to it makes the index longer than largeBody.
    small.body = QString(Entry::largeBody - 1, QLatin1Char('b'));
    small.reindex();
    EXPECT_GT(small.index.size(), Entry::largeBody);
    EXPECT_TRUE(small.matches("bbb"));
}

TEST(Entry, FlagSettersWriteYesOrLeaveTheKeyOut) {
    // Pairs a key with its setter and its reader. The reader for "archived" negates active(), so
    // that true means "set" in all rows.
    struct Case {
        const char* key;
        std::function<void(Entry&, bool)> set;
        std::function<bool(const Entry&)> read;
    };
    const Case cases[] = {
        {"done", [](Entry& e, bool on) { e.setDone(on); }, [](const Entry& e) { return e.done(); }},
        {"main", [](Entry& e, bool on) { e.setMain(on); }, [](const Entry& e) { return e.main(); }},
        {"archived", [](Entry& e, bool on) { e.setArchived(on); },
         [](const Entry& e) { return !e.active(); }},
        {"closed", [](Entry& e, bool on) { e.setClosed(on); },
         [](const Entry& e) { return e.closed(); }},
        {"dismiss", [](Entry& e, bool on) { e.setFlag(QStringLiteral("dismiss"), on); },
         [](const Entry& e) { return e.flag(QStringLiteral("dismiss")); }},
    };
    for (const Case& c : cases) {
        const QString key = QString::fromLatin1(c.key);
        // The title is Cyrillic, so searching the encoded bytes for a Latin key cannot hit the
        // title by chance.
        Entry e(Kind::task, QStringLiteral("Дело"));
        c.set(e, true);
        EXPECT_EQ(e.get(key), QStringLiteral("yes")) << c.key;
        EXPECT_TRUE(c.read(e)) << c.key;
        EXPECT_TRUE(e.encoded().contains(QByteArray(c.key) + ": \"yes\"")) << c.key;
        // Cleared after having been set, which shows that the key leaves the file again.
        c.set(e, false);
        EXPECT_FALSE(c.read(e)) << c.key;
        EXPECT_FALSE(e.encoded().contains(QByteArray(c.key) + ":"))
            << c.key << ": a cleared flag stays in the file";
    }
    // Any other value than "yes" does not count as set.
    Entry e(Kind::day, QStringLiteral("2025-03-10"), QStringLiteral("2025-03-10"));
    e.set(QStringLiteral("closed"), QStringLiteral("Yes"));
    EXPECT_FALSE(e.closed());
}

// The name of a day file names a journal day exactly when the calendar reads it back as the
// same key: checked for every month and day number around leap years and the ends of the range
// of four-digit years, and for names of other shapes.
TEST(Entry, JournalDayNamesAreTheKeysTheCalendarGivesBack) {
    const auto journalDay = [](const QString& key) {
        // Closed, so that the day counts as started without a file and the name alone decides the
        // answer.
        Entry d(Kind::day, QString(), key);
        d.set(QStringLiteral("closed"), QStringLiteral("yes"));
        return d.isJournalDay();
    };
    // Parsing is not enough: the date must also write itself back as the same text, which rules
    // out other spellings of a valid date.
    const auto calendarKey = [](const QString& key) {
        const auto date = Date::parse(key);
        return date && date->key() == key;
    };
    for (int year :
         {0, 1, 999, 1500, 1582, 1583, 1600, 1899, 1900, 1999, 2000, 2023, 2024, 2100, 9999}) {
        // Months and days run one past both ends, so 00, 13 and 32 are tried with the valid
        // numbers.
        for (int month = 0; month <= 13; ++month)
            for (int day = 0; day <= 32; ++day) {
                // Padded to the ten characters of a key, so year 1 gives "0001-01-01" and the
                // numbers are tested, not the shape.
                const QString key = QString::asprintf("%04d-%02d-%02d", year, month, day);
                ASSERT_EQ(journalDay(key), calendarKey(key)) << key.toStdString();
            }
    }
    // The answers are written out because the loop above only compares two computations, which
    // could be wrong together. Some names use digits of other scripts, which a Unicode digit test
    // would accept.
    const std::pair<const char*, bool> names[] = {
        {"2024-02-29", true},   {"2023-02-29", false},    {"1900-02-29", false},
        {"2000-02-29", true},   {"2025-04-31", false},    {"2025-12-31", true},
        {"2025-3-9", false},    {"+2025-03-09", false},   {"2025-03-09x", false},
        {"2025-03-09 ", false}, {"2025--03-09", false},   {"2025-03-0९", false},
        {"٢٠٢٥-03-09", false},  {"10000-01-01", false},   {"010000-01-01", false},
        {"0999-12-31", true},   {"2025-03", false},       {"", false},
        {"-2025-03-09", false}, {"2025-03-09-01", false}, {"2025_03_09", false},
    };
    for (const auto& [name, expected] : names) {
        const QString key = QString::fromUtf8(name);
        EXPECT_EQ(journalDay(key), expected) << name;
        EXPECT_EQ(journalDay(key), calendarKey(key)) << name;
    }
}
