// Task rows: what a row shows and what its actions write.
#include "day/DayFixture.h"
#include "design/RecordSizes.h"
#include "model/ModelVaultFixture.h"

#include "design/Appearance.h"
#include "design/ClampedLabel.h"
#include "design/Glyph.h"
#include "design/PlainButton.h"
#include "design/RowButton.h"
#include "design/SymbolLabel.h"
#include "records/TaskRow.h"
#include "records/TaskRows.h"
#include "support/Renders.h"

#include <QEnterEvent>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QToolButton>

using namespace day_test;

namespace {

// Drives real row widgets against a model and checks both what they show and what their actions
// write. A fixture test makes entries, opens them in the model, builds a shown list with rows(),
// then reads or clicks parts of a row. Writes finish later, so saved() comes before a record is
// read back, and settle() before widgets are inspected. Two lookups share a name: the fixture's
// row(path) gives the record, while list->row(path) gives the widget. The demo test stands apart
// from the fixture and refreshes its list from the model's own change signal.
class TaskRowsTest : public DayFixture {
  protected:
    // The list is shown before it is returned because Qt reports isVisible() as true only when the
    // widget's parents are visible too; on a hidden list every visibility check would read false.
    std::unique_ptr<TaskRows> rows(const QList<Entry>& entries, const WorkspaceSize& size) {
        auto list = std::make_unique<TaskRows>(&model);
        list->setMetrics(size);
        list->setEntries(entries);
        list->resize(700, 400);
        list->show();
        settle();
        return list;
    }
    // Finds a menu action by its exact text, or returns nullptr. Texts change with the model's
    // state, so look an action up again after a change instead of keeping the old pointer.
    QAction* item(TaskRow* row, const QString& text) {
        for (QAction* a : row->menu()->actions())
            if (a->text() == text) return a;
        return nullptr;
    }
};

TEST_F(TaskRowsTest, DividersStandUnderEveryRowButTheLast) {
    const Entry a = task(QStringLiteral("А"), kToday), b = task(QStringLiteral("Б"), kToday),
                c = task(QStringLiteral("В"), QString());
    open({a, b, c});
    auto list = rows({row(a.path), row(b.path), row(c.path)}, wide);
    ASSERT_EQ(list->rows().size(), 3);
    EXPECT_TRUE(list->rows()[0]->separator());
    EXPECT_TRUE(list->rows()[1]->separator());
    EXPECT_FALSE(list->rows()[2]->separator());
    // An undated task (an inbox capture) has no star.
    EXPECT_TRUE(list->rows()[0]->star()->isVisible());
    EXPECT_FALSE(list->rows()[2]->star()->isVisible());

    // The middle row has a divider at this point. Shrinking the list to that record alone makes it
    // the last row, so the same widget has to lose its divider rather than be built anew.
    TaskRow* kept = list->row(b.path);
    list->setEntries({row(b.path)});
    settle();
    EXPECT_EQ(list->rows().size(), 1);
    EXPECT_EQ(list->row(b.path), kept) << "a row stays while its record stays";
    EXPECT_FALSE(kept->separator());
    // An empty list hides itself as a whole.
    list->setEntries({});
    EXPECT_FALSE(list->isVisible());
}

TEST_F(TaskRowsTest, DoneTaskAndTheFocusItem) {
    // The two flags make the task both done and main, which the filled check and filled star below
    // confirm.
    const Entry done = task(QStringLiteral("Готовое"), kToday, true, true);
    const Entry open_ = task(QStringLiteral("Открытое"), kToday);
    open({done, open_});
    auto list = rows({row(done.path), row(open_.path)}, wide);
    TaskRow* r = list->row(done.path);
    EXPECT_EQ(r->check()->name(), QStringLiteral("checkmark.circle.fill"));
    EXPECT_EQ(r->check()->title(), QStringLiteral("Вернуть дело Готовое"));
    EXPECT_TRUE(r->title()->font().strikeOut());
    EXPECT_EQ(r->star()->name(), QStringLiteral("star.fill"));
    EXPECT_EQ(r->star()->title(), QStringLiteral("Убрать из главных Готовое"));
    QStringList items;
    for (const QAction* a : r->menu()->actions())
        items.append(a->text());
    // Compares texts and order exactly, so adding, renaming or moving a menu action means changing
    // this list.
    EXPECT_EQ(items, (QStringList{"Открыть", "На сегодня", "На следующий день", "Фокус",
                                  "В заметки", "В архив"}));
    EXPECT_EQ(r->menuButton()->accessibleName(), QStringLiteral("Действия с делом Готовое"));
    // A done task keeps its focus action in the menu, but disabled.
    QAction* focus = item(r, QStringLiteral("Фокус"));
    ASSERT_TRUE(focus);
    EXPECT_FALSE(focus->isEnabled());
    EXPECT_EQ(list->row(open_.path)->check()->title(), QStringLiteral("Завершить дело Открытое"));

    // Focus goes to the other, open task, yet the done task's menu changes as well: its disabled
    // action gives way to an enabled one leading to the timer.
    model.focus(row(open_.path));
    settle();
    focus = item(r, QStringLiteral("К таймеру"));
    ASSERT_TRUE(focus);
    EXPECT_TRUE(focus->isEnabled());
}

TEST_F(TaskRowsTest, DetailsOfAPromisedStuckProjectTask) {
    // The project and person names are long on purpose, so that the width limits checked below
    // come into play.
    Entry project(Kind::project, QStringLiteral("Очень длинное название проекта"));
    Entry archivedProject(Kind::project, QStringLiteral("Старый"));
    archivedProject.set(QStringLiteral("archived"), QStringLiteral("yes"));
    Entry t = task(QStringLiteral("Отчёт"), kToday);
    t.set(QStringLiteral("person"), QStringLiteral("Анна Константиновна Преображенская"));
    t.set(QStringLiteral("moves"), QStringLiteral("2"));
    // A task refers to its project by uid, not by path or title.
    t.set(QStringLiteral("project"), project.uid());
    Entry other = task(QStringLiteral("Другое"), kToday);
    other.set(QStringLiteral("project"), archivedProject.uid());
    open({project, archivedProject, t, other});
    auto list = rows({row(t.path), row(other.path)}, wide);
    TaskRow* r = list->row(t.path);
    EXPECT_TRUE(r->person()->isVisible());
    EXPECT_EQ(r->person()->toolTip(),
              QStringLiteral("Обещание · Анна Константиновна Преображенская"));
    EXPECT_LE(r->person()->width(), RecordSizes::taskPersonWidth);
    EXPECT_TRUE(r->resolve()->isVisible());
    EXPECT_EQ(r->resolve()->text(), QStringLiteral("Разобрать"));
    EXPECT_TRUE(r->project()->isVisible());
    EXPECT_LE(r->project()->width(), RecordSizes::taskProjectWidth);
    EXPECT_FALSE(r->detailsUnder());
    EXPECT_FALSE(list->row(other.path)->project()->isVisible()) << "archived project";

    // Metrics change on a list that already has rows. The pointer r is used again afterwards, so
    // the existing row must rearrange itself in place.
    list->setMetrics(narrow);
    settle();
    EXPECT_TRUE(r->detailsUnder());
    EXPECT_EQ(r->title()->maxLines(), 5);
    EXPECT_LE(r->person()->width(), RecordSizes::taskPersonWidthCompact);

    QTest::mouseClick(r->resolve(), Qt::LeftButton);
    ASSERT_TRUE(model.panel());
    EXPECT_EQ(model.panel()->kind(), Panel::resolve);
    // Clears the panel opened by the previous click before the project button is tried.
    model.setPanel(std::nullopt);
    QTest::mouseClick(r->project(), Qt::LeftButton);
    EXPECT_EQ(model.page(), Page::projects);
    EXPECT_EQ(model.selectedProject(), project.uid());
}

TEST_F(TaskRowsTest, ToNotesMakesOneNoteAndArchivesTheTask) {
    const Entry t = task(QStringLiteral("Идея про обложку"), kToday);
    open({t});
    auto list = rows({row(t.path)}, wide);
    item(list->row(t.path), QStringLiteral("В заметки"))->trigger();
    saved();
    const QList<Entry> notes = rowsOf(Kind::note);
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes[0].title(), QStringLiteral("Идея про обложку"));
    EXPECT_TRUE(notes[0].body.isEmpty());
    EXPECT_EQ(row(t.path).get(QStringLiteral("archived")), QStringLiteral("yes"));
    EXPECT_EQ(model.toast(), QStringLiteral("Заметка создана, дело в архиве"));
    // Turning a task into a note leaves nothing to undo, unlike plain archiving, which leaves one
    // step.
    EXPECT_TRUE(model.undo().isEmpty());
}

