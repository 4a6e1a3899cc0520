// The focus page: its texts in each state of the timer and its buttons.
#include "DayFixture.h"

#include "day/FocusView.h"
#include "design/ClampedLabel.h"
#include "design/FormAction.h"
#include "design/PlainButton.h"
#include "language/AppLanguage.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <cmath>

using namespace day_test;

namespace {

// Checks the focus page against a clock moved by hand, so that minutes go by without waiting. The
// focus, its deadline and the remaining time belong to the model; the page shows them and sends
// its button presses back. Tests therefore call model.focus() before they build the page, move
// time with pass(), and compare the ring and the buttons with the state of the model.
class FocusViewTest : public DayFixture {
  protected:
    // The fixture goes first, then the model is given the clock. The lambda reads m_system at each
    // call, so changing the field is enough to change the time.
    void SetUp() override {
        DayFixture::SetUp();
        m_system = at(QString::fromLatin1(kToday), 10, 0);
        model.systemClock = [this] { return m_system; };
    }
    // Built for a focus already set in the model. The view is shown because isVisible() is false
    // for the children of a hidden widget, and the caller owns it.
    std::unique_ptr<FocusView> view() {
        auto v = std::make_unique<FocusView>(&model);
        v->setMetrics(wide);
        v->resize(900, 800);
        v->show();
        settle();
        return v;
    }
    // The clock moves before the tick, since the tick is when the model compares the time with its
    // deadline.
    void pass(double seconds) {
        m_system = Date::fromSeconds(m_system.seconds() + seconds);
        model.tick();
        settle();
    }
    Date m_system;
};

TEST_F(FocusViewTest, RunningPausedAndResumed) {
    Entry t = task(QStringLiteral("Написать письмо"), kToday, true);
    // The length of the timer comes from this text field: "45" gives a ring that starts at 45:00.
    t.set(QStringLiteral("minutes"), QStringLiteral("45"));
    open({t, dayRecord(kToday)});
    model.focus(row(t.path));
    auto v = view();
    EXPECT_EQ(v->header()->text(), QStringLiteral("ФОКУС   /   OMBRINA DAY"));
    EXPECT_EQ(v->title()->text(), QStringLiteral("Написать письмо"));
    EXPECT_EQ(v->ring()->time(), QStringLiteral("45:00"));
    EXPECT_EQ(v->ring()->state(), QStringLiteral("В работе"));
    EXPECT_EQ(v->pauseButton()->text(), QStringLiteral("Пауза"));
    EXPECT_TRUE(v->finishButton()->isVisible());

    pass(600);
    // 45 minutes are 2700 seconds; less 600 that leaves 2100, or 35:00.
    EXPECT_EQ(v->ring()->time(), QStringLiteral("35:00"));
    QTest::mouseClick(v->pauseButton(), Qt::LeftButton);
    settle();
    // A pause removes the deadline instead of moving it, so passing time has nothing to run
    // against.
    EXPECT_FALSE(model.deadline());
    EXPECT_EQ(v->ring()->state(), QStringLiteral("На паузе"));
    EXPECT_EQ(v->pauseButton()->text(), QStringLiteral("Продолжить"));
    pass(300);
    EXPECT_EQ(v->ring()->time(), QStringLiteral("35:00")) << "paused time stands still";
    QTest::mouseClick(v->pauseButton(), Qt::LeftButton);
    ASSERT_TRUE(model.deadline());
    // Resuming sets a new deadline from the current time. The clock stands at 10:15 after ten
    // minutes of work and five of pause, and 2100 seconds more make it 10:50 instead of the first
    // 10:45.
    EXPECT_DOUBLE_EQ(model.deadline()->seconds(), m_system.seconds() + 2100);
}

TEST_F(FocusViewTest, FinishedStateAndFinishingTheTask) {
    Entry t = task(QStringLiteral("Короткое"), kToday, true);
    t.set(QStringLiteral("minutes"), QStringLiteral("1"));
    open({t, dayRecord(kToday)});
    model.focus(row(t.path));
    auto v = view();
    // One second past the single minute, so the ring also has to stop at zero and not go below it.
    pass(61);
    ASSERT_TRUE(model.focusFinished());
    EXPECT_EQ(v->ring()->time(), QStringLiteral("00:00"));
    EXPECT_EQ(v->ring()->state(), QStringLiteral("Время вышло"));
    EXPECT_DOUBLE_EQ(v->ring()->fraction(), 0);
    EXPECT_EQ(v->pauseButton()->text(), QStringLiteral("Продолжить"));
    // The button reads as it does in a pause, but with no time left there is nothing to resume;
    // finishing the task stays possible.
    EXPECT_FALSE(v->pauseButton()->isEnabled());
    ASSERT_TRUE(v->finishButton()->isVisible());
    EXPECT_TRUE(v->finishButton()->isEnabled());

    QTest::mouseClick(v->finishButton(), Qt::LeftButton);
    // Page and focus change at once, before the write is waited for; only the done mark depends on
    // saved().
    EXPECT_EQ(model.page(), Page::today);
    EXPECT_FALSE(model.hasFocus());
    saved();
    EXPECT_TRUE(row(t.path).done());
    EXPECT_EQ(model.toast(), QStringLiteral("Готово"));
}

TEST_F(FocusViewTest, EscapeReturnsToTheOriginWithTheTimerRunning) {
    const Entry t = task(QStringLiteral("Дело"), kToday, true);
    const QString past = Date::parse(QString::fromLatin1(kToday))->plus(-2).key();
    open({t, dayRecord(kToday)});
    // The focus starts from a past day, so the way back can be told from a plain jump to today.
    model.change(*Date::parse(past));
    model.focus(row(t.path));
    ASSERT_EQ(model.page(), Page::focus);
    auto v = view();
    QTest::keyClick(v.get(), Qt::Key_Escape);
    EXPECT_EQ(model.page(), Page::today);
    EXPECT_EQ(model.date().key(), past);
    // Leaving the page is not stopping: the deadline stays, and only the stop button below ends
    // the focus.
    EXPECT_TRUE(model.hasFocus());
    EXPECT_TRUE(model.deadline().has_value());

    model.focus(row(t.path));
    QTest::mouseClick(v->stopButton(), Qt::LeftButton);
    EXPECT_FALSE(model.hasFocus());
    EXPECT_EQ(model.page(), Page::today);
}

// The root swaps the workspace for the focus page; the keyboard focus stays behind on the
// hidden page, so Escape must not depend on the focus being inside this one.
TEST_F(FocusViewTest, EscapeWorksWithTheFocusLeftOnThePageItReplaced) {
    const Entry t = task(QStringLiteral("Дело"), kToday, true);
    open({t, dayRecord(kToday)});
    QWidget window;
    window.resize(900, 800);
    auto* previous = new QLineEdit(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    previous->setFocus();
    model.focus(row(t.path));
    // The window is the parent of both the field and the view and deletes them, hence the bare
    // pointers.
    auto* v = new FocusView(&model, &window);
    previous->hide();
    v->setGeometry(window.rect());
    v->setMetrics(wide);
    v->show();
    settle();
    // The condition the test is about: with the focus inside the view, Escape would arrive there
    // anyway.
    ASSERT_FALSE(v->isAncestorOf(QApplication::focusWidget()));
    // Hiding the field may leave no focus widget at all; the key then goes to the window itself.
    QWidget* keyboard = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
    QTest::keyClick(keyboard, Qt::Key_Escape);
    EXPECT_EQ(model.page(), Page::today);
    EXPECT_TRUE(model.hasFocus());
}

TEST_F(FocusViewTest, ALargerTextSizeGrowsTheRingTheTitleAndTheTime) {
    const Entry t = task(QStringLiteral("Дело"), kToday, true);
    open({t, dayRecord(kToday)});
    model.focus(row(t.path));
    auto v = view();
    EXPECT_EQ(v->ring()->width(), 257);
    const double title = v->title()->font().pointSizeF();
    const WorkspaceSize larger{1200, 800, 4};
    // At a unit of 1 the sizes below would match even if setMetrics() did nothing.
    ASSERT_GT(larger.unit(), 1);
    v->setMetrics(larger);
    settle();
    // The width is rounded up to whole pixels: a unit of 1.25 would turn 257 into 321.25 and then
    // 322. The font size may stay fractional, so it is compared with a tolerance.
    EXPECT_EQ(v->ring()->width(), int(std::ceil(257 * larger.unit())));
    EXPECT_NEAR(v->title()->font().pointSizeF(), title * larger.unit(), 0.01);
}

TEST_F(FocusViewTest, AnotherInterfaceLanguageReachesThePage) {
    const Entry t = task(QStringLiteral("Дело"), kToday, true);
    open({t, dayRecord(kToday)});
    model.focus(row(t.path));
    auto v = view();
    // The expected texts are read from the translation table, so a reworded translation does not
    // break the test.
    const auto english = [](const char* russian) {
        return AppLanguage::translations().value(QString::fromUtf8(russian));
    };
    AppLanguage::shared().setCode(QStringLiteral("en"));
    settle();
    EXPECT_EQ(v->header()->text(), english("ФОКУС   /   OMBRINA DAY"));
    EXPECT_EQ(v->finishButton()->text(), english("Завершить дело"));
    EXPECT_EQ(v->collapseButton()->text(), english("Свернуть таймер"));
    EXPECT_EQ(v->stopButton()->text(), english("Остановить таймер"));
    EXPECT_EQ(v->pauseButton()->text(), english("Пауза"));
    // The same view has to follow the language back as well, without being rebuilt.
    AppLanguage::shared().setCode(QStringLiteral("ru"));
    settle();
    EXPECT_EQ(v->header()->text(), QStringLiteral("ФОКУС   /   OMBRINA DAY"));
}

TEST_F(FocusViewTest, ATaskGoneFromTheSnapshotLeavesTimeForYourself) {
    const Entry t = task(QStringLiteral("Дело"), kToday, true);
    open({t, dayRecord(kToday)});
    model.focus(row(t.path));
    // Points the running focus at a path with no record. The page then has a timer but no task, so
    // it shows a neutral title and offers nothing to finish.
    model.setFocusPath(QStringLiteral("Дела/нет такого.md"));
    auto v = view();
    EXPECT_EQ(v->title()->text(), QStringLiteral("Время для себя"));
    EXPECT_FALSE(v->finishButton()->isVisible());
}

} // namespace
