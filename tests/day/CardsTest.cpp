// The small cards of the day: morning card, reflection prompt, first hint.
#include "DayFixture.h"

#include "day/FirstHint.h"
#include "day/FitLayout.h"
#include "day/MorningBridge.h"
#include "day/ReflectionPrompt.h"
#include "day/Today.h"
#include "design/FormAction.h"
#include "design/PlainButton.h"
#include "design/RowButton.h"
#include "design/SymbolLabel.h"
#include "model/Defaults.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

using namespace day_test;

namespace {

// Drives the day's small cards with real mouse clicks and checks both the widgets and the model
// state behind them. Each test first opens a journal with the records that bring up its card, then
// builds the card alone or takes it from a whole day page. Calls to settle or sync stand between
// an action and the checks that depend on refreshed widgets.
class CardsTest : public DayFixture {
  protected:
    // Days are counted from the fixture's fixed today, so key(-1) is the day before it whatever
    // the real clock says. The parse result is dereferenced unchecked: kToday must be a valid
    // date.
    static QString key(int offset) {
        return Date::parse(QString::fromLatin1(kToday))->plus(offset).key();
    }
    // Call it after open(), so that the card is built over the test's records. The card keeps
    // working on the fixture's model, which outlives the local pointer in each test.
    std::unique_ptr<MorningBridge> bridge() {
        auto b = std::make_unique<MorningBridge>(&model);
        b->setMetrics(wide);
        b->resize(700, 300);
        b->show();
        settle();
        return b;
    }
};

TEST_F(CardsTest, MorningCardWithALetterFoldsForTheDay) {
    Entry yesterday = dayRecord(key(-1));
    yesterday.set(QStringLiteral("closed"), QStringLiteral("yes"));
    yesterday.set(QStringLiteral("toSelf"), QStringLiteral("  Полей цветы  "));
    open({yesterday});
    // Set before the card is built, so that the letter alone has to make it visible.
    Defaults::shared().set(QStringLiteral("tips"), false);
    auto b = bridge();
    ASSERT_TRUE(b->isVisible()) << "the letter shows whatever the hints say";
    EXPECT_EQ(b->title()->text(), QStringLiteral("Записка себе"));
    EXPECT_EQ(b->letter()->text(), QStringLiteral("  Полей цветы  ")) << "shown as stored";
    EXPECT_EQ(b->letterLink()->text(),
              QStringLiteral("Из дневника за ") +
                  Date::parse(key(-1))->displayDate(QStringLiteral("d MMM yyyy")));
    QTest::mouseClick(b->header(), Qt::LeftButton);
    settle();
    b->sync();
    // The fold is kept in the model as the date it applies to rather than as a flag; unfolding
    // empties the string again.
    EXPECT_EQ(model.foldedMorning(), QString::fromLatin1(kToday));
    EXPECT_EQ(b->chevron()->symbolName(), QStringLiteral("chevron.right"));
    EXPECT_FALSE(b->letter()->isVisible());
    QTest::mouseClick(b->header(), Qt::LeftButton);
    b->sync();
    EXPECT_TRUE(model.foldedMorning().isEmpty());
    EXPECT_TRUE(b->letter()->isVisible());
    // The link leads to the day the letter was written on, so the model's date moves back by one.
    QTest::mouseClick(b->letterLink(), Qt::LeftButton);
    EXPECT_EQ(model.date().key(), key(-1));
}

TEST_F(CardsTest, WelcomeBackAfterAPauseOnlyWithHints) {
    // The only record lies five days back and carries no letter, which leaves the pause as the
    // card's reason to show.
    open({dayRecord(key(-5))});
    auto b = bridge();
    ASSERT_TRUE(b->isVisible());
    EXPECT_EQ(b->title()->text(), QStringLiteral("С возвращением"));
    EXPECT_TRUE(b->pauseText()->isVisible());
    EXPECT_EQ(b->restartLink()->text(), QStringLiteral("Перезапуск · 10 мин"));
    EXPECT_FALSE(b->letter()->isVisible());
    QTest::mouseClick(b->restartLink(), Qt::LeftButton);
    EXPECT_EQ(model.page(), Page::restart);
    Defaults::shared().set(QStringLiteral("tips"), false);
    // The card is synced by hand after the setting changes, so the check does not rely on the card
    // noticing the change itself.
    b->sync();
    EXPECT_FALSE(b->isVisible());
}

TEST_F(CardsTest, ReflectionPromptAndTheEveningBlock) {
    open({dayRecord(kToday), dayRecord(key(-1)),
          task(QStringLiteral("Главное"), kToday, true, true),
          task(QStringLiteral("Остальное"), kToday)});
    auto p = page(wide);
    WorkingDay* w = p->workingDay();
    ASSERT_TRUE(w->prompt()->isVisible());
    EXPECT_EQ(
        w->prompt()->message()->text(),
        QStringLiteral("Можно остановиться. В итоге дня вы сами выберете, что взять на завтра."));
    EXPECT_FALSE(w->eveningBlock()->isVisible());
    EXPECT_EQ(w->focusButton()->isVisible(), true) << "the open other task is the candidate";

    // A running save blocks only the way into the evening; staying on the day remains possible.
    // The flag is cleared again before the click below.
    model.setSaving(true);
    settle();
    EXPECT_FALSE(w->prompt()->evening()->isEnabled());
    EXPECT_TRUE(w->prompt()->stayButton()->isEnabled());
    model.setSaving(false);
    settle();

    // Staying swaps the prompt for the evening block. There is no settle here, so the swap must be
    // complete when the click returns. The page state remembers the dismissal by the day's key.
    QTest::mouseClick(w->prompt()->stayButton(), Qt::LeftButton);
    EXPECT_FALSE(w->prompt()->isVisible());
    EXPECT_TRUE(w->eveningBlock()->isVisible());
    EXPECT_EQ(p->pageState().dismissedDay, QString::fromLatin1(kToday));
}

TEST_F(CardsTest, PromptActionsStackOnANarrowCard) {
    open({});
    // Built without a day page, so that the test alone decides the card's width.
    ReflectionPrompt prompt(&model, false);
    prompt.setMetrics(wide);
    EXPECT_EQ(prompt.message()->text(),
              QStringLiteral("Что хочется запомнить из этого дня? Достаточно одной строки."));
    prompt.resize(700, 200);
    prompt.show();
    settle();
    EXPECT_TRUE(prompt.actions()->geometry().width() > 0);
    // Centres at most one pixel apart mean one row; the next check puts the stay button to the
    // right of the other.
    EXPECT_NEAR(prompt.stayButton()->geometry().center().y(),
                prompt.evening()->geometry().center().y(), 1);
    EXPECT_GT(prompt.stayButton()->geometry().left(), prompt.evening()->geometry().right());
    // At 180 pixels the two actions no longer fit side by side, so the stay button has to start
    // below the bottom edge of the other one.
    prompt.resize(180, 400);
    settle();
    EXPECT_GT(prompt.stayButton()->geometry().top(), prompt.evening()->geometry().bottom());
}

TEST_F(CardsTest, FirstHintOnTheFirstJournalDay) {
    // Today's record is the only one, which makes today the journal's first day.
    open({dayRecord(kToday)});
    auto p = page(wide);
    FirstHint* hint = p->workingDay()->firstHint();
    ASSERT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(), QStringLiteral("Намерение сохранено. Добавьте одно дело ниже и нажмите "
                                           "Return. Можно оставить день без дел."));
    QTest::mouseClick(hint->tutorialLink(), Qt::LeftButton);
    // An ASSERT rather than an EXPECT, because the next line dereferences the panel.
    ASSERT_TRUE(model.panel());
    EXPECT_EQ(model.panel()->kind(), Panel::walkthrough);
    QTest::mouseClick(hint->hideLink(), Qt::LeftButton);
    settle();
    // The hint is fetched from the page again instead of through the earlier pointer, so the check
    // concerns whichever hint the page holds after settling.
    EXPECT_FALSE(p->workingDay()->firstHint()->isVisible());
}

} // namespace
