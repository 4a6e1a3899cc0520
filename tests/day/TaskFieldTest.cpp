// The task field: drafts per day, adding a task, and what a failed or refused commit leaves.
#include "DayFixture.h"

#include "day/TaskField.h"
#include "day/Today.h"
#include "design/Glyph.h"
#include "records/TaskRow.h"
#include "records/TaskRows.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace day_test;

namespace {

// Types into the working day's task field and checks the draft, the added task and the focus.
// Typed text goes into the model's additions for the viewed day, and Return commits it as a task
// of that day. The field is emptied only when the commit succeeds and the text has not changed
// since. The tests store a record for the day first, because the helpers go through workingDay(),
// which needs a day already started.
class TaskFieldTest : public DayFixture {
  protected:
    void SetUp() override { DayFixture::SetUp(); }
    // The first field() is the task field, the second its line edit. It is looked up on each call,
    // so the helpers hold no pointer across changes of the page.
    QLineEdit* line(Today& p) { return p.workingDay()->field()->field(); }
    void type(Today& p, const QString& text) {
        line(p)->setFocus();
        typeText(line(p), text);
        settle();
    }
    // Lets the event loop run but does not wait for the write; tests that look at the stored task
    // call saved() afterwards.
    void enter(Today& p) {
        QTest::keyClick(line(p), Qt::Key_Return);
        settle();
    }
    // Searches the tasks of all days by exact title. Callers that use value(0) on an empty result
    // get an empty entry, not a crash.
    QList<Entry> tasksTitled(const QString& title) {
        QList<Entry> out;
        for (const Entry& e : rowsOf(Kind::task))
            if (e.title() == title) out.append(e);
        return out;
    }
};

TEST_F(TaskFieldTest, BlanksAddNothingAndStay) {
    open({dayRecord(kToday)});
    auto p = page(wide);
    type(*p, QStringLiteral("   "));
    EXPECT_FALSE(p->workingDay()->field()->returnButton()->isVisible());
    enter(*p);
    EXPECT_FALSE(model.saving());
    EXPECT_EQ(line(*p)->text(), QStringLiteral("   "));
    // The draft keeps the blanks as typed; trimming happens only when a task is added.
    EXPECT_EQ(model.additions().value(QString::fromLatin1(kToday)), QStringLiteral("   "));
    EXPECT_TRUE(rowsOf(Kind::task).isEmpty());
}

TEST_F(TaskFieldTest, ReturnAddsTheTrimmedLineAndEmptiesTheField) {
    open({dayRecord(kToday)});
    auto p = page(wide);
    type(*p, QStringLiteral("  Купить хлеб  "));
    EXPECT_TRUE(p->workingDay()->field()->returnButton()->isVisible());
    enter(*p);
    saved();
    const QList<Entry> added = tasksTitled(QStringLiteral("Купить хлеб"));
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added[0].get(QStringLiteral("date")), QString::fromLatin1(kToday));
    // The day has no main tasks yet, so the new one takes a free slot.
    EXPECT_TRUE(added[0].main());
    EXPECT_TRUE(line(*p)->text().isEmpty());
    EXPECT_FALSE(model.additions().contains(QString::fromLatin1(kToday)));
    EXPECT_TRUE(line(*p)->hasFocus()) << "the field keeps the focus across the write";
}

TEST_F(TaskFieldTest, TheThirdTaskIsMainTheFourthIsNot) {
    // Two of the three main slots are taken, one of them by a finished task, which still counts.
    // "Третье" gets the last slot and "Четвёртое" none.
    open({dayRecord(kToday), task(QStringLiteral("А"), kToday, true),
          task(QStringLiteral("Б"), kToday, true, true)});
    auto p = page(wide);
    type(*p, QStringLiteral("Третье"));
    enter(*p);
    saved();
    // The one field moves under the other tasks and keeps the keyboard.
    EXPECT_EQ(p->workingDay()->field()->parentWidget(), p->workingDay()->othersBlock());
    EXPECT_TRUE(line(*p)->hasFocus());
    type(*p, QStringLiteral("Четвёртое"));
    enter(*p);
    saved();
    EXPECT_TRUE(tasksTitled(QStringLiteral("Третье")).value(0).main());
    EXPECT_FALSE(tasksTitled(QStringLiteral("Четвёртое")).value(0).main());
    EXPECT_EQ(p->workingDay()->field()->field()->placeholderText(),
              QStringLiteral("Добавить дело"));
}

