// The first-day form: its texts, the records it commits and the inbox picker.
#include "DayFixture.h"

#include "day/FirstDay.h"
#include "day/FirstHint.h"
#include "day/InboxPicker.h"
#include "day/MorningBridge.h"
#include "day/Today.h"
#include "design/Disclosure.h"
#include "design/FormAction.h"
#include "design/PlainButton.h"
#include "model/Defaults.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

using namespace day_test;

namespace {

// Fills in the first-day form on a real page and checks which records reach the vault. Typed text
// becomes a draft that the model keeps per day, and the start button, Return in the task field or
// a click in the inbox picker commits it. Some tests skip the commit and ask records() directly
// for what would be written. After a change of day or a commit the tests wait with settle() or
// saved(), and mostly fetch firstDay() again instead of keeping an old pointer.
class FirstDayTest : public DayFixture {
  protected:
    // Focus comes first so that the keys land in this field; settle() then lets the drafts and the
    // start button follow before the caller goes on.
    void typeInto(QLineEdit* field, const QString& text) {
        field->setFocus();
        typeText(field, text);
        settle();
    }
    // Based on kToday, so the key stays the same after model.change() has moved the view.
    QString tomorrow() const { return Date::parse(QString::fromLatin1(kToday))->plus(1).key(); }
};

TEST_F(FirstDayTest, TodayStartsTheDayALaterDaySavesAPlan) {
    // The record nine days back gives the journal a past, while today and tomorrow have no record
    // of their own, so both open on the first-day form.
    open({dayRecord(Date::parse(QString::fromLatin1(kToday))->plus(-9).key())});
    auto p = page(wide);
    ASSERT_TRUE(p->firstDay());
    EXPECT_EQ(p->firstDay()->label()->text(), QStringLiteral("Намерение дня"));
    EXPECT_EQ(p->firstDay()->start()->text(), QStringLiteral("Начать день"));
    EXPECT_FALSE(p->firstDay()->start()->isEnabled());

    model.change(*Date::parse(tomorrow()));
    settle();
    // Fetched again after the change of day, so the test does not depend on the earlier form
    // having been kept.
    FirstDay* form = p->firstDay();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->label()->text(), QStringLiteral("План дня"));
    EXPECT_EQ(form->start()->text(), QStringLiteral("Сохранить план"));
    // The blanks around the text must not reach the record: the body is compared with "Тихий день"
    // below.
    typeInto(form->intentionField(), QStringLiteral("  Тихий день  "));
    EXPECT_TRUE(form->start()->isEnabled());
    QTest::mouseClick(form->start(), Qt::LeftButton);
    saved();
    const Entry day = model.record(Kind::day, tomorrow());
    ASSERT_TRUE(day.original);
    // This mark is what sets a day planned ahead apart from one that was started; the tests for
    // today and for a past day expect it to be empty.
    EXPECT_EQ(day.get(QStringLiteral("planned")), QStringLiteral("yes"));
    EXPECT_EQ(day.body, QStringLiteral("Тихий день"));
    EXPECT_TRUE(rowsOf(Kind::task).isEmpty()) << "only the intention was typed";
    EXPECT_EQ(p->state(), Today::State::working);
    // A successful commit clears the draft of its day, otherwise the text would come back as
    // unsaved input.
    EXPECT_FALSE(model.draftIntent().contains(tomorrow()));
}

TEST_F(FirstDayTest, ReturnInTheIntentionMovesOnAndReturnInTheTaskSubmits) {
    open({dayRecord(Date::parse(QString::fromLatin1(kToday))->plus(-9).key())});
    auto p = page(wide);
    FirstDay* form = p->firstDay();
    typeInto(form->intentionField(), QStringLiteral("Спокойно"));
    QTest::keyClick(form->intentionField(), Qt::Key_Return);
    // The first Return only moves the focus; a commit already running here would mean that the day
    // was started without its task.
    EXPECT_FALSE(model.saving());
    EXPECT_TRUE(form->taskField()->hasFocus());
    // typeText() is used directly because the Return above has already put the focus in this
    // field.
    typeText(form->taskField(), QStringLiteral("Отправить макет"));
    QTest::keyClick(form->taskField(), Qt::Key_Return);
    saved();
    const Entry day = model.day();
    ASSERT_TRUE(day.original);
    EXPECT_EQ(day.body, QStringLiteral("Спокойно"));
    EXPECT_TRUE(day.get(QStringLiteral("planned")).isEmpty());
    ASSERT_EQ(model.tasks().size(), 1);
    EXPECT_TRUE(model.tasks()[0].main());
}

