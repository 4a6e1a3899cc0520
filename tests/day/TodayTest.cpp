// The day page: its state from the model, its blocks and the task field.
#include "DayFixture.h"

#include "day/ClosedDay.h"
#include "day/FirstDay.h"
#include "day/SymbolLabel.h"
#include "day/TaskField.h"
#include "day/TaskRow.h"
#include "day/TaskRows.h"
#include "day/Today.h"
#include "design/FormAction.h"
#include "design/Surface.h"
#include "shell/ClampedLabel.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace day_test;

namespace {

class TodayTest : public DayFixture {
  protected:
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

QString key(int offset) {
    return Date::parse(QStringLiteral("2025-03-12"))->plus(offset).key();
}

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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.change(Date::parse(key(c.offset)).value());
        setIntent(QString::fromUtf8(c.intent));
        EXPECT_EQ(p->state(), c.state);
    }
    model.change(Date::parse(key(1)).value());
    setIntent(QString());
    setFirstTask(QStringLiteral("позвонить"));
    EXPECT_EQ(p->state(), Today::State::firstDay);
    setFirstTask(QString());
    ASSERT_EQ(p->state(), Today::State::working);
    EXPECT_EQ(p->workingDay()->intention()->text(),
              QStringLiteral("Как я хочу прожить этот день?"));
}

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

    setNow(at(kToday, 18, 10));
    settle();
    EXPECT_EQ(w->stopLabel()->text(), QStringLiteral("Время остановиться"));

    QTest::mouseClick(w->keepButton(), Qt::LeftButton);
    saved();
    EXPECT_EQ(model.day().get(QStringLiteral("dismiss")), QStringLiteral("yes"));
    EXPECT_TRUE(model.toast().isEmpty());
    EXPECT_FALSE(w->stopCard()->isVisible());
}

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