TEST_F(TaskFieldTest, EachDayKeepsItsOwnDraftAndAddsOnItsOwnDay) {
    const QString past = Date::parse(QString::fromLatin1(kToday))->plus(-3).key();
    open({dayRecord(kToday), dayRecord(past)});
    auto p = page(wide);
    type(*p, QStringLiteral("сегодняшнее"));
    model.change(*Date::parse(past));
    settle();
    EXPECT_TRUE(line(*p)->text().isEmpty());
    type(*p, QStringLiteral("давнее"));
    model.change(m_now);
    settle();
    EXPECT_EQ(line(*p)->text(), QStringLiteral("сегодняшнее"));
    model.change(*Date::parse(past));
    settle();
    EXPECT_EQ(line(*p)->text(), QStringLiteral("давнее"));
    // The task goes to the day in view, not to today, and today's unfinished draft stays
    // untouched.
    enter(*p);
    saved();
    EXPECT_EQ(tasksTitled(QStringLiteral("давнее")).value(0).get(QStringLiteral("date")), past);
    EXPECT_EQ(model.additions().value(QString::fromLatin1(kToday)), QStringLiteral("сегодняшнее"));
}

TEST_F(TaskFieldTest, TextTypedDuringTheWriteStays) {
    open({dayRecord(kToday)});
    auto p = page(wide);
    type(*p, QStringLiteral("Первое"));
    // Sent directly and not through enter(), whose settle() could let the write end before
    // saving() is checked.
    QTest::keyClick(line(*p), Qt::Key_Return);
    ASSERT_TRUE(model.saving());
    // Return while writing does nothing; the text typed on is kept after the write.
    typeText(line(*p), QStringLiteral(" и ещё"));
    // If this second Return were accepted, the longer text would be added as another task.
    QTest::keyClick(line(*p), Qt::Key_Return);
    EXPECT_FALSE(p->workingDay()->field()->returnButton()->isEnabled());
    saved();
    EXPECT_EQ(tasksTitled(QStringLiteral("Первое")).size(), 1);
    // The text is no longer the one that was committed, so the end of the write must not clear it.
    EXPECT_EQ(line(*p)->text(), QStringLiteral("Первое и ещё"));
    EXPECT_TRUE(tasksTitled(QStringLiteral("Первое и ещё")).isEmpty());
}

TEST_F(TaskFieldTest, AFailedWriteKeepsTheText) {
    open({dayRecord(kToday)});
    auto p = page(wide);
    // The vault folder is replaced behind the model's back: the write is refused.
    const QString moved = vault.path() + QStringLiteral("-moved");
    // The real folder moves aside and an empty one takes its path, so the path still exists but is
    // not the folder the model opened.
    ASSERT_TRUE(QDir().rename(vault.path(), moved));
    ASSERT_TRUE(QDir().mkdir(vault.path()));
    type(*p, QStringLiteral("Не записано"));
    enter(*p);
    // Waits only for the commit to end, whether or not it succeeded; the problem list tells how it
    // went.
    saved();
    EXPECT_EQ(model.problems().size(), 1);
    EXPECT_EQ(line(*p)->text(), QStringLiteral("Не записано"));
    EXPECT_EQ(model.additions().value(QString::fromLatin1(kToday)), QStringLiteral("Не записано"));
    QDir(vault.path()).removeRecursively();
    QDir().rename(moved, vault.path());
}

TEST_F(TaskFieldTest, EscapeLeavesTheFieldAndKeepsTheText) {
    open({dayRecord(kToday)});
    auto p = page(wide);
    type(*p, QStringLiteral("черновик"));
    EXPECT_TRUE(p->workingDay()->field()->typing());
    // Escape only ends the typing; the text stays in the field and no task is added.
    QTest::keyClick(line(*p), Qt::Key_Escape);
    EXPECT_FALSE(p->workingDay()->field()->typing());
    EXPECT_EQ(line(*p)->text(), QStringLiteral("черновик"));
}

} // namespace

namespace {

// The page updates in place: a toast, ticking a task and a rescan keep the typed text, the
// focus and the rows.
TEST_F(TaskFieldTest, ModelChangesKeepTheFieldAndTheRows) {
    const Entry t = task(QStringLiteral("Дело"), kToday, true);
    open({dayRecord(kToday), t});
    auto p = page(wide);
    WorkingDay* working = p->workingDay();
    // This local hides the fixture's row() helper, which is why the toggle below needs
    // this->row().
    TaskRow* row = working->mains()->row(t.path);
    ASSERT_TRUE(row);
    type(*p, QStringLiteral("недописанное"));
    // A place inside the text, since setting a line edit's text again moves the cursor to the end
    // and would show up in the last check.
    line(*p)->setCursorPosition(3);

    model.info(QStringLiteral("Сообщение"));
    settle();
    // Passes the stored record, not the local t, so the model toggles what it has read from the
    // vault.
    model.toggle(this->row(t.path));
    saved();
    model.refresh();
    ASSERT_TRUE(waitFor([this] { return !model.busy(); }));
    settle();

    EXPECT_EQ(p->workingDay(), working);
    // The same widget must still be there and show the task as done: it was updated, not replaced.
    EXPECT_EQ(working->mains()->row(t.path), row);
    EXPECT_TRUE(row->entry().done());
    EXPECT_EQ(line(*p)->text(), QStringLiteral("недописанное"));
    EXPECT_TRUE(line(*p)->hasFocus());
    EXPECT_EQ(line(*p)->cursorPosition(), 3);
}

} // namespace
