// The root view: which page shows, the toast and its undo, the progress strip, the two sheets
// and their rules, the clock, the reaction to activation and the stored vault reopened.
#include "AppTestSupport.h"

#include "day/Today.h"
#include "design/BusyStrip.h"
#include "design/FormAction.h"
#include "design/Glyph.h"
#include "design/PlainButton.h"
#include "model/ActiveModel.h"
#include "panels/HelpPanel.h"
#include "panels/Recovery.h"
#include "platform/SerialQueue.h"
#include "records/TaskRow.h"
#include "shell/Application.h"
#include "shell/PanelView.h"
#include "shell/Root.h"
#include "shell/RootSheet.h"
#include "shell/Toast.h"
#include "shell/Workspace.h"
#include "storage/VaultMonitor.h"
#include "tutorial/LearningGuide.h"
#include "tutorial/LearningGuideTopics.h"
#include "tutorial/Lesson.h"
#include "tutorial/Welcome.h"

#include <QCloseEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

#include <future>

namespace {

using namespace app_test;

/// Lets the root take up what changed, on the next turns of the event loop.
void nextTurn() {
    testing_support::settle();
}

/// A root over the journal model, with the clock's waits captured instead of slept.
class RootTest : public VaultTest {
  protected:
    void SetUp() override {
        VaultTest::SetUp();
        active = std::make_unique<ActiveModel>(journal.get());
        root = std::make_unique<Root>(*active);
        root->clock().sleep = [this](double seconds, std::function<void()> wake) {
            sleeps.push_back(seconds);
            wakes.push_back(std::move(wake));
        };
        root->resize(1000, 700);
    }
    void TearDown() override {
        root.reset();
        active.reset();
        VaultTest::TearDown();
    }
    /// Leaves the welcome screen without a vault, as a workspace with nothing in it.
    void showWorkspace() { journal->setShowWelcome(false); }
    /// The window's close button: a close request from the window system. True when the
    /// sheet let it through.
    static bool closeButton(QWidget* sheet) {
        QCloseEvent close;
        QSpontaneKeyEvent::setSpontaneous(&close);
        // notify() keeps the flag that sendEvent() would clear.
        qApp->notify(sheet, &close);
        return close.isAccepted();
    }
    void pressEscape(QWidget* sheet) {
        QApplication::setActiveWindow(sheet);
        QTest::keyClick(sheet, Qt::Key_Escape);
        QApplication::processEvents();
    }

    std::unique_ptr<ActiveModel> active;
    std::unique_ptr<Root> root;
    std::vector<double> sleeps;
    std::vector<std::function<void()>> wakes;
};

TEST_F(RootTest, ShowsTheWelcomeScreenTheWorkspaceOrTheFocusPage) {
    EXPECT_EQ(root->shown(), Root::Shown::welcome);
    EXPECT_NE(qobject_cast<Welcome*>(root->page()), nullptr);
    showWorkspace();
    nextTurn();
    EXPECT_EQ(root->shown(), Root::Shown::workspace);
    journal->go(Page::focus);
    nextTurn();
    EXPECT_EQ(root->shown(), Root::Shown::focus);
    journal->setShowWelcome(true);
    nextTurn();
    EXPECT_EQ(root->shown(), Root::Shown::welcome);
    EXPECT_EQ(root->minimumSize(), QSize(760, 584));
}

TEST_F(RootTest, ANewPageFadesInOnlyWhenMotionIsAllowed) {
    showWorkspace();
    nextTurn();
    EXPECT_NE(root->page()->graphicsEffect(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return root->page()->graphicsEffect() == nullptr; }));
    QSettings().setValue(QStringLiteral("motion"), false);
    journal->go(Page::focus);
    nextTurn();
    EXPECT_EQ(root->page()->graphicsEffect(), nullptr);
    QSettings().setValue(QStringLiteral("motion"), true);
    Accessibility::shared().setReduceMotion(true);
    journal->go(Page::today);
    nextTurn();
    EXPECT_EQ(root->page()->graphicsEffect(), nullptr);