// The day record comes first, then the typed task, then the picked capture, and main slots are
// handed out in that order. With two main tasks on the day, the typed one takes the third slot and
// the capture gets none.
TEST_F(FirstDayTest, RecordsComeInOrderAndCountTheMainSlots) {
    const Entry capture = task(QStringLiteral("Позвонить в мастерскую"), QString());
    open({task(QStringLiteral("А"), kToday, true), task(QStringLiteral("Б"), kToday, true),
          capture});
    // Set before the page is built, so the form finds the draft without any typing.
    model.setDraftTask({{QString::fromLatin1(kToday), QStringLiteral("Новое")}});
    auto p = page(wide);
    ASSERT_TRUE(p->firstDay());
    // Asks only for the list; nothing is committed. row() passes the capture as the model read it
    // from the vault.
    const QList<Entry> records = p->firstDay()->records(row(capture.path));
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[0].kind(), Kind::day);
    EXPECT_TRUE(records[0].body.isEmpty());
    EXPECT_EQ(records[1].title(), QStringLiteral("Новое"));
    EXPECT_TRUE(records[1].main()) << "two main tasks: the new one is the third";
    EXPECT_EQ(records[2].path, capture.path);
    EXPECT_FALSE(records[2].main()) << "2 + 1 main tasks leave no slot";
    EXPECT_EQ(records[2].get(QStringLiteral("date")), QString::fromLatin1(kToday));
    // The capture had no date before, so giving it one does not count as a move.
    EXPECT_TRUE(records[2].get(QStringLiteral("moves")).isEmpty());
}

TEST_F(FirstDayTest, PickingACaptureCommitsItWithTheDay) {
    const Entry capture = task(QStringLiteral("Идея для обложки"), QString());
    const Entry other = task(QStringLiteral("Позвонить"), QString());
    open({capture, other});
    // A draft for another day, there to show that the commit below clears only its own day's text.
    model.setDraftIntent({{tomorrow(), QStringLiteral("завтрашнее")}});
    auto p = page(wide);
    FirstDay* form = p->firstDay();
    ASSERT_TRUE(form->pick()->isVisible());
    QTest::mouseClick(form->pick(), Qt::LeftButton);
    InboxPicker* picker = form->picker();
    ASSERT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->list()->count(), 2);
    // The filter ignores case and outer blanks: "  ОБЛОЖ " still finds "Идея для обложки".
    typeText(picker->search(), QStringLiteral("  ОБЛОЖ "));
    ASSERT_EQ(picker->list()->count(), 1);
    // The keys are added to what is already in the field, giving "  ОБЛОЖ zzz"; the message for no
    // matches quotes it trimmed.
    typeText(picker->search(), QStringLiteral("zzz"));
    EXPECT_EQ(picker->list()->count(), 0);
    EXPECT_TRUE(picker->empty()->isVisible());
    EXPECT_TRUE(picker->empty()->text().contains(QStringLiteral("ОБЛОЖ zzz")));
    picker->search()->clear();
    // The filter was emptied from code, not by typing; sync() makes the list match it before a row
    // is looked up.
    picker->sync();
    QListWidget* list = picker->list();
    // visualItemRect() is in viewport coordinates, so the viewport gets the click. The row is
    // found by its title, which leaves the order of the two captures open. The click alone commits
    // the day and the capture, with no further button.
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, {},
        list
            ->visualItemRect(list->item(list->row(
                list->findItems(QStringLiteral("Идея для обложки"), Qt::MatchExactly).value(0))))
            .center());
    saved();
    const Entry placed = row(capture.path);
    EXPECT_EQ(placed.get(QStringLiteral("date")), QString::fromLatin1(kToday));
    // The day had no main tasks, so the capture gets a free slot.
    EXPECT_TRUE(placed.main());
    EXPECT_TRUE(model.day().original.has_value());
    EXPECT_EQ(model.draftIntent().value(tomorrow()), QStringLiteral("завтрашнее"))
        << "another day's draft stays";
}

