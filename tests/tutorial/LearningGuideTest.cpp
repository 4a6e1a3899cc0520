// The tutorial browser as a user meets it: the stored lesson, moving between lessons, answers
// and the jump of the first lesson, the bar's buttons acting on the model, the height and text
// size rules, scrolling, the quick mode and the language.
#include "tutorial/LearningGuide.h"

#include "TutorialFixture.h"
#include "design/Fonts.h"
#include "design/FormAction.h"
#include "design/Landscape.h"
#include "design/PlainButton.h"
#include "design/SettingsLink.h"
#include "design/TutorialSizes.h"
#include "tutorial/LearningGuideLesson.h"
#include "tutorial/LearningGuideTopics.h"
#include "tutorial/Lesson.h"
#include "tutorial/LessonText.h"
#include "tutorial/Walkthrough.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace tutorial_test;

namespace {

// Keeps the sheet alive together with the browser inside it. The guide pointer does not own
// anything, so it may be used only while frame exists. Tests declare their model first, which
// makes the frame, and the browser in it, go away before the model they work on.
struct Shown {
    std::unique_ptr<PanelFrame> frame;
    LearningGuide* guide;
};

/// The browser in its sheet over `model`, with the tutorial panel open.
Shown open(Model* model) {
    // The panel is set on the model before the browser is built. The closing tests rely on this: a
    // check that the panel is gone proves something only if it was there to begin with.
    model->setPanel(Panel(Panel::walkthrough));
    auto frame = std::make_unique<PanelFrame>();
    auto* guide = frame->hold(new LearningGuide(model, frame.get()));
    frame->show();
    settle();
    // Moving the unique_ptr hands over ownership but leaves the frame object where it is, so the
    // raw guide pointer stays valid in the returned pair.
    return {std::move(frame), guide};
}

// The lesson id as the settings hold it, not as the browser shows it; the two differ when the
// stored id names no lesson. With nothing stored the result is an empty string.
QString stored() {
    return Defaults::shared().value(QStringLiteral("lesson")).toString();
}

// Asks whether the widget would be seen if its window were, so the answer does not depend on the
// window itself being on screen. A widget inside a hidden parent counts as hidden too, which is
// how a hidden browser or pane is noticed.
bool showing(const QWidget* w) {
    return w->isVisibleTo(w->window());
}

// Adds nothing to the fixture; the empty class only gives these tests a suite name of their own.
class Guide : public TutorialTest {};

} // namespace

// Starts with no lesson chosen, so the browser has to fall back to index 0, "map". One step on
// stores "intent" (row 1), and going back must write "map" explicitly, not merely show it.
TEST_F(Guide, FirstOpeningShowsTheFirstLessonAndLeadsToTheNext) {
    auto model = welcome();
    auto [frame, guide] = open(model.get());
    EXPECT_EQ(guide->index(), 0);
    EXPECT_TRUE(guide->topics()->row(0)->current());
    EXPECT_FALSE(guide->topics()->row(1)->current());
    EXPECT_EQ(guide->pane()->title()->text(), s("Что хочется вернуть в свой день?"));
    // There is nothing before the first lesson, so the back button is hidden here, and it must
    // appear as soon as the second lesson is shown.
    EXPECT_FALSE(showing(guide->backButton()));
    EXPECT_EQ(guide->mainButton()->text(), s("Следующая тема"));
    EXPECT_EQ(guide->width(), TutorialSizes::learningGuideBrowserWidth);

    click(guide->mainButton());
    EXPECT_EQ(stored(), s("intent"));
    EXPECT_EQ(guide->pane()->title()->text(), s("Зачем мне этот день?"));
    EXPECT_TRUE(guide->topics()->row(1)->current());
    EXPECT_TRUE(showing(guide->backButton()));
    click(guide->backButton());
    EXPECT_EQ(stored(), s("map"));
}

