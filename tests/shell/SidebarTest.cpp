// The sidebar: row order in both arrangements, the inbox count, the focus row, the tip section,
// selection, and the bottom block in and out of the demo.
#include "shell/Sidebar.h"

#include "design/FormAction.h"
#include "design/SettingsLink.h"
#include "shell/Guide.h"
#include "shell/ShellFixture.h"
#include "shell/SidebarRow.h"

#include <QSignalSpy>

using namespace shell_test;

namespace {
QString key(const char* text) {
    return QString::fromLatin1(text);
}

QStringList items(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts)
        list << QString::fromUtf8(text);
    return list;
}

/// A model on which the tip section may show: a second journal day, today not resting.
std::unique_ptr<Model> settled(QList<Entry> more = {}) {
    more << dayRecord(key("2024-03-07"), {{"closed", key("yes")}})
         << dayRecord(key("2024-03-08"), {}, QStringLiteral("Намерение"));
    return journal(more);
}
} // namespace

TEST_F(ShellTest, SidebarRowsInBothArrangements) {
    auto model = settled();
    Sidebar sidebar(model.get());

    EXPECT_EQ(sidebar.shownItems(),
              items({"Сегодня", "Входящие", "Неделя", "Ещё", "[Первые шаги]", "(Выбрать дело)"}));

    click(sidebar.moreRow());
    settle();
    EXPECT_TRUE(Defaults::shared().flag(QStringLiteral("expandedTools"), false));
    EXPECT_TRUE(QSettings().value(QStringLiteral("expandedTools")).toBool());
    EXPECT_EQ(sidebar.shownItems(),
              items({"Сегодня", "Входящие", "Неделя", "Ещё", "Заметки", "Проекты", "Сезон", "Год",
                     "Ревью", "Архив", "[Первые шаги]", "(Выбрать дело)"}));

    // With every tool shown there is no disclosure and no tip, whatever "guidance" says.
    Defaults::shared().set(QStringLiteral("allTools"), true);
    testing_support::settle();
    EXPECT_EQ(sidebar.shownItems(),
              items({"Сегодня", "Входящие", "Неделя", "[Планы]", "Сезон", "Год", "Проекты",
                     "[Записи]", "Заметки", "Ревью", "Архив"}));

    // A focus run adds the fourth row.
    model->setFocusPath(QStringLiteral("Дела/x.md"));
    settle();
    EXPECT_EQ(sidebar.shownItems().value(3), QStringLiteral("Фокус"));
    model->setFocusPath(QString());
    settle();
    EXPECT_EQ(sidebar.shownItems().value(3), QStringLiteral("[Планы]"));

    Defaults::shared().set(QStringLiteral("allTools"), false);
    Defaults::shared().set(QStringLiteral("guidance"), false);
    EXPECT_EQ(sidebar.shownItems().last(), QStringLiteral("Архив"));
}

TEST_F(ShellTest, SidebarTipSectionOnlyOnAnOrdinaryDay) {
    // The first journal day, a return after a pause, a resting day and the demo hide it.
    auto first = journal({dayRecord(key("2024-03-08"), {}, QStringLiteral("Первый день"))});
    EXPECT_FALSE(Sidebar(first.get()).guideShown());

    auto pause = journal({dayRecord(key("2024-03-01"), {{"closed", key("yes")}}),
                          dayRecord(key("2024-02-28"), {{"closed", key("yes")}})});
    ASSERT_TRUE(pause->returnAfterPause());
    EXPECT_FALSE(Sidebar(pause.get()).guideShown());

    auto resting = journal({dayRecord(key("2024-03-07"), {{"closed", key("yes")}}),
                            dayRecord(key("2024-03-08"), {{"closed", key("yes")}})});
    EXPECT_FALSE(Sidebar(resting.get()).guideShown());
    resting->go(Page::inbox); // resting is a matter of the today page only
    settle();
    EXPECT_TRUE(Sidebar(resting.get()).guideShown());

    auto ordinary = settled();
    Sidebar sidebar(ordinary.get());
    EXPECT_TRUE(sidebar.guideShown());
    ordinary->startDemo();
    settle();
    EXPECT_FALSE(sidebar.guideShown());
}