// The clock's minute and rescans reach the open picker; they must not refill it under the user.
TEST_F(FirstDayTest, ThePickerKeepsItsPlaceWhenTheModelChanges) {
    QList<Entry> captures;
    // Forty rows are meant to overflow the list; the check that the scroll value is above 0
    // confirms it, since a list that cannot scroll would prove nothing.
    for (int i = 0; i < 40; ++i)
        captures.append(task(QStringLiteral("Запись %1").arg(i, 2, 10, QChar('0')), QString()));
    open(captures);
    auto p = page(wide);
    FirstDay* form = p->firstDay();
    QTest::mouseClick(form->pick(), Qt::LeftButton);
    QListWidget* list = form->picker()->list();
    ASSERT_EQ(list->count(), 40);
    list->scrollToBottom();
    const int scrolled = list->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0);
    // Kept as a pointer because a refill would create new items: the same address afterwards shows
    // that the list was left alone.
    const QListWidgetItem* last = list->item(39);

    // Moves the clock from 10:00 to 10:01 and tells the model, as a passing minute would.
    setNow(at(QString::fromLatin1(kToday), 10, 1));
    settle();
    EXPECT_EQ(p->firstDay(), form);
    EXPECT_EQ(list->item(39), last);
    EXPECT_EQ(list->verticalScrollBar()->value(), scrolled);

    // Of the titles "Запись 00" to "Запись 39" only the last contains "39".
    typeText(form->picker()->search(), QStringLiteral("39"));
    ASSERT_EQ(list->count(), 1) << "a new filter does refill the list";
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Запись 39"));
}

TEST_F(FirstDayTest, HintsAndTheWeekAgoMemory) {
    const QString weekAgo = Date::parse(QString::fromLatin1(kToday))->plus(-7).key();
    Entry closed = dayRecord(weekAgo);
    closed.set(QStringLiteral("closed"), QStringLiteral("yes"));
    closed.set(QStringLiteral("review"), QStringLiteral("  Долгая прогулка  "));
    // Yesterday was a journal day too, so today is no return after a pause.
    open({closed, dayRecord(Date::parse(QString::fromLatin1(kToday))->plus(-1).key())});
    auto p = page(wide);
    FirstDay* form = p->firstDay();
    EXPECT_FALSE(form->hint()->isVisible()) << "not the first journal day";
    EXPECT_TRUE(form->taskHint()->isVisible());
    ASSERT_TRUE(form->memory()->isVisible());
    EXPECT_FALSE(form->memory()->expanded());
    // The text is filled in, with its outer blanks removed, even while the memory is still
    // collapsed.
    EXPECT_EQ(form->memoryText()->text(), QStringLiteral("Долгая прогулка"));
    // The two settings act separately: "tips" hides the memory, "guidance" hides the hint at the
    // task field. The page has to follow each of them without being built again.
    Defaults::shared().set(QStringLiteral("tips"), false);
    settle();
    EXPECT_FALSE(p->firstDay()->memory()->isVisible());
    Defaults::shared().set(QStringLiteral("guidance"), false);
    settle();
    EXPECT_FALSE(p->firstDay()->taskHint()->isVisible());
}

// A past day mixes the two forms: it has the label of a planned day but the button of today, and
// its record gets no "planned" mark.
TEST_F(FirstDayTest, APastDayStartsWithoutAPlan) {
    const QString past = Date::parse(QString::fromLatin1(kToday))->plus(-2).key();
    open({dayRecord(Date::parse(QString::fromLatin1(kToday))->plus(-9).key())});
    auto p = page(wide);
    model.change(*Date::parse(past));
    settle();
    FirstDay* form = p->firstDay();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->label()->text(), QStringLiteral("План дня"));
    EXPECT_EQ(form->start()->text(), QStringLiteral("Начать день"));
    // Either field is enough to start a day; the intention stays empty here and so does the body.
    typeInto(form->taskField(), QStringLiteral("Задним числом"));
    QTest::mouseClick(form->start(), Qt::LeftButton);
    saved();
    const Entry day = model.record(Kind::day, past);
    ASSERT_TRUE(day.original);
    EXPECT_TRUE(day.get(QStringLiteral("planned")).isEmpty());
    EXPECT_TRUE(day.body.isEmpty()) << "only the task was typed";
    ASSERT_EQ(model.tasks().size(), 1);
    EXPECT_EQ(model.tasks()[0].get(QStringLiteral("date")), past);
}

// Unlike the case with two main tasks, all three slots are taken, and the finished "Б" still holds
// one. Both records are still produced, only without the main mark.
TEST_F(FirstDayTest, ThreeMainTasksLeaveNoSlotForTheTaskOrTheCapture) {
    const Entry capture = task(QStringLiteral("Из входящих"), QString());
    open({task(QStringLiteral("А"), kToday, true), task(QStringLiteral("Б"), kToday, true, true),
          task(QStringLiteral("В"), kToday, true), capture});
    model.setDraftTask({{QString::fromLatin1(kToday), QStringLiteral("Четвёртое")}});
    auto p = page(wide);
    ASSERT_TRUE(p->firstDay());
    const QList<Entry> records = p->firstDay()->records(row(capture.path));
    ASSERT_EQ(records.size(), 3);
    EXPECT_FALSE(records[1].main());
    EXPECT_FALSE(records[2].main());
}