TEST_F(Guide, GroupHeadingsStandBeforeTheirFirstLessons) {
    auto model = welcome();
    auto [frame, guide] = open(model.get());
    LearningGuideTopics* topics = guide->topics();
    // An assertion, not an expectation: the loop below uses the row number as an index into
    // Lesson::all(), and row 4 is read by number afterwards.
    ASSERT_EQ(topics->rowCount(), 17);
    QStringList headings;
    // A row without a heading gives a null pointer and is skipped. Joining the lesson id to the
    // heading text checks the place and the wording at once, so a heading put one row too low
    // would show up as another id.
    for (qsizetype i = 0; i < topics->rowCount(); ++i)
        if (QLabel* h = topics->heading(i)) headings << Lesson::all()[i].id + u'=' + h->text();
    EXPECT_EQ(headings, (QStringList{s("intent=День с Ильваром"), s("week=Планы и итоги"),
                                     s("archive=Ваши записи")}));
    EXPECT_EQ(topics->row(4)->name(), s("Фокус и время"));
}

// The first lesson's answers are also a choice of route: answer 0 leads to "focus" and answer 1 to
// "project", in place of the usual next lesson "intent".
TEST_F(Guide, AnsweringTheFirstLessonJumpsToTheChosenLesson) {
    const std::pair<int, const char*> cases[] = {{0, "focus"}, {1, "project"}};
    for (const auto& [answer, target] : cases) {
        // The previous pass ends with its target stored, for example "focus", so the first lesson
        // has to be stored again or the second pass would open on the wrong one.
        Defaults::shared().set(QStringLiteral("lesson"), s("map"));
        auto model = welcome();
        auto [frame, guide] = open(model.get());
        LearningGuideLesson* pane = guide->pane();
        EXPECT_FALSE(showing(pane->result()));

        click(pane->answers()->button(answer));
        EXPECT_EQ(guide->answer(), answer);
        EXPECT_TRUE(showing(pane->result()));
        EXPECT_EQ(pane->result()->text(), Lesson::all()[0].choices[answer].result);
        EXPECT_TRUE(pane->answers()->button(answer)->primary());
        // With two answers, 1 - answer is the other one: 1 for answer 0, and 0 for answer 1.
        EXPECT_FALSE(pane->answers()->button(1 - answer)->primary());
        EXPECT_TRUE(pane->answers()->button(answer)->isChecked());
        const Lesson* goal = Lesson::find(QString::fromLatin1(target));
        EXPECT_EQ(guide->mainButton()->text(), goal->name);

        click(guide->mainButton());
        EXPECT_EQ(stored(), QString::fromLatin1(target));
        // The answer belongs to the lesson just left. Were it kept, the new lesson would open with
        // a result already showing.
        EXPECT_EQ(guide->answer(), std::nullopt);
        EXPECT_FALSE(showing(pane->result()));
        EXPECT_EQ(pane->title()->text(), goal->title);
    }
}

TEST_F(Guide, AnswersCanChangeAndAreForgottenWithTheLesson) {
    Defaults::shared().set(QStringLiteral("lesson"), s("notes"));
    auto model = welcome();
    auto [frame, guide] = open(model.get());
    const Lesson& notes = *Lesson::find(s("notes"));
    click(guide->pane()->answers()->button(1));
    EXPECT_EQ(guide->pane()->result()->text(), notes.choices[1].result);
    click(guide->pane()->answers()->button(0));
    EXPECT_EQ(guide->pane()->result()->text(), notes.choices[0].result);

    // Row 2 is "tasks". Leaving and coming back by the topic list shows that the answer is dropped
    // on the change of lesson, and is not remembered per lesson.
    click(guide->topics()->row(2));
    EXPECT_EQ(stored(), s("tasks"));
    EXPECT_EQ(guide->answer(), std::nullopt);
    click(guide->topics()->row(*Lesson::indexOf(s("notes"))));
    EXPECT_EQ(guide->answer(), std::nullopt);
    EXPECT_FALSE(showing(guide->pane()->result()));
    EXPECT_FALSE(guide->pane()->answers()->button(0)->primary());

    // Another browser (say, over a practice) choosing a lesson clears this one's answer too.
    click(guide->pane()->answers()->button(0));
    // Written straight to the shared settings, past this browser's own buttons, so the browser can
    // learn of it only by following the stored value. The event loop is then given turns for the
    // change to arrive.
    Defaults::shared().set(QStringLiteral("lesson"), s("review"));
    testing_support::settle();
    EXPECT_EQ(guide->answer(), std::nullopt);
    EXPECT_EQ(guide->pane()->title()->text(), Lesson::find(s("review"))->title);
}