    // The toast too stands at once, and goes at once.
    const auto opacity = [this] {
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(root->toast()->graphicsEffect());
        return effect ? effect->opacity() : -1.0;
    };
    journal->info(QStringLiteral("Готово"));
    nextTurn();
    EXPECT_FALSE(root->toast()->isHidden());
    EXPECT_EQ(opacity(), 1.0);
    journal->setToast(QString());
    nextTurn();
    EXPECT_TRUE(root->toast()->isHidden());
    Accessibility::shared().setReduceMotion(false);
    journal->info(QStringLiteral("Готово"));
    nextTurn();
    EXPECT_LT(opacity(), 1.0); // fading in
}

TEST_F(RootTest, ToastWithAndWithoutUndo) {
    showWorkspace();
    nextTurn();
    journal->info(QStringLiteral("Готово"), {makeTask(QStringLiteral("Позвонить"))});
    nextTurn();
    Toast* toast = root->toast();
    EXPECT_TRUE(toast->presented());
    EXPECT_EQ(toast->text(), QStringLiteral("Готово"));
    EXPECT_FALSE(toast->undoButton()->isHidden());
    EXPECT_EQ(toast->undoButton()->text(), QStringLiteral("Отменить"));
    EXPECT_TRUE(toast->undoButton()->font().underline());
    EXPECT_EQ(toast->closeButton()->title(), QStringLiteral("Закрыть"));

    journal->info(QStringLiteral("Сохранение ещё идёт"));
    nextTurn();
    EXPECT_EQ(toast->text(), QStringLiteral("Сохранение ещё идёт"));
    EXPECT_TRUE(toast->undoButton()->isHidden());
    EXPECT_FALSE(toast->closeButton()->isHidden());

    toast->closeButton()->click();
    nextTurn();
    EXPECT_TRUE(journal->toast().isEmpty());
    EXPECT_FALSE(toast->presented());
}

TEST_F(RootTest, NoToastOnTheWelcomeScreen) {
    journal->info(QStringLiteral("Готово"));
    nextTurn();
    EXPECT_FALSE(root->toast()->presented());
    EXPECT_EQ(journal->toast(), QStringLiteral("Готово")); // the model still lets it time out
    timers.advance(Model::toastSeconds);
    nextTurn();
    EXPECT_TRUE(journal->toast().isEmpty());
}

TEST_F(RootTest, UndoWaitsWhileACommitSavesInsteadOfBeingLost) {
    showWorkspace();
    nextTurn();
    const QList<Entry> restore = {makeTask(QStringLiteral("Позвонить"))};
    journal->info(QStringLiteral("Готово"), restore);
    nextTurn();
    journal->setSaving(true);
    nextTurn();
    PlainButton* undo = root->toast()->undoButton();
    EXPECT_FALSE(undo->isEnabled());
    // A press that still gets through keeps the toast and the records to undo.
    emit root->toast()->undoRequested();
    EXPECT_EQ(journal->toast(), QStringLiteral("Готово"));
    EXPECT_EQ(journal->undo(), restore);
    journal->setSaving(false);
    nextTurn();
    EXPECT_TRUE(undo->isEnabled());
}

TEST_F(RootTest, UndoCommitsTheKeptRecordsWithoutAnUndoOfItsOwn) {
    openVault();
    const Entry task =
        put(makeTask(QStringLiteral("Позвонить"), {{QStringLiteral("date"), start.key()}}));
    journal->refresh();
    nextTurn();
    ASSERT_TRUE(settle());
    journal->toggle(journal->snap().rows.value(task.path));
    nextTurn();
    ASSERT_TRUE(settle());
    nextTurn();
    ASSERT_TRUE(journal->snap().rows.value(task.path).done());
    ASSERT_FALSE(root->toast()->undoButton()->isHidden());
    root->toast()->undoButton()->click();
    nextTurn();
    ASSERT_TRUE(settle());
    nextTurn();
    EXPECT_FALSE(journal->snap().rows.value(task.path).done());
    EXPECT_EQ(journal->toast(), QStringLiteral("Изменения отменены"));
    EXPECT_TRUE(journal->undo().isEmpty());
    EXPECT_TRUE(root->toast()->undoButton()->isHidden());
}

