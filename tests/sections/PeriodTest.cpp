// The week, season and year pages: titles and stepping (across a year's end and a change of
// daylight-saving time), the week strip, stuck tasks, the intention card, goals and their
// progress, results, the week's totals and evening lines, and the final button.
#include "sections/Period.h"

#include "design/Color.h"
#include "design/Disclosure.h"
#include "design/Fonts.h"
#include "design/FormAction.h"
#include "design/Glyph.h"
#include "design/PlainButton.h"
#include "design/RowButton.h"
#include "design/ThemedPalette.h"
#include "language/AppLanguage.h"
#include "language/L.h"
#include "model/QtPrinting.h"
#include "sections/PeriodDay.h"
#include "sections/PeriodGoal.h"
#include "sections/Sections.h"
#include "shell/ShellFixture.h"

#include <QDateTime>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

using namespace shell_test;

namespace {

// Turns the UTF-8 literals of the test tables into QString, so the tables can hold plain const
// char pointers.
QString s(const char* text) {
    return QString::fromUtf8(text);
}

/// A moment at a local time of day (the tests run in Europe/Berlin).
Date at(int year, int month, int dayOfMonth, int hour, int minute) {
    // QDateTime reads the date and time in the local zone, so 23:30 or 00:30 falls on the intended
    // side of midnight, in summer time as well as in winter time.
    return Date::fromSeconds(
        double(QDateTime(QDate(year, month, dayOfMonth), QTime(hour, minute)).toSecsSinceEpoch()));
}

// The date is the key of the goal's period, not a due date: the Monday of a week, the first day of
// a season, or just the year, as in "2024".
Entry goal(const char* title, const QString& period, const QString& date, Values values = {}) {
    Entry entry(Kind::goal, s(title));
    entry.set(QStringLiteral("period"), period);
    entry.set(QStringLiteral("date"), date);
    return stored(entry, values);
}

// Monday 4 March opens the week that contains friday(), the 8th, so these goals show on the week
// page without setting another date.
Entry weekGoal(const char* title, Values values = {}) {
    return goal(title, s("Недели"), QStringLiteral("2024-03-04"), values);
}

// An unfinished task gets an empty done value and not "no".
Entry mainTask(const QString& title, const char* date, bool done = false) {
    return task(
        title, s(date),
        {{"main", QStringLiteral("yes")}, {"done", done ? QStringLiteral("yes") : QString()}});
}

// The host owns the page and view only points into it, so the struct has to stay alive for as long
// as view is used. The model must outlive both.
struct PeriodPage {
    std::unique_ptr<Sections> host;
    Period* view = nullptr;
};

// Moves the model to the page first and builds the host afterwards, so the host starts on that
// page. If it holds no Period widget, view stays null.
PeriodPage open(Model* model, Page page) {
    model->go(page);
    PeriodPage p;
    p.host = std::make_unique<Sections>(model);
    p.view = p.host->findChild<Period*>();
    return p;
}

// Keeps the order of the rows as given, so the tests can compare sorting and membership in one
// step.
QStringList titles(const QList<PeriodGoal*>& rows) {
    QStringList out;
    for (PeriodGoal* row : rows)
        out << row->goal().title();
    return out;
}

/// The shown label of `root` that reads `text`, or null.
QLabel* labelReading(QWidget* root, const QString& text) {
    // isHidden() tells only whether the label itself was hidden, so the search also works on a
    // page whose window has never been shown.
    for (QLabel* label : root->findChildren<QLabel*>())
        if (label->text() == text && !label->isHidden()) return label;
    return nullptr;
}

class PeriodTest : public ShellTest {
  protected:
    // The language is shared by the whole process. Resetting it here also covers a test that stops
    // early at a failed ASSERT while English is set.
    void TearDown() override { AppLanguage::shared().setCode(QStringLiteral("ru")); }
};

} // namespace