TEST_F(Guide, AnswersTakeTheWidthsOfEveryLessonShown) {
    // Lessons whose answers are of other lengths than the first lesson's, where the pane
    // keeps its size: the buttons must still take their new widths, nothing cut off.
    auto model = welcome();
    auto [frame, guide] = open(model.get());
    LearningGuideAnswers* answers = guide->pane()->answers();
    for (const char* id : {"tasks", "capture", "map", "evening", "focus"}) {
        click(guide->topics()->row(*Lesson::indexOf(s(id))));
        settle();
        // Size hints are read after settling, when the buttons carry the texts of the lesson just
        // chosen; hints taken earlier could belong to the lesson before.
        const QSize first = answers->button(0)->sizeHint();
        const QSize second = answers->button(1)->sizeHint();
        EXPECT_EQ(answers->button(0)->geometry(), QRect(QPoint(0, 0), first)) << id;
        // The second button's place depends on whether both fit side by side: to the right of the
        // first by its width plus the row spacing, or otherwise below it by its height plus the
        // column spacing. The browser's own fitsInRow decides, so the test holds with any font
        // widths.
        const QPoint next = answers->fitsInRow(answers->width())
                                ? QPoint(first.width() + TutorialSizes::answersRowSpacing, 0)
                                : QPoint(0, first.height() + TutorialSizes::answersColumnSpacing);
        EXPECT_EQ(answers->button(1)->geometry(), QRect(next, second)) << id;
        EXPECT_TRUE(answers->rect().contains(answers->button(1)->geometry())) << id;
    }
}

// An unknown id is shown as the first lesson but not overwritten, so merely opening the browser
// changes no setting. Only a move does: from index 0 the next lesson is "intent", and that
// replaces the unknown id.
TEST_F(Guide, AStoredLessonThatNamesNoLessonShowsTheFirstAndStaysStored) {
    Defaults::shared().set(QStringLiteral("lesson"), s("retired-lesson"));
    auto model = welcome();
    auto [frame, guide] = open(model.get());
    EXPECT_EQ(guide->index(), 0);
    EXPECT_TRUE(guide->topics()->row(0)->current());
    EXPECT_EQ(stored(), s("retired-lesson"));
    click(guide->mainButton());
    EXPECT_EQ(stored(), s("intent"));
}

// The cases fit the screen height less 248, held between 370 and 494: 700 gives 452, 742 just
// reaches 494, and 600 would give 352 but is raised to 370. With no screen known the height is
// 452, the same as for 700.
TEST_F(Guide, ColumnsHeightFollowsTheScreen) {
    const std::pair<std::optional<double>, int> cases[] = {
        {600, 370},  {700, 452}, {742, 494},         {800, 494},
        {1400, 494}, {300, 370}, {std::nullopt, 452}};
    // A case without a screen height is labelled -1 in a failure message.
    for (const auto& [screen, height] : cases)
        EXPECT_EQ(LearningGuide::columnsHeight(screen), height) << screen.value_or(-1);

    auto model = welcome();
    auto [frame, guide] = open(model.get());
    // The expected height is worked out from the screen the test runs on, so this part checks that
    // the browser applies the rule, while the table above checks the rule itself.
    const double visible = QGuiApplication::primaryScreen()->availableGeometry().height();
    EXPECT_EQ(guide->columns()->height(), LearningGuide::columnsHeight(visible));
}

// The size is 14 points plus the zoom, with negative zoom counted as 0 and anything above 5 as 5:
// zoom 3 gives 17, zoom -2 stays at 14 and zoom 9 stops at 19.
TEST_F(Guide, LessonTextFollowsTheTextSizeUpwardOnly) {
    const std::pair<int, double> cases[] = {{-2, 14}, {-1, 14}, {0, 14}, {1, 15},
                                            {3, 17},  {5, 19},  {9, 19}};
    for (const auto& [zoom, points] : cases)
        EXPECT_EQ(LearningGuide::textSize(zoom), points) << zoom;

    auto model = welcome();
    auto [frame, guide] = open(model.get());
    EXPECT_EQ(fontPoints(guide->pane()->reason()->font()), 14);
    Defaults::shared().set(QStringLiteral("zoom"), 3);
    testing_support::settle();
    EXPECT_EQ(guide->pane()->textSize(), 17);
    EXPECT_EQ(fontPoints(guide->pane()->reason()->font()), 17);
    EXPECT_EQ(fontPoints(guide->pane()->question()->font()), 17);
    // The title keeps its fixed size at every zoom; only the reading text grows.
    EXPECT_EQ(fontPoints(guide->pane()->title()->font()), TutorialSizes::lessonTitlePoints);
}

