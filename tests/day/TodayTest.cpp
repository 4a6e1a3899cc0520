// The day page: its state from the model, its blocks and the task field.
#include "DayFixture.h"

#include "day/ClosedDay.h"
#include "day/FirstDay.h"
#include "day/FirstHint.h"
#include "day/TaskField.h"
#include "day/Today.h"
#include "design/ClampedLabel.h"
#include "design/FormAction.h"
#include "design/PlainButton.h"
#include "design/RowButton.h"
#include "design/Surface.h"
#include "design/SymbolLabel.h"
#include "language/AppLanguage.h"
#include "model/Defaults.h"
#include "records/TaskRow.h"
#include "records/TaskRows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace day_test;

namespace {

// Drives the day page over an in-memory set of records and checks what it shows: which of its
// states it picks, which blocks and buttons are visible, and what a click writes back to the
// model. A test opens its records first, builds the page over them, then changes the model or the
// clock and calls settle() before reading the widgets again. Where a click changes a record,
// saved() comes before that record is read. The page is rarely told anything directly, so these
// tests pin down how it follows the model, the clock, the settings and the interface language.
class TodayTest : public DayFixture {
  protected:
    // The draft is stored under the model's current date, so change the day first and type second.
    // The map is copied, amended and set back whole, which leaves the drafts of other days in
    // place. An empty text still leaves an entry under the key.
    void setIntent(const QString& text) {
        Model::TextMap map = model.draftIntent();
        map.insert(model.date().key(), text);
        model.setDraftIntent(map);
        settle();
    }
    void setFirstTask(const QString& text) {
        Model::TextMap map = model.draftTask();
        map.insert(model.date().key(), text);
        model.setDraftTask(map);
        settle();
    }
};

// Counts days from a fixed base: key(-1) is the day before it and key(1) the day after. The
// dereference needs no check because the literal is a valid date.
QString key(int offset) {
    return Date::parse(QStringLiteral("2025-03-12"))->plus(offset).key();
}

// One page is kept through all the cases, so each state has to come from the model at that moment
// and not from how the page was built. A closed day wins over a typed draft. A day without a
// record is a working day once it holds a task, unless an intention or a first task is being typed
// there, which keeps it in the first-day state.
TEST_F(TodayTest, StateFollowsTheModelAlone) {
    Entry closed = dayRecord(key(-1));
    closed.set(QStringLiteral("closed"), QStringLiteral("yes"));
    Entry written = dayRecord(key(-2));
    open({closed, written, task(QStringLiteral("Перенесённое"), key(1))});
    auto p = page(wide);
    struct Case {
        const char* name;
        int offset;
        const char* intent;
        Today::State state;
    };
    const Case cases[] = {
        {"closed day", -1, "", Today::State::closed},
        {"closed day with a typed draft", -1, "план", Today::State::closed},
        {"day on disk", -2, "", Today::State::working},
        {"no record, no tasks", 0, "", Today::State::firstDay},
        {"no record, a task moved there", 1, "", Today::State::working},
        {"no record, a task and a typed intention", 1, "вечер", Today::State::firstDay},
        {"no record, a task and blanks typed", 1, "   ", Today::State::working},
    };
    // The last three rows share one date, and each setIntent overwrites the draft of the row
    // before. That is how blanks are seen to count as nothing typed: they replace "вечер" and the
    // state goes back to working.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.change(Date::parse(key(c.offset)).value());
        setIntent(QString::fromUtf8(c.intent));
        EXPECT_EQ(p->state(), c.state);
    }
    model.change(Date::parse(key(1)).value());
    // Clears the blanks left by the last row, so that the first-task draft alone decides the next
    // state.
    setIntent(QString());
    setFirstTask(QStringLiteral("позвонить"));
    EXPECT_EQ(p->state(), Today::State::firstDay);
    setFirstTask(QString());
    // Fatal on failure, because the next line goes through workingDay(), which belongs to this
    // state.
    ASSERT_EQ(p->state(), Today::State::working);
    EXPECT_EQ(p->workingDay()->intention()->text(),
              QStringLiteral("Как я хочу прожить этот день?"));
}

