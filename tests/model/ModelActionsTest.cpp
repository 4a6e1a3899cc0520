// The actions on one record: ticking off, starring, moving and saving.
#include "ModelVaultFixture.h"

#include "storage/VaultMonitor.h"

using namespace model_test;

namespace {

// Kept as text because record fields hold text; where a Date is needed, a test parses it.
const QString kDay = QStringLiteral("2025-03-12");

// Fixture for actions on single records. A test puts records on disk, opens the vault, runs one
// action and, after settle(), compares the file with the toast, the panel and the undo list.
class Actions : public ModelTest {
  protected:
    void open() {
        openVault();
        // Without the monitor, files changed behind the model's back go unnoticed. The failed move
        // depends on that: it needs the model to work from an outdated version.
        model->setMonitor(nullptr);
    }
    // Reads the file itself and not the model's snapshot, so it shows what was really written. The
    // record must exist and be readable, because the result is used unchecked.
    Entry onDisk(const QString& relative) const {
        return *Entry::read(relative, bytesOf(relative));
    }
    /// Runs an action and tells whether anything was queued for writing.
    bool writes(const std::function<void()>& action) {
        // Set when saving turns true while the action runs; the later change back to false is
        // ignored. The connection is cut before settle(), so a save that began afterwards would
        // not count, and the lambda can't outlive the variable it refers to.
        bool saved = false;
        const auto c = QObject::connect(model.get(), &Model::changed, [&](Model::Field f) {
            if (f == Model::Field::saving && model->saving()) saved = true;
        });
        action();
        QObject::disconnect(c);
        EXPECT_TRUE(settle());
        return saved;
    }
};

} // namespace

TEST_F(Actions, ToggleTicksOffAndBackWithUndo) {
    const Entry task = put(makeTask(QStringLiteral("дело")));
    open();
    model->toggle(task);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(onDisk(task.path).done());
    EXPECT_EQ(model->toast(), QStringLiteral("Готово"));
    EXPECT_EQ(model->undo().size(), 1);

    // Uses the row from the snapshot and not the first task object, because the write above has
    // made that version outdated.
    model->toggle(row(task.path));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(onDisk(task.path).done());
    // Going back removes the field altogether; the record doesn't keep an empty or negative mark.
    EXPECT_FALSE(onDisk(task.path).meta.contains(QStringLiteral("done")));
    EXPECT_EQ(model->toast(), QStringLiteral("Дело возвращено"));
    ASSERT_EQ(model->undo().size(), 1);
    // Undo holds the record as it was before the action, so after the second toggle it is the
    // ticked one.
    EXPECT_TRUE(model->undo()[0].done());
}

TEST_F(Actions, StarringOnAFullDayOpensTheLimitPanelAndWritesNothing) {
    const auto main = [](const char* title, bool done) {
        return makeTask(QString::fromUtf8(title),
                        {{QStringLiteral("date"), kDay},
                         {QStringLiteral("main"), QStringLiteral("yes")},
                         {QStringLiteral("done"), done ? QStringLiteral("yes") : QString()}});
    };
    const Entry one = put(main("раз", false));
    put(main("два", true)); // done ones count
    put(main("три", false));
    const Entry extra = put(makeTask(QStringLiteral("ещё"), {{QStringLiteral("date"), kDay}}));
    open();

    // The day already has its three starred tasks, one of them done, so a fourth is refused. The
    // panel gets the task that was to be starred, and its file stays byte for byte the same.
    EXPECT_FALSE(writes([&] { model->star(extra); }));
    ASSERT_TRUE(model->panel());
    EXPECT_EQ(model->panel()->kind(), Panel::limit);
    EXPECT_EQ(model->panel()->entry(), extra);
    EXPECT_EQ(bytesOf(extra.path), *extra.original);

    model->setPanel(std::nullopt);
    // Puts a known text into the toast, so that the check at the end can tell whether starring
    // replaced it.
    model->info(QStringLiteral("раньше"));
    EXPECT_TRUE(writes([&] { model->star(one); })); // unstarring never asks
    EXPECT_FALSE(model->panel());
    EXPECT_FALSE(onDisk(one.path).main());
    EXPECT_EQ(model->toast(), QStringLiteral("раньше")); // no toast of its own
}

TEST_F(Actions, StarringAnUndatedTaskCountsNoDay) {
    const Entry task = put(makeTask(QStringLiteral("без даты")));
    open();
    // Without a date there is no day whose stars could be counted, so the star is written directly
    // and no panel opens.
    EXPECT_TRUE(writes([&] { model->star(task); }));
    EXPECT_TRUE(onDisk(task.path).main());
    EXPECT_FALSE(model->panel());
}