TEST_F(Guide, TheEveningLessonHasTheNightHeader) {
    Defaults::shared().set(QStringLiteral("lesson"), s("evening"));
    auto model = welcome();
    auto [frame, guide] = open(model.get());
    EXPECT_TRUE(guide->pane()->header()->night());
    // Moving on must also take the night look away again, as the same header is asked before and
    // after the change.
    click(guide->mainButton());
    EXPECT_FALSE(guide->pane()->header()->night());
}

// Each block has its own model and frame, destroyed at the closing brace, so no browser from an
// earlier case is left to react when the next one stores its lesson.
TEST_F(Guide, BarButtonsActOnTheModelAndClose) {
    {
        // The practice button asks for the lesson's practice and closes the panel.
        Defaults::shared().set(QStringLiteral("lesson"), s("season"));
        auto model = welcome();
        auto [frame, guide] = open(model.get());
        EXPECT_FALSE(showing(guide->sectionButton()));
        ASSERT_TRUE(showing(guide->practiceButton()));
        EXPECT_EQ(guide->practiceButton()->text(), s("Попробуйте в примере"));
        click(guide->practiceButton());
        // The click leaves only a request on the model, made of the lesson id and the page to
        // practise on. Starting it is a separate step, taken through beginRequestedPractice.
        EXPECT_EQ(model->requestedPractice(), (Model::PracticeRequest{s("season"), Page::season}));
        EXPECT_FALSE(model->panel());
        EXPECT_FALSE(model->demo()) << "the practice starts once the sheet has closed";
    }
    {
        // With a journal open the section button goes to the lesson's page.
        Defaults::shared().set(QStringLiteral("lesson"), s("files"));
        auto model = openJournal();
        auto [frame, guide] = open(model.get());
        EXPECT_TRUE(showing(guide->sectionButton()));
        EXPECT_FALSE(showing(guide->practiceButton()));
        EXPECT_FALSE(showing(guide->createButton()));
        click(guide->sectionButton());
        EXPECT_EQ(Page::Value(model->page()), Page::folder);
        EXPECT_FALSE(model->panel());
        // Going to the section must not leave a practice request behind, or one would be waiting
        // to start after the panel closes.
        EXPECT_FALSE(model->requestedPractice());
    }
    {
        // On the welcome screen the folder lesson offers a new journal instead.
        Defaults::shared().set(QStringLiteral("lesson"), s("files"));
        auto model = welcome();
        auto [frame, guide] = open(model.get());
        EXPECT_TRUE(showing(guide->createButton()));
        EXPECT_FALSE(showing(guide->sectionButton()));
        EXPECT_EQ(guide->mainButton()->text(), s("Следующая тема"));
        click(guide->createButton());
        // Creating the journal is likewise only noted on the model while the panel closes.
        EXPECT_TRUE(model->createAfterTour());
        EXPECT_FALSE(model->panel());
    }
}

TEST_F(Guide, TheLastLessonOpensSettingsAndEndsTheTour) {
    Defaults::shared().set(QStringLiteral("lesson"), s("settings"));
    auto model = welcome();
    auto [frame, guide] = open(model.get());
    EXPECT_TRUE(showing(guide->settingsButton()));
    EXPECT_FALSE(showing(guide->practiceButton()));
    EXPECT_FALSE(showing(guide->sectionButton()));
    // The spy has to exist before the click, since it counts only signals sent after it was made.
    QSignalSpy settings(&SettingsLink::shared(), &SettingsLink::openRequested);
    click(guide->settingsButton());
    EXPECT_EQ(settings.count(), 1);
    EXPECT_TRUE(model->panel()) << "the panel stays open";

    EXPECT_EQ(guide->mainButton()->text(), s("Создать дневник…"));
    click(guide->mainButton());
    EXPECT_TRUE(model->createAfterTour());
    EXPECT_FALSE(model->panel());

    // The stored lesson is still "settings", so a second browser opens on the last lesson as well.
    // With a journal open there is none to create: the main button then just closes the panel and
    // leaves createAfterTour unset.
    auto journalModel = openJournal();
    auto shown = open(journalModel.get());
    EXPECT_EQ(shown.guide->mainButton()->text(), s("Вернуться"));
    click(shown.guide->mainButton());
    EXPECT_FALSE(journalModel->createAfterTour());
    EXPECT_FALSE(journalModel->panel());
}

