// The menu table: enabling rules recomputed on every change, and commands that act on the
// active model, the practice model while one runs.
#include "AppTestSupport.h"

#include "model/ActiveModel.h"
#include "shell/Menus.h"
#include "shell/Root.h"
#include "updates/Updates.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

using namespace app_test;

// Triggers menu commands by name and checks when they are enabled and what they do. MenusTest
// builds a chain from the model through ActiveModel and Updates to Menus, and its helpers run
// pending events first, because the menus take up changes there. A command goes to whichever model
// is active, so the tests read the journal or the practice model to see where it landed.
// ReadyUpdater takes the place of a real updater: it can check as soon as it is started, and it
// counts the checks.
struct ReadyUpdater : Updater {
    bool started = false;
    int checks = 0;
    void startUpdater() override {
        // Set before the signal goes out, so a slot that asks canCheckForUpdates() in return
        // already gets true.
        started = true;
        emit canCheckForUpdatesChanged(true);
    }
    void checkForUpdates() override { ++checks; }
    bool canCheckForUpdates() const override { return started; }
    bool automaticallyChecksForUpdates() const override { return false; }
    // The value is dropped, so automatic checks are reported as off whatever is set.
    void setAutomaticallyChecksForUpdates(bool) override {}
};

class MenusTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        journal = std::make_unique<Model>();
        journal->dialogs = dialogs;
        active = std::make_unique<ActiveModel>(journal.get());
        updates = std::make_unique<Updates>([this] {
            auto made = std::make_unique<ReadyUpdater>();
            // Remembered before ownership passes on with the return. The raw pointer is good only
            // while the updater made here lives, and it stays null until this factory is called.
            updater = made.get();
            return made;
        });
        updates->start(journal.get());
        window = std::make_unique<QMainWindow>();
        menus = new Menus(*active, *updates, {[this] { ++abouts; }, [this] { ++settings; }},
                          window->menuBar(), window.get());
    }
    // Releases in the reverse order of SetUp. The window, whose menu bar carries the menus, goes
    // before the updates and the active model they were built from, and the journal goes after the
    // ActiveModel that points to it.
    void TearDown() override {
        window.reset();
        updates.reset();
        active.reset();
        journal.reset();
        AppTest::TearDown();
    }
    /// Whether the command is enabled once the menus took up what changed.
    bool enabled(const char* name) const {
        QCoreApplication::processEvents();
        QAction* action = menus->action(QString::fromLatin1(name));
        EXPECT_NE(action, nullptr) << name;
        return action && action->isEnabled();
    }
    /// Runs the command as a person would, after the menus took up what changed.
    void run(const char* name) {
        QCoreApplication::processEvents();
        menus->action(QString::fromLatin1(name))->trigger();
    }

    // Shared with the model, so a test can read which dialogs the model asked for.
    std::shared_ptr<FakeDialogs> dialogs = std::make_shared<FakeDialogs>();
    std::unique_ptr<Model> journal;
    std::unique_ptr<ActiveModel> active;
    std::unique_ptr<Updates> updates;
    ReadyUpdater* updater = nullptr;
    std::unique_ptr<QMainWindow> window;
    Menus* menus = nullptr;
    int abouts = 0;
    int settings = 0;
};

TEST_F(MenusTest, APanelDisablesTheDayMenuAndTheCommandsThatOpenOrChange) {
    // The welcome screen also disables quick, search and the day menu, so it has to go before the
    // effect of a panel can be seen.
    journal->setShowWelcome(false);
    for (const char* name :
         {"quick", "open", "search", "today", "inbox", "week", "walkthrough", "help", "updates"})
        EXPECT_TRUE(enabled(name)) << name;
    EXPECT_TRUE(menus->dayMenu()->isEnabled());

    journal->setPanel(Panel(Panel::help));
    for (const char* name : {"quick", "open", "search", "today", "inbox", "week", "evening",
                             "walkthrough", "help", "updates"})
        EXPECT_FALSE(enabled(name)) << name;
    EXPECT_FALSE(menus->dayMenu()->isEnabled());
    // The counterpart of the list above: an open panel must not turn off these commands.
    for (const char* name : {"refresh", "about", "settings", "essay", "zoomReset"})
        EXPECT_TRUE(enabled(name)) << name;
}