TEST_F(TaskRowsTest, ToArchiveOffersUndo) {
    const Entry t = task(QStringLiteral("Старое"), kToday);
    open({t});
    auto list = rows({row(t.path)}, wide);
    item(list->row(t.path), QStringLiteral("В архив"))->trigger();
    saved();
    EXPECT_EQ(row(t.path).get(QStringLiteral("archived")), QStringLiteral("yes"));
    EXPECT_EQ(model.toast(), QStringLiteral("В архиве"));
    ASSERT_EQ(model.undo().size(), 1);
    model.undoChanges();
    saved();
    EXPECT_TRUE(row(t.path).active());
}

TEST_F(TaskRowsTest, MenuMovesAndTheRowFollowsSaving) {
    const Entry undated = task(QStringLiteral("Без даты"), QString());
    // Yesterday is counted from the fixture's kToday, not from the real clock, so the task is past
    // for the model whenever the test runs.
    const Entry past =
        task(QStringLiteral("Вчерашнее"), Date::parse(QString::fromLatin1(kToday))->plus(-1).key());
    open({undated, past});
    auto list = rows({row(undated.path), row(past.path)}, wide);
    {
        // The write waits behind the blocker, so the views can be looked at while it saves.
        model_test::QueueBlocker blocker;
        // Triggered while the blocker is alive. The blocker is destroyed at the closing brace,
        // before saved(), so the saving state has to be checked inside this block.
        item(list->row(past.path), QStringLiteral("На сегодня"))->trigger();
        EXPECT_TRUE(model.saving());
        settle();
        EXPECT_FALSE(list->row(past.path)->isEnabled()) << "rows are disabled while saving";
    }
    saved();
    EXPECT_TRUE(list->row(past.path)->isEnabled());
    EXPECT_EQ(row(past.path).get(QStringLiteral("date")), QString::fromLatin1(kToday));
    // From the real date, not the model's clock, for a task without a day.
    item(list->row(undated.path), QStringLiteral("На следующий день"))->trigger();
    saved();
    EXPECT_EQ(row(undated.path).get(QStringLiteral("date")), Date::now().plus(1).key());
}