TEST_F(PeriodTest, AWednesdaysWeekRunsMondayToSundayAndTheArrowsStepByAWeek) {
    auto model = journal({}, friday());
    // The chosen day is Wednesday the 6th while today is Friday the 8th, so the test can tell
    // whether the page follows the chosen date or the clock.
    model->setDate(day("2024-03-06"));
    auto page = open(model.get(), Page::week);
    ASSERT_NE(page.view, nullptr);
    EXPECT_EQ(page.host->header(), nullptr) << "the page brings its own title row";
    EXPECT_EQ(page.view->titleLabel()->text(), s("4 мар. – 10 мар. 2024"));
    EXPECT_EQ(page.view->titleLabel()->font().weight(), QFont::Bold);
    EXPECT_EQ(page.view->backGlyph()->title(), s("Назад"));
    EXPECT_EQ(page.view->forwardGlyph()->title(), s("Вперёд"));

    const QList<PeriodDay*> cells = page.view->days();
    ASSERT_EQ(cells.size(), 7);
    const char* weekdays[] = {"Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс"};
    for (int i = 0; i < 7; ++i) {
        // The day number is padded to two digits, so the keys run from 2024-03-04 to 2024-03-10.
        EXPECT_EQ(cells[i]->day().key(),
                  QStringLiteral("2024-03-%1").arg(4 + i, 2, 10, QChar('0')));
        EXPECT_EQ(cells[i]->weekdayText(), s(weekdays[i]));
        EXPECT_EQ(cells[i]->dayText(), QString::number(4 + i));
        EXPECT_EQ(cells[i]->today(), i == 4) << "Friday the 8th is today";
    }

    click(page.view->backGlyph());
    settle();
    // Seven days before 6 March is 28 February, because February 2024 has 29 days. The weekday is
    // kept, and the week shown starts on Monday the 26th.
    EXPECT_EQ(model->date().key(), QStringLiteral("2024-02-28"));
    EXPECT_EQ(page.view->titleLabel()->text(), s("26 февр. – 3 мар. 2024"));
    EXPECT_EQ(page.view->days().first()->day().key(), QStringLiteral("2024-02-26"));
    // The fifth cell is a Friday again, but 1 March. Being today has to depend on the date and not
    // on the place in the strip.
    EXPECT_FALSE(page.view->days()[4]->today());
    // Two clicks without settling in between have to add up: 28 February, 6 March, 13 March.
    click(page.view->forwardGlyph());
    click(page.view->forwardGlyph());
    settle();
    EXPECT_EQ(model->date().key(), QStringLiteral("2024-03-13"));
    EXPECT_EQ(page.view->titleLabel()->text(), s("11 мар. – 17 мар. 2024"));

    // A day cell opens that day.
    click(page.view->days()[2]);
    EXPECT_EQ(model->page(), Page::today);
    EXPECT_EQ(model->date().key(), QStringLiteral("2024-03-13"));

    // A page already shown follows a change of the interface language.
    model->setDate(day("2024-03-06"));
    // The click above left the week page, so a new one is opened. It is built in Russian and only
    // then is the language switched, to show that existing texts are renewed.
    auto english = open(model.get(), Page::week);
    AppLanguage::shared().setCode(QStringLiteral("en"));
    settle();
    EXPECT_EQ(english.view->titleLabel()->text(), s("Mar 4 – Mar 10, 2024"));
    EXPECT_EQ(english.view->days()[0]->weekdayText(), s("Mon"));
    EXPECT_EQ(english.view->forwardGlyph()->title(), L("Вперёд"));
    EXPECT_EQ(english.view->finalButton()->text(), L("Обзор недели · 30 минут"));
    // L() also supplies the expected text above, so this line makes sure that a real translation
    // came back and not the Russian text unchanged.
    EXPECT_NE(english.view->finalButton()->text(), s("Обзор недели · 30 минут"));
}

