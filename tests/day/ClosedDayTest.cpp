// The closed day: its header, letter block, tomorrow's plan and the ways back.
#include "DayFixture.h"

#include "day/ClosedDay.h"
#include "day/FitLayout.h"
#include "day/Today.h"
#include "design/ClampedLabel.h"
#include "design/Disclosure.h"
#include "design/FormAction.h"
#include "design/PlainButton.h"
#include "design/RowButton.h"
#include "design/Surface.h"
#include "records/TaskRows.h"

#include <QLabel>
#include <QTest>

using namespace day_test;

namespace {

// Builds a real Today page over a temporary vault and checks what its closed day shows and does. A
// test writes its records with open(), makes the page, then reads the widgets reached through
// closedDay() and clicks them. Clicks act on the model shared by fixture and page; where the page
// has to follow the model, settle() or saved() runs the event loop before the next check. The demo
// test stands apart from the fixture and builds its own model and page.
class ClosedDayTest : public DayFixture {
  protected:
    // Sets nothing but "closed", so a test adds just the review, letter or body it wants to see.
    static Entry closed(const QString& key) {
        Entry day = dayRecord(key);
        day.set(QStringLiteral("closed"), QStringLiteral("yes"));
        return day;
    }
    // Counts from kToday, not from the day being viewed: key(1) is 2025-03-13 and key(-3) is
    // 2025-03-09, even after the model has moved to another day.
    static QString key(int offset) {
        return Date::parse(QString::fromLatin1(kToday))->plus(offset).key();
    }
};

// The barest closed record: each optional block must fall back to its replacement or stay hidden.
// The evening line shows a stock sentence, the intention card gives way to its link and the letter
// card to the invitation.
TEST_F(ClosedDayTest, TodayWithoutLetterOrLineOrIntention) {
    open({closed(kToday)});
    auto p = page(wide);
    ClosedDay* c = p->closedDay();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->eveningLine()->text(), QStringLiteral("На сегодня достаточно."));
    EXPECT_FALSE(c->intentionCard()->isVisible());
    EXPECT_TRUE(c->intentionLink()->isVisible());
    EXPECT_FALSE(c->letterCard()->isVisible());
    ASSERT_TRUE(c->invitation()->isVisible());
    EXPECT_EQ(c->invitation()->text(), QStringLiteral("Оставить записку себе на утро"));
    EXPECT_FALSE(c->taskGroup()->isVisible());
    EXPECT_FALSE(c->plan()->isVisible()) << "tomorrow has neither tasks nor an intention";
    EXPECT_FALSE(c->demoMorning()->isVisible());
    QTest::mouseClick(c->invitation(), Qt::LeftButton);
    ASSERT_TRUE(model.panel());
    EXPECT_EQ(model.panel()->kind(), Panel::letter);
    // The panel must edit the record of the viewed day; the path follows from kind and key, so a
    // freshly built record is enough to compare with.
    EXPECT_EQ(model.panel()->entry()->path, closed(kToday).path);
}

