// The example day: its steps and when each may be left, the sample task and note, the closing
// buttons over the welcome screen and elsewhere, keys, and the fade between steps.
#include "tutorial/Walkthrough.h"

#include "TutorialFixture.h"
#include "design/ClampedLabel.h"
#include "design/FormAction.h"
#include "design/Landscape.h"
#include "design/PlainButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace tutorial_test;

namespace {

// The frame owns the walkthrough, so walk is valid only while frame lives. Tests unpack both and
// keep them to the end of their scope.
struct Shown {
    std::unique_ptr<PanelFrame> frame;
    Walkthrough* walk;
};

// Sets the panel on the model first, as the real way in would, so that a test can later see the
// closing buttons clear it. The model must outlive the result.
Shown open(Model* model) {
    model->setPanel(Panel(Panel::walkthrough));
    auto frame = std::make_unique<PanelFrame>(600);
    auto* walk = frame->hold(new Walkthrough(model, frame.get()));
    walk->setFixedWidth(552);
    frame->show();
    settle();
    // Moving the unique_ptr hands over ownership without moving the widget itself, so walk still
    // points at the same object.
    return {std::move(frame), walk};
}

// Asks whether the widget would be seen once its window is shown. A button counts as hidden when
// it or a parent below the window is hidden, whatever the state of the window itself.
bool showing(const QWidget* w) {
    return w->isVisibleTo(w->window());
}

/// Types over the field's text as the keyboard would (the test keyboard knows only ASCII).
void retype(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    // Deletes the selection. On an empty field it does nothing, and retyping "" simply leaves the
    // field empty.
    field->del();
    field->insert(text);
}

void append(QLineEdit* field, const QString& text) {
    // Moves the cursor to the end without selecting, so the old text is kept and the new text
    // follows it.
    field->end(false);
    field->insert(text);
}

/// Steps change at once, so each test reads the new step right away.
class Walk : public TutorialTest {
  protected:
    // Written after the base setup so that it holds for the test body; the fade test turns motion
    // on again for itself.
    void SetUp() override {
        TutorialTest::SetUp();
        QSettings().setValue(QStringLiteral("motion"), false);
    }
};

} // namespace

TEST_F(Walk, MorningStartsWithTheSampleTaskAndNeedsAnyTask) {
    auto model = welcome();
    auto [frame, walk] = open(model.get());
    // step() counts from 0 while the line on screen counts from 1, so step 0 reads as "Шаг 1 из
    // 3".
    EXPECT_EQ(walk->step(), 0);
    EXPECT_EQ(walk->taskField()->text(), s("Купить яблоки по дороге домой"));
    EXPECT_EQ(walk->taskField()->placeholderText(), s("Главное дело"));
    EXPECT_EQ(walk->stepLine()->text(), s("Шаг 1 из 3  ·  Утро"));
    EXPECT_EQ(walk->title()->text(), s("Что сегодня важно?"));
    EXPECT_FALSE(walk->header()->night());
    EXPECT_FALSE(showing(walk->backButton()));
    EXPECT_EQ(walk->nextButton()->text(), s("Начать день"));
    // The sample task is enough to go on with; nothing has to be typed first.
    EXPECT_TRUE(walk->nextButton()->isEnabled());
    EXPECT_TRUE(walk->nextButton()->primary());
    EXPECT_FALSE(walk->taskField()->hasFocus()) << "nothing takes the focus by itself";

    // Only text that is blank after trimming blocks the step: three spaces or a tab do, while " x
    // " passes because "x" is left. The order takes the button from enabled to disabled and back
    // again.
    const std::pair<const char*, bool> texts[] = {
        {"", false}, {"   ", false}, {"\t", false}, {"Позвонить маме", true}, {" x ", true}};
    for (const auto& [text, enabled] : texts) {
        retype(walk->taskField(), s(text));
        EXPECT_EQ(walk->nextButton()->isEnabled(), enabled) << "\"" << text << "\"";
        // The button and canAdvance() must agree for every text, or a step could be left by one
        // way and not by another.
        EXPECT_EQ(walk->canAdvance(), enabled);
    }
}