TEST_F(PeriodTest, PeriodsAndTheirStepsAcrossAYearsEndAndDaylightSavingTime) {
    // Seasons counted from Monday 13 November 2023: 13 Nov – 31 Dec, 1 Jan – 18 Feb,
    // 19 Feb – 7 Apr (with the change to summer time on 31 March), 8 Apr – 26 May.
    const struct {
        const char* name;
        Page::Value page;
        // Several times lie half an hour from midnight, so a calculation that is off by the one
        // hour of daylight-saving time lands on the wrong day and changes the result.
        Date date;
        // Only the sign is used: a negative step clicks the back arrow, a positive one the forward
        // arrow.
        int step;
        const char* title;
        // The key names the period and not the chosen day: the Monday of the week, the first day
        // of the season, or the bare year.
        const char* key;
        // Counts from 1 at the season's first day. 1 April is 42 days after 19 February, six whole
        // weeks, which makes it week 7. 31 December 2024 is 22 days after 9 December, three whole
        // weeks, which makes it week 4.
        int weekNo; // of the season, before the step
        // A week moves the date by 7 days and a season by 49, as from 31 December to 18 February.
        // A year keeps month and day, except that 29 February becomes the 28th when the next year
        // has no leap day.
        const char* stepped;
        const char* steppedTitle;
    } cases[] = {
        {"the Monday after summer time began, just after midnight", Page::week,
         at(2024, 4, 1, 0, 30), -1, "1 апр. – 7 апр. 2024", "2024-04-01", 7, "2024-03-25",
         "25 мар. – 31 мар. 2024"},
        {"the late evening of the day summer time began", Page::week, at(2024, 3, 31, 23, 30), 1,
         "25 мар. – 31 мар. 2024", "2024-03-25", 6, "2024-04-07", "1 апр. – 7 апр. 2024"},
        {"a week over the new year", Page::week, at(2024, 12, 31, 12, 0), 1,
         "30 дек. – 5 янв. 2025", "2024-12-30", 4, "2025-01-07", "6 янв. – 12 янв. 2025"},
        {"the last evening of a season that ends with the year", Page::season,
         at(2023, 12, 31, 23, 30), 1, "13 нояб. – 24 дек. 2023", "2023-11-13", 7, "2024-02-18",
         "1 янв. – 11 февр. 2024"},
        {"the last evening of a season with the change to summer time", Page::season,
         at(2024, 4, 7, 23, 30), 1, "19 февр. – 31 мар. 2024", "2024-02-19", 7, "2024-05-26",
         "8 апр. – 19 мая 2024"},
        {"a season stepped back over the change of time", Page::season, at(2024, 4, 8, 0, 30), -1,
         "8 апр. – 19 мая 2024", "2024-04-08", 1, "2024-02-19", "19 февр. – 31 мар. 2024"},
        {"a leap day a year on", Page::year, at(2024, 2, 29, 12, 0), 1, "2024 год", "2024", 2,
         "2025-02-28", "2025 год"},
        {"New Year's Eve late at night", Page::year, at(2024, 12, 31, 23, 30), -1, "2024 год",
         "2024", 4, "2023-12-31", "2023 год"},
    };
    for (const auto& c : cases) {
        auto model = journal({}, friday());
        // The anchor fixes where the seasons begin, each seven weeks after the last. Without it
        // the season titles and week numbers in the table would have no fixed meaning.
        model->setAnchor(day("2023-11-13"));
        model->setDate(c.date);
        auto page = open(model.get(), c.page);
        ASSERT_NE(page.view, nullptr) << c.name;
        EXPECT_EQ(page.view->titleLabel()->text(), s(c.title)) << c.name;
        EXPECT_EQ(page.view->key(), s(c.key)) << c.name;
        // Has to be read before the click, since stepping changes the date it is counted from.
        EXPECT_EQ(model->weekNo(), c.weekNo) << c.name;
        click(c.step < 0 ? page.view->backGlyph() : page.view->forwardGlyph());
        settle();
        EXPECT_EQ(model->date().key(), s(c.stepped)) << c.name;
        EXPECT_EQ(page.view->titleLabel()->text(), s(c.steppedTitle)) << c.name;
    }
}

TEST_F(PeriodTest, TheSeasonNamesItsWorkWeeksInTheTitleAndItsPauseOnTheCard) {
    auto model = journal({}, friday());
    model->setAnchor(day("2023-11-13"));
    auto page = open(model.get(), Page::season);
    // 8 March lies in the season of 19 February: work until 31 March, pause 1 to 7 April.
    EXPECT_EQ(page.view->titleLabel()->text(), s("19 февр. – 31 мар. 2024"));
    EXPECT_EQ(page.view->intentionTitle(), s("Шесть недель работы · Пауза с 1 апреля по 7 апреля"));
    EXPECT_EQ(page.view->intentionText(), s("Что завершить за шесть недель?"));
    EXPECT_TRUE(page.view->days().isEmpty()) << "the strip is the week's";
    EXPECT_EQ(page.view->goalsHeading()->text(), s("Цели сезона"));
    EXPECT_EQ(page.view->weekHint(), nullptr);
}

