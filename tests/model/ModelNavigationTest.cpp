// The model's initial state, navigation between pages and the clearing of drafts.
#include "QtPrinting.h"
#include "model/Model.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
// The parse result is dereferenced unchecked, so a key passed here must be one that Date::parse
// accepts.
Date day(const char* key) {
    return *Date::parse(QString::fromUtf8(key));
}
} // namespace

TEST(Page, RawValuesAreTheRussianTitles) {
    // A fixed count makes the test fail when a page is added or removed, which is the cue to
    // review the titles as well.
    EXPECT_EQ(Page::allCases().size(), 13u);
    EXPECT_EQ(Page(Page::folder).rawValue(), QStringLiteral("Моя папка"));
    EXPECT_EQ(Page::Value(*Page::fromRawValue(QStringLiteral("Фокус"))), Page::focus);
    EXPECT_FALSE(Page::fromRawValue(QStringLiteral("Focus")));
    // The round trip also proves the titles distinct: if two pages shared one, fromRawValue could
    // return only one of them and the other would fail here.
    for (Page p : Page::allCases())
        EXPECT_EQ(Page::Value(*Page::fromRawValue(p.rawValue())), Page::Value(p));
}

TEST(Panel, IdentityCarriesTheRecordPath) {
    Entry a(Kind::task, QStringLiteral("a"));
    Entry b(Kind::task, QStringLiteral("b"));
    EXPECT_EQ(Panel(Panel::edit, a).id(), QStringLiteral("edit/") + a.path);
    EXPECT_NE(Panel(Panel::edit, a).id(), Panel(Panel::edit, b).id());
    EXPECT_EQ(Panel(Panel::search).id(), QStringLiteral("search"));
    EXPECT_EQ(Panel(Panel::walkthrough).id(), QStringLiteral("walkthrough"));
    // An entry handed to a panel that edits no record is dropped, so entry() stays empty for it.
    EXPECT_FALSE(Panel(Panel::quick, a).entry());
}

TEST(Model, StartsOnTheWelcomeScreenWithNoVault) {
    Model m;
    EXPECT_EQ(Page::Value(m.page()), Page::today);
    EXPECT_TRUE(m.showWelcome());
    EXPECT_FALSE(m.disk());
    EXPECT_FALSE(m.panel());
    EXPECT_EQ(m.focusTotal(), 1500);
    EXPECT_EQ(m.remaining(), 1500);
    // With no anchor set, seasons count from the Monday of the current week.
    EXPECT_EQ(m.anchor(), m.now().monday());
    EXPECT_EQ(m.date(), m.now());
    EXPECT_FALSE(m.hasFocus());
    EXPECT_EQ(m.inboxCount(), 0);
    EXPECT_NE(m.generation(), m.noticeID());
}

TEST(Model, FocusRemembersWhereItWasEnteredFrom) {
    Model m;
    m.setNow(day("2025-03-09"));
    m.go(Page::inbox);
    m.setDate(day("2025-03-01"));
    m.go(Page::focus);
    m.setDate(day("2025-03-05"));
    // Were the origin taken again here, it would become the focus page with 5 March, and
    // returnFromFocus() could no longer reach the inbox.
    m.go(Page::focus); // shown already: the origin stays
    EXPECT_EQ(Page::Value(m.page()), Page::focus);
    m.returnFromFocus();
    EXPECT_EQ(Page::Value(m.page()), Page::inbox);
    // The date comes back together with the page: 1 March, as it was on entry, not the 5 March
    // chosen while focus was shown.
    EXPECT_EQ(m.date().key(), QStringLiteral("2025-03-01"));
}

TEST(Model, ChangeOnTheFocusPageShowsTheDay) {
    Model m;
    m.setNow(day("2025-03-09"));
    m.go(Page::inbox);
    m.setDate(day("2025-03-01"));
    m.go(Page::focus);
    // Picking a date leaves focus for the day page, not for the inbox it was entered from, and the
    // date remembered on entry does not override the picked one.
    m.change(day("2025-02-02"));
    EXPECT_EQ(Page::Value(m.page()), Page::today);
    EXPECT_EQ(m.date().key(), QStringLiteral("2025-02-02"));
}

TEST(Model, TodayAndRestartBringTheDateBackToNow) {
    const std::pair<Page::Value, bool> cases[] = {
        {Page::today, true},
        {Page::restart, true},
        {Page::inbox, false},
        {Page::week, false},
    };
    for (const auto& [page, resets] : cases) {
        Model m;
        m.setNow(day("2025-03-09"));
        // The date has to be moved before go(), since go() is the step that may reset it.
        m.setDate(day("2025-03-01"));
        m.go(page);
        EXPECT_EQ(m.date().key(),
                  resets ? QStringLiteral("2025-03-09") : QStringLiteral("2025-03-01"))
            << Page(page).rawValue().toStdString();
    }
}

TEST(Model, ProjectsShowsTheList) {
    Model m;
    // A selection left from an earlier visit would open that project instead of the list, so go()
    // has to clear it.
    m.setSelectedProject(QStringLiteral("UID"));
    m.go(Page::projects);
    EXPECT_TRUE(m.selectedProject().isEmpty());
}

TEST(Model, AssigningTheSameValueNotifiesNobody) {
    Model m;
    QSignalSpy spy(&m, &Model::changed);
    // These four calls assign what a new model already holds, so a setter that emits without
    // comparing first would raise the count.
    m.clearDrafts();
    m.setPage(Page::today);
    m.setToast(QString());
    m.setBusy(false);
    EXPECT_EQ(spy.count(), 0);
    m.setDraftCapture(QStringLiteral("мысль"));
    m.setAdditions({{QStringLiteral("2025-03-09"), QStringLiteral("дело")}});
    EXPECT_EQ(spy.count(), 2);
    m.clearDrafts();
    // Clearing emits once per draft that really changes: the capture and the additions were
    // filled, which takes the count from 2 to 4.
    EXPECT_EQ(spy.count(), 4);
    EXPECT_TRUE(m.additions().isEmpty());
    EXPECT_TRUE(m.draftCapture().isEmpty());
}

TEST(Model, ReplaceInstallsTheSnapshotWithItsIndexes) {
    Snapshot s;
    Entry capture(Kind::task, QStringLiteral("мысль"));
    Entry dated(Kind::task, QStringLiteral("дело"));
    dated.set(QStringLiteral("date"), QStringLiteral("2025-03-09"));
    // This local hides the helper day() for the rest of the test.
    Entry day(Kind::day, QString(), QStringLiteral("2025-03-09"));
    day.original = day.encoded();
    for (const Entry& e : {capture, dated, day})
        s.rows.insert(e.path, e);
    Model m;
    m.replace(s);
    EXPECT_EQ(m.snap(), s);
    EXPECT_EQ(m.taskList().size(), 2);
    EXPECT_EQ(m.tasksByDay().value(QStringLiteral("2025-03-09")).size(), 1);
    // Only the capture counts, because the other task has a date and belongs to its day.
    EXPECT_EQ(m.inboxCount(), 1);
    EXPECT_EQ(m.journalDates(), QStringList{QStringLiteral("2025-03-09")});
    // An empty snapshot must empty the derived lists too; an index left over would still show
    // records that are gone.
    m.replace(Snapshot());
    EXPECT_TRUE(m.taskList().isEmpty());
    EXPECT_EQ(m.inboxCount(), 0);
    EXPECT_TRUE(m.journalDates().isEmpty());
}