TEST_F(ShellTest, SidebarInboxCount) {
    QList<Entry> captures;
    for (int i = 0; i < 12; ++i)
        captures << task(QStringLiteral("Мысль %1").arg(i));
    auto model = settled(captures);
    Sidebar sidebar(model.get());
    EXPECT_EQ(sidebar.row(Page::inbox)->count(), QStringLiteral("12"));

    // Resting on a closed today hides the number whatever the count.
    model->replace(snapshot(captures << dayRecord(key("2024-03-07"), {{"closed", key("yes")}})
                                     << dayRecord(key("2024-03-08"), {{"closed", key("yes")}})));
    settle();
    ASSERT_TRUE(model->isResting());
    EXPECT_EQ(sidebar.row(Page::inbox)->count(), QString());

    model->replace(snapshot({}));
    settle();
    EXPECT_EQ(sidebar.row(Page::inbox)->count(), QString());
}

TEST_F(ShellTest, SidebarSelectionFollowsAndNavigates) {
    auto model = settled();
    Sidebar sidebar(model.get());
    EXPECT_EQ(sidebar.selection(), Page(Page::today));

    // The row of the page shown does nothing: the viewed day stays where it is.
    model->setDate(day("2024-03-05"));
    settle();
    click(sidebar.row(Page::today));
    settle();
    EXPECT_EQ(model->date().key(), key("2024-03-05"));

    click(sidebar.row(Page::week));
    settle();
    EXPECT_EQ(model->page(), Page::week);
    EXPECT_EQ(sidebar.selection(), Page(Page::week));

    // Pages without a row leave every row unselected.
    model->go(Page::restart);
    settle();
    EXPECT_EQ(sidebar.selection(), std::nullopt);
}

TEST_F(ShellTest, SidebarBottomBlock) {
    auto model = settled();
    Sidebar sidebar(model.get());
    EXPECT_TRUE(sidebar.demoBlock()->isHidden());
    EXPECT_EQ(sidebar.folderLink()->title(), QStringLiteral("Моя папка"));
    model->setRoot(QStringLiteral("/home/user/Journal"));
    settle();
    EXPECT_EQ(sidebar.folderLink()->title(), QStringLiteral("Journal"));

    click(sidebar.restartLink());
    settle();
    EXPECT_EQ(model->page(), Page::restart);
    EXPECT_EQ(sidebar.restartLink()->toolTip(), QStringLiteral("Вернуться за 10 минут"));
    click(sidebar.folderLink());
    settle();
    EXPECT_EQ(model->page(), Page::folder);

    QSignalSpy settings(&SettingsLink::shared(), &SettingsLink::openRequested);
    click(sidebar.settingsButton());
    settle();
    EXPECT_EQ(settings.count(), 1);
    EXPECT_EQ(sidebar.settingsButton()->toolTip(), QStringLiteral("Настройки"));
}

TEST_F(ShellTest, SidebarDemoBlockLeavesTheRun) {
    // The example day in the journal model itself.
    Model welcome;
    welcome.startDemo();
    {
        Sidebar sidebar(&welcome);
        EXPECT_FALSE(sidebar.demoBlock()->isHidden());
        EXPECT_EQ(sidebar.leaveButton()->text(), QStringLiteral("Выйти из примера"));
        click(sidebar.leaveButton());
        settle();
        EXPECT_FALSE(welcome.demo());
        EXPECT_TRUE(welcome.showWelcome());
    }

    // A practice run beside an open journal.
    auto model = settled();
    model->setRequestedPractice(Model::PracticeRequest{QStringLiteral("lesson"), Page::today});
    settle();
    model->beginRequestedPractice();
    settle();
    ASSERT_NE(model->practice(), nullptr);
    Sidebar sidebar(model->practice());
    EXPECT_EQ(sidebar.leaveButton()->text(), QStringLiteral("В свой дневник"));
    click(sidebar.leaveButton());
    settle();
    EXPECT_EQ(model->practice(), nullptr);
    // The sidebar outlives the practice model it showed.
    sidebar.setModel(model.get());
    EXPECT_TRUE(sidebar.demoBlock()->isHidden());
}
