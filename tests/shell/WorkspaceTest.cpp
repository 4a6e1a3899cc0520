// The workspace: toolbar items by page and focus state, the window title, the stored "hidden",
// the sidebar's widths and the side-panel width requests.
#include "shell/Workspace.h"

#include "design/KeyNames.h"
#include "design/ShellSizes.h"
#include "design/WidthNotifier.h"
#include "shell/ReadingPane.h"
#include "shell/ShellFixture.h"
#include "shell/Sidebar.h"
#include "shell/SidebarRow.h"
#include "shell/WorkspaceToolbar.h"
#include "support/StandIn.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QToolButton>
#include <QtTest/QTest>

#include <limits>

using namespace shell_test;

namespace {
// Latin-1 decoding is enough for the ASCII date keys compared below; Cyrillic passed through here
// would come out garbled, so such texts are written with QStringLiteral.
QString key(const char* text) {
    return QString::fromLatin1(text);
}

using testing_support::StandIn;

// The model is passed as a raw pointer and stays owned by the test. Tests declare it before the
// workspace, so it is destroyed after it. The final settle() lets the show and the layout finish,
// so callers can read widths and button states at once.
std::unique_ptr<Workspace> workspace(Model* model, int width = 1280, int height = 800) {
    auto space = std::make_unique<Workspace>(model, pageOf<StandIn>());
    space->resize(width, height);
    space->show();
    settle();
    return space;
}

// Reads the widget's own hidden flag. isVisible() would also depend on its ancestors being shown,
// which is not what the toolbar decides.
bool shown(const QWidget* widget) {
    return !widget->isHidden();
}
} // namespace

TEST_F(ShellTest, ToolbarOnTheDayPage) {
    auto model = journal();
    auto space = workspace(model.get());
    WorkspaceToolbar* bar = space->toolbar();
    EXPECT_TRUE(shown(bar->previousDay()));
    EXPECT_TRUE(shown(bar->nextDay()));
    EXPECT_FALSE(shown(bar->todayText()));
    EXPECT_FALSE(shown(bar->sun()));
    EXPECT_FALSE(shown(bar->timer()));
    EXPECT_EQ(bar->previousDay()->toolTip(), QStringLiteral("Предыдущий день"));
    EXPECT_EQ(WorkspaceToolbar::symbolOf(bar->previousDay()), QStringLiteral("chevron.left"));

    // Viewing yesterday shows both arrows and "Сегодня"; it brings today back and goes.
    click(bar->previousDay());
    settle();
    // The fixture's today is 2024-03-08, so one step back gives the 7th, and the return below must
    // land on the 8th again.
    EXPECT_EQ(model->date().key(), key("2024-03-07"));
    EXPECT_TRUE(shown(bar->previousDay()));
    EXPECT_TRUE(shown(bar->nextDay()));
    EXPECT_TRUE(shown(bar->todayText()));
    EXPECT_EQ(bar->todayText()->text(), QStringLiteral("Сегодня"));
    click(bar->todayText());
    settle();
    EXPECT_EQ(model->date().key(), key("2024-03-08"));
    EXPECT_FALSE(shown(bar->todayText()));

    // Stepping past today is allowed, one calendar day at a time, across the clock change.
    model->setDate(day("2024-03-30"));
    settle();
    // Two single steps from 30 March, over the 31st, must give 1 April: the path crosses both the
    // month's end and the night with a missing hour.
    click(bar->nextDay());
    settle();
    click(bar->nextDay());
    settle();
    EXPECT_EQ(model->date().key(), key("2024-04-01"));
    EXPECT_FALSE(bar->reflectAction()->isEnabled()); // a future day cannot be reflected on
    click(bar->todayText());
    settle();
    EXPECT_TRUE(bar->reflectAction()->isEnabled());
}

TEST_F(ShellTest, ToolbarOnOtherPagesShowsOnlyTheSun) {
    auto model = journal();
    auto space = workspace(model.get());
    WorkspaceToolbar* bar = space->toolbar();
    model->go(Page::week);
    settle();
    EXPECT_FALSE(shown(bar->previousDay()));
    EXPECT_FALSE(shown(bar->nextDay()));
    EXPECT_FALSE(shown(bar->todayText()));
    ASSERT_TRUE(shown(bar->sun()));
    EXPECT_EQ(bar->sun()->toolTip(), QStringLiteral("К сегодняшнему дню"));
    EXPECT_EQ(WorkspaceToolbar::symbolOf(bar->sun()), QStringLiteral("sun.max"));
    // The date is moved away first, so the click has to change both the page and the date. With
    // today still selected, the date check below would pass without proving anything.
    model->setDate(day("2024-02-01"));
    settle();
    click(bar->sun());
    settle();
    EXPECT_EQ(model->page(), Page::today);
    EXPECT_EQ(model->date().key(), key("2024-03-08"));
}