TEST_F(ClosedDayTest, ReturnButtonFollowsTheViewedDayAndTheTypedTask) {
    Entry past = closed(key(-3));
    past.body = QStringLiteral("Спокойный день");
    // The past day's next day has a plan, which only today's closed day would show.
    open({closed(kToday), past, task(QStringLiteral("Назавтра"), key(-2))});
    auto p = page(wide);
    struct Case {
        const char* name;
        int offset;
        const char* draft;
        const char* button; // empty: absent
    };
    // Order matters, since one page and one model go through all the cases. The last case leaves
    // the past day in view with a blank draft, and the checks after the loop rely on that.
    const Case cases[] = {
        {"today, nothing typed", 0, "", "Продолжить день"},
        {"today, a task typed", 0, "купить", "Вернуться к черновику"},
        {"another day, a task typed", -3, "купить", "Вернуться к черновику"},
        {"another day, blanks typed", -3, "  ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.change(*Date::parse(key(c.offset)));
        // The whole map is read, changed and put back, so drafts of other days survive. In the
        // last case today still holds "купить" while the past day holds blanks: the hidden button
        // shows that only the viewed day's draft counts.
        Model::TextMap additions = model.additions();
        additions.insert(key(c.offset), QString::fromUtf8(c.draft));
        model.setAdditions(additions);
        settle();
        ASSERT_TRUE(p->closedDay());
        PlainButton* back = p->closedDay()->returnButton();
        // An empty string starts with the terminating zero, so the comparison expects the button
        // to be hidden.
        EXPECT_EQ(back->isVisible(), *c.button != 0);
        if (*c.button) {
            EXPECT_EQ(back->text(), QString::fromUtf8(c.button));
        }
    }
    // A past closed day without a letter shows neither card nor invitation, nor a plan.
    EXPECT_FALSE(p->closedDay()->invitation()->isVisible());
    EXPECT_FALSE(p->closedDay()->plan()->isVisible());
    // The past record has a body, which is its intention, so the card replaces the link.
    EXPECT_TRUE(p->closedDay()->intentionCard()->isVisible());
    EXPECT_FALSE(p->closedDay()->intentionLink()->isVisible());
}

TEST_F(ClosedDayTest, ReopeningShowsTheWorkingDay) {
    open({closed(kToday)});
    auto p = page(wide);
    QTest::mouseClick(p->closedDay()->returnButton(), Qt::LeftButton);
    // Reopening writes to the vault; the state is read only after that commit has ended and the
    // page has followed.
    saved();
    EXPECT_EQ(p->state(), Today::State::working);
}

TEST_F(ClosedDayTest, LetterCardTasksAndTomorrowsPlan) {
    Entry day = closed(kToday);
    day.set(QStringLiteral("toSelf"), QStringLiteral("Начни с прогулки"));
    day.set(QStringLiteral("review"), QStringLiteral("Пирог удался"));
    QList<Entry> records{day};
    // 81 tasks are one more than the group lists at first, so a click on "show more" goes from 80
    // rows to 81 and leaves the button nothing to do. Two-digit padding gives "Дело 00" to "Дело
    // 80".
    for (int i = 0; i < 81; ++i)
        records.append(task(QStringLiteral("Дело %1").arg(i, 2, 10, QChar('0')), kToday));
    for (int i = 0; i < 5; ++i)
        records.append(task(QStringLiteral("Завтра %1").arg(i), key(1)));
    open(records);
    auto p = page(wide);
    ClosedDay* c = p->closedDay();
    EXPECT_EQ(c->eveningLine()->text(), QStringLiteral("Пирог удался"));
    ASSERT_TRUE(c->letterCard()->isVisible());
    EXPECT_EQ(c->letterText()->text(), QStringLiteral("Начни с прогулки"));
    EXPECT_FALSE(c->invitation()->isVisible());

    ASSERT_TRUE(c->taskGroup()->isVisible());
    EXPECT_FALSE(c->taskGroup()->expanded());
    EXPECT_EQ(c->taskRows()->rows().size(), 80);
    // Qt reports a widget inside a hidden parent as not visible, so the group is opened before its
    // button is checked and clicked.
    c->taskGroup()->setExpanded(true);
    ASSERT_TRUE(c->showMore()->isVisible());
    QTest::mouseClick(c->showMore(), Qt::LeftButton);
    EXPECT_EQ(c->taskRows()->rows().size(), 81);
    EXPECT_FALSE(c->showMore()->isVisible());

    ASSERT_TRUE(c->plan()->isVisible());
    EXPECT_EQ(c->plan()->title(), QStringLiteral("План на ") +
                                      Date::parse(key(1))->displayDate(QStringLiteral("d MMMM")));
    c->plan()->setExpanded(true);
    int shown = 0;
    // Counts the titles on screen, not the length of the list: each visible one adds 1, and
    // tomorrow's five tasks must give 3.
    for (ClampedLabel* title : c->planTitles())
        shown += title->isVisible();
    EXPECT_EQ(shown, 3);
    QTest::mouseClick(c->openPlan(), Qt::LeftButton);
    EXPECT_EQ(model.date().key(), key(1));
}

TEST_F(ClosedDayTest, NarrowEditRowStacks) {
    open({closed(kToday)});
    auto wideDay = page(wide);
    EXPECT_TRUE(wideDay->closedDay()->edits()->horizontal());
    // Made by hand because page() takes the width from the metrics, while this case needs a fixed
    // 260.
    auto narrowDay = std::make_unique<Today>(&model);
    narrowDay->setMetrics(narrow);
    narrowDay->resize(260, 1200);
    narrowDay->show();
    settle();
    ClosedDay* c = narrowDay->closedDay();
    EXPECT_FALSE(c->edits()->horizontal());
    const QRect outcome = c->changeOutcome()->geometry();
    const QRect intention = c->intentionLink()->geometry();
    // QRect::bottom() is top + height - 1, hence the + 1. An outcome button at top 0 with height
    // 20 has bottom 19, so the link must start at 32 for a gap of 12.
    EXPECT_EQ(intention.top() - (outcome.bottom() + 1), 12);
    EXPECT_EQ(intention.left(), outcome.left());
}

} // namespace