// A click on the card opens the editor on the record of the shown period. If there is none, a new
// entry with the right path and title is prepared in memory, and the journal keeps its number of
// rows.
TEST_F(PeriodTest, TheIntentionCardOpensThePeriodRecordNewWhenAbsent) {
    const struct {
        const char* name;
        Page::Value page;
        // Holds either nothing or just the period's own record, which is why an empty list is
        // later taken to mean that the entry must be new.
        QList<Entry> records;
        // The path is the folder of the kind and the period's key, whether the record exists or
        // not. A new entry therefore lands exactly where the page will look for it.
        const char* path;
        // With no record the card shows a question for that kind of period. With one it shows the
        // record's body.
        const char* intention;
        const char* review;
        const char* previous;
    } cases[] = {
        {"no week record",
         Page::week,
         {},
         "Недели/2024-03-04.md",
         "Что сделает эту неделю хорошей?",
         "",
         ""},
        {"a week record",
         Page::week,
         {stored(Entry(Kind::week, s("2024-03-04"), s("2024-03-04")),
                 {{"review", s("Свет · Итог")}, {"previous", s("Дописать главу")}},
                 s("Тихая неделя"))},
         "Недели/2024-03-04.md",
         "Тихая неделя",
         "Свет · Итог",
         "Дописать главу"},
        {"no year record", Page::year, {}, "Годы/2024.md", "Кем я хочу стать?", "", ""},
        {"a season record",
         Page::season,
         {stored(Entry(Kind::season, s("2024-02-19"), s("2024-02-19")), {{"review", s("Готово")}},
                 s("Книга"))},
         "Сезоны/2024-02-19.md",
         "Книга",
         "Готово",
         ""},
    };
    for (const auto& c : cases) {
        auto model = journal(c.records, friday());
        model->setAnchor(day("2023-11-13"));
        auto page = open(model.get(), c.page);
        EXPECT_EQ(page.view->intentionText(), s(c.intention)) << c.name;
        EXPECT_EQ(page.view->reviewText(), s(c.review)) << c.name;
        EXPECT_EQ(page.view->previousText(), s(c.previous)) << c.name;
        // Looks at the first character, so the heading is expected only in the case with text
        // carried over from the previous week.
        if (*c.previous) {
            QLabel* heading = labelReading(page.view, s("Что вы выбрали на эту неделю"));
            ASSERT_TRUE(heading) << c.name;
            EXPECT_EQ(fontPoints(heading->font()), 13) << c.name << ": the headline style";
            EXPECT_EQ(heading->font().weight(), QFont::DemiBold) << c.name;
        }
        // The season's card has a title of its own with its work weeks and pause, so this fixed
        // title holds for weeks and years only.
        if (c.page != Page::season) {
            EXPECT_EQ(page.view->intentionTitle(), s("Намерение и итоги")) << c.name;
        }
        // Counted before the click, so that the comparison below can show that opening the editor
        // adds no row to the journal.
        const qsizetype rows = model->snap().rows.size();
        click(page.view->intentionCard());
        ASSERT_TRUE(model->panel()) << c.name;
        EXPECT_EQ(model->panel()->kind(), Panel::edit) << c.name;
        const Entry opened = *model->panel()->entry();
        EXPECT_EQ(opened.path, s(c.path)) << c.name;
        // original is set for a record that came from the journal and empty for one made up for
        // the panel. This is how the two cases differ for a later save.
        EXPECT_EQ(opened.original.has_value(), !c.records.isEmpty()) << c.name;
        if (c.records.isEmpty()) {
            EXPECT_EQ(opened.title(), page.view->key()) << c.name << ": titled with its key";
        }
        EXPECT_EQ(model->snap().rows.size(), rows) << c.name << ": nothing written";
        EXPECT_FALSE(model->saving());
    }
}

TEST_F(PeriodTest, DaysShowADotPerMainTaskUpToThree) {
    QList<Entry> records;
    // Five main tasks on one day, the first of them done, go past the limit of three dots and show
    // that finished tasks count too.
    for (int i = 0; i < 5; ++i)
        records << mainTask(QStringLiteral("Главное %1").arg(i), "2024-03-04", i == 0);
    records << task(s("Обычное"), s("2024-03-05"));
    records << mainTask(s("Одно"), "2024-03-06");
    auto model = journal(records, friday());
    auto page = open(model.get(), Page::week);
    const QList<PeriodDay*> cells = page.view->days();
    ASSERT_EQ(cells.size(), 7);
    EXPECT_EQ(cells[0]->dots(), 3) << "five main tasks, done or not";
    EXPECT_EQ(cells[1]->dots(), 0) << "an ordinary task is no main task";
    EXPECT_EQ(cells[2]->dots(), 1);
    // A day without dots keeps the full height of the row, so the cells of the strip stay level.
    EXPECT_EQ(cells[1]->dotRow()->height(), cells[0]->dotRow()->height());
    EXPECT_EQ(cells[1]->dotRow()->minimumHeight(), 6);
    EXPECT_EQ(cells[1]->dotRow()->maximumHeight(), 6);
}