TEST_F(ShellTest, ToolbarTimerFollowsTheFocus) {
    auto model = journal();
    auto space = workspace(model.get());
    QToolButton* timer = space->toolbar()->timer();

    model->setFocusPath(QStringLiteral("Дела/x.md"));
    settle();
    // 6000 seconds are 100 minutes, and the text stays in minutes and seconds: 100:00, not
    // 1:40:00.
    model->setRemaining(6000);
    settle();
    model->setDeadline(friday());
    settle();
    EXPECT_TRUE(shown(timer));
    EXPECT_EQ(timer->text(), QStringLiteral("100:00"));
    EXPECT_EQ(WorkspaceToolbar::symbolOf(timer), QStringLiteral("timer"));
    EXPECT_EQ(timer->toolTip(), QStringLiteral("Вернуться к таймеру"));

    // A focus path with time remaining but no deadline counts as paused; a running timer is one
    // that has a deadline.
    model->setDeadline(std::nullopt); // paused
    settle();
    EXPECT_EQ(WorkspaceToolbar::symbolOf(timer), QStringLiteral("pause.circle"));
    EXPECT_EQ(timer->toolTip(), QStringLiteral("Таймер на паузе"));

    // There is still no deadline here, so the finished flag has to win over the paused look: the
    // symbol returns to the plain timer and the tooltip changes.
    model->setRemaining(0);
    settle();
    model->setFocusFinished(true);
    settle();
    EXPECT_EQ(timer->text(), QStringLiteral("00:00"));
    EXPECT_EQ(WorkspaceToolbar::symbolOf(timer), QStringLiteral("timer"));
    EXPECT_EQ(timer->toolTip(), QStringLiteral("Время вышло"));

    click(timer);
    settle();
    EXPECT_EQ(model->page(), Page::focus);
    // An empty path means there is no focus, and that alone must hide the button: the test leaves
    // the finished flag set.
    model->setFocusPath(QString());
    settle();
    EXPECT_FALSE(shown(timer));
}

TEST_F(ShellTest, ToolbarPanelsAndMenu) {
    auto model = journal();
    auto space = workspace(model.get());
    WorkspaceToolbar* bar = space->toolbar();
    // The expected text goes through keyNames() as well, so the check holds however the shortcut
    // is spelled on the platform.
    EXPECT_EQ(bar->capture()->toolTip(), keyNames(QStringLiteral("Записать во Входящие (⌘N)")));
    click(bar->capture());
    settle();
    EXPECT_EQ(model->panel()->kind(), Panel::quick);
    // The quick panel is still open at this point, so the search has to take its place.
    click(bar->search());
    settle();
    EXPECT_EQ(model->panel()->kind(), Panel::search);

    // Separators become dashes, so one comparison covers the texts, their order and the grouping.
    QStringList titles;
    for (QAction* action : bar->moreMenu()->actions())
        titles << (action->isSeparator() ? QStringLiteral("—") : action->text());
    EXPECT_EQ(titles, (QStringList{
                          QStringLiteral("Выбрать намерение"), QStringLiteral("Подвести итоги дня"),
                          QStringLiteral("Перезапуск за 10 минут"), QStringLiteral("—"),
                          QStringLiteral("Моя папка"), QStringLiteral("Настройки…"),
                          QStringLiteral("Пройти обучение"), QStringLiteral("Как пользоваться")}));
    // Positions count the separator too: 2 is the restart entry, 3 the dash, 6 the walkthrough. An
    // entry inserted earlier in the menu shifts both numbers.
    bar->moreMenu()->actions().at(2)->trigger();
    EXPECT_EQ(model->page(), Page::restart);
    bar->moreMenu()->actions().at(6)->trigger();
    EXPECT_EQ(model->panel()->kind(), Panel::walkthrough);
    // A commit in progress greys out the evening review.
    model->setSaving(true);
    settle();
    EXPECT_FALSE(bar->reflectAction()->isEnabled());
}

TEST_F(ShellTest, WindowTitleNamesThePage) {
    auto model = journal();
    auto space = workspace(model.get());
    EXPECT_EQ(space->title(), QStringLiteral("Сегодня"));
    EXPECT_EQ(space->windowTitle(), QStringLiteral("Сегодня — Ombrina Day"));
    model->go(Page::inbox);
    settle();
    EXPECT_EQ(space->title(), QStringLiteral("Входящие"));
    // The demo starts while the inbox is open, so the title proves two things: the page returns to
    // today and the example mark is appended.
    model->startDemo();
    settle();
    EXPECT_EQ(space->title(), QStringLiteral("Сегодня · Пример"));
}