TEST_F(TaskRowsTest, HoverTintsTheRow) {
    const Entry t = task(QStringLiteral("Дело"), kToday);
    open({t});
    auto list = rows({row(t.path)}, wide);
    TaskRow* r = list->row(t.path);
    // The events are built by hand and delivered with sendEvent, which returns only after the row
    // has handled them. No real pointer is needed, and over() can be read at once.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(r, &enter);
    EXPECT_TRUE(r->over());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(r, &leave);
    EXPECT_FALSE(r->over());
}

TEST_F(TaskRowsTest, CheckAndStarGoToTheModel) {
    const Entry t = task(QStringLiteral("Дело"), kToday);
    open({t});
    auto list = rows({row(t.path)}, wide);
    QTest::mouseClick(list->row(t.path)->check(), Qt::LeftButton);
    saved();
    EXPECT_TRUE(row(t.path).done());
    EXPECT_EQ(model.toast(), QStringLiteral("Готово"));
    // Gives the list the record as saved, now done, so the star click starts from the current
    // state.
    list->setEntries({row(t.path)});
    QTest::mouseClick(list->row(t.path)->star(), Qt::LeftButton);
    saved();
    EXPECT_TRUE(row(t.path).main());
    QTest::mouseClick(list->row(t.path)->titleButton(), Qt::LeftButton);
    ASSERT_TRUE(model.panel());
    EXPECT_EQ(model.panel()->kind(), Panel::edit);
}

} // namespace

