// The workspace follows a change of the interface language at once, without a new page, and
// texts that name a shortcut name it with this platform's keys.
#include "design/ClampedLabel.h"
#include "design/FormAction.h"
#include "design/KeyNames.h"
#include "language/AppLanguage.h"
#include "language/L.h"
#include "sections/Sections.h"
#include "shell/Guide.h"
#include "shell/ReadingPane.h"
#include "shell/ShellFixture.h"
#include "shell/Sidebar.h"
#include "shell/SidebarRow.h"
#include "shell/WeekCompanion.h"
#include "shell/Workspace.h"
#include "shell/WorkspaceToolbar.h"
#include "support/StandIn.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

using namespace shell_test;

namespace {

// Switches the interface language under a living workspace, week column and section header, and
// expects the existing objects to show the new texts once events have settled. Expected texts come
// mostly from L() with the Russian text as the lookup key, evaluated after the switch so that they
// are in the new language. The last test leaves the language alone and checks that shown shortcuts
// have passed through keyNames(). The language is shared by the whole process, so the fixture sets
// it back after each test.
QString key(const char* text) {
    return QString::fromLatin1(text);
}

using testing_support::StandIn;

class InterfaceLanguageTest : public ShellTest {
  protected:
    // Done here and not at the end of a test, so that Russian also returns when a failed ASSERT
    // leaves the test early.
    void TearDown() override { AppLanguage::shared().setCode(QStringLiteral("ru")); }
};

} // namespace

TEST_F(InterfaceLanguageTest, SidebarToolbarAndTitleFollowTheLanguageAtOnce) {
    // A second journal day that is not resting, so the tip section shows.
    auto model = journal({dayRecord(key("2024-03-07"), {{"closed", key("yes")}}),
                          dayRecord(key("2024-03-08"), {}, QStringLiteral("Намерение"))});
    Workspace space(model.get(), pageOf<StandIn>());
    space.resize(1280, 800);
    space.show();
    settle();
    ASSERT_EQ(space.title(), QStringLiteral("Сегодня"));
    // A QPointer turns null when its object is deleted, so a rebuilt sidebar would fail the
    // comparison below instead of leaving a dangling address.
    QPointer<Sidebar> sidebar = space.sidebar();
    // The guide has to be showing, because its title and its place in the item list are checked
    // after the switch.
    ASSERT_TRUE(sidebar->guideShown());

    AppLanguage::shared().setCode(QStringLiteral("en"));
    testing_support::settle();
    // If L() returned its key unchanged, the comparisons below would hold without any translation.
    // This rules that out.
    ASSERT_NE(L("Сегодня"), QStringLiteral("Сегодня"));
    // Nothing is rebuilt: the same sidebar shows the new texts.
    EXPECT_EQ(space.sidebar(), sidebar.data());
    EXPECT_EQ(space.title(), L("Сегодня"));
    // Spelled out and not looked up, which ties the result to real English text independently of
    // L().
    EXPECT_EQ(space.windowTitle(), QStringLiteral("Today — Ombrina Day"));
    EXPECT_EQ(sidebar->row(Page::inbox)->title(), L("Входящие"));
    EXPECT_EQ(sidebar->moreRow()->title(), L("Ещё"));
    // value(4) gives an empty string when the list is shorter, so a missing item fails the
    // comparison and does not stop the program.
    EXPECT_EQ(sidebar->shownItems().value(4), QStringLiteral("[%1]").arg(L("Первые шаги")));
    EXPECT_EQ(sidebar->guide()->shownTitle(), L("Выбрать дело"));
    EXPECT_EQ(sidebar->restartLink()->title(), L("Перезапуск"));
    EXPECT_EQ(sidebar->restartLink()->toolTip(), L("Вернуться за 10 минут"));
    EXPECT_EQ(sidebar->folderLink()->title(), L("Моя папка"));
    EXPECT_EQ(sidebar->settingsButton()->toolTip(), L("Настройки"));

    WorkspaceToolbar* bar = space.toolbar();
    EXPECT_EQ(bar->previousDay()->toolTip(), L("Предыдущий день"));
    EXPECT_EQ(bar->nextDay()->toolTip(), L("Следующий день"));
    EXPECT_EQ(bar->capture()->text(), L("Записать"));
    EXPECT_EQ(bar->search()->toolTip(), keyNames(L("Поиск (⌘K)")));
    EXPECT_EQ(bar->moreMenu()->actions().value(0)->text(), L("Выбрать намерение"));
    EXPECT_EQ(bar->moreMenu()->actions().value(7)->text(), L("Как пользоваться"));

    model->startDemo();
    settle();
    // The suffix is a lookup key of its own, leading space included, and is translated apart from
    // the page name.
    EXPECT_EQ(space.title(), L("Сегодня") + L(" · Пример"));
    EXPECT_EQ(sidebar->leaveButton()->text(), L("Выйти из примера"));
}