TEST_F(Guide, BarFollowsTheModelWhileShown) {
    Defaults::shared().set(QStringLiteral("lesson"), s("tasks"));
    auto model = openJournal();
    auto [frame, guide] = open(model.get());
    EXPECT_TRUE(showing(guide->practiceButton()));
    EXPECT_TRUE(guide->practiceButton()->isEnabled());
    // Being busy disables the practice button but does not hide it. Busy is cleared again before
    // the focus path is set, so the swap of buttons below can come only from the focus.
    model->setBusy(true);
    testing_support::settle();
    EXPECT_FALSE(guide->practiceButton()->isEnabled());
    model->setBusy(false);
    testing_support::settle();
    model->setFocusPath(model->tasks().first().path);
    testing_support::settle();
    EXPECT_FALSE(showing(guide->practiceButton()));
    EXPECT_TRUE(showing(guide->sectionButton()));
}

TEST_F(Guide, InsideAPracticeTheButtonMovesThePracticeToTheLesson) {
    auto model = practice("map", Page::today);
    Defaults::shared().set(QStringLiteral("lesson"), s("notes"));
    auto [frame, guide] = open(model.get());
    EXPECT_FALSE(showing(guide->sectionButton()));
    EXPECT_EQ(guide->practiceButton()->text(), s("В примере"));
    // Closing the panel alone does not move the practice; the lesson and page change only when the
    // request is begun below.
    click(guide->practiceButton());
    EXPECT_FALSE(model->panel());
    // What the root view does once the sheet has gone.
    model->beginRequestedPractice();
    EXPECT_EQ(model->practiceID(), s("notes"));
    EXPECT_EQ(Page::Value(model->page()), Page::notes);
    EXPECT_EQ(model->rows().size(), 15) << "the same sample data, as the user left it";
}

TEST_F(Guide, CloseAndEscapeClearThePanel) {
    auto model = welcome();
    auto [frame, guide] = open(model.get());
    EXPECT_EQ(guide->closeButton()->text(), s("Закрыть"));
    click(guide->closeButton());
    EXPECT_FALSE(model->panel());

    // The first close cleared the panel, so it is set again to give Escape something to clear.
    model->setPanel(Panel(Panel::walkthrough));
    frame->activateWindow();
    // Stops the test if the window never becomes active, as the key checks that follow would then
    // say little.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    QTest::keyClick(frame.get(), Qt::Key_Escape);
    EXPECT_FALSE(model->panel());
    // Return presses nothing in the browser.
    model->setPanel(Panel(Panel::walkthrough));
    QTest::keyClick(frame.get(), Qt::Key_Return);
    EXPECT_TRUE(model->panel());
    // Nothing has been stored through opening, closing, Escape or Return. A Return that reached
    // the main button would have left "intent" here.
    EXPECT_EQ(stored(), QString());
}

