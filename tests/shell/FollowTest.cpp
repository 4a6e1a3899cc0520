// One change of a task, however many fields it touches, brings each view that follows the model
// up to date once; so does a switch of the language, a setting and the look in one turn.
#include "AppTestSupport.h"

#include "day/FocusView.h"
#include "day/Today.h"
#include "design/Appearance.h"
#include "inbox/InboxView.h"
#include "model/ActiveModel.h"
#include "model/Defaults.h"
#include "model/Follower.h"
#include "panels/EveningChoice.h"
#include "panels/LetterEditor.h"
#include "sections/ArchivePage.h"
#include "sections/NotesPage.h"
#include "sections/Period.h"
#include "sections/ProjectsPage.h"
#include "sections/RestartPage.h"
#include "sections/ReviewPage.h"
#include "sections/SectionRow.h"
#include "sections/Sections.h"
#include "settings/AboutButton.h"
#include "settings/Preferences.h"
#include "shell/About.h"
#include "shell/Menus.h"
#include "shell/PanelView.h"
#include "shell/Sidebar.h"
#include "shell/WeekCompanion.h"
#include "shell/WorkspaceToolbar.h"
#include "support/IdleUpdater.h"
#include "tutorial/LearningGuide.h"
#include "tutorial/PracticeHint.h"
#include "tutorial/Walkthrough.h"
#include "tutorial/Welcome.h"
#include "updates/UpdateButton.h"
#include "updates/UpdateSettings.h"
#include "updates/Updates.h"
#include "updates/UpdatesFramework.h"

#include <QMainWindow>
#include <QMenuBar>

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace app_test;

using testing_support::IdleUpdater;

} // namespace

// Counts how often each view's follower runs when several changes land in one turn of the event
// loop, and expects a rise of exactly one. Both tests build their views over the journal that
// openVault() prepares, settle, take a baseline of syncs(), make the change, settle again and
// compare. The first test watches a task commit through the views' own follower() accessors; the
// second runs a table of factories and finds each follower among the view's child objects. The
// baseline has to come after settling, or work left over from construction would count towards the
// change.
class FollowTest : public VaultTest {};

TEST_F(FollowTest, ATaskTickSyncsEachFollowingViewOnce) {
    const QString today = start.key();
    // The task is put in before openVault(), so that taskList().first() below has an entry to
    // return.
    put(makeTask(QStringLiteral("Позвонить"), {{QStringLiteral("date"), today}}));
    openVault();

    ActiveModel active(journal.get());
    Updates updates([] { return std::make_unique<IdleUpdater>(); });
    QMainWindow window;
    Menus menus(active, updates, {}, window.menuBar());
    Today page(journal.get());
    Sidebar sidebar(journal.get());
    WeekCompanion column(journal.get());
    testing_support::settle();

    const struct {
        const char* name;
        const Follower* follower;
    } views[] = {{"day page", page.follower()},
                 {"sidebar", sidebar.follower()},
                 {"week column", column.follower()},
                 {"menus", menus.follower()}};
    // The counts come back in table order, so one index means the same view in views and in any
    // two of these lists.
    const auto counts = [&] {
        QList<int> list;
        for (const auto& view : views)
            list << view.follower->syncs();
        return list;
    };

    const Entry task = journal->taskList().first();
    QList<int> before;
    {
        // The write waits, so the turn that starts the commit and the one that takes its
        // result are counted apart.
        QueueBlocker blocker;
        journal->toggle(task);
        ASSERT_TRUE(journal->saving());
        testing_support::settle();
        // The sync caused by saving() turning true is already in this baseline. A view that stands
        // at 3 here has to stand at 4 in the end, not at 5.
        before = counts();
        // The queue has to run again before the next line waits for the commit, which cannot
        // finish while the blocker holds it.
        blocker.release();
        // The result is asserted because a commit that did not go through would leave the counts
        // below without meaning.
        ASSERT_TRUE(settle());
    }
    testing_support::settle();
    // Shows that the toggle really reached the snapshot, so that the syncs counted below belong to
    // a changed task.
    ASSERT_TRUE(journal->snap().rows.value(task.path).done());

    const QList<int> after = counts();
    for (qsizetype i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i] - before[i], 1) << views[i].name;
}

