// The program's calendar, day keys, and the text helpers.
#include "language/AppLanguage.h"
#include "storage/Date.h"
#include "storage/Kind.h"
#include "storage/Text.h"

#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <random>

namespace {

// Tests run with TZ=Europe/Berlin, whose clocks move forward on 30 March 2025.
QDateTime local(const QString& key) {
    // Reads the stored moment back as local time, so tests can look at the hour. The key must be
    // one that parse() accepts, as the result is used unchecked.
    return QDateTime::fromSecsSinceEpoch(qint64(Date::parse(key)->seconds()));
}

// Switches to English for the rest of the enclosing scope and back to Russian at its end, even
// when a failed ASSERT leaves the test early. It needs a named variable: a temporary would switch
// back at once. The other tests count on Russian being set.
struct English {
    English() { AppLanguage::shared().setCode(QStringLiteral("en")); }
    ~English() { AppLanguage::shared().setCode(QStringLiteral("ru")); }
};

} // namespace

TEST(Date, ParseGivesNoonOfTheDay) {
    const auto d = Date::parse(QStringLiteral("2025-03-09"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->key(), QStringLiteral("2025-03-09"));
    const QDateTime t = local(QStringLiteral("2025-03-09"));
    EXPECT_EQ(t.time().hour(), 12);
    EXPECT_EQ(t.time().minute(), 0);
    EXPECT_EQ(t.date(), QDate(2025, 3, 9));
}

TEST(Date, ParseTable) {
    // The text is split at hyphens and pieces that are no numbers are skipped, but exactly three
    // numbers must remain. Too large a month or day carries over: 30 February 2025 becomes 2
    // March, and in leap year 2024 it becomes 1 March. The range of years 1 to 9999 applies after
    // the carry, so "0-13-1" is accepted as January of year 1, while "1-1-0" falls back into year
    // 0 and is refused.
    const std::pair<const char*, const char*> cases[] = {
        {"2025-03-09", "2025-03-09"},
        {"2025-март-03-09", "2025-03-09"},
        {"2025--03--09", "2025-03-09"},
        {"+2025-+3-9", "2025-03-09"},
        {"2025-02-30", "2025-03-02"},
        {"2024-02-30", "2024-03-01"},
        {"2025-13-01", "2026-01-01"},
        {"2025-03", nullptr},
        {"2025-03-09-01", nullptr},
        {"", nullptr},
        {"---", nullptr},
        {"1-1-9223372036854775807", nullptr},
        {"9223372036854775807-1-1", nullptr},
        {"1-99999999999999999999999-1", nullptr},
        {"2025-1000000-1000000", nullptr},
        {"2025-1000001-1", nullptr},
        {"0001-01-01", "0001-01-01"},
        {"9999-12-31", "9999-12-31"},
        {"0-0-9", nullptr},
        {"0-13-1", "0001-01-01"},
        {"1-1-0", nullptr},
        {"9999-12-32", nullptr},
        {"10000-1-1", nullptr},
        {"200000-1000000-1000000", nullptr},
    };
    for (const auto& [text, key] : cases) {
        const auto d = Date::parse(QString::fromUtf8(text));
        // A null key in the table means that parse() must refuse the text.
        if (!key) {
            EXPECT_FALSE(d) << text << " gave " << (d ? d->key().toStdString() : "");
            continue;
        }
        ASSERT_TRUE(d) << text;
        // One side is a std::string, so the characters are compared and not two pointers.
        EXPECT_EQ(d->key().toStdString(), key) << text;
    }
}

// Every day parse() accepts is written by key() in a form parse() reads as that same day.
TEST(Date, AcceptedDaysRoundTripThroughTheirKey) {
    // Lies mostly around the edges of the accepted range and includes texts that are carried over
    // or refused.
    const char* texts[] = {"0-0-9",
                           "0-13-1",
                           "1-1-1",
                           "0001-01-01",
                           "9999-12-31",
                           "9999-12-32",
                           "2025-0-0",
                           "2025-13-40",
                           "10-1-1",
                           "99-99-99",
                           "1-1-0",
                           "9998-25-1",
                           "200000-1000000-1000000",
                           "2025-1000000-1000000"};
    for (const char* text : texts) {
        const auto d = Date::parse(QString::fromUtf8(text));
        // Refused texts are passed over here; the table above covers which ones those are.
        if (!d) continue;
        const QString key = d->key();
        const auto again = Date::parse(key);
        ASSERT_TRUE(again) << text << " wrote " << key.toStdString();
        EXPECT_EQ(again->key(), key) << text;
        // Equal keys alone could hide a different time of day, so the exact moment is compared
        // too.
        EXPECT_EQ(again->seconds(), d->seconds()) << text;
    }
}

TEST(Date, WholeDaysKeepNoonAcrossDaylightSaving) {
    const Date before = *Date::parse(QStringLiteral("2025-03-29"));
    const Date after = before.plus(1);
    EXPECT_EQ(after.key(), QStringLiteral("2025-03-30"));
    const QDateTime t = QDateTime::fromSecsSinceEpoch(qint64(after.seconds()));
    EXPECT_EQ(t.time().hour(), 12);
    // The clocks skip an hour on 30 March, so noon to noon is 23 hours. Adding a fixed 24 hours
    // would give 13:00, which is why plus() has to count calendar days.
    EXPECT_EQ(after.seconds() - before.seconds(), 23 * 3600);
    EXPECT_EQ(before.plus(2).plus(-2), before);
    // The clocks go back on 26 October, so this step is 25 hours long and must still land on noon.
    const Date autumn = *Date::parse(QStringLiteral("2025-10-26"));
    EXPECT_EQ(QDateTime::fromSecsSinceEpoch(qint64(autumn.plus(-1).seconds())).time().hour(), 12);
}

TEST(Date, PlusMinusOneAroundFebruary) {
    // The step back lands on the 28th or the 29th depending on the leap year.
    EXPECT_EQ(Date::parse(QStringLiteral("2025-03-01"))->plus(-1).key(),
              QStringLiteral("2025-02-28"));
    EXPECT_EQ(Date::parse(QStringLiteral("2024-03-01"))->plus(-1).key(),
              QStringLiteral("2024-02-29"));
    EXPECT_EQ(Date::parse(QStringLiteral("2024-12-31"))->plus(1).key(),
              QStringLiteral("2025-01-01"));
}

TEST(Date, MondayOfTheWeekKeepsTheTimeOfDay) {
    // Sunday closes its week, so it goes back six days and not one day forward. The last row
    // crosses into the previous year.
    const std::pair<const char*, const char*> cases[] = {
        {"2025-03-10", "2025-03-10"}, // Monday
        {"2025-03-12", "2025-03-10"}, // Wednesday
        {"2025-03-09", "2025-03-03"}, // Sunday: six days earlier
        {"2025-03-30", "2025-03-24"}, // Sunday of the spring change
        {"2025-01-01", "2024-12-30"},
    };
    for (const auto& [day, monday] : cases)
        EXPECT_EQ(Date::parse(QString::fromUtf8(day))->monday().key().toStdString(), monday) << day;

    // parse() gives noon, which could not show whether the time is kept or merely reset to noon. A
    // start at 14:30 can.
    const QDateTime wednesday(QDate(2025, 3, 12), QTime(14, 30));
    const Date m = Date::fromSeconds(double(wednesday.toSecsSinceEpoch())).monday();
    const QDateTime t = QDateTime::fromSecsSinceEpoch(qint64(m.seconds()));
    EXPECT_EQ(t.date(), QDate(2025, 3, 10));
    EXPECT_EQ(t.time(), QTime(14, 30));
}

TEST(Date, CalendarStartsWeeksOnMondayWithTheIsoRule) {
    auto c = Date::cal();
    // Both values are set by the program's calendar whatever the system's region. Under the ISO
    // rule the first week of a year is the first one with at least four days in it.
    EXPECT_EQ(c->getFirstDayOfWeek(), UCAL_MONDAY);
    EXPECT_EQ(c->getMinimalDaysInFirstWeek(), 4);
}

TEST(Date, DisplayDateInBothLanguages) {
    const Date d = *Date::parse(QStringLiteral("2025-03-09"));
    // Russian weekday names start with a capital here, in the full form and in the short one.
    EXPECT_EQ(d.displayDate(), QStringLiteral("Воскресенье, 9 марта"));
    EXPECT_EQ(d.displayDate(QStringLiteral("d MMMM")), QStringLiteral("9 марта"));
    EXPECT_EQ(d.displayDate(QStringLiteral("EE")), QStringLiteral("Вс"));
    // From here to the end of the test the same Date is shown in English, so the language is
    // looked up at each call and not stored in the Date.
    English english;
    EXPECT_EQ(d.displayDate(), QStringLiteral("Sunday, March 9"));
    // The pattern names the parts to show, not their order: "d MMM" gives "Mar 9" in English. In
    // the same way "HH" becomes a 12-hour time with PM.
    EXPECT_EQ(d.displayDate(QStringLiteral("d MMM")), QStringLiteral("Mar 9"));
    EXPECT_EQ(d.displayDate(QStringLiteral("d MMM yyyy")), QStringLiteral("Mar 9, 2025"));
    EXPECT_EQ(d.displayDate(QStringLiteral("d MMMM yyyy, HH:mm:ss")),
              QStringLiteral("March 9, 2025, 12:00:00 PM"));
    EXPECT_EQ(d.displayDate(QStringLiteral("EE")), QStringLiteral("Sun"));
}

TEST(Kind, FoldersNamesAndOrder) {
    // These names must match allCases() in order, as i walks both together. A new kind needs its
    // folder name added at the same place.
    const char* folders[] = {"Дела",   "Дни",    "Проекты", "Заметки",
                             "Недели", "Сезоны", "Годы",    "Цели"};
    int i = 0;
    for (Kind k : Kind::allCases()) {
        EXPECT_EQ(k.rawValue(), QString::fromUtf8(folders[i]));
        // Reading a raw value back must give the same kind.
        EXPECT_EQ(Kind::Value(*Kind::fromRawValue(k.rawValue())), Kind::Value(k));
        ++i;
    }
    // Matching is exact: a lower-case letter is enough to refuse a name, and an unknown folder
    // gives no kind.
    EXPECT_FALSE(Kind::fromRawValue(QStringLiteral("дела")));
    EXPECT_FALSE(Kind::fromRawValue(QStringLiteral("История")));
    EXPECT_EQ(Kind(Kind::task).singular(), QStringLiteral("Дело"));
    English english;
    EXPECT_EQ(Kind(Kind::task).singular(), QStringLiteral("Task"));
    // The shown name follows the language, but the storage name stays Russian, so switching the
    // language does not change it.
    EXPECT_EQ(Kind(Kind::task).storageName(), QStringLiteral("Дело"));
}

TEST(Text, CleanAndFolded) {
    EXPECT_EQ(clean(QStringLiteral(" \n\t \r\n")), QString());
    // Trims both ends and leaves the double space inside alone.
    EXPECT_EQ(clean(QStringLiteral("  a  b \n")), QStringLiteral("a  b"));
    // Accents go as well as case. "Й" therefore becomes "и", and a search for either letter finds
    // both once the two sides are folded.
    EXPECT_EQ(folded(QStringLiteral("ЁЛКА Йод")), QStringLiteral("елка иод"));
    EXPECT_EQ(folded(QStringLiteral("Café ÉTÉ")), QStringLiteral("cafe ete"));
    EXPECT_EQ(folded(QStringLiteral("ÅNGSTRÖM 😀")), QStringLiteral("angstrom 😀"));
}

namespace {
/// Folding by the rule as stated, over the whole text at once.
QString foldedWhole(const QString& text) {
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString out;
    for (qsizetype i = 0; i < decomposed.size(); ++i) {
        char32_t c = decomposed.at(i).unicode();
        qsizetype width = 1;
        // A character above U+FFFF takes two units. They are joined first, because neither half
        // alone tells the category, and both are then copied or dropped together.
        if (QChar::isHighSurrogate(c) && i + 1 < decomposed.size() &&
            decomposed.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(decomposed.at(i), decomposed.at(i + 1));
            width = 2;
        }
        if (QChar::category(c) != QChar::Mark_NonSpacing) out.append(decomposed.mid(i, width));
        // The loop adds one itself, so a pair moves on by two units in all.
        i += width - 1;
    }
    return out.toCaseFolded();
}
} // namespace

// The fast path for plain letters must give exactly what the rule gives for every character,
// alone and between letters and combining marks, and for random mixtures. (Lone surrogates are
// left out: no record text holds one, and the rule itself treats them unevenly.)
TEST(Text, FoldedMatchesTheRuleOverTheWholeText) {
    for (char32_t c = 1; c < 0x10000; ++c) {
        if (c >= 0xD800 && c < 0xE000) continue;
        const QString one = QString::fromUcs4(&c, 1);
        // Besides the character alone, it is placed after a Cyrillic letter and before a combining
        // mark, where a shortcut that looks at one letter at a time could go wrong.
        const QString around[] = {one, QStringLiteral("Я") + one + QStringLiteral("\u0301z"),
                                  QStringLiteral("и") + one + QStringLiteral("\u0306")};
        for (const QString& text : around) {
            // Stops at the first difference and prints the code point in hex, as the character
            // itself may be invisible.
            ASSERT_EQ(folded(text), foldedWhole(text)) << "U+" << std::hex << quint32(c);
        }
    }
    // Mixes plain letters, letters with built-in accents, bare combining marks, a Hangul syllable
    // that splits into parts that are not marks, and one character that needs two units.
    const QList<char32_t> pieces = {u'A',   u'z',   u' ',    u'.',   0x0410, 0x042F, 0x0430,
                                    0x044F, 0x0419, 0x0439,  0x0401, 0x0451, 0x0306, 0x0308,
                                    0x0301, 0x0327, 0x00C5,  0x00DF, 0xFB01, 0x1E9E, 0x0130,
                                    0x03A3, 0xAC00, 0x1F600, 0x212B, 0x2126};
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (int round = 0; round < 20000; ++round) {
        QString text;
        // Lengths run from 0 to 11, so the empty text is covered too.
        const int length = int(rng() % 12);
        for (int k = 0; k < length; ++k) {
            const char32_t c = pieces[qsizetype(rng() % pieces.size())];
            text.append(QString::fromUcs4(&c, 1));
        }
        ASSERT_EQ(folded(text), foldedWhole(text)) << text.toStdString();
    }
}

TEST(Text, StrictIntegers) {
    // One optional sign, then ASCII digits and nothing else. Both ends of the 64-bit range are
    // read exactly, and one step beyond either end gives no value instead of wrapping round.
    const std::pair<const char*, std::optional<qint64>> cases[] = {
        {"0", 0},
        {"+42", 42},
        {"-42", -42},
        {"9223372036854775807", std::numeric_limits<qint64>::max()},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1.5", std::nullopt},
        {"١٢", std::nullopt}, // Arabic-Indic digits are not ASCII digits
        {"0x10", std::nullopt},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(strictInteger(QString::fromUtf8(text)), value) << text;
}

TEST(Text, UuidCheckIsStrict) {
    EXPECT_TRUE(isUuid(newUuid()));
    EXPECT_TRUE(isUuid(QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e")));
    EXPECT_FALSE(isUuid(QStringLiteral("0f8fad5bd9cb469fa16570867728950e")));
    // The last hyphen has moved to the end, so the length of 36 and the count of four hyphens are
    // still right. Checking those two alone would let it through; the positions matter.
    EXPECT_FALSE(isUuid(QStringLiteral("0f8fad5b-d9cb-469f-a16570867728950e-")));
    EXPECT_FALSE(isUuid(QStringLiteral(" 0f8fad5b-d9cb-469f-a165-70867728950e")));
    EXPECT_NE(newUuid(), newUuid());
}