TEST_F(RootTest, ProgressStripDuringSavesAndOpensButNotBackgroundRescans) {
    struct Case {
        const char* name;
        bool welcome, busy, saving, shown;
    };
    const Case cases[] = {
        {"idle", false, false, false, false},        {"saving", false, false, true, true},
        {"rescan", false, true, false, false},       {"opening", true, true, false, true},
        {"welcome idle", true, false, false, false},
    };
    for (const Case& c : cases) {
        journal->setShowWelcome(c.welcome);
        journal->setBusy(c.busy);
        journal->setSaving(c.saving);
        nextTurn();
        EXPECT_EQ(!root->progress()->isHidden(), c.shown) << c.name;
    }
    journal->setBusy(false);
    journal->setSaving(false);
}

TEST_F(RootTest, PanelSheetMirrorsThePanelAndEscapeFollowsItsRules) {
    root->show();
    showWorkspace();
    nextTurn();
    journal->setPanel(Panel(Panel::help));
    nextTurn();
    RootSheet* sheet = root->panelSheet();
    ASSERT_TRUE(sheet->isVisible());
    auto* view = qobject_cast<PanelView*>(sheet->content());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->panel().kind(), Panel::help);
    EXPECT_EQ(view->width(), 600);
    // The sheet is titled with what it shows; a name that ends with the program's is left alone.
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Как пользоваться Ombrina Day"));
    pressEscape(sheet);
    nextTurn();
    EXPECT_FALSE(journal->panel());
    EXPECT_FALSE(sheet->isVisible());

    // A panel without a cancel button of its own: Escape dismisses the sheet.
    journal->setPanel(Panel(Panel::history, makeTask(QStringLiteral("Позвонить"))));
    nextTurn();
    ASSERT_TRUE(sheet->isVisible());
    pressEscape(sheet);
    nextTurn();
    EXPECT_FALSE(journal->panel());

    // The letter editor closes only through its own buttons: the sheet's own dismissal (the
    // window's close button) does nothing; its cancel button carries Escape.
    const Entry day(Kind::day, start.key(), start.key());
    journal->setPanel(Panel(Panel::letter, day));
    nextTurn();
    ASSERT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Записка себе — Ombrina Day"));
    EXPECT_FALSE(sheet->dismissable());
    EXPECT_FALSE(closeButton(sheet));
    sheet->reject();
    EXPECT_TRUE(journal->panel());
    EXPECT_TRUE(sheet->isVisible());
    pressEscape(sheet);
    nextTurn();
    EXPECT_FALSE(journal->panel());
    EXPECT_FALSE(sheet->isVisible());

    // The record editor likewise: the sheet refuses its own dismissal and Escape reaches the
    // card's "Отмена".
    Entry planned = makeTask(QStringLiteral("Позвонить"));
    planned.set(QStringLiteral("date"), start.key());
    journal->setPanel(Panel(Panel::edit, planned));
    nextTurn();
    ASSERT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Дело — Ombrina Day"));
    EXPECT_FALSE(sheet->dismissable());
    EXPECT_FALSE(closeButton(sheet));
    sheet->reject();
    EXPECT_TRUE(journal->panel());
    pressEscape(sheet);
    nextTurn();
    EXPECT_FALSE(journal->panel());
}

TEST_F(RootTest, RecoverySheetIgnoresEscapeAndWaitsForThePanel) {
    root->show();
    showWorkspace();
    nextTurn();
    journal->fail(QStringLiteral("Не удалось прочитать папку"));
    nextTurn();
    RootSheet* sheet = root->recoverySheet();
    ASSERT_TRUE(sheet->isVisible());
    ASSERT_NE(root->recovery(), nullptr);
    pressEscape(sheet);
    nextTurn();
    EXPECT_FALSE(closeButton(sheet));
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(journal->problems().size(), 1);

    // A panel takes precedence; the problem waits and comes back when the panel closes.
    journal->setPanel(Panel(Panel::help));
    nextTurn();
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_TRUE(root->panelSheet()->isVisible());
    auto* help = root->panelSheet()->content()->findChild<HelpPanel*>();
    ASSERT_NE(help, nullptr);
    help->doneButton()->click();
    nextTurn();
    EXPECT_FALSE(root->panelSheet()->isVisible());
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(root->recovery()->messageLabel()->text(),
              QStringLiteral("Не удалось прочитать папку"));

    root->recovery()->lastButton()->click();
    nextTurn();
    EXPECT_TRUE(journal->problems().isEmpty());
    EXPECT_FALSE(sheet->isVisible());
}