// The third main task is already done, so the count reads one of three. With all three places
// taken, the field moves into the block of other tasks and asks for a plain task. That block is
// visible although no other task exists, since it has to hold the field.
TEST_F(TodayTest, ThreeMainTasksLeaveOnlyThePlainField) {
    open({task(QStringLiteral("А"), kToday, true), task(QStringLiteral("Б"), kToday, true),
          task(QStringLiteral("В"), kToday, true, true), dayRecord(kToday)});
    auto p = page(wide);
    WorkingDay* w = p->workingDay();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->othersBlock()->isVisible());
    EXPECT_EQ(w->field()->parentWidget(), w->othersBlock());
    EXPECT_EQ(w->field()->field()->placeholderText(), QStringLiteral("Добавить дело"));
    EXPECT_EQ(w->mainCount()->text(), QStringLiteral("1 из 3"));
    // Exactly one field in the whole page: it is placed in one block or the other, never shown in
    // both.
    EXPECT_EQ(p->findChildren<TaskField*>().size(), 1);
    EXPECT_FALSE(w->starHint()->isVisible());
}

TEST_F(TodayTest, NoMainTaskShowsTheStarHintAndNoCount) {
    open({task(QStringLiteral("А"), kToday), task(QStringLiteral("Б"), kToday), dayRecord(kToday)});
    auto p = page(wide);
    WorkingDay* w = p->workingDay();
    EXPECT_TRUE(w->starHint()->isVisible());
    EXPECT_FALSE(w->mainCount()->isVisible());
    EXPECT_EQ(w->field()->field()->placeholderText(), QStringLiteral("Добавить главное дело"));
    EXPECT_TRUE(w->focusButton()->isVisible());
    EXPECT_EQ(w->focusButton()->text(), QStringLiteral("Фокус"));
}

// The list grows in steps of 80, and 81 tasks are the smallest number that needs a second step.
// The first view shows 80 rows and the button; a click raises the limit to 160, all 81 rows fit
// and the button goes.
TEST_F(TodayTest, EightyOtherTasksAtATime) {
    QList<Entry> records{dayRecord(kToday)};
    for (int i = 0; i < 81; ++i)
        records.append(task(QStringLiteral("Дело %1").arg(i), kToday));
    open(records);
    auto p = page(wide);
    WorkingDay* w = p->workingDay();
    EXPECT_EQ(w->others()->rows().size(), 80);
    ASSERT_TRUE(w->showMore()->isVisible());
    QTest::mouseClick(w->showMore(), Qt::LeftButton);
    settle();
    EXPECT_EQ(w->others()->rows().size(), 81);
    EXPECT_FALSE(w->showMore()->isVisible());
    EXPECT_EQ(p->pageState().count, 160);
}

// The stop time is in minutes from midnight: 1080 / 60 = 18:00. At 17:35 there are 25 minutes
// left, so the 20-minute task still fits and the 45-minute one is proposed. The record five days
// back makes the journal older than today; on its first day the first-steps hint would take the
// card's place.
TEST_F(TodayTest, StopTimeCardProposesTheTaskThatNoLongerFits) {
    Entry day = dayRecord(kToday);
    day.set(QStringLiteral("stop"), QStringLiteral("1080"));
    Entry long_ = task(QStringLiteral("Правки"), kToday);
    long_.set(QStringLiteral("minutes"), QStringLiteral("45"));
    Entry short_ = task(QStringLiteral("Звонок"), kToday);
    short_.set(QStringLiteral("minutes"), QStringLiteral("20"));
    open({day, long_, short_, task(QStringLiteral("Главное"), kToday, true), dayRecord(key(-5))});
    setNow(at(kToday, 17, 35));
    auto p = page(wide);
    WorkingDay* w = p->workingDay();
    ASSERT_TRUE(w->stopCard()->isVisible());
    EXPECT_EQ(w->stopLabel()->text(), QStringLiteral("До конца работы 25 мин"));
    EXPECT_EQ(w->stopQuestion()->text(),
              QStringLiteral("На дело «Правки» нужно 45 мин. Оставим его на завтра?"));

    // Ten minutes past the stop time the card stays, but its label no longer counts down.
    setNow(at(kToday, 18, 10));
    settle();
    EXPECT_EQ(w->stopLabel()->text(), QStringLiteral("Время остановиться"));

    // Declining is kept in the day's own record, so the card stays hidden by data and not by the
    // state of a widget. It shows no toast, unlike moving the task.
    QTest::mouseClick(w->keepButton(), Qt::LeftButton);
    saved();
    EXPECT_EQ(model.day().get(QStringLiteral("dismiss")), QStringLiteral("yes"));
    EXPECT_TRUE(model.toast().isEmpty());
    EXPECT_FALSE(w->stopCard()->isVisible());
}

