// The week column: its four sections on each page, their limits, the week's intention, the
// evening lines of the other days and the marks of the day strip.
#include "shell/WeekCompanion.h"

#include "design/PlainButton.h"
#include "design/RowButton.h"
#include "shell/DayMark.h"
#include "shell/ShellFixture.h"

using namespace shell_test;

namespace {
// Decodes as Latin-1, so it suits ASCII text such as day keys and field names. Russian text goes
// through QStringLiteral instead, because its UTF-8 bytes would come out garbled here.
QString key(const char* text) {
    return QString::fromLatin1(text);
}

// Numbers the titles from 0, so a test can tell which entries a limited list kept and in what
// order.
QList<Entry> captures(int count) {
    QList<Entry> list;
    for (int i = 0; i < count; ++i)
        list << task(QStringLiteral("Мысль %1").arg(i));
    return list;
}

// Passes the date on as given, so a test can also build a promise whose date is no day key, such
// as "скоро".
Entry promise(const QString& title, const QString& date, const QString& person) {
    return task(title, date, {{"person", person}});
}
} // namespace

TEST_F(ShellTest, WeekColumnInboxLimitAndHint) {
    auto model = journal(captures(5));
    WeekCompanion column(model.get());
    // Five captures go in and the first three come out as rows, while the link below still counts
    // all five.
    EXPECT_EQ(column.captureRows(),
              (QStringList{QStringLiteral("Мысль 0"), QStringLiteral("Мысль 1"),
                           QStringLiteral("Мысль 2")}));
    EXPECT_EQ(column.sortLink(), QStringLiteral("Разобрать · 5"));
    EXPECT_FALSE(column.inboxHintShown());

    // Row buttons run in the same order as the row texts, so index 1 must open "Мысль 1" for
    // editing.
    click(column.captureButtons().at(1));
    settle();
    ASSERT_TRUE(model->panel());
    EXPECT_EQ(model->panel()->kind(), Panel::edit);
    EXPECT_EQ(model->panel()->entry()->title(), QStringLiteral("Мысль 1"));
    // The editing panel is still open at this point; the capture button replaces it without a
    // separate close.
    click(column.captureButton());
    settle();
    EXPECT_EQ(model->panel()->kind(), Panel::quick);
    click(column.sortButton());
    settle();
    EXPECT_EQ(model->page(), Page::inbox);
    EXPECT_FALSE(column.inboxShown()); // the inbox page shows no inbox section

    // The inbox page hides this section, so the test returns to the day page before it checks the
    // empty state.
    model->go(Page::today);
    settle();
    // With no captures left, the rows and the counting link both go and the hint takes their
    // place.
    model->replace(snapshot({}));
    settle();
    EXPECT_TRUE(column.captureRows().isEmpty());
    EXPECT_EQ(column.sortLink(), QString());
    EXPECT_TRUE(column.inboxHintShown());
}

TEST_F(ShellTest, WeekColumnEveningLinesOfTheOtherDays) {
    QList<Entry> days;
    for (const char* d : {"2024-03-04", "2024-03-05", "2024-03-06", "2024-03-07", "2024-03-08"})
        days << dayRecord(key(d),
                          {{"closed", key("yes")}, {"review", QStringLiteral("Строка ") + key(d)}});
    // Friday is the viewed day and closed; its own line is never listed.
    days.removeLast();
    days << dayRecord(key("2024-03-08"), {{"review", QStringLiteral("Строка пятницы")}});
    auto model = journal(days);
    WeekCompanion column(model.get());
    // Monday has a line too, but the list holds three and keeps the latest of the other days,
    // oldest first. Each row is the weekday, a line break and the day's review.
    EXPECT_EQ(column.journalRows(), (QStringList{QStringLiteral("Вторник\nСтрока 2024-03-05"),
                                                 QStringLiteral("Среда\nСтрока 2024-03-06"),
                                                 QStringLiteral("Четверг\nСтрока 2024-03-07")}));
    click(column.journalButtons().at(0));
    settle();
    EXPECT_EQ(model->page(), Page::today);
    EXPECT_EQ(model->date().key(), key("2024-03-05"));
    // Viewing Tuesday now lists Monday, Wednesday, Thursday and Friday's last three.
    EXPECT_EQ(column.journalRows().value(0).section(QLatin1Char('\n'), 0, 0),
              QStringLiteral("Среда"));

    model->go(Page::week);
    settle();
    EXPECT_FALSE(column.journalShown());
    EXPECT_FALSE(column.weekShown());
}

TEST_F(ShellTest, WeekColumnSectionsByPage) {
    QList<Entry> records = captures(1);
    // The digit completes the key, giving 2024-03-10 to 2024-03-13.
    for (int i = 0; i < 4; ++i)
        records << promise(QStringLiteral("Обещание %1").arg(i),
                           key("2024-03-1") + QString::number(i), QStringLiteral("Юна"));
    records << promise(QStringLiteral("Без даты"), QStringLiteral("скоро"),
                       QStringLiteral("Тимша"));
    auto model = journal(records);
    WeekCompanion column(model.get());

    // Four dated promises and one without a day key: the first three in promise order.
    const QStringList rows = column.promiseRows();
    // Stops the test on a wrong count, since rows[0] below would otherwise index past the end.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], QStringLiteral("Юна  ·  ") +
                           day("2024-03-10").displayDate(QStringLiteral("d MMM")) +
                           QStringLiteral("\nОбещание 0"));
    // The first flag belongs to the promises and the second to the inbox. The last stays false
    // throughout this test, whose records hold no evening lines.
    EXPECT_EQ(column.dividers(), (QList<bool>{true, true, false}));

    // On the week page: no week section, no divider above the promises.
    model->go(Page::week);
    settle();
    EXPECT_FALSE(column.weekShown());
    EXPECT_TRUE(column.promisesShown());
    EXPECT_EQ(column.dividers(), (QList<bool>{false, true, false}));

    // On the restart page: no promises, so the inbox keeps its divider only for the week.
    model->go(Page::restart);
    settle();
    EXPECT_FALSE(column.promisesShown());
    EXPECT_EQ(column.dividers(), (QList<bool>{false, true, false}));

    // A promise whose date is no day key shows its person alone.
    model->go(Page::today);
    settle();
    model->replace(snapshot(
        {promise(QStringLiteral("Без даты"), QStringLiteral("скоро"), QStringLiteral("Тимша"))}));
    settle();
    // Without a readable date the separator dot goes as well, so the person is followed directly
    // by the line break.
    EXPECT_EQ(column.promiseRows(), QStringList{QStringLiteral("Тимша\nБез даты")});
    // The button is tied to the entry itself, so a promise with an unreadable date still opens.
    click(column.promiseButtons().at(0));
    settle();
    EXPECT_EQ(model->panel()->entry()->title(), QStringLiteral("Без даты"));
}