TEST_F(RootTest, QuittingIsNotHeldUpByASheet) {
    root->show();
    showWorkspace();
    nextTurn();
    journal->fail(QStringLiteral("Не удалось прочитать папку"));
    nextTurn();
    ASSERT_TRUE(root->recoverySheet()->isVisible());
    // Quitting closes every window and stops at the first that refuses.
    EXPECT_TRUE(root->recoverySheet()->close());
    journal->setProblems({});
    nextTurn();
    journal->setPanel(Panel(Panel::letter, Entry(Kind::day, start.key(), start.key())));
    nextTurn();
    ASSERT_TRUE(root->panelSheet()->isVisible());
    EXPECT_TRUE(root->panelSheet()->close());
}

TEST_F(RootTest, ClosingThePanelBeginsTheRequestedPracticeOrCreatesAfterTheTour) {
    // The tutorial asked to create a journal: closing its panel on the welcome screen opens
    // the folder panel for a new vault.
    journal->setPanel(Panel(Panel::walkthrough));
    nextTurn();
    journal->setCreateAfterTour(true);
    nextTurn();
    journal->setPanel(std::nullopt);
    nextTurn();
    EXPECT_FALSE(journal->createAfterTour());
    EXPECT_TRUE(dialogs->panels.contains(QStringLiteral("Новая папка для записей")));

    // While an open runs the request is dropped.
    dialogs->panels.clear();
    journal->setPanel(Panel(Panel::walkthrough));
    nextTurn();
    journal->setCreateAfterTour(true);
    nextTurn();
    journal->setBusy(true);
    nextTurn();
    journal->setPanel(std::nullopt);
    nextTurn();
    journal->setBusy(false);
    nextTurn();
    EXPECT_FALSE(journal->createAfterTour());
    EXPECT_TRUE(dialogs->panels.isEmpty());

    // A practice the tutorial asked for starts once the sheet has gone.
    journal->setPanel(Panel(Panel::walkthrough));
    nextTurn();
    journal->setRequestedPractice(Model::PracticeRequest{QStringLiteral("focus"), Page::today});
    nextTurn();
    journal->setPanel(std::nullopt);
    nextTurn();
    EXPECT_FALSE(journal->requestedPractice());
    EXPECT_TRUE(journal->demo());
    EXPECT_EQ(journal->practiceID(), QStringLiteral("focus"));
    EXPECT_EQ(root->shown(), Root::Shown::workspace);
}

TEST_F(RootTest, TheTutorialFromTheWelcomeScreenIntoAPracticeAndOutToANewJournal) {
    root->show();
    auto* welcome = qobject_cast<Welcome*>(root->page());
    ASSERT_NE(welcome, nullptr);
    welcome->tutorialButton()->click();
    nextTurn();
    ASSERT_TRUE(root->panelSheet()->isVisible());
    auto* view = qobject_cast<PanelView*>(root->panelSheet()->content());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->width(), 700);
    auto* guide = qobject_cast<LearningGuide*>(view->content());
    ASSERT_NE(guide, nullptr);

    // A lesson's practice: the panel closes and the practice runs on the welcome model.
    guide->select(*Lesson::indexOf(QStringLiteral("capture")));
    guide->practiceButton()->click();
    nextTurn();
    ASSERT_TRUE(waitUntil([&] { return !root->panelSheet()->isVisible(); }));
    EXPECT_TRUE(journal->demo());
    EXPECT_EQ(root->shown(), Root::Shown::workspace);
    EXPECT_EQ(journal->page(), Page::inbox);
    EXPECT_EQ(root->clock().mode(), Clock::Mode::stopped); // the demo's clock stands still

    // Back to the welcome screen, then "Создать дневник…" in the tutorial.
    journal->leaveDemo();
    nextTurn();
    ASSERT_EQ(root->shown(), Root::Shown::welcome);
    journal->setPanel(Panel(Panel::walkthrough));
    nextTurn();
    guide = qobject_cast<LearningGuide*>(
        qobject_cast<PanelView*>(root->panelSheet()->content())->content());
    ASSERT_NE(guide, nullptr);
    dialogs->panels.clear();
    guide->createButton()->click();
    nextTurn();
    ASSERT_TRUE(waitUntil([&] { return !root->panelSheet()->isVisible(); }));
    EXPECT_TRUE(dialogs->panels.contains(QStringLiteral("Новая папка для записей")));
}