TEST_F(ShellTest, SidebarWidthsFollowTheWindow) {
    // The maximum is the window's width less 496, held between 220 and 400. 700 gives 204 and is
    // raised to 220, 760 gives 264, 896 reaches exactly 400, and 1400 stays there.
    const struct {
        double width;
        int maximum;
    } cases[] = {{700, 220}, {760, 264}, {800, 304}, {896, 400}, {1400, 400}};
    for (const auto& c : cases)
        EXPECT_EQ(Workspace::sidebarMaximum(c.width), c.maximum) << c.width;

    auto model = journal();
    auto space = workspace(model.get(), 800, 600);
    EXPECT_EQ(space->sidebar()->maximumWidth(), 304);
    EXPECT_EQ(space->sidebar()->minimumWidth(), 196);
    EXPECT_EQ(space->splitter()->sizes().value(0), 244); // the ideal width
    // The sidebar's maximum must be recomputed on resize, 760 - 496 = 264, while the pane keeps at
    // least its own minimum width.
    space->resize(760, 600);
    settle();
    EXPECT_EQ(space->sidebar()->maximumWidth(), 264);
    EXPECT_LE(space->sidebar()->width(), 264);
    EXPECT_GE(space->pane()->width(), ShellSizes::detailMinimumWidth);
}

TEST_F(ShellTest, HiddenSettingAndSidebarStayInStep) {
    // Stored before the workspace is built, because this part checks the state it starts in.
    QSettings().setValue(QStringLiteral("hidden"), true);
    auto model = journal();
    auto space = workspace(model.get());
    EXPECT_FALSE(space->sidebarShown());

    // The platform's sidebar command shows it and clears the flag.
    space->toggleSidebarAction()->trigger();
    settle();
    EXPECT_TRUE(space->sidebarShown());
    EXPECT_FALSE(QSettings().value(QStringLiteral("hidden")).toBool());
    EXPECT_GT(space->sidebar()->width(), 0);

    // A change of the stored flag hides it again.
    Defaults::shared().set(QStringLiteral("hidden"), true);
    testing_support::settle();
    EXPECT_FALSE(space->sidebarShown());
    EXPECT_TRUE(space->pane()->width() > 1000);
}

TEST_F(ShellTest, WidthRequestsMoveTheDivider) {
    auto model = journal();
    auto space = workspace(model.get());
    QSplitter* split = space->splitter();

    // The sizes are read without settle(), so a request has to move the divider before post()
    // returns. Both a double and an int are accepted as widths.
    WidthNotifier::shared().post(300.0);
    EXPECT_EQ(split->sizes().value(0), 300);
    WidthNotifier::shared().post(200);
    EXPECT_EQ(split->sizes().value(0), 200);

    // Requests that are no finite, non-negative number change nothing.
    for (const QVariant& object : {QVariant(), QVariant(QStringLiteral("308")), QVariant(-5.0),
                                   QVariant(std::numeric_limits<double>::quiet_NaN()),
                                   QVariant(std::numeric_limits<double>::infinity())})
        WidthNotifier::shared().post(object);
    // Still the last valid request. The text "308" is the subtle case: QVariant would convert it
    // to a number, so the type has to be checked before the value.
    EXPECT_EQ(split->sizes().value(0), 200);

    // Above the column's maximum the split view keeps its own limit.
    WidthNotifier::shared().post(1000.0);
    settle();
    // The window is 1280 wide, so 1280 - 496 = 784 is capped at 400.
    EXPECT_EQ(space->sidebar()->width(), 400);
    EXPECT_EQ(split->sizes().value(0), 400);

    // A request after the workspace is gone reaches nothing.
    space.reset();
    // The notifier is shared and outlives the workspace, so a subscription left behind would call
    // into a destroyed object here.
    WidthNotifier::shared().post(244.0);
}

TEST_F(ShellTest, DraggingTheSidebarAwayHidesIt) {
    auto model = journal();
    auto space = workspace(model.get());
    // Handle 1 lies between the sidebar and the pane; QSplitter keeps handle 0 hidden.
    QSplitterHandle* handle = space->splitter()->handle(1);
    const QPoint start = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, start);
    // From the ideal width of 244, a move of 200 to the left leaves 44, far below the sidebar's
    // minimum of 196.
    QTest::mouseMove(handle, start - QPoint(200, 0));
    QTest::mouseMove(handle, start - QPoint(240, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, start - QPoint(240, 0));
    settle();
    EXPECT_FALSE(space->sidebarShown());
    EXPECT_TRUE(QSettings().value(QStringLiteral("hidden")).toBool());

    // The text size reaches the sidebar's rows.
    space->setSidebarShown(true);
    Defaults::shared().set(QStringLiteral("zoom"), 5);
    testing_support::settle();
    // 26 × 19/14 is about 35.3, so the height is rounded up, not to the nearest number. The rows
    // already exist when the zoom changes and must follow it.
    EXPECT_EQ(space->sidebar()->row(Page::today)->sizeHint().height(), 36); // 26 × 19/14
}
