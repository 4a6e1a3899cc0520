// The program's calendar, day keys, and the text helpers.
#include "design/AppLanguage.h"
#include "storage/Date.h"
#include "storage/Kind.h"
#include "storage/Text.h"

#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

// Tests run with TZ=Europe/Berlin, whose clocks move forward on 30 March 2025.
QDateTime local(const QString& key) { return QDateTime::fromSecsSinceEpoch(qint64(Date::parse(key)->seconds())); }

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
        {"2025-1000000-1000000", "88096-02-25"},
        {"2025-1000001-1", nullptr},
    };
    for (const auto& [text, key] : cases) {
        const auto d = Date::parse(QString::fromUtf8(text));
        if (!key) {
            EXPECT_FALSE(d) << text << " gave " << (d ? d->key().toStdString() : "");
            continue;
        }
        ASSERT_TRUE(d) << text;
        EXPECT_EQ(d->key().toStdString(), key) << text;
    }
}

TEST(Date, WholeDaysKeepNoonAcrossDaylightSaving) {
    const Date before = *Date::parse(QStringLiteral("2025-03-29"));
    const Date after = before.plus(1);
    EXPECT_EQ(after.key(), QStringLiteral("2025-03-30"));
    const QDateTime t = QDateTime::fromSecsSinceEpoch(qint64(after.seconds()));
    EXPECT_EQ(t.time().hour(), 12);
    EXPECT_EQ(after.seconds() - before.seconds(), 23 * 3600);
    EXPECT_EQ(before.plus(2).plus(-2), before);
    const Date autumn = *Date::parse(QStringLiteral("2025-10-26"));
    EXPECT_EQ(QDateTime::fromSecsSinceEpoch(qint64(autumn.plus(-1).seconds())).time().hour(), 12);
}

TEST(Date, PlusMinusOneAroundFebruary) {
    EXPECT_EQ(Date::parse(QStringLiteral("2025-03-01"))->plus(-1).key(), QStringLiteral("2025-02-28"));
    EXPECT_EQ(Date::parse(QStringLiteral("2024-03-01"))->plus(-1).key(), QStringLiteral("2024-02-29"));
    EXPECT_EQ(Date::parse(QStringLiteral("2024-12-31"))->plus(1).key(), QStringLiteral("2025-01-01"));
}

TEST(Date, MondayOfTheWeekKeepsTheTimeOfDay) {
    const std::pair<const char*, const char*> cases[] = {
        {"2025-03-10", "2025-03-10"}, // Monday
        {"2025-03-12", "2025-03-10"}, // Wednesday
        {"2025-03-09", "2025-03-03"}, // Sunday: six days earlier
        {"2025-03-30", "2025-03-24"}, // Sunday of the spring change
        {"2025-01-01", "2024-12-30"},
    };
    for (const auto& [day, monday] : cases)
        EXPECT_EQ(Date::parse(QString::fromUtf8(day))->monday().key().toStdString(), monday) << day;

    const QDateTime wednesday(QDate(2025, 3, 12), QTime(14, 30));
    const Date m = Date::fromSeconds(double(wednesday.toSecsSinceEpoch())).monday();
    const QDateTime t = QDateTime::fromSecsSinceEpoch(qint64(m.seconds()));
    EXPECT_EQ(t.date(), QDate(2025, 3, 10));
    EXPECT_EQ(t.time(), QTime(14, 30));
}

TEST(Date, CalendarStartsWeeksOnMondayWithTheIsoRule) {
    auto c = Date::cal();
    EXPECT_EQ(c->getFirstDayOfWeek(), UCAL_MONDAY);
    EXPECT_EQ(c->getMinimalDaysInFirstWeek(), 4);
}

TEST(Date, DisplayDateInBothLanguages) {
    const Date d = *Date::parse(QStringLiteral("2025-03-09"));
    EXPECT_EQ(d.displayDate(), QStringLiteral("Воскресенье, 9 марта"));
    EXPECT_EQ(d.displayDate(QStringLiteral("d MMMM")), QStringLiteral("9 марта"));
    EXPECT_EQ(d.displayDate(QStringLiteral("EE")), QStringLiteral("Вс"));
    English english;
    EXPECT_EQ(d.displayDate(), QStringLiteral("Sunday, March 9"));
    EXPECT_EQ(d.displayDate(QStringLiteral("d MMM")), QStringLiteral("Mar 9"));
    EXPECT_EQ(d.displayDate(QStringLiteral("d MMM yyyy")), QStringLiteral("Mar 9, 2025"));
    EXPECT_EQ(d.displayDate(QStringLiteral("d MMMM yyyy, HH:mm:ss")),
              QStringLiteral("March 9, 2025, 12:00:00 PM"));
    EXPECT_EQ(d.displayDate(QStringLiteral("EE")), QStringLiteral("Sun"));
}

TEST(Kind, FoldersNamesAndOrder) {
    const char* folders[] = {"Дела", "Дни", "Проекты", "Заметки", "Недели", "Сезоны", "Годы", "Цели"};
    int i = 0;
    for (Kind k : Kind::allCases()) {
        EXPECT_EQ(k.rawValue(), QString::fromUtf8(folders[i]));
        EXPECT_EQ(Kind::Value(*Kind::fromRawValue(k.rawValue())), Kind::Value(k));
        ++i;
    }
    EXPECT_FALSE(Kind::fromRawValue(QStringLiteral("дела")));
    EXPECT_FALSE(Kind::fromRawValue(QStringLiteral("История")));
    EXPECT_EQ(Kind(Kind::task).singular(), QStringLiteral("Дело"));
    English english;
    EXPECT_EQ(Kind(Kind::task).singular(), QStringLiteral("Task"));
    EXPECT_EQ(Kind(Kind::task).storageName(), QStringLiteral("Дело"));
}

TEST(Text, CleanAndFolded) {
    EXPECT_EQ(clean(QStringLiteral(" \n\t \r\n")), QString());
    EXPECT_EQ(clean(QStringLiteral("  a  b \n")), QStringLiteral("a  b"));
    EXPECT_EQ(folded(QStringLiteral("ЁЛКА Йод")), QStringLiteral("елка иод"));
    EXPECT_EQ(folded(QStringLiteral("Café ÉTÉ")), QStringLiteral("cafe ete"));
    EXPECT_EQ(folded(QStringLiteral("ÅNGSTRÖM 😀")), QStringLiteral("angstrom 😀"));
}

TEST(Text, StrictIntegers) {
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
    EXPECT_FALSE(isUuid(QStringLiteral("0f8fad5b-d9cb-469f-a16570867728950e-")));
    EXPECT_FALSE(isUuid(QStringLiteral(" 0f8fad5b-d9cb-469f-a165-70867728950e")));
    EXPECT_NE(newUuid(), newUuid());
}