TEST_F(RootTest, ClockModeFollowsTheModel) {
    EXPECT_EQ(root->clock().mode(), Clock::Mode::stopped); // welcome screen
    showWorkspace();
    nextTurn();
    EXPECT_EQ(root->clock().mode(), Clock::Mode::minute);
    journal->setDeadline(Date::fromSeconds(start.seconds() + 600));
    nextTurn();
    EXPECT_EQ(root->clock().mode(), Clock::Mode::focus);
    journal->setDeadline(std::nullopt);
    nextTurn();
    journal->setDemo(true);
    nextTurn();
    EXPECT_EQ(root->clock().mode(), Clock::Mode::stopped);
    journal->setDeadline(Date::fromSeconds(start.seconds() + 600));
    nextTurn();
    EXPECT_EQ(root->clock().mode(), Clock::Mode::focus); // a focus runs in the demo too
}

TEST_F(RootTest, ClockTicksAtOnceThenAtTheNextWholeMinuteOfTheWallClock) {
    int ticks = 0;
    journal->clock = [&] {
        ++ticks;
        return start;
    };
    // 10:15:59.99 UTC on some day: the next tick falls on 10:16:00.
    const double wall = 1741774559.99;
    root->clock().wallClock = [&] { return wall; };
    showWorkspace();
    nextTurn();
    EXPECT_EQ(ticks, 1);
    ASSERT_EQ(sleeps.size(), 1u);
    EXPECT_NEAR(sleeps[0], 0.01, 1e-6);
    wakes[0]();
    nextTurn();
    EXPECT_EQ(ticks, 2);
    ASSERT_EQ(sleeps.size(), 2u);

    // A focus restarts the clock: a tick at once, then whole seconds.
    journal->setDeadline(Date::fromSeconds(start.seconds() + 600));
    nextTurn();
    EXPECT_EQ(ticks, 3);
    EXPECT_NEAR(sleeps.back(), 1 - 0.99, 1e-6);
    // The wake-up of the minute clock no longer counts.
    wakes[1]();
    nextTurn();
    EXPECT_EQ(ticks, 3);
}

TEST_F(RootTest, ActivationTicksAndRescansOnlyWithoutARunningWatcher) {
    int ticks = 0;
    journal->clock = [&] {
        ++ticks;
        return start;
    };
    root->activated(); // before the first appearance: nothing
    EXPECT_EQ(ticks, 0);
    root->show();
    openVault();
    ASSERT_TRUE(journal->monitor() && journal->monitor()->running());
    const int before = ticks;
    const size_t waiting = timers.waiting();
    root->activated();
    EXPECT_EQ(ticks, before + 1);
    EXPECT_EQ(timers.waiting(), waiting); // the watcher reports changes itself

    journal->monitor()->stop();
    nextTurn();
    root->activated();
    EXPECT_EQ(ticks, before + 2);
    EXPECT_TRUE(timers.dueIn(Model::refreshDelay));
}

TEST_F(RootTest, ActivationRescansWhenTheWatcherMissesAFolder) {
    root->show();
    openVault();
    ASSERT_TRUE(QDir().mkpath(vault() + QStringLiteral("/Дела")));
    // The system's limit on watches reached for the tasks folder: the watcher still runs but
    // would miss changes there, so activation looks for itself.
    journal->setMonitor(std::make_unique<VaultMonitor>(
        vault(), journal.get(), [] {}, nullptr,
        [](const QString& folder) { return folder == QStringLiteral("Дела"); }));
    ASSERT_TRUE(journal->monitor()->running());
    ASSERT_FALSE(journal->monitor()->watchingAll());
    root->activated();
    EXPECT_TRUE(timers.dueIn(Model::refreshDelay));
}