TEST_F(Walk, DayNeedsTheTaskTickedOffAndTheRowFollowsIt) {
    auto model = welcome();
    auto [frame, walk] = open(model.get());
    // The two spaces on each side are there to show that the row's title is trimmed.
    retype(walk->taskField(), s("  Позвонить маме  "));
    click(walk->nextButton());
    ASSERT_EQ(walk->step(), 1);
    EXPECT_FALSE(walk->taskField()->hasFocus()) << "moving on releases the keyboard";
    EXPECT_EQ(walk->stepLine()->text(), s("Шаг 2 из 3  ·  День"));
    EXPECT_EQ(walk->nextButton()->text(), s("Перейти к вечеру"));
    EXPECT_FALSE(walk->nextButton()->isEnabled());
    EXPECT_TRUE(showing(walk->backButton()));
    EXPECT_EQ(walk->taskRow()->title(), s("Позвонить маме")) << "shown trimmed";
    EXPECT_EQ(walk->taskRow()->symbolName(), s("circle"));
    EXPECT_EQ(walk->taskRow()->accessibleName(), s("Завершить дело Позвонить маме"));
    EXPECT_EQ(walk->dayLine()->text(),
              s("Представьте, что дело сделано. Нажмите на кружок слева от него."));

    // The row is a toggle. This click ticks the task and the next one unticks it, and the button,
    // symbol and accessible name have to follow both ways.
    click(walk->taskRow());
    EXPECT_TRUE(walk->done());
    EXPECT_TRUE(walk->nextButton()->isEnabled());
    EXPECT_EQ(walk->taskRow()->symbolName(), s("checkmark.circle.fill"));
    EXPECT_EQ(walk->taskRow()->accessibleName(), s("Вернуть дело Позвонить маме"));
    // Only the opening word is compared, so the rest of the sentence may be reworded freely.
    EXPECT_TRUE(walk->dayLine()->text().startsWith(s("Готово.")));

    click(walk->taskRow());
    EXPECT_FALSE(walk->done());
    EXPECT_FALSE(walk->nextButton()->isEnabled());
    EXPECT_EQ(walk->taskRow()->symbolName(), s("circle"));
}

TEST_F(Walk, EditingTheTaskOpensItAgain) {
    auto model = welcome();
    auto [frame, walk] = open(model.get());
    click(walk->nextButton());
    click(walk->taskRow());
    ASSERT_TRUE(walk->done());
    click(walk->backButton());
    ASSERT_EQ(walk->step(), 0);
    EXPECT_EQ(walk->taskField()->text(), s("Купить яблоки по дороге домой"));
    EXPECT_TRUE(walk->done()) << "coming back changes nothing by itself";
    // This edit, not the way back to the morning, is what clears the tick: done() was still true
    // just before it.
    append(walk->taskField(), s(" и молоко"));
    EXPECT_FALSE(walk->done());
    click(walk->nextButton());
    EXPECT_EQ(walk->taskRow()->title(), s("Купить яблоки по дороге домой и молоко"));
    // The changed task has to be ticked again before the evening can be reached.
    EXPECT_FALSE(walk->nextButton()->isEnabled());
}

TEST_F(Walk, EveningNeedsALineAndTheSampleNeverOverwritesOne) {
    auto model = welcome();
    auto [frame, walk] = open(model.get());
    click(walk->nextButton());
    click(walk->taskRow());
    click(walk->nextButton());
    ASSERT_EQ(walk->step(), 2);
    EXPECT_TRUE(walk->header()->night());
    EXPECT_EQ(walk->stepLine()->text(), s("Шаг 3 из 3  ·  Вечер"));
    EXPECT_EQ(walk->nextButton()->text(), s("Сохранить итог"));
    EXPECT_FALSE(walk->nextButton()->isEnabled());
    EXPECT_TRUE(walk->sampleButton()->isEnabled());

    // Blanks count as an empty note for both buttons: saving stays disabled and the sample stays
    // on offer.
    retype(walk->noteField(), s("   "));
    EXPECT_FALSE(walk->nextButton()->isEnabled()) << "blanks are no line";
    EXPECT_TRUE(walk->sampleButton()->isEnabled());
    click(walk->sampleButton());
    // The sample replaces the three blanks instead of being added to them, so the note equals the
    // sample exactly.
    EXPECT_EQ(walk->note(), s("Тимша сам разложил яблоки в форме. Получилось целое солнце."));
    EXPECT_FALSE(walk->sampleButton()->isEnabled());
    EXPECT_TRUE(walk->nextButton()->isEnabled());

    retype(walk->noteField(), s("Гуляли"));
    EXPECT_FALSE(walk->sampleButton()->isEnabled()) << "typed text greys it out";
    // A click on the disabled button must leave the typed note as it is.
    click(walk->sampleButton());
    EXPECT_EQ(walk->note(), s("Гуляли"));
}