TEST_F(MenusTest, TheWelcomeScreenSavingAndBusyFollowTheirRules) {
    // The rest relies on a new model starting with the welcome screen.
    ASSERT_TRUE(journal->showWelcome());
    EXPECT_FALSE(enabled("quick"));
    EXPECT_FALSE(enabled("search"));
    EXPECT_FALSE(menus->dayMenu()->isEnabled());
    EXPECT_TRUE(enabled("open"));
    EXPECT_TRUE(enabled("refresh")); // never disabled; the model decides whether to rescan
    EXPECT_TRUE(enabled("walkthrough"));

    journal->setShowWelcome(false);
    // Sets the flag directly, so no real write has to be held up or waited for.
    journal->setSaving(true);
    for (const char* name : {"quick", "open", "search", "walkthrough", "updates"})
        EXPECT_FALSE(enabled(name)) << name;
    // Moving to another page stays possible during a save, unlike the commands above.
    EXPECT_TRUE(enabled("today"));
    // Cleared before busy is set, so the results below belong to busy alone. The two states differ
    // in quick: a save disables it, being busy does not.
    journal->setSaving(false);
    journal->setBusy(true);
    EXPECT_TRUE(enabled("quick"));
    EXPECT_FALSE(enabled("open"));
    EXPECT_FALSE(enabled("walkthrough"));
    EXPECT_FALSE(enabled("updates"));
    journal->setBusy(false);
}

TEST_F(MenusTest, TextSizeCommandsStopAtTheEndsOfTheSteps) {
    run("zoomIn");
    EXPECT_EQ(QSettings().value(QStringLiteral("zoom")).toInt(), 1);
    // Ten more steps from 1 would reach 11 without a limit; the stored value stops at 5.
    for (int i = 0; i < 10; ++i)
        run("zoomIn");
    EXPECT_EQ(QSettings().value(QStringLiteral("zoom")).toInt(), 5);
    EXPECT_FALSE(enabled("zoomIn"));
    EXPECT_TRUE(enabled("zoomOut"));
    run("zoomReset");
    EXPECT_EQ(QSettings().value(QStringLiteral("zoom")).toInt(), 0);
    // Writing to QSettings bypasses Defaults, so touch() has to announce the change before the
    // menus can take it up. At -2 only zoomOut is disabled, which makes the range -2 to 5.
    QSettings().setValue(QStringLiteral("zoom"), -2);
    Defaults::shared().touch(QStringLiteral("zoom"));
    EXPECT_FALSE(enabled("zoomOut"));
    EXPECT_TRUE(enabled("zoomIn"));
}

TEST_F(MenusTest, TextSizeReachesTheRootsMetricsAtOnce) {
    Root root(*active);
    root.resize(1000, 700);
    EXPECT_EQ(root.metrics().zoom, 0);
    run("zoomIn");
    // No events are run between the trigger and this line, so the new size has to reach the root
    // within the command itself.
    EXPECT_EQ(root.metrics().zoom, 1);
    // The zoom leaves the width at the 1000 given to resize().
    EXPECT_EQ(root.metrics().width, 1000);
}

TEST_F(MenusTest, CommandsActOnThePracticeModelWhileOneRuns) {
    journal->setShowWelcome(false);
    // The request has to be in place first, as beginRequestedPractice() takes no arguments.
    journal->setRequestedPractice(Model::PracticeRequest{QStringLiteral("focus"), Page::today});
    journal->beginRequestedPractice();
    Model* practice = journal->practice();
    ASSERT_NE(practice, nullptr);
    EXPECT_FALSE(enabled("open")); // a practice model opens no folder
    run("quick");
    ASSERT_TRUE(practice->panel());
    EXPECT_EQ(practice->panel()->kind(), Panel::quick);
    // The other half of the check: the command must not also open a panel on the journal behind
    // the practice model.
    EXPECT_FALSE(journal->panel());
    // Judged by the practice model: its panel disables the check for updates.
    EXPECT_FALSE(enabled("updates"));
    practice->setPanel(std::nullopt);
    EXPECT_TRUE(enabled("updates"));
    run("inbox");
    EXPECT_EQ(practice->page(), Page::inbox);
    EXPECT_EQ(journal->page(), Page::today);

    // Hands the menus back to the journal. practice is not used after this line, since the journal
    // no longer has a practice model.
    practice->leaveDemo();
    EXPECT_EQ(journal->practice(), nullptr);
    EXPECT_TRUE(enabled("open"));
    run("week");
    EXPECT_EQ(journal->page(), Page::week);
}