TEST_F(RootTest, FirstAppearanceReopensTheStoredVault) {
    openVault();
    journal->setShowWelcome(true);
    nextTurn();
    ASSERT_EQ(Defaults::shared().value(QStringLiteral("vault")).toString(), vault());
    auto other = std::make_unique<Model>();
    other->clock = [this] { return start; };
    ActiveModel otherActive(other.get());
    Root second(otherActive);
    second.show();
    EXPECT_TRUE(other->busy());
    ASSERT_TRUE(waitUntil([&] { return !other->busy(); }));
    EXPECT_FALSE(other->showWelcome());
    EXPECT_EQ(other->root(), vault());
}

TEST_F(RootTest, TheStripMovesWhileTheStoredVaultOpensAndTheDayPageFollowsTheRecords) {
    Entry call(Kind::task, QStringLiteral("Позвонить в банк"));
    call.set(QStringLiteral("date"), start.key());
    put(call);
    Defaults::shared().setVault(vault());
    // The storage queue is held, as by a slow disk, until the strip has been seen moving; the
    // guard lets it go if an assertion ends the test first.
    std::promise<void> gate;
    std::shared_future<void> held = gate.get_future().share();
    SerialQueue::io().post([held] { held.wait(); });
    bool released = false;
    const auto release = [&] {
        if (!released) gate.set_value();
        released = true;
    };
    const std::unique_ptr<void, std::function<void(void*)>> guard(this, [&](void*) {
        release();
        SerialQueue::io().drain();
    });

    auto other = std::make_unique<Model>();
    other->clock = [this] { return start; };
    ActiveModel otherActive(other.get());
    Root second(otherActive, OmbrinaDay::standardPages());
    second.resize(1000, 700);
    second.show();
    QProgressBar* strip = second.progress();
    ASSERT_TRUE(waitUntil([&] { return strip->isVisible(); }));
    EXPECT_EQ(strip->width(), second.width());
    // Moving: the strip draws differently from one look to a later one while the event loop
    // turns; a busy main thread or a still strip never shows two pictures.
    const QImage first = strip->grab().toImage();
    EXPECT_TRUE(waitUntil([&] { return strip->grab().toImage() != first; }, 5000));
    // A bare surface under the strip: the welcome page is never made on the way to the day.
    EXPECT_EQ(second.shown(), Root::Shown::opening);
    EXPECT_EQ(second.findChild<Welcome*>(), nullptr);
    EXPECT_TRUE(other->busy());
    // The workspace is built meanwhile, hidden, and becomes the page once the vault is in.
    QPointer<Workspace> ready;
    ASSERT_TRUE(waitUntil([&] { return (ready = second.findChild<Workspace*>()) != nullptr; }));
    EXPECT_TRUE(ready->isHidden());

    release();
    ASSERT_TRUE(waitUntil([&] { return second.shown() == Root::Shown::workspace; }));
    EXPECT_EQ(second.page(), ready.data());
    EXPECT_TRUE(ready->isVisible());
    EXPECT_EQ(second.findChildren<Workspace*>().size(), 1);
    EXPECT_EQ(second.findChild<Welcome*>(), nullptr);
    // Painted once, at once: no fade from the surface before it.
    EXPECT_EQ(second.page()->graphicsEffect(), nullptr);
    EXPECT_TRUE(strip->isHidden());
    // A hidden strip keeps no animation timer going.
    EXPECT_FALSE(qobject_cast<BusyStrip*>(strip)->running());
    EXPECT_EQ(other->root(), vault());
    TaskRow* row = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        row = second.page()->findChild<TaskRow*>();
        return row != nullptr;
    }));
    EXPECT_EQ(row->entry().title(), QStringLiteral("Позвонить в банк"));
    EXPECT_NE(second.page()->findChild<Today*>(), nullptr);
}