namespace {

// A list refreshed at once from the model loses a row inside that row's own click (the demo
// applies a commit before the click returns): the row must outlive its handler.
TEST(TaskRowsDemoTest, ARowLeavingTheListDuringItsOwnClick) {
    Model model;
    // The demo applies commits at once, so no saved() is needed in this test.
    model.startDemo();
    TaskRows list(&model);
    // Collects only tasks that are not done, so checking one off takes it out of the next
    // setEntries().
    const auto open = [&model] {
        QList<Entry> out;
        for (const Entry& t : model.tasks())
            if (!t.done()) out.append(t);
        return out;
    };
    // Model and list live in one thread, so the slot runs inside the signal, and therefore inside
    // the click that caused it. Passing the list as context also ends the connection when the list
    // is destroyed.
    QObject::connect(&model, &Model::changed, &list, [&](Model::Field field) {
        if (field == Model::Field::tasksByDay) list.setEntries(open());
    });
    list.setEntries(open());
    list.show();
    settle();
    const int before = int(list.rows().size());
    ASSERT_GT(before, 0);
    // QPointer turns null when its object is destroyed, which lets the test ask whether the row
    // still exists without touching freed memory.
    QPointer<TaskRow> clicked = list.rows().first();
    QTest::mouseClick(clicked->check(), Qt::LeftButton);
    // Counted without settle(): with 5 open tasks before the click, the list must hold 4 as soon
    // as mouseClick returns.
    EXPECT_EQ(int(list.rows().size()), before - 1) << "the commit applied at once";
    EXPECT_TRUE(clicked) << "the row is released only after its handler has returned";
    settle();
    // Qt's ordinary event processing can leave deferred deletions pending when no event loop is
    // running, so they are sent explicitly before checking that the row is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(clicked);
}

} // namespace

TEST_F(TaskRowsTest, TheRowMenuDrawsDarkInTheDarkTheme) {
    const Entry t = task(QStringLiteral("Позвонить в банк"), kToday);
    open({t});
    Appearance::shared().paintApplication();
    Appearance::shared().setTheme(2);
    auto list = rows({row(t.path)}, wide);
    QMenu* menu = list->row(t.path)->menu();
    // popup() returns at once, whereas exec() would hold the test until the menu closed.
    menu->popup(QPoint(40, 40));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    // The menu takes the application palette: dark paper, light text.
    EXPECT_LT(menu->palette().color(QPalette::Window).lightness(), 80);
    // Lightness runs from 0 to 255, so the limits 80 and 200 keep paper and text at least 120
    // apart.
    EXPECT_GT(menu->palette().color(QPalette::WindowText).lightness(), 200);
    const QImage shot = menu->grab().toImage();
    // Samples the middle column two pixels below the top edge, to check what was really painted
    // and not just the palette.
    EXPECT_LT(QColor(shot.pixel(shot.width() / 2, 2)).lightness(), 80);
    EXPECT_TRUE(shot.save(
        testing_support::renderPath(QStringLiteral("day"), QStringLiteral("task-menu-dark.png"))));
    menu->hide();
    // Appearance is shared by the whole process, so the theme is moved off dark and left at 0;
    // otherwise later tests would run with the dark one.
    Appearance::shared().setTheme(1);
    Appearance::shared().setTheme(0);
}