namespace {

// Record texts are the user's words, never markup.
TEST_F(ClosedDayTest, RecordTextsShowAsPlainText) {
    Entry day = closed(kToday);
    day.set(QStringLiteral("review"), QStringLiteral("<b>жирно</b>"));
    day.set(QStringLiteral("toSelf"), QStringLiteral("<img src=\"x.png\">"));
    open({day});
    auto p = page(wide);
    ClosedDay* c = p->closedDay();
    // text() returns the string as it was set under any format, so only the format proves that
    // tags are not interpreted. QLabel's default, Qt::AutoText, would render text that looks like
    // markup.
    EXPECT_EQ(c->eveningLine()->textFormat(), Qt::PlainText);
    EXPECT_EQ(c->letterText()->textFormat(), Qt::PlainText);
    EXPECT_EQ(c->letterText()->text(), QStringLiteral("<img src=\"x.png\">"));
}

} // namespace

namespace {

// "Утро Ильвара" belongs to the demo's example day, closed, while no focus timer runs.
TEST(ClosedDayDemoTest, TheDemoMorningButtonOnlyOnTheExampleDay) {
    // No fixture runs SetUp() here, so the test clears the preferences itself before the model is
    // made.
    prefs().clear();
    Model model;
    model.startDemo();
    ASSERT_TRUE(model.isIlvarDay());
    // Closes the example day with the model's own evening records. The check below follows without
    // a wait, so the demo's commit must take effect at once.
    model.commit(model.eveningEntries(model.day(), {}));
    ASSERT_TRUE(model.day().get(QStringLiteral("closed")) == QStringLiteral("yes"));
    Today page(&model);
    page.setMetrics(WorkspaceSize{1200, 800, 0});
    page.resize(800, 1200);
    page.show();
    settle();
    ASSERT_TRUE(page.closedDay());
    FormAction* morning = page.closedDay()->demoMorning();
    EXPECT_TRUE(morning->isVisible());
    EXPECT_EQ(morning->text(), QStringLiteral("Утро Ильвара"));

    // value(0) yields an empty entry if there are no tasks; the hasFocus() check below would then
    // stop the test.
    model.focus(model.tasks().value(0));
    settle();
    ASSERT_TRUE(model.hasFocus());
    EXPECT_FALSE(page.closedDay()->demoMorning()->isVisible()) << "a focus timer runs";
    model.endFocus();
    settle();
    ASSERT_TRUE(page.closedDay());
    EXPECT_TRUE(page.closedDay()->demoMorning()->isVisible());
    QTest::mouseClick(page.closedDay()->demoMorning(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(model.isIlvarDay()) << "the next morning";
}

} // namespace