TEST_F(Actions, MovingPlansTheTaskAndOpensResolveOnceItIsStuck) {
    const Entry task =
        put(makeTask(QStringLiteral("дело"), {{QStringLiteral("date"), kDay},
                                              {QStringLiteral("main"), QStringLiteral("yes")}}));
    open();
    const Date tomorrow = *Date::parse(QStringLiteral("2025-03-13"));
    // The first move, from the 12th to the 13th, sets the count to 1 and takes the star away. One
    // move isn't enough to open a panel.
    model->move(task, tomorrow);
    ASSERT_TRUE(settle());
    const Entry first = onDisk(task.path);
    EXPECT_EQ(first.get(QStringLiteral("date")), QStringLiteral("2025-03-13"));
    EXPECT_FALSE(first.main());
    EXPECT_EQ(first.get(QStringLiteral("moves")), QStringLiteral("1"));
    EXPECT_EQ(model->toast(), QStringLiteral("В плане на ") + tomorrow.displayDate("d MMMM"));
    // The line above takes the date from displayDate() itself; this one fixes the visible result,
    // with the month in the form Russian needs after a number.
    EXPECT_EQ(model->toast(), QStringLiteral("В плане на 13 марта"));
    EXPECT_EQ(model->undo().size(), 1);
    EXPECT_FALSE(model->panel());

    const Date later = *Date::parse(QStringLiteral("2025-03-15"));
    // From the 13th to the 15th is the second move to a later day. The count reaches 2, and that
    // opens the resolve panel. The row is taken from the snapshot, since the first move changed
    // the file.
    model->move(row(task.path), later);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(model->panel());
    EXPECT_EQ(model->panel()->kind(), Panel::resolve);
    EXPECT_EQ(model->panel()->entry()->get(QStringLiteral("moves")), QStringLiteral("2"));
    EXPECT_EQ(model->panel()->entry()->original, bytesOf(task.path)); // the written version

    // Back to an earlier day: no move is counted and nothing new opens.
    model->setPanel(std::nullopt);
    model->move(row(task.path), tomorrow);
    ASSERT_TRUE(settle());
    EXPECT_EQ(onDisk(task.path).get(QStringLiteral("moves")), QStringLiteral("2"));
}

TEST_F(Actions, MovingToTheSameDayDoesNothing) {
    const Entry task = put(makeTask(QStringLiteral("дело"), {{QStringLiteral("date"), kDay}}));
    open();
    // The target equals the day already set, so the move ends before anything is queued, counted
    // or announced.
    EXPECT_FALSE(writes([&] { model->move(task, *Date::parse(kDay)); }));
    EXPECT_TRUE(model->toast().isEmpty());
    EXPECT_EQ(bytesOf(task.path), *task.original);
}

TEST_F(Actions, AFailedMoveOpensNoPanel) {
    // Starts with one move counted, so a successful move would reach 2 and open the resolve panel.
    // That no panel appears therefore comes from the failure.
    Entry task =
        put(makeTask(QStringLiteral("дело"), {{QStringLiteral("date"), kDay},
                                              {QStringLiteral("moves"), QStringLiteral("1")}}));
    open();
    // Changes the file on disk while the task variable still holds the old version. The move below
    // then meets bytes it didn't expect and is reported as a problem instead of overwriting the
    // outside edit.
    Entry edited = task;
    edited.body = QStringLiteral("снаружи");
    put(edited);
    model->move(task, *Date::parse(QStringLiteral("2025-03-20")));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(model->panel());
    EXPECT_EQ(model->problems().size(), 1);
    EXPECT_TRUE(model->toast().isEmpty());
}

TEST_F(Actions, SaveCommitsOneRecordWithItsMessage) {
    const Entry note = put(Entry(Kind::note, QStringLiteral("заметка")));
    open();
    Entry changed = note;
    changed.body = QStringLiteral("текст");
    // The message becomes the toast once the write has succeeded, and the single undo entry covers
    // the one record saved.
    model->save(changed, QStringLiteral("В архиве"), true);
    ASSERT_TRUE(settle());
    EXPECT_EQ(onDisk(note.path).body, QStringLiteral("текст"));
    EXPECT_EQ(model->toast(), QStringLiteral("В архиве"));
    EXPECT_EQ(model->undo().size(), 1);
}