TEST_F(ShellTest, WeekColumnWhileTheDayRests) {
    // A week's record is keyed by its Monday; the last argument is the text that the column shows
    // as the intention.
    Entry week = stored(Entry(Kind::week, key("2024-03-04"), key("2024-03-04")), {},
                        QStringLiteral("Неделя без спешки"));
    QList<Entry> records = captures(2);
    // The "closed" field on the viewed Friday is what makes the model rest. Captures and a promise
    // are present as well, so their sections are hidden below because of the rest and not for want
    // of content.
    records << week << dayRecord(key("2024-03-08"), {{"closed", key("yes")}})
            << dayRecord(key("2024-03-06"), {{"review", QStringLiteral("Хороший день")}})
            << promise(QStringLiteral("Позвонить"), key("2024-03-09"), QStringLiteral("Юна"));
    auto model = journal(records);
    WeekCompanion column(model.get());
    ASSERT_TRUE(model->isResting());
    // The week section itself stays while the day rests; just its intention is held back.
    EXPECT_TRUE(column.weekShown());
    EXPECT_EQ(column.weekText(), QString());
    EXPECT_FALSE(column.promisesShown());
    EXPECT_FALSE(column.inboxShown());
    EXPECT_TRUE(column.journalShown());

    // Friday is still closed, yet the intention returns on another page: the quiet state belongs
    // to the day page.
    model->go(Page::inbox);
    settle();
    EXPECT_EQ(column.weekText(), QStringLiteral("Неделя без спешки"));
}

TEST_F(ShellTest, WeekColumnIntentionFallsBackToLastWeeksOutcome) {
    // The week's own text is blank but not empty. Spaces must count as no intention, or they would
    // hide the "previous" value that stands in for it.
    Entry carried = stored(Entry(Kind::week, key("2024-03-04"), key("2024-03-04")),
                           {{"previous", QStringLiteral("Меньше встреч")}}, key("   "));
    auto model = journal({carried});
    WeekCompanion column(model.get());
    EXPECT_EQ(column.weekText(), QStringLiteral("Меньше встреч"));
    model->replace(snapshot({}));
    settle();
    EXPECT_EQ(column.weekText(), QString());
}

TEST_F(ShellTest, WeekColumnDayStrip) {
    // Monday's record has no fields at all; its existence is enough to mark the day as begun.
    auto model = journal(
        {task(QStringLiteral("Во вторник"), key("2024-03-05")), dayRecord(key("2024-03-04"))});
    WeekCompanion column(model.get());
    EXPECT_EQ(column.rangeText(), day("2024-03-04").displayDate(QStringLiteral("d MMM")) +
                                      QStringLiteral(" – ") +
                                      day("2024-03-10").displayDate(QStringLiteral("d MMM")));
    // Marks run from Monday at 0 to Sunday at 6, so index 4 is Friday, 8 March, which is both
    // today and the viewed day. These pointers are used again after the click below, so the column
    // must keep its widgets while the week stays the same.
    const QList<DayMark*> marks = column.days();
    ASSERT_EQ(marks.size(), 7);
    EXPECT_TRUE(marks[0]->marked()); // begun
    EXPECT_TRUE(marks[1]->marked()); // a task on it
    EXPECT_FALSE(marks[2]->marked());
    EXPECT_TRUE(marks[4]->selected());
    EXPECT_TRUE(marks[4]->today());
    EXPECT_TRUE(marks[4]->isChecked());
    EXPECT_EQ(marks[4]->toolTip(), friday().displayDate());
    // The unmarked Wednesday serves as the reference: a mark that gains or loses its dot must not
    // change the strip's height.
    const int height = marks[2]->sizeHint().height();
    EXPECT_EQ(marks[0]->sizeHint().height(), height); // the dot keeps its room

    click(marks[1]);
    settle();
    // Selection follows the viewed day, while the today mark stays on Friday.
    EXPECT_EQ(model->date().key(), key("2024-03-05"));
    EXPECT_TRUE(marks[1]->selected());
    EXPECT_TRUE(marks[4]->today());
    EXPECT_FALSE(marks[4]->selected());

    // Another week: no mark is tinted as today.
    model->setDate(day("2024-03-13"));
    // 13 March falls in the week of 11 to 17 March, which does not contain today. The marks are
    // fetched anew because the week has changed.
    settle();
    for (DayMark* mark : column.days())
        EXPECT_FALSE(mark->today());
    click(column.weekHeader());
    settle();
    EXPECT_EQ(model->page(), Page::week);
}
