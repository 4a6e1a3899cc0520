// The sidebar tip: the first rule that holds, on small model fixtures, and what a click does.
#include "shell/Guide.h"

#include "design/KeyNames.h"

#include "shell/ShellFixture.h"

using namespace shell_test;

namespace {

// Tests how the sidebar tip is picked from the day's records and where a click on it leads. Table
// rows hold a set of records, the expected tip and the viewed day; each is loaded into a fresh
// model and passed to the static chooser. The other tests use a live Guide widget, first for its
// texts and click, then for a change in the model beneath it.
struct TipCase {
    const char* name;
    QList<Entry> records;
    Guide::Tip expected;
    Date viewed = friday();
};

QString key(const char* text) {
    return QString::fromLatin1(text);
}

} // namespace

// Taken together, the rows give this order: an old season record, a closed day, then a day with
// neither intention nor tasks. With an intention but no tasks the inbox decides between two tips,
// and with tasks it matters whether one is still open.
TEST_F(ShellTest, GuideTakesTheFirstRuleThatHolds) {
    const QString today = key("2024-03-08");
    const Entry intention = dayRecord(today, {}, QStringLiteral("Спокойный день"));
    const Entry closed = dayRecord(today, {{"closed", key("yes")}}, QStringLiteral("Итог"));
    const Entry open = task(QStringLiteral("Открытое"), today);
    const Entry done1 = task(QStringLiteral("Первое"), today, {{"done", key("yes")}});
    const Entry done2 = task(QStringLiteral("Второе"), today, {{"done", key("yes")}});
    const Entry capture1 = task(QStringLiteral("Мысль"));
    const Entry capture2 = task(QStringLiteral("Ещё мысль"));
    const Entry capture3 = task(QStringLiteral("Третья мысль"));
    const Entry archived = task(QStringLiteral("В архиве"), today, {{"archived", key("yes")}});

    // The season limit lies between the first two rows: from 16 February to 8 March 2024, a leap
    // year, is 21 days, and from 17 February it is 20. A record without a date counts as due. In
    // the closed-day row the season record is one day old, so that rule passes over it, and
    // closing wins over the open task and the capture.
    const TipCase cases[] = {
        {"season record 21 days old",
         {seasonStart(key("2024-02-16")), intention, open},
         Guide::Tip::season},
        {"season record 20 days old", {seasonStart(key("2024-02-17"))}, Guide::Tip::startSmall},
        {"season record without a created day", {seasonStart(QString())}, Guide::Tip::season},
        {"today closed",
         {seasonStart(key("2024-03-07")), closed, open, capture1},
         Guide::Tip::weekLines},
        {"nothing yet, three captures", {capture1, capture2, capture3}, Guide::Tip::startSmall},
        {"intention, no tasks, empty inbox", {intention}, Guide::Tip::chooseTask},
        {"intention, no tasks, two captures", {intention, capture1, capture2}, Guide::Tip::inbox},
        {"an open task among done ones", {open, done1, done2}, Guide::Tip::capture},
        {"every task done", {done1, done2}, Guide::Tip::timeForYourself},
        {"a blank intention counts as written",
         {dayRecord(today, {}, key("  "))},
         Guide::Tip::chooseTask},
        {"archived tasks are no tasks", {intention, archived}, Guide::Tip::chooseTask},
        {"another viewed day changes nothing",
         {open, done1},
         Guide::Tip::capture,
         day("2024-03-01")},
    };
    for (const TipCase& c : cases) {
        auto model = journal(c.records);
        // The last row views 1 March while its tasks belong to 8 March. It still expects the
        // capture tip, so the choice must rest on today and not on the viewed date.
        model->setDate(c.viewed);
        EXPECT_EQ(Guide::choose(*model), c.expected) << c.name;
    }
}

TEST_F(ShellTest, GuideShowsItsTipAndActsOnAClick) {
    auto model = journal({task(QStringLiteral("Открытое"), key("2024-03-08"))});
    model->go(Page::inbox);
    Guide guide(model.get());
    EXPECT_EQ(guide.shownTitle(), QStringLiteral("Поймать мысль"));
    EXPECT_EQ(guide.shownText(),
              keyNames(QStringLiteral("Нажмите ⌘N. Разобрать запись можно позже.")));
    click(&guide);
    ASSERT_TRUE(model->panel());
    EXPECT_EQ(model->panel()->kind(), Panel::quick);
    // Clicking does not hide or change the tip.
    EXPECT_EQ(guide.tip(), Guide::Tip::capture);

    // The week lines take the user to this week's page, whatever day was viewed.
    model->setPanel(std::nullopt);
    // Moves far from the current week first, so the check on the date below proves that the action
    // returns to 8 March and does not merely switch pages.
    model->change(day("2024-02-01"));
    Guide::act(*model, Guide::Tip::weekLines);
    EXPECT_EQ(model->page(), Page::week);
    EXPECT_EQ(model->date().key(), key("2024-03-08"));

    Guide::act(*model, Guide::Tip::season);
    EXPECT_EQ(model->page(), Page::season);
    Guide::act(*model, Guide::Tip::chooseTask);
    EXPECT_EQ(model->page(), Page::today);
}

TEST_F(ShellTest, GuideFollowsTheModel) {
    auto model = journal({dayRecord(key("2024-03-08"), {}, QStringLiteral("Намерение"))});
    Guide guide(model.get());
    EXPECT_EQ(guide.tip(), Guide::Tip::chooseTask);
    // The new snapshot closes the day, which outranks the missing tasks, so the tip moves from
    // choosing a task to the week lines. The explicit sync applies the change without waiting for
    // the event loop.
    model->replace(snapshot({dayRecord(key("2024-03-08"), {{"closed", key("yes")}})}));
    guide.sync();
    EXPECT_EQ(guide.shownTitle(), QStringLiteral("Строки недели"));
}