TEST_F(RootTest, AStoredVaultThatCannotBeOpenedLeavesTheWelcomePage) {
    Defaults::shared().setVault(vault() + QStringLiteral("/gone"));
    auto other = std::make_unique<Model>();
    ActiveModel otherActive(other.get());
    Root second(otherActive, OmbrinaDay::standardPages());
    second.resize(1000, 700);
    EXPECT_EQ(second.shown(), Root::Shown::opening);
    second.show();
    ASSERT_TRUE(waitUntil([&] { return second.shown() == Root::Shown::welcome; }));
    EXPECT_FALSE(other->busy());
    EXPECT_FALSE(other->root());
    EXPECT_NE(qobject_cast<Welcome*>(second.page()), nullptr);
    // Nor is a workspace built meanwhile kept.
    EXPECT_TRUE(waitUntil([&] { return second.findChild<Workspace*>() == nullptr; }));
}

TEST_F(RootTest, AnOutsideEditShowsInTheRecoverySheetAndStaysInTheFile) {
    root->show();
    put(makeTask(QStringLiteral("Позвонить"), {{QStringLiteral("date"), start.key()}}));
    openVault();
    ASSERT_EQ(journal->taskList().size(), 1);
    const Entry task = journal->taskList().first();

    // Another program appends to the record's file.
    QProcess editor;
    editor.start(QStringLiteral("/bin/sh"),
                 {QStringLiteral("-c"), QStringLiteral("printf 'Дописано снаружи\\n' >> \"$0\""),
                  path(task.path)});
    ASSERT_TRUE(editor.waitForFinished(10000));
    ASSERT_EQ(editor.exitCode(), 0);

    journal->toggle(task);
    nextTurn();
    ASSERT_TRUE(waitUntil([&] { return !journal->problems().isEmpty(); }));
    nextTurn();
    ASSERT_TRUE(root->recoverySheet()->isVisible());
    Recovery* recovery = root->recovery();
    ASSERT_NE(recovery, nullptr);
    EXPECT_EQ(
        recovery->messageLabel()->text(),
        QStringLiteral("Файл изменён или перемещён вне Ombrina Day. Оригинал не перезаписан."));
    EXPECT_EQ(recovery->pathLabel()->text(), task.path);
    const QByteArray onDisk = testing_support::readFile(path(task.path));
    EXPECT_TRUE(onDisk.contains("Дописано снаружи"));
    EXPECT_FALSE(onDisk.contains("done:"));
}

} // namespace

namespace {

/// A page that counts the metrics it was given and takes another model only if told to.
class CountingPage : public QWidget, public PageView {
  public:
    explicit CountingPage(bool movable) : m_movable(movable) {}
    void setMetrics(const WorkspaceSize&) override { ++metrics; }
    bool moveTo(Model*) override {
        if (m_movable) ++moves;
        return m_movable;
    }
    int metrics = 0;
    int moves = 0;

  private:
    bool m_movable;
};

} // namespace

// A practice run gives a page that can move the practice model; any other page is made anew.
TEST_F(RootTest, APracticeRunKeepsOnlyAPageThatMovesToItsModel) {
    for (const bool movable : {true, false}) {
        int made = 0;
        Root::Pages pages;
        pages.workspace = [&](Model*) -> QWidget* {
            ++made;
            return new CountingPage(movable);
        };
        ActiveModel host(journal.get());
        Root shown(host, pages);
        showWorkspace();
        nextTurn();
        auto* first = dynamic_cast<CountingPage*>(shown.page());
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->parentWidget(), &shown);
        EXPECT_GE(first->metrics, 1) << "a new page is given the root's metrics";

        journal->setRequestedPractice(
            Model::PracticeRequest{QStringLiteral("capture"), Page::today});
        journal->beginRequestedPractice();
        nextTurn();
        ASSERT_NE(journal->practice(), nullptr);
        if (movable) {
            EXPECT_EQ(shown.page(), first);
            EXPECT_EQ(first->moves, 1);
            EXPECT_EQ(made, 1);
        } else {
            EXPECT_NE(shown.page(), first);
            EXPECT_EQ(made, 2);
        }
        journal->practice()->leaveDemo();
        nextTurn();
        ASSERT_EQ(journal->practice(), nullptr);
    }
}