TEST_F(FirstDayTest, TypedTextStaysWithItsDay) {
    open({dayRecord(Date::parse(QString::fromLatin1(kToday))->plus(-9).key())});
    auto p = page(wide);
    typeInto(p->firstDay()->intentionField(), QStringLiteral("сегодня спокойно"));
    model.change(*Date::parse(tomorrow()));
    settle();
    EXPECT_TRUE(p->firstDay()->intentionField()->text().isEmpty());
    typeInto(p->firstDay()->taskField(), QStringLiteral("завтрашнее"));
    // m_now is 10:00 on kToday, so this goes back to today.
    model.change(m_now);
    settle();
    EXPECT_EQ(p->firstDay()->intentionField()->text(), QStringLiteral("сегодня спокойно"));
    EXPECT_TRUE(p->firstDay()->taskField()->text().isEmpty());
    // Starts today only. Today's intention draft goes away with the commit, while tomorrow's task
    // draft must still be there when that day is opened again.
    QTest::mouseClick(p->firstDay()->start(), Qt::LeftButton);
    saved();
    EXPECT_FALSE(model.draftIntent().contains(QString::fromLatin1(kToday)));
    EXPECT_EQ(model.draftTask().value(tomorrow()), QStringLiteral("завтрашнее"));
    model.change(*Date::parse(tomorrow()));
    settle();
    ASSERT_TRUE(p->firstDay());
    EXPECT_EQ(p->firstDay()->taskField()->text(), QStringLiteral("завтрашнее"));
}

TEST_F(FirstDayTest, TheWeekAgoMemoryGivesWayToAPauseAndToALetter) {
    const auto key = [](int offset) {
        return Date::parse(QString::fromLatin1(kToday))->plus(offset).key();
    };
    Entry weekAgo = dayRecord(key(-7));
    weekAgo.set(QStringLiteral("closed"), QStringLiteral("yes"));
    weekAgo.set(QStringLiteral("review"), QStringLiteral("Долгая прогулка"));
    Entry letter = dayRecord(key(-1));
    letter.set(QStringLiteral("closed"), QStringLiteral("yes"));
    letter.set(QStringLiteral("toSelf"), QStringLiteral("Начни с чая"));
    struct Case {
        const char* name;
        QList<Entry> records;
        bool shown;
    };
    // All cases hold the closed day of a week ago, so only yesterday differs. An ordinary record
    // for yesterday lets the memory show, no record at all makes a pause, and a closed one with a
    // letter brings the letter instead.
    const Case cases[] = {
        {"yesterday written, no letter", {weekAgo, dayRecord(key(-1))}, true},
        {"back after a pause", {weekAgo}, false},
        {"a letter for this morning", {weekAgo, letter}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // open() only adds files, so records of the previous case would remain, such as
        // yesterday's record in the pause case. The folder itself goes too, hence the mkpath()
        // after it.
        QDir(vault.path()).removeRecursively();
        QDir().mkpath(vault.path());
        open(c.records);
        auto p = page(wide);
        ASSERT_TRUE(p->firstDay());
        EXPECT_EQ(p->firstDay()->memory()->isVisible(), c.shown);
        // Exactly one of the two is visible in each case: the memory or the morning card.
        EXPECT_EQ(p->firstDay()->bridge()->isVisible(), !c.shown) << "the morning card instead";
    }
}

TEST_F(FirstDayTest, FirstJournalDayShowsTheHintUntilItIsHidden) {
    open({});
    auto p = page(wide);
    FirstHint* hint = p->firstDay()->hint();
    ASSERT_TRUE(hint->isVisible());
    EXPECT_TRUE(hint->text().startsWith(QStringLiteral("Заполните одно из двух полей")));
    QTest::mouseClick(hint->hideLink(), Qt::LeftButton);
    settle();
    // With true as the fallback, a false result shows that the click stored the choice.
    EXPECT_FALSE(Defaults::shared().flag(QStringLiteral("guidance"), true));
    EXPECT_FALSE(p->firstDay()->hint()->isVisible());
}

} // namespace