TEST_F(PeriodTest, ElevenStuckTasksListTenThatOpenTheResolvePanel) {
    QList<Entry> records;
    // Two moves make a task stuck. There are eleven such tasks, one more than the page lists, and
    // the task with a single move below marks the lower edge.
    for (int i = 0; i < 11; ++i)
        records << task(QStringLiteral("Застряло %1").arg(i), s("2024-03-08"), {{"moves", s("2")}});
    records << task(s("Один перенос"), s("2024-03-08"), {{"moves", s("1")}});
    auto model = journal(records, friday());
    auto page = open(model.get(), Page::week);
    // The expected order is taken from the model's task list, so the test requires the page to
    // keep that order without fixing what it is.
    QList<Entry> expected;
    for (const Entry& t : model->taskList())
        if (t.stuck()) expected << t;
    ASSERT_EQ(expected.size(), 11);
    const QList<PlainButton*> buttons = page.view->stuckButtons();
    ASSERT_EQ(buttons.size(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(buttons[i]->text(), expected[i].title());
    QLabel* heading = labelReading(page.view, s("Перенесено дважды"));
    ASSERT_TRUE(heading);
    EXPECT_EQ(fontPoints(heading->font()), 13) << "the headline style";
    EXPECT_EQ(heading->font().weight(), QFont::DemiBold);
    // Uses the fourth button and not the first, so a handler that opened the same task for each
    // button would be noticed.
    click(buttons[3]);
    ASSERT_TRUE(model->panel());
    EXPECT_EQ(model->panel()->kind(), Panel::resolve);
    EXPECT_EQ(model->panel()->entry()->path, expected[3].path);

    model->setPanel(std::nullopt);
    // The same Period widget follows the model to another kind of period, so the list has to be
    // taken down and not just left unfilled.
    model->go(Page::year);
    settle();
    EXPECT_TRUE(page.view->stuckButtons().isEmpty()) << "the week page's only";
}

TEST_F(PeriodTest, LongTitlesWrapWithinThePage) {
    QStringList words;
    // Sixty five-letter words joined by spaces make 359 characters, far more than a 700-pixel page
    // can show on one line.
    for (int i = 0; i < 60; ++i)
        words << s("слово");
    const QString longTitle = words.join(u' ');
    Entry longGoal(Kind::goal, longTitle);
    longGoal.set(QStringLiteral("period"), s("Недели"));
    longGoal.set(QStringLiteral("date"), QStringLiteral("2024-03-04"));
    auto model = journal({task(longTitle, s("2024-03-08"), {{"moves", s("2")}}),
                          stored(longGoal, {{"target", s("10")}, {"unit", s("km")}})},
                         friday());
    auto page = open(model.get(), Page::week);
    page.host->resize(700, 2000);
    // The page has to be shown and settled before sizes are read, because the layout has to run
    // first and isVisible() is true only in a shown window. The height of 2000 leaves room for the
    // wrapped lines.
    page.host->show();
    settle();
    EXPECT_LE(page.view->width(), 700) << "a long title does not widen the page";
    ASSERT_EQ(page.view->stuckButtons().size(), 1);
    PlainButton* stuck = page.view->stuckButtons().first();
    EXPECT_LE(stuck->geometry().right(), page.view->width());
    // More than twice the height of one line cannot be reached by a single line with its usual
    // padding, so the text must have wrapped.
    EXPECT_GT(stuck->height(), 2 * stuck->fontMetrics().height()) << "the title wraps";
    ASSERT_EQ(page.view->goalRows().size(), 1);
    QLabel* goalTitle = page.view->goalRows().first()->titleLabel();
    EXPECT_GT(goalTitle->height(), 2 * goalTitle->fontMetrics().height()) << "the title wraps";
    EXPECT_TRUE(page.view->goalRows().first()->progressLabel()->isVisible());
}

TEST_F(PeriodTest, AddIsRefusedOnlyOnASeasonWithThreeGoals) {
    // Besides the active goals it adds an archived one and one from the season before. Neither may
    // be shown or take up a place, so seasonGoals(2) gives four records but two rows.
    auto seasonGoals = [](int active) {
        QList<Entry> goals;
        for (int i = 0; i < active; ++i)
            goals << goal("Сезонная", s("Сезоны"), s("2024-02-19"));
        goals << goal("В архиве", s("Сезоны"), s("2024-02-19"), {{"archived", s("yes")}});
        goals << goal("Прошлый сезон", s("Сезоны"), s("2024-01-01"));
        return goals;
    };
    // The same number that fills a season has no effect on a week, which shows that the limit
    // belongs to the season alone.
    QList<Entry> weekThree;
    for (int i = 0; i < 3; ++i)
        weekThree << weekGoal("Недельная");
    const struct {
        const char* name;
        Page::Value page;
        QList<Entry> records;
        int rows;
        bool enabled;
    } cases[] = {
        {"a season with two goals", Page::season, seasonGoals(2), 2, true},
        {"a season with three goals", Page::season, seasonGoals(3), 3, false},
        {"a week with three goals", Page::week, weekThree, 3, true},
    };
    for (const auto& c : cases) {
        auto model = journal(c.records, friday());
        model->setAnchor(day("2023-11-13"));
        auto page = open(model.get(), c.page);
        EXPECT_EQ(page.view->goalRows().size(), c.rows) << c.name;
        EXPECT_EQ(page.view->addButton()->text(), s("Добавить"));
        EXPECT_EQ(page.view->addButton()->isEnabled(), c.enabled) << c.name;
    }

    auto model = journal({}, friday());
    auto page = open(model.get(), Page::week);
    EXPECT_EQ(page.view->goalsHeading()->text(), s("Цели недели"));
    // The hint is for a week that has no goals yet. It is absent on the season page and as soon as
    // a week has goals.
    ASSERT_NE(page.view->weekHint(), nullptr);
    EXPECT_TRUE(
        page.view->weekHint()->text().startsWith(s("Что вы хотите увидеть к воскресенью?")));
    click(page.view->addButton());
    ASSERT_TRUE(model->panel());
    EXPECT_EQ(model->panel()->kind(), Panel::edit);
    const Entry added = *model->panel()->entry();
    EXPECT_EQ(added.kind(), Kind::goal);
    EXPECT_EQ(added.get(QStringLiteral("period")), s("Недели"));
    // The new goal gets the Monday of the shown week as its date, not today's 8 March. Otherwise
    // it would not belong to the week it was added on.
    EXPECT_EQ(added.get(QStringLiteral("date")), s("2024-03-04"));
    EXPECT_FALSE(added.original.has_value());
    EXPECT_TRUE(model->snap().rows.isEmpty());
}

TEST_F(PeriodTest, GoalProgressTextAndBar) {
    const struct {
        // The titles begin with g01, g02 and so on because the page sorts goals by title. This
        // keeps row i paired with case i.
        const char* title;
        const char* target;
        const char* value;
        const char* unit;
        // The text depends only on whether a target is set: the target is shown as written, even
        // "abc", and an empty value reads as 0. With no target there is no text, whatever the
        // value is.
        std::optional<const char*> text;
        // The bar needs a target that is a number other than zero. It shows value / target in
        // thousandths, held between 0 and 1000: 1 of 4 gives 250, 1.25 of 2.5 gives 500, 12 of 10
        // stops at 1000 and -3 of 10 at 0.
        std::optional<int> bar; // steps of 1000; none: no bar
    } cases[] = {
        {"g01 empty value", "10", "", "km", "0 / 10 km", 0},
        {"g02 past the target", "10", "12", "km", "12 / 10 km", 1000},
        {"g03 a target that is no number", "abc", "", "km", "0 / abc km", std::nullopt},
        {"g04 no target", "", "5", "km", std::nullopt, std::nullopt},
        {"g05 a value that is no number", "10", "abc", "km", "abc / 10 km", 0},
        {"g06 a quarter, no unit", "4", "1", "", "1 / 4 ", 250},
        {"g07 a negative value", "10", "-3", "km", "-3 / 10 km", 0},
        {"g08 a target of zero", "0", "1", "", "1 / 0 ", std::nullopt},
        {"g09 a decimal target", "2.5", "1.25", "h", "1.25 / 2.5 h", 500},
    };
    QList<Entry> records;
    for (const auto& c : cases)
        records << weekGoal(c.title,
                            {{"target", s(c.target)}, {"value", s(c.value)}, {"unit", s(c.unit)}});
    auto model = journal(records, friday());
    auto page = open(model.get(), Page::week);
    const QList<PeriodGoal*> rows = page.view->goalRows();
    ASSERT_EQ(rows.size(), qsizetype(std::size(cases)));
    EXPECT_EQ(page.view->weekHint(), nullptr);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        PeriodGoal* row = rows[qsizetype(i)];
        // Stops the test if rows and cases are out of step, since each later check would then
        // compare the wrong pair.
        ASSERT_EQ(row->goal().title(), s(c.title));
        // The page is never shown in this test, so isVisible() would be false throughout.
        // isVisibleTo() asks whether the label would show once its row does.
        EXPECT_EQ(row->progressLabel()->isVisibleTo(row), c.text.has_value()) << c.title;
        if (c.text) {
            EXPECT_EQ(row->progressLabel()->text(), s(*c.text)) << c.title;
        }
        EXPECT_EQ(row->bar()->isVisibleTo(row), c.bar.has_value()) << c.title;
        if (c.bar) {
            EXPECT_EQ(row->bar()->value(), *c.bar) << c.title;
        }
        EXPECT_EQ(row->accessibleName(), s(c.title));
        const QString value = s(c.value).isEmpty() ? QStringLiteral("0") : s(c.value);
        // The spoken description follows the same rule as the text: an empty value is read as 0,
        // and without a target there is no description.
        EXPECT_EQ(row->accessibleDescription(),
                  c.text ? L("%@ из %@", value, s(c.target)) : QString())
            << c.title;
    }
    rows[1]->click();
    ASSERT_TRUE(model->panel());
    EXPECT_EQ(model->panel()->entry()->path, records[1].path);
}

TEST_F(PeriodTest, GoalsAreOrderedByPlainStringOrderAndBelongToTheirPeriod) {
    // Only the first three belong to the page. The others are archived, from the week before, or a
    // year's goal, and each would add a row if its filter failed.
    const QList<Entry> records{
        weekGoal("b"),
        weekGoal("A"),
        weekGoal("a"),
        weekGoal("В архиве", {{"archived", s("yes")}}),
        goal("Прошлая неделя", s("Недели"), s("2024-02-26")),
        goal("Год", s("Годы"), s("2024")),
    };
    auto model = journal(records, friday());
    auto page = open(model.get(), Page::week);
    // Plain order compares character codes, so "A" (65) comes before "a" (97) and "b" (98). The
    // goal stored first, "b", has to come last.
    EXPECT_EQ(titles(page.view->goalRows()), (QStringList{s("A"), s("a"), s("b")}));

    // A renamed goal keeps its row; the order follows.
    PeriodGoal* bRow = page.view->goalRows().last();
    // Starts from the model's present entry and not from the test's copy, so only the title
    // changes.
    Entry renamed = model->snap().rows.value(records[0].path);
    renamed.setTitle(s("0"));
    model->apply({renamed});
    settle();
    EXPECT_EQ(titles(page.view->goalRows()), (QStringList{s("0"), s("A"), s("a")}));
    // "0" has code 48 and sorts before "A", so the row goes from last to first. Comparing pointers
    // shows that the same widget was moved and not rebuilt.
    EXPECT_EQ(page.view->goalRows().first(), bRow);

    model->go(Page::year);
    settle();
    EXPECT_EQ(titles(page.view->goalRows()), QStringList{s("Год")});
    EXPECT_EQ(page.view->goalsHeading()->text(), s("Цели года"));
}

TEST_F(PeriodTest, TotalsCountClosedDaysOnly) {
    // Monday has two main tasks with one done, Tuesday has one that is done. With only Monday
    // closed the total is 1 of 2. Counting Tuesday as well would give 2 of 3.
    const QList<Entry> open3{mainTask(s("Первое"), "2024-03-04", true),
                             mainTask(s("Второе"), "2024-03-04"),
                             mainTask(s("Третье"), "2024-03-05", true)};
    const struct {
        const char* name;
        QList<Entry> days;
        std::optional<const char*> text;
    } cases[] = {
        {"no day closed", {dayRecord(s("2024-03-04")), dayRecord(s("2024-03-05"))}, std::nullopt},
        {"Monday closed",
         {dayRecord(s("2024-03-04"), {{"closed", s("yes")}}), dayRecord(s("2024-03-05"))},
         "Сделано 1 из 2. Что помогало оставить время на важное?"},
    };
    for (const auto& c : cases) {
        auto model = journal(open3 + c.days, friday());
        auto page = open(model.get(), Page::week);
        Disclosure* totals = page.view->totals();
        // With no closed day the section does not exist at all, so totals() is null and the checks
        // after the continue have to be skipped.
        EXPECT_EQ(totals != nullptr, c.text.has_value()) << c.name;
        if (!totals) continue;
        EXPECT_EQ(totals->title(), s("Главные дела за завершённые дни"));
        EXPECT_FALSE(totals->expanded()) << "collapsed at first";
        EXPECT_EQ(page.view->totalsText(), s(*c.text));
    }
}

TEST_F(PeriodTest, OneEveningLineOnSundayOpensThatDay) {
    // Sunday the 10th is the last day that still belongs to the week. The 9th has no evening line,
    // and Monday the 11th has one but falls in the next week.
    auto model = journal({dayRecord(s("2024-03-10"), {{"review", s("Долгая прогулка")}}),
                          dayRecord(s("2024-03-09")),
                          dayRecord(s("2024-03-11"), {{"review", s("Другая неделя")}})},
                         friday());
    auto page = open(model.get(), Page::week);
    ASSERT_NE(page.view->journalHeading(), nullptr);
    EXPECT_EQ(page.view->journalHeading()->text(), s("Строки из дневника"));
    const QList<RowButton*> lines = page.view->journalButtons();
    ASSERT_EQ(lines.size(), 1);
    QStringList texts;
    // The row is made of separate labels, so weekday and number come first and the evening line
    // second.
    for (QLabel* label : lines[0]->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_EQ(texts, (QStringList{s("Вс, 10"), s("Долгая прогулка")}));
    click(lines[0]);
    EXPECT_EQ(model->page(), Page::today);
    EXPECT_EQ(model->date().key(), QStringLiteral("2024-03-10"));

    auto empty = journal({}, friday());
    auto none = open(empty.get(), Page::week);
    // A week without lines has no heading either, and not a heading over an empty list.
    EXPECT_EQ(none.view->journalHeading(), nullptr);
    EXPECT_TRUE(none.view->journalButtons().isEmpty());
}

TEST_F(PeriodTest, TheFinalButtonOpensTheReviewOrThePeriodRecord) {
    const struct {
        Page::Value page;
        const char* text;
        Panel::Case panel;
        // Empty for the weekly review, whose panel opens without an entry. A season and a year
        // open the record of their own period.
        const char* path;
    } cases[] = {
        {Page::week, "Обзор недели · 30 минут", Panel::weekly, ""},
        {Page::season, "Записать итоги", Panel::edit, "Сезоны/2024-02-19.md"},
        {Page::year, "Записать итоги", Panel::edit, "Годы/2024.md"},
    };
    for (const auto& c : cases) {
        auto model = journal({}, friday());
        model->setAnchor(day("2023-11-13"));
        auto page = open(model.get(), c.page);
        EXPECT_EQ(page.view->finalButton()->text(), s(c.text));
        EXPECT_TRUE(page.view->finalButton()->primary());
        click(page.view->finalButton());
        ASSERT_TRUE(model->panel()) << c.text;
        EXPECT_EQ(model->panel()->kind(), c.panel);
        // Checks both kinds of panel in one line: a panel without an entry counts as an empty
        // path, so only the review can match the empty string in the table.
        EXPECT_EQ(model->panel()->entry() ? model->panel()->entry()->path : QString(), s(c.path));
    }
}

// Draws each page in two languages and two themes, 2 * 2 * 3 = 12 pictures. Nothing compares them:
// the test fails only if a picture cannot be saved, and the look is left to a person.
TEST_F(PeriodTest, RenderThePeriodPages) {
    QList<Entry> records{
        stored(Entry(Kind::week, s("2024-03-04"), s("2024-03-04")),
               {{"previous", s("Дописать главу о реке")},
                {"review", s("Прогулки · Меньше встреч · Глава готова")}},
               s("Спокойно закончить главу")),
        stored(Entry(Kind::season, s("2024-02-19"), s("2024-02-19")), {}, s("Книга о реке")),
        weekGoal("Пробежать", {{"target", s("10")}, {"value", s("4")}, {"unit", s("km")}}),
        weekGoal("Прочитать две главы",
                 {{"target", s("2")}, {"value", s("2")}, {"unit", s("главы")}}),
        goal("Черновик книги", s("Сезоны"), s("2024-02-19"),
             {{"target", s("12")}, {"value", s("5")}, {"unit", s("глав")}}),
        goal("Утренние прогулки", s("Сезоны"), s("2024-02-19")),
        goal("Выучить итальянский", s("Годы"), s("2024"),
             {{"target", s("100")}, {"value", s("35")}, {"unit", s("уроков")}}),
        goal("Переехать к морю", s("Годы"), s("2024")),
        dayRecord(s("2024-03-04"), {{"closed", s("yes")}, {"review", s("Хорошее начало")}}),
        dayRecord(s("2024-03-06"), {{"closed", s("yes")}, {"review", s("Долгая прогулка у реки")}}),
        mainTask(s("Глава 3"), "2024-03-04", true),
        mainTask(s("Письмо редактору"), "2024-03-04"),
        mainTask(s("Глава 4"), "2024-03-06", true),
        task(s("Налоговая декларация"), s("2024-03-08"), {{"moves", s("3")}}),
        task(s("Починить велосипед"), s("2024-03-08"), {{"moves", s("2")}}),
    };
    for (const char* language : {"ru", "en"}) {
        AppLanguage::shared().setCode(QString::fromLatin1(language));
        for (int theme : {1, 2}) {
            Appearance::shared().setTheme(theme);
            for (Page::Value p : {Page::week, Page::season, Page::year}) {
                auto model = journal(records, friday());
                model->setAnchor(day("2023-11-13"));
                model->go(p);
                // Declared after the model, so it is destroyed first, together with the host
                // inside it. The host was given a bare pointer to the model and must not outlive
                // it.
                QWidget frame;
                setThemedRole(&frame, QPalette::Window, Color::paper);
                frame.setAutoFillBackground(true);
                setForeground(&frame, Color::ink);
                auto* layout = new QVBoxLayout(&frame);
                layout->setContentsMargins(24, 24, 24, 24);
                auto* host = new Sections(model.get(), &frame);
                host->setMetrics(WorkspaceSize{760, 900, 0});
                layout->addWidget(host);
                frame.resize(760, 400);
                frame.show();
                settle();
                // The height of wrapped text depends on the width, so the frame is first laid out
                // 760 wide and then given the height it asks for. Otherwise the picture could be
                // cut off or padded.
                frame.resize(760, frame.sizeHint().height());
                settle();
                const QString file = renderPath(QStringLiteral("period-%1-%2-%3.png")
                                                    .arg(p == Page::week     ? "week"
                                                         : p == Page::season ? "season"
                                                                             : "year")
                                                    .arg(theme == 1 ? "light" : "dark")
                                                    .arg(QString::fromLatin1(language)));
                EXPECT_TRUE(frame.grab().save(file)) << file.toStdString();
            }
        }
    }
    // The theme is shared between tests and TearDown() resets only the language, so the light
    // theme has to be put back here.
    Appearance::shared().setTheme(1);
}