namespace {

/// A view made for the table below, and the object whose follower brings it up to date.
struct Made {
    // Keeps the view alive. For a page or a panel this is the host around it, not the view itself.
    std::unique_ptr<QObject> owner;
    // Does not own, and is valid only as long as owner lives. It is null when inside() finds no
    // such child.
    QObject* view = nullptr;
};

// Builds the view from the forwarded arguments, with owner and view meaning the same object. The
// address is read before std::move empties the unique_ptr; the object itself stays where it is, so
// the address remains good.
template <typename View, typename... Args> Made make(Args&&... args) {
    auto view = std::make_unique<View>(std::forward<Args>(args)...);
    QObject* shown = view.get();
    return {std::move(view), shown};
}

/// The view of type `Child` that `made` holds, as the section host and the panel host hold
/// their pages and panels.
template <typename Child> Made inside(Made made) {
    // findChild() searches the whole tree below the host and gives null if no Child is there.
    // Replacing view here makes the test count the page's own follower instead of the host's.
    made.view = made.owner->findChild<Child*>();
    return made;
}

// Looks at direct children only, since a host also contains views with followers of their own, and
// a deep search could return one of those. A null view gives null, so a missing page ends in the
// caller's assertion and not in a crash.
const Follower* followerOf(const QObject* view) {
    return view ? view->findChild<Follower*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

TEST_F(FollowTest, EveryViewSyncsOnceForALanguageSettingsAndLookChangeInOneTurn) {
    const QString today = start.key();
    const Entry task =
        put(makeTask(QStringLiteral("Позвонить"), {{QStringLiteral("date"), today}}));
    const Entry day = put(Entry(Kind::day, today, today));
    openVault();
    Model* m = journal.get();
    ActiveModel active(m);
    Updates updates([] { return std::make_unique<IdleUpdater>(); });
    QMainWindow window;

    // go() comes first, so the host is built with the model already on the page that inside() then
    // looks for.
    const auto section = [m](Page page) {
        m->go(page);
        return std::make_unique<Sections>(m);
    };
    // The panel is handed to the host directly and not set on the model, so hosts for different
    // panels can exist side by side.
    const auto panel = [m](Panel::Case kind, std::optional<Entry> entry = std::nullopt) {
        return std::make_unique<PanelView>(m, Panel(kind, entry));
    };
    const auto sectionOf = [](std::unique_ptr<Sections> host) {
        QObject* shown = host.get();
        return Made{std::move(host), shown};
    };
    const auto panelOf = [](std::unique_ptr<PanelView> host) {
        // Takes the panel's widget and not the host. It has to be read before host is moved from
        // in the next line.
        QObject* shown = host->content();
        return Made{std::move(host), shown};
    };
    const struct {
        const char* name;
        // A factory, so nothing is built until the loop below calls it, in table order.
        std::function<Made()> make;
    } views[] = {
        {"day page", [m] { return make<Today>(m); }},
        {"focus page", [m] { return make<FocusView>(m); }},
        {"sidebar", [m] { return make<Sidebar>(m); }},
        {"toolbar", [m] { return make<WorkspaceToolbar>(m); }},
        {"week column", [m] { return make<WeekCompanion>(m); }},
        {"evening choice", [] { return make<EveningChoice>(true); }},
        {"letter to oneself", [m, day] { return make<LetterEditor>(m, day); }},
        {"menus", [&] { return make<Menus>(active, updates, Menus::Windows{}, window.menuBar()); }},
        {"settings", [&] { return make<Preferences>(active, updates); }},
        {"about", [] { return make<AboutView>(); }},
        {"about button", [] { return make<AboutButton>(); }},
        {"update settings", [&] { return make<UpdateSettings>(updates); }},
        {"update button", [&] { return make<UpdateButton>(updates); }},
        {"welcome", [m] { return make<Welcome>(m); }},
        {"learning guide", [m] { return make<LearningGuide>(m); }},
        {"practice strip", [m] { return make<PracticeHint>(m); }},
        {"walkthrough", [m] { return make<Walkthrough>(m); }},
        {"section row", [m, task] { return make<SectionRow>(m, task); }},
        {"section header", [&] { return sectionOf(section(Page::settings)); }},
        {"inbox", [&] { return inside<InboxView>(sectionOf(section(Page::inbox))); }},
        {"review page", [&] { return inside<ReviewPage>(sectionOf(section(Page::review))); }},
        {"restart page", [&] { return inside<RestartPage>(sectionOf(section(Page::restart))); }},
        {"archive page", [&] { return inside<ArchivePage>(sectionOf(section(Page::archive))); }},
        {"notes page", [&] { return inside<NotesPage>(sectionOf(section(Page::notes))); }},
        {"projects page", [&] { return inside<ProjectsPage>(sectionOf(section(Page::projects))); }},
        {"week page", [&] { return inside<Period>(sectionOf(section(Page::week))); }},
        {"editor", [&] { return panelOf(panel(Panel::edit, task)); }},
        {"quick capture", [&] { return panelOf(panel(Panel::quick)); }},
        {"help", [&] { return panelOf(panel(Panel::help)); }},
        {"weekly review", [&] { return panelOf(panel(Panel::weekly)); }},
        {"resolve", [&] { return panelOf(panel(Panel::resolve, task)); }},
        {"limit chooser", [&] { return panelOf(panel(Panel::limit, task)); }},
        {"search", [&] { return panelOf(panel(Panel::search)); }},
        {"morning", [&] { return panelOf(panel(Panel::morning)); }},
        {"evening", [&] { return panelOf(panel(Panel::evening)); }},
    };

    // Declared after active, updates and window, so the views are destroyed before the objects
    // they were built from.
    std::vector<Made> made;
    for (const auto& view : views) {
        made.push_back(view.make());
        // Stops the test at the first view without a follower, which lets counts() use the pointer
        // unchecked.
        ASSERT_NE(followerOf(made.back().view), nullptr) << view.name << " follows nothing";
    }
    testing_support::settle();
    const auto counts = [&] {
        QList<int> list;
        for (const Made& view : made)
            list << followerOf(view.view)->syncs();
        return list;
    };
    const auto expectOneSyncEach = [&](const QList<int>& before, const char* change) {
        const QList<int> after = counts();
        for (qsizetype i = 0; i < after.size(); ++i)
            EXPECT_EQ(after[i] - before[i], 1) << views[i].name << " after " << change;
    };

    QList<int> before = counts();
    // Three separate shared objects change before the event loop runs again. A view that synced at
    // once for each of them would rise by 3 instead of 1.
    AppLanguage::shared().setCode(QStringLiteral("en"));
    Defaults::shared().setZoom(2);
    Appearance::shared().setTheme(2);
    testing_support::settle();
    expectOneSyncEach(before, "a language, a text size and a theme switch");

    // A view that reacted only to the text size or the theme would pass the first round. This one
    // shows that the language alone reaches it, and it also puts Russian back.
    before = counts();
    AppLanguage::shared().setCode(QStringLiteral("ru"));
    testing_support::settle();
    expectOneSyncEach(before, "a language switch alone");
}