TEST_F(Walk, ClosingStepShowsTheDayAndGoesBackWithTheNoteKept) {
    auto model = welcome();
    auto [frame, walk] = open(model.get());
    click(walk->nextButton());
    click(walk->taskRow());
    click(walk->nextButton());
    // Typed with outer spaces to tell two texts apart: the closing page shows the note trimmed,
    // while the field keeps it exactly as typed.
    retype(walk->noteField(), s("  Долго гуляли  "));
    click(walk->nextButton());
    ASSERT_EQ(walk->step(), 3);
    EXPECT_EQ(walk->title()->text(), s("День Ильвара завершён"));
    // The closing page lies outside the "из 3" count, so it has no step line, and its own two
    // buttons replace the next button.
    EXPECT_FALSE(showing(walk->stepLine()));
    EXPECT_FALSE(showing(walk->nextButton()));
    EXPECT_TRUE(showing(walk->lessonsButton()));
    EXPECT_TRUE(showing(walk->finishButton()));
    EXPECT_TRUE(walk->header()->night());
    EXPECT_EQ(walk->closingTask()->text(), s("Купить яблоки по дороге домой"));
    EXPECT_EQ(walk->closingTask()->maxLines(), 2);
    EXPECT_EQ(walk->closingNote()->text(), s("Долго гуляли"));
    EXPECT_EQ(walk->closingNote()->maxLines(), 3);
    EXPECT_TRUE(walk->closingNote()->font().italic());

    click(walk->backButton());
    EXPECT_EQ(walk->step(), 2);
    EXPECT_EQ(walk->noteField()->text(), s("  Долго гуляли  "));
    // Two more clicks lead from step 2 to step 0, where the back button disappears again.
    click(walk->backButton());
    click(walk->backButton());
    EXPECT_EQ(walk->step(), 0);
    EXPECT_FALSE(showing(walk->backButton()));
}

TEST_F(Walk, TheLastButtonCreatesAJournalOnlyOverTheWelcomeScreen) {
    // Plays the whole day on the given model and returns the last button's label. The label is
    // read before the click, which closes the panel. Checks in here are EXPECTs because ASSERT
    // cannot be used in a function that returns a value.
    auto finish = [](Model* model) {
        auto [frame, walk] = open(model);
        click(walk->nextButton());
        click(walk->taskRow());
        click(walk->nextButton());
        click(walk->sampleButton());
        click(walk->nextButton());
        const QString label = walk->finishButton()->text();
        EXPECT_TRUE(walk->finishButton()->primary());
        click(walk->finishButton());
        return label;
    };
    auto onWelcome = welcome();
    EXPECT_EQ(finish(onWelcome.get()), s("Создать дневник…"));
    // Over the welcome screen the button leaves a request in the model and closes the panel.
    EXPECT_TRUE(onWelcome->createAfterTour());
    EXPECT_FALSE(onWelcome->panel());

    auto journalModel = openJournal();
    // Starting from true makes the check below meaningful: a flag that was false all along would
    // pass even if the button never touched it.
    journalModel->setCreateAfterTour(true); // a stale request is cleared too
    EXPECT_EQ(finish(journalModel.get()), s("Вернуться"));
    EXPECT_FALSE(journalModel->createAfterTour());
    EXPECT_FALSE(journalModel->panel());
}

TEST_F(Walk, WritesNothingToTheModel) {
    auto model = openJournal();
    // Taken before the panel opens, so whatever the walkthrough might add to the rows would show
    // up in the comparison.
    const Snapshot before = model->snap();
    auto [frame, walk] = open(model.get());
    click(walk->nextButton());
    click(walk->taskRow());
    click(walk->nextButton());
    click(walk->sampleButton());
    // Stops at the closing step without pressing its last button, since that one does change the
    // model.
    click(walk->nextButton());
    EXPECT_EQ(model->snap().rows, before.rows);
    EXPECT_TRUE(model->draftTask().isEmpty());
    EXPECT_TRUE(model->panel()) << "still open";
}