TEST_F(InterfaceLanguageTest, WeekColumnAndSectionHeaderFollowTheLanguageAtOnce) {
    auto model = journal({dayRecord(key("2024-03-06"), {{"review", QStringLiteral("Хорошо")}})});
    WeekCompanion column(model.get());
    model->go(Page::inbox);
    Sections sections(model.get());
    ASSERT_EQ(sections.header()->text(), QStringLiteral("Входящие"));

    AppLanguage::shared().setCode(QStringLiteral("en"));
    testing_support::settle();
    EXPECT_EQ(sections.header()->text(), L("Входящие"));
    EXPECT_EQ(column.weekHeader()->toolTip(), L("Открыть неделю"));
    // The record is for Wednesday, 6 March 2024, so its week runs from Monday the 4th to Sunday
    // the 10th. The dates are formatted after the switch and so follow the new language.
    EXPECT_EQ(column.rangeText(), day("2024-03-04").displayDate(QStringLiteral("d MMM")) +
                                      QStringLiteral(" – ") +
                                      day("2024-03-10").displayDate(QStringLiteral("d MMM")));
    // The weekday is translated, while the review text is the user's own and stays as written.
    EXPECT_EQ(column.journalRows(),
              QStringList{day("2024-03-06").displayDate(QStringLiteral("EEEE")) +
                          QStringLiteral("\nХорошо")});
    EXPECT_EQ(column.captureButton()->accessibleName(), L("Записать во Входящие"));
}

TEST_F(InterfaceLanguageTest, ShortcutsInShownTextsUseThisPlatformsKeys) {
    // A today with an open task: the tip asks to capture with the shortcut.
    auto model = journal({task(QStringLiteral("Открытое"), key("2024-03-08"))});
    Guide guide(model.get());
    ASSERT_EQ(guide.tip(), Guide::Tip::capture);
    EXPECT_EQ(guide.shownText(), keyNames(L("Нажмите ⌘N. Разобрать запись можно позже.")));

    WeekCompanion column(model.get());
    ASSERT_TRUE(column.inboxHintShown());
    QStringList texts;
    // Searches all clamped labels, so the test does not depend on where in the column the hint
    // sits.
    for (const ClampedLabel* label : column.findChildren<ClampedLabel*>())
        texts << label->text();
    EXPECT_TRUE(
        texts.contains(keyNames(L("Мысль на потом? Нажмите ⌘N и запишите её одной строкой."))));
    WorkspaceToolbar bar(model.get());
    EXPECT_EQ(bar.capture()->toolTip(), keyNames(L("Записать во Входящие (⌘N)")));
    EXPECT_EQ(bar.search()->toolTip(), keyNames(L("Поиск (⌘K)")));
#ifndef Q_OS_MACOS
    // Both sides of the comparisons above go through keyNames(), so they would agree even if it
    // changed nothing. Here the shown text itself is checked for the sign.
    EXPECT_FALSE(guide.shownText().contains(QChar(0x2318)));
    EXPECT_FALSE(bar.capture()->toolTip().contains(QChar(0x2318)));
#endif
}