TEST_F(Guide, AChosenResultIsScrolledToTheBottomEdgeAndANewLessonStartsAtTheTop) {
    Defaults::shared().set(QStringLiteral("lesson"), s("tasks"));
    // Large text, so the lesson is taller than its pane.
    Defaults::shared().set(QStringLiteral("zoom"), 5);
    auto model = welcome();
    auto [frame, guide] = open(model.get());
    LearningGuideLesson* pane = guide->pane();
    QScrollBar* bar = pane->verticalScrollBar();
    EXPECT_EQ(bar->value(), 0);

    click(pane->answers()->button(0));
    // Polls instead of checking once, because the result needs layout and scrolling to finish
    // before it reaches its place.
    ASSERT_TRUE(waitUntil([&] {
        // The lower edge of the result in the viewport's own coordinates, so it can be compared
        // directly with the visible height whatever the scroll position.
        const QPoint bottom =
            pane->result()->mapTo(pane->viewport(), QPoint(0, pane->result()->height()));
        // The lesson must really be scrollable, and the result must end inside the pane but no
        // more than 14 pixels above its edge. In a pane 300 high, a bottom from 286 to 300 passes.
        return bar->maximum() > 0 && bottom.y() <= pane->viewport()->height() &&
               bottom.y() >= pane->viewport()->height() - 14;
    })) << "result at the pane's bottom edge (scroll "
        << bar->value() << " of " << bar->maximum() << ")";
    EXPECT_GT(bar->value(), 0);

    click(guide->mainButton());
    // Checked straight after the click, with no waiting: the return to the top has to happen
    // together with the change of lesson.
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(Guide, TopicListKeepsTheLessonShownInView) {
    Defaults::shared().set(QStringLiteral("lesson"), s("settings"));
    auto model = welcome();
    auto [frame, guide] = open(model.get());
    LearningGuideTopics* topics = guide->topics();
    QWidget* row = topics->row(16);
    // Captures row by reference, so pointing row at another widget further down makes the same
    // check follow that widget.
    auto inView = [&] {
        const QPoint top = row->mapTo(topics->viewport(), QPoint(0, 0));
        return top.y() >= 0 && top.y() + row->height() <= topics->viewport()->height();
    };
    ASSERT_TRUE(waitUntil(inView)) << "the stored lesson is revealed when the list is shown";
    // A value above 0 shows that the list really had to scroll; if all 17 rows fitted, being in
    // view would prove nothing.
    EXPECT_GT(topics->verticalScrollBar()->value(), 0);

    click(topics->row(0));
    row = topics->row(0);
    ASSERT_TRUE(waitUntil(inView));
    EXPECT_EQ(topics->verticalScrollBar()->value(), 0);
}

TEST_F(Guide, QuickModeShowsTheExampleDayAndComesBackToTheSameLesson) {
    Defaults::shared().set(QStringLiteral("lesson"), s("map"));
    auto model = welcome();
    auto [frame, guide] = open(model.get());
    // An answer is chosen before leaving, so that the return can show that the quick mode keeps
    // both the lesson and its answer, unlike a change of lesson.
    click(guide->pane()->answers()->button(1));
    EXPECT_EQ(guide->exampleButton()->text(), s("Пример за минуту"));
    click(guide->exampleButton());
    ASSERT_TRUE(guide->quick());
    ASSERT_NE(guide->walkthrough(), nullptr);
    EXPECT_FALSE(showing(guide->browser()));
    EXPECT_TRUE(showing(guide->walkthrough()));
    settle();
    EXPECT_EQ(guide->walkthrough()->width(), TutorialSizes::learningGuideQuickWidth);

    click(guide->walkthrough()->taskRow()); // hidden at step 0: nothing happens
    click(guide->walkthrough()->nextButton());
    // Exactly 1 covers both clicks: the one on the hidden task row did not advance the day, and
    // the next button moved it by a single step.
    EXPECT_EQ(guide->walkthrough()->step(), 1);
    click(guide->walkthrough()->topicsButton());
    EXPECT_FALSE(guide->quick());
    EXPECT_TRUE(showing(guide->browser()));
    EXPECT_EQ(guide->index(), 0);
    EXPECT_EQ(guide->answer(), 1);
    EXPECT_TRUE(showing(guide->pane()->result()));

    // The walkthrough was left at step 1, so step 0 here shows that the example day was started
    // over and not resumed.
    click(guide->exampleButton());
    EXPECT_EQ(guide->walkthrough()->step(), 0) << "a new example day starts afresh";
    EXPECT_FALSE(guide->walkthrough()->done());
}

TEST_F(Guide, LanguageSwitchShowsTheOtherTable) {
    Defaults::shared().set(QStringLiteral("lesson"), s("capture"));
    auto model = welcome();
    auto [frame, guide] = open(model.get());
    // The language is shared by the whole process, and the browser already open has to take up the
    // new texts without being built again.
    AppLanguage::shared().setCode(s("en"));
    testing_support::settle();
    EXPECT_EQ(guide->topics()->row(0)->name(), s("How it fits together"));
    EXPECT_EQ(guide->pane()->title()->text(), s("Where does a sudden thought go?"));
    EXPECT_EQ(guide->mainButton()->text(), s("Next topic"));
    EXPECT_EQ(guide->closeButton()->text(), s("Close"));
    // Keys are named as this platform names them.
    EXPECT_TRUE(guide->pane()->action()->text().contains(s("Ctrl+N")));
    // Switches back to check the return trip as well. The checks above are expectations, which do
    // not end the test on failure, so the shared language is set back even when one of them fails.
    AppLanguage::shared().setCode(s("ru"));
    testing_support::settle();
    EXPECT_EQ(guide->pane()->title()->text(), s("Куда деть внезапную мысль?"));
}