TEST_F(Walk, LinksLeaveForTheTopicsOrCloseThePanel) {
    auto model = welcome();
    auto [frame, walk] = open(model.get());
    // The topics link only emits a signal and leaves the panel open, whereas the close link clears
    // the panel on the model.
    QSignalSpy topics(walk, &Walkthrough::topicsRequested);
    EXPECT_EQ(walk->topicsButton()->text(), s("Все темы"));
    click(walk->topicsButton());
    EXPECT_EQ(topics.count(), 1);
    EXPECT_TRUE(model->panel());
    EXPECT_EQ(walk->closeButton()->text(), s("Закрыть пример"));
    click(walk->closeButton());
    EXPECT_FALSE(model->panel());
}

TEST_F(Walk, ReturnPressesTheEnabledPrimaryAndEscapeCloses) {
    auto model = welcome();
    auto [frame, walk] = open(model.get());
    frame->activateWindow();
    // Keyboard focus takes effect only in an active window, so the key checks below would mean
    // nothing without this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    walk->taskField()->setFocus();
    QTest::keyClick(walk->taskField(), Qt::Key_Return);
    EXPECT_EQ(walk->step(), 1);
    // Sent to the frame because moving on has taken the focus out of the task field. The next
    // button is disabled until the task is ticked, so the key must not get past it.
    QTest::keyClick(frame.get(), Qt::Key_Return);
    EXPECT_EQ(walk->step(), 1) << "not done yet";
    click(walk->taskRow());
    // Key_Enter is the keypad's key and has to work like Key_Return.
    QTest::keyClick(frame.get(), Qt::Key_Enter);
    EXPECT_EQ(walk->step(), 2);
    QTest::keyClick(frame.get(), Qt::Key_Escape);
    EXPECT_FALSE(model->panel());
}

TEST_F(Walk, StepsFadeIntoEachOtherWhenMotionIsAllowed) {
    // Overrides the setting made in SetUp(), and does so before the walkthrough is built.
    QSettings().setValue(QStringLiteral("motion"), true);
    auto model = welcome();
    auto [frame, walk] = open(model.get());
    QSignalSpy shown(walk, &Walkthrough::stepShown);
    click(walk->nextButton());
    // The step changes at the start of the fade: step() is already 1 and the old page already
    // hidden while the new one is still fading in.
    EXPECT_EQ(walk->step(), 1);
    EXPECT_TRUE(walk->fading());
    EXPECT_TRUE(showing(walk->page(1)));
    EXPECT_FALSE(showing(walk->page(0)));
    ASSERT_TRUE(waitUntil([&] { return !walk->fading(); }));
    EXPECT_EQ(shown.count(), 1);
    // The graphics effect must be gone once the fade ends, leaving the page to be painted
    // normally.
    EXPECT_EQ(walk->page(1)->graphicsEffect(), nullptr);

    // The motion setting is still true here, so this shows that reduce motion wins over it.
    Accessibility::shared().setReduceMotion(true);
    click(walk->backButton());
    EXPECT_FALSE(walk->fading()) << "reduce motion changes steps at once";
    // stepShown is emitted without a fade too, and at once: the count goes from 1 to 2 with no
    // waiting.
    EXPECT_EQ(shown.count(), 2);
    EXPECT_TRUE(showing(walk->page(0)));
}

TEST_F(Walk, FollowsTheLanguage) {
    auto model = welcome();
    auto [frame, walk] = open(model.get());
    AppLanguage::shared().setCode(s("en"));
    testing_support::settle();
    // The view's own labels are translated in place, while the task field keeps its text because
    // it may hold the user's words.
    EXPECT_EQ(walk->stepLine()->text(), s("Step 1 of 3  ·  Morning"));
    EXPECT_EQ(walk->nextButton()->text(), s("Start Day"));
    EXPECT_EQ(walk->taskField()->text(), s("Купить яблоки по дороге домой"))
        << "the sample task was looked up when the example day began";
    auto english = welcome();
    // A walkthrough opened after the switch looks its sample up in the new language.
    auto shownEnglish = open(english.get());
    EXPECT_EQ(shownEnglish.walk->taskField()->text(), s("Buy apples on the way home"));
}