TEST_F(MenusTest, CommandsDoWhatTheirTitlesSay) {
    journal->setShowWelcome(false);
    // In Qt's key strings Ctrl stands for the Command key on macOS, so these comparisons hold on
    // either platform.
    EXPECT_EQ(menus->action(QStringLiteral("quick"))->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+N")));
    EXPECT_EQ(menus->action(QStringLiteral("evening"))->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+Shift+E")));
    EXPECT_EQ(menus->action(QStringLiteral("settings"))->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+,")));
    EXPECT_EQ(menus->action(QStringLiteral("zoomIn"))->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+=")));
    EXPECT_EQ(menus->action(QStringLiteral("zoomOut"))->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+-")));
    run("search");
    EXPECT_EQ(journal->panel()->kind(), Panel::search);
    // An open panel disables help and updates, so it is closed before each next command.
    journal->setPanel(std::nullopt);
    run("help");
    EXPECT_EQ(journal->panel()->kind(), Panel::help);
    journal->setPanel(std::nullopt);
    run("updates");
    EXPECT_EQ(updater->checks, 1);
    run("about");
    run("settings");
    EXPECT_EQ(abouts, 1);
    EXPECT_EQ(settings, 1);
    run("essay");
    ASSERT_EQ(desktop->opened.size(), 1);
    // Only the scheme is checked, so the address can change without touching this test.
    EXPECT_EQ(desktop->opened[0].scheme(), QStringLiteral("https"));
    run("open");
    // The dialog is looked up by its Russian title, so this has to run before the language switch
    // below.
    EXPECT_TRUE(dialogs->panels.contains(QStringLiteral("Открыть папку")));

    // The menus follow the interface language.
    AppLanguage::shared().setCode(QStringLiteral("en"));
    testing_support::settle();
    EXPECT_EQ(menus->action(QStringLiteral("quick"))->text(), QStringLiteral("Quick Capture"));
    EXPECT_EQ(menus->dayMenu()->title(), QStringLiteral("Day"));
}

TEST_F(MenusTest, FollowTheLinuxLayoutWithTheApplicationItemsInFileAndHelp) {
    QCoreApplication::processEvents();
    QStringList titles;
    // Keyed by the Russian menu title. Separators are left out, so only the order of the commands
    // counts.
    QHash<QString, QStringList> items;
    for (QAction* top : window->menuBar()->actions()) {
        titles << top->text();
        for (QAction* item : top->menu()->actions())
            if (!item->isSeparator()) items[top->text()] << item->objectName();
    }
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Файл"), QStringLiteral("Вид"),
                                   QStringLiteral("День"), QStringLiteral("Справка")}));
    EXPECT_EQ(items.value(QStringLiteral("Файл")),
              (QStringList{QStringLiteral("quick"), QStringLiteral("open"),
                           QStringLiteral("search"), QStringLiteral("refresh"),
                           QStringLiteral("settings"), QStringLiteral("quit")}));
    // Only the first two entries are fixed here; what follows them in the help menu is left open.
    EXPECT_EQ(items.value(QStringLiteral("Справка")).mid(0, 2),
              (QStringList{QStringLiteral("about"), QStringLiteral("updates")}));

    struct Row {
        const char* name;
        const char* title;
        // On macOS Qt uses the role to move an item into the application menu, so a wrong role
        // would misplace it there though the layout above still matched.
        QAction::MenuRole role;
        QKeySequence shortcut;
    };
    const Row rows[] = {
        {"about", "О Ombrina Day", QAction::AboutRole, QKeySequence()},
        {"settings", "Настройки…", QAction::PreferencesRole,
         QKeySequence(Qt::CTRL | Qt::Key_Comma)},
        {"quit", "Завершить Ombrina Day", QAction::QuitRole, QKeySequence(QKeySequence::Quit)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Names are plain ASCII, while the titles hold Cyrillic and need fromUtf8().
        QAction* action = menus->action(QString::fromLatin1(row.name));
        EXPECT_EQ(action->text(), QString::fromUtf8(row.title));
        EXPECT_EQ(action->menuRole(), row.role);
        EXPECT_EQ(action->shortcut(), row.shortcut);
    }
}

TEST_F(MenusTest, ShortcutsFireWithTheMenusClosed) {
    journal->setShowWelcome(false);
    window->resize(800, 600);
    window->show();
    QApplication::setActiveWindow(window.get());
    // Qt delivers a window's shortcuts only while that window is active, so a key sent too early
    // would be lost and the test would fail for the wrong reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(journal->panel());
    EXPECT_EQ(journal->panel()->kind(), Panel::quick);
    // With the panel open the same shortcut does nothing more.
    journal->setPanel(Panel(Panel::help));
    // Ctrl+K belongs to search, which would replace the help panel with its own if it fired.
    QTest::keyClick(window.get(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(journal->panel()->kind(), Panel::help);
}

} // namespace