// Accepting the proposal rewrites the task's date to the next day, announces it and leaves
// something to undo. The clock does not move during the test, so the card disappears because the
// only task that did not fit has left the day.
TEST_F(TodayTest, MovingTheProposedTaskTakesItToTomorrow) {
    Entry day = dayRecord(kToday);
    day.set(QStringLiteral("stop"), QStringLiteral("1080"));
    Entry long_ = task(QStringLiteral("Правки"), kToday);
    long_.set(QStringLiteral("minutes"), QStringLiteral("45"));
    open({day, long_, dayRecord(key(-5))});
    setNow(at(kToday, 17, 35));
    auto p = page(wide);
    WorkingDay* w = p->workingDay();
    ASSERT_TRUE(w->stopCard()->isVisible());
    QTest::mouseClick(w->moveButton(), Qt::LeftButton);
    saved();
    EXPECT_EQ(row(long_.path).get(QStringLiteral("date")), key(1));
    EXPECT_TRUE(model.toast().startsWith(QStringLiteral("В плане на ")));
    EXPECT_FALSE(model.undo().isEmpty());
    EXPECT_FALSE(w->stopCard()->isVisible());
}

} // namespace

namespace {

// The page stays on the planned day while the clock passes it: first the day is ahead, then it is
// today, then it is past. Only the first of these hides the evening block.
TEST_F(TodayTest, APlannedDayShowsTheEveningBlockOnlyOnceItIsNoLongerAhead) {
    Entry planned = dayRecord(key(1));
    planned.set(QStringLiteral("planned"), QStringLiteral("yes"));
    open({planned, dayRecord(kToday)});
    auto p = page(wide);
    model.change(*Date::parse(key(1)));
    settle();
    ASSERT_EQ(p->state(), Today::State::working);
    EXPECT_FALSE(p->workingDay()->eveningBlock()->isVisible());
    setNow(at(key(1), 9));
    settle();
    EXPECT_TRUE(p->workingDay()->eveningBlock()->isVisible());
    setNow(at(key(2), 9));
    settle();
    EXPECT_TRUE(p->workingDay()->eveningBlock()->isVisible()) << "a past day";
}

// The rule is checked first as a plain function over lists, then through the button. The two flags
// of task() are main and done. In the last case "А" is open and comes first, yet "Б" is chosen,
// because an open main task goes before any other.
TEST_F(TodayTest, FocusButtonTargetsTheFirstOpenMainTaskElseTheFirstOpenTask) {
    struct Case {
        const char* name;
        QList<Entry> tasks; // in display order
        const char* target; // empty: no button
    };
    const Case cases[] = {
        {"mains done, one other open",
         {task("Другое", kToday), task("Главное", kToday, true, true)},
         "Другое"},
        {"every task done", {task("А", kToday, true, true), task("Б", kToday, false, true)}, ""},
        {"no task", {}, ""},
        {"three mains, an open other first",
         {task("А", kToday), task("Б", kToday, true), task("В", kToday, true),
          task("Г", kToday, true, true)},
         "Б"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto candidate = WorkingDay::focusCandidate(c.tasks);
        EXPECT_EQ(candidate ? candidate->title() : QString(), QString::fromUtf8(c.target));
    }

    // The only main task is done, so the click has to fall through to the other one.
    const Entry main = task(QStringLiteral("Главное"), kToday, true, true);
    const Entry other = task(QStringLiteral("Другое"), kToday);
    open({dayRecord(kToday), dayRecord(key(-1)), main, other});
    auto p = page(wide);
    FormAction* focus = p->workingDay()->focusButton();
    ASSERT_TRUE(focus->isVisible());
    QTest::mouseClick(focus, Qt::LeftButton);
    EXPECT_EQ(model.focusPath(), other.path);
    EXPECT_EQ(model.page(), Page::focus);
    // Returning to the day does not end the focus, so the button now leads back to the running
    // timer.
    model.returnFromFocus();
    settle();
    EXPECT_EQ(p->workingDay()->focusButton()->text(), QStringLiteral("К таймеру"));
    model.endFocus();
    // The record is read again by its path, because the local copy dates from before the page was
    // opened. Completing it leaves no open task, and with the focus ended the button has nothing
    // to offer.
    model.toggle(row(other.path));
    saved();
    EXPECT_FALSE(p->workingDay()->focusButton()->isVisible()) << "every task done";
}

// Both want the same slot: it is the journal's first day, and at 17:50 a 25-minute task does not
// fit the 10 minutes left before 18:00. The hint wins until guidance is switched off, and then the
// card appears without the page being rebuilt.
TEST_F(TodayTest, TheFirstStepsHintTakesTheSlotFromTheTimeLimitCard) {
    Entry day = dayRecord(kToday);
    day.set(QStringLiteral("stop"), QStringLiteral("1080"));
    Entry long_ = task(QStringLiteral("Правки"), kToday);
    long_.set(QStringLiteral("minutes"), QStringLiteral("25"));
    open({day, long_});
    setNow(at(kToday, 17, 50));
    ASSERT_TRUE(model.firstJournalDay());
    auto p = page(wide);
    WorkingDay* w = p->workingDay();
    EXPECT_TRUE(w->firstHint()->isVisible());
    EXPECT_FALSE(w->stopCard()->isVisible());
    Defaults::shared().set(QStringLiteral("guidance"), false);
    settle();
    EXPECT_FALSE(w->firstHint()->isVisible());
    ASSERT_TRUE(w->stopCard()->isVisible());
    EXPECT_EQ(w->stopLabel()->text(), QStringLiteral("До конца работы 10 мин"));
    EXPECT_EQ(w->stopQuestion()->text(),
              QStringLiteral("На дело «Правки» нужно 25 мин. Оставим его на завтра?"));
}

// Two pages of different widths stand over the same model, so width alone explains the difference.
// Only the question is dropped; the block around it stays.
TEST_F(TodayTest, ANarrowPageLeavesOutTheEveningQuestion) {
    open({dayRecord(kToday), dayRecord(key(-1))});
    auto wideDay = page(wide);
    EXPECT_TRUE(wideDay->workingDay()->eveningQuestion()->isVisible());
    auto narrowDay = page(narrow);
    ASSERT_TRUE(narrow.compact());
    EXPECT_TRUE(narrowDay->workingDay()->eveningBlock()->isVisible());
    EXPECT_FALSE(narrowDay->workingDay()->eveningQuestion()->isVisible());
}

TEST_F(TodayTest, AnotherDayKeepsTheListLengthButStartsTheCardsAfresh) {
    QList<Entry> records{dayRecord(kToday), dayRecord(key(-1))};
    for (int i = 0; i < 81; ++i)
        records.append(task(QStringLiteral("Дело %1").arg(i), kToday));
    open(records);
    auto p = page(wide);
    QTest::mouseClick(p->workingDay()->showMore(), Qt::LeftButton);
    settle();
    // QPointer turns null when its object is destroyed, which lets the checks below tell a rebuilt
    // view from a reused one.
    QPointer<WorkingDay> before = p->workingDay();
    QPointer<TaskRow> row = before->others()->rows().first();
    model.change(*Date::parse(key(-1)));
    settle();
    model.change(m_now);
    settle();
    // Widgets released with deleteLater() live until their DeferredDelete event is handled.
    // Delivering those events here makes the null checks independent of when the event loop would
    // get to them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(p->workingDay());
    EXPECT_FALSE(before) << "the day's view was made anew";
    EXPECT_FALSE(row);
    // The raised limit belongs to the page, not to the day's view, so it outlives the view and the
    // new list shows all 81 rows at once.
    EXPECT_EQ(p->pageState().count, 160);
    EXPECT_EQ(p->workingDay()->others()->rows().size(), 81);
    EXPECT_FALSE(p->workingDay()->showMore()->isVisible());
}

// The anchor lies 43 days back, and 43 / 7 = 6 full weeks, so today falls in the seventh. The
// label has to show even over a closed day.
TEST_F(TodayTest, PauseWeekOverEveryStateOfTheDay) {
    Entry closed = dayRecord(kToday);
    closed.set(QStringLiteral("closed"), QStringLiteral("yes"));
    open({closed});
    // Today lies in the seventh week of the season.
    model.setAnchor(Date::parse(QString::fromLatin1(kToday))->plus(-43));
    auto p = page(wide);
    ASSERT_EQ(p->state(), Today::State::closed);
    EXPECT_TRUE(p->pauseWeek()->isVisible());
    EXPECT_EQ(p->pauseWeek()->text(), QStringLiteral("Неделя паузы"));
    EXPECT_EQ(p->dateLabel()->text(), model.date().displayDate(QStringLiteral("EEEE, d MMMM")));
    // A week later the distance is 50 days, or 7 full weeks, and the season has started over. The
    // day has neither record nor tasks, hence the first-day state.
    model.change(*Date::parse(key(7)));
    settle();
    EXPECT_EQ(p->state(), Today::State::firstDay);
    EXPECT_FALSE(p->pauseWeek()->isVisible()) << "the first week of the next season";
}

} // namespace

namespace {

TEST_F(TodayTest, TheDaysButtonsOpenTheirPanels) {
    Entry closed = dayRecord(key(-1));
    closed.set(QStringLiteral("closed"), QStringLiteral("yes"));
    closed.set(QStringLiteral("toSelf"), QStringLiteral("Записка"));
    open({dayRecord(kToday), closed});
    auto p = page(wide);
    // The panel is cleared before each click, so one left open by the previous button cannot pass
    // for a result. A click that opens nothing gives -1.
    const auto opened = [this](QAbstractButton* button) {
        model.setPanel(std::nullopt);
        QTest::mouseClick(button, Qt::LeftButton);
        return model.panel() ? int(model.panel()->kind()) : -1;
    };
    EXPECT_EQ(opened(p->workingDay()->intentionButton()), int(Panel::morning));
    EXPECT_EQ(opened(p->workingDay()->eveningButton()), int(Panel::evening));

    model.change(*Date::parse(key(-1)));
    settle();
    ClosedDay* c = p->closedDay();
    ASSERT_TRUE(c);
    EXPECT_EQ(opened(c->changeOutcome()), int(Panel::evening));
    EXPECT_EQ(opened(c->intentionLink()), int(Panel::morning));
    EXPECT_EQ(opened(c->letterEdit()), int(Panel::letter));
    // Reads the panel left by the click just above: the letter opens on the closed day's own
    // record.
    EXPECT_EQ(model.panel()->entry()->path, closed.path);
}

} // namespace

namespace {

// Switches the language for one scope. The destructor restores Russian even when a failed ASSERT
// leaves the test early, so later tests are not run in English.
struct English {
    English() { AppLanguage::shared().setCode(QStringLiteral("en")); }
    ~English() { AppLanguage::shared().setCode(QStringLiteral("ru")); }
};

// The language is switched in the settings window while the day page stands in the main one.
TEST_F(TodayTest, AnotherInterfaceLanguageReachesTheShownDay) {
    open({dayRecord(kToday), dayRecord(key(-1)), task(QStringLiteral("Дело"), kToday)});
    model.setAnchor(Date::parse(QString::fromLatin1(kToday))->plus(-43));
    // Text still being typed into the task field, stored under its day. It has to survive both the
    // switch and any rebuilding of the view.
    model.setAdditions({{QString::fromLatin1(kToday), QStringLiteral("недописанное")}});
    auto p = page(wide);
    ASSERT_EQ(p->workingDay()->eveningButton()->text(), QStringLiteral("Записать итог"));
    {
        English english;
        settle();
        // The view is asked for again after each settle() and no pointer to it is kept, so the
        // test holds whether the page retranslates its widgets or makes new ones.
        ASSERT_TRUE(p->workingDay());
        EXPECT_EQ(p->workingDay()->eveningButton()->text(),
                  AppLanguage::translations().value(QStringLiteral("Записать итог")));
        EXPECT_EQ(p->workingDay()->field()->field()->placeholderText(),
                  AppLanguage::translations().value(QStringLiteral("Добавить главное дело")));
        EXPECT_EQ(p->pauseWeek()->text(),
                  AppLanguage::translations().value(QStringLiteral("Неделя паузы")));
        EXPECT_EQ(p->workingDay()->field()->field()->text(), QStringLiteral("недописанное"));
    }
    settle();
    EXPECT_EQ(p->workingDay()->eveningButton()->text(), QStringLiteral("Записать итог"));
}

} // namespace
