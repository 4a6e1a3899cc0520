// The morning and evening rituals on a temporary vault: what each form shows, what a press of
// the primary button writes and in which order, and that a refused commit loses nothing.
#include "day/DayFixture.h"

#include "day/ClosedDay.h"
#include "day/WorkingDay.h"
#include "design/ClampedLabel.h"
#include "design/Disclosure.h"
#include "design/EveningDetail.h"
#include "design/Fonts.h"
#include "design/FormAction.h"
#include "design/FormCheck.h"
#include "design/Landscape.h"
#include "design/PlainButton.h"
#include "design/RowButton.h"
#include "design/SymbolLabel.h"
#include "language/AppLanguage.h"
#include "panels/EveningChoice.h"
#include "panels/Ritual.h"
#include "shell/PanelView.h"

#include <QDialog>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimeEdit>
#include <QVBoxLayout>

using namespace day_test;

namespace {

// One day after the 2025-03-12 that these tests run on. It serves both as the date value expected
// on a moved task and as the key from which the next day's record path is built.
const QString kTomorrow = QStringLiteral("2025-03-13");

// Adds a panel host and readers of the vault's files to the day fixture. Most outcomes are checked
// in the file rather than in the model, so a change that reached only memory fails the test.
class RitualTest : public DayFixture {
  protected:
    // The language is one shared object for the whole process and a test here switches it to
    // English. Resetting it in TearDown, which also runs after a failed ASSERT, keeps the Russian
    // texts the other tests compare with.
    void TearDown() override {
        AppLanguage::shared().setCode(QStringLiteral("ru"));
        DayFixture::TearDown();
    }

    /// Opens the panel the way the page does and returns the ritual the host built.
    Ritual* ritual(bool evening) {
        // The panel goes into the model first because the host below is built from the value the
        // model then holds.
        model.setPanel(Panel(evening ? Panel::evening : Panel::morning));
        // The assignment builds the new host and then destroys the former one, so a Ritual pointer
        // from an earlier call must not be used after this line. Tests that need the other mode
        // and then the first again call ritual() anew.
        m_host = std::make_unique<PanelView>(&model, *model.panel());
        m_host->show();
        // hasFocus() is true only inside the active window. Naming the window here keeps the focus
        // checks from waiting on the window system.
        QApplication::setActiveWindow(m_host.get());
        settle();
        auto* r = qobject_cast<Ritual*>(m_host->content());
        // ASSERT cannot be used in a function that returns a value, so a wrong content type is
        // recorded here and null goes back to the caller, which is why most tests assert the
        // pointer before they use it.
        EXPECT_NE(r, nullptr);
        return r;
    }

    /// The record as the file on disk holds it now.
    Entry onDisk(const QString& path) const {
        // The file is read again on each call, so a result taken before a press does not follow
        // later writes. A record that cannot be parsed becomes a default Entry instead of ending
        // the test.
        const QByteArray bytes = testing_support::readFile(vault.path() + u'/' + path);
        return Entry::read(path, bytes).value_or(Entry());
    }

    /// Every task file in the vault, whichever folder it landed in.
    QList<Entry> tasksOnDisk() const {
        QList<Entry> out;
        // The search goes through all subfolders, since a new task's folder is chosen by the
        // program and the tests do not want to depend on it.
        QDirIterator it(vault.path(), {QStringLiteral("*.md")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            // Entry::read gets the path relative to the vault, the same form as the paths the
            // tests join to the vault's folder. An absolute path here would give entries whose
            // path matches none of the records.
            const QString path = QDir(vault.path()).relativeFilePath(it.next());
            const Entry e = onDisk(path);
            // Day records are .md files as well, so the kind decides and not the extension.
            if (e.kind() == Kind::task) out.append(e);
        }
        return out;
    }

    // Returns the first match in directory order, which Qt leaves unspecified, so a title looked
    // up here has to be unique within its test. Used for tasks the ritual creates, whose paths the
    // test cannot know beforehand.
    std::optional<Entry> taskTitled(const QString& title) const {
        for (const Entry& e : tasksOnDisk())
            if (e.title() == title) return e;
        return std::nullopt;
    }

    /// Presses the primary button and waits for the write to end.
    void press(Ritual* r) {
        // A real click also covers the button's own state: a disabled button would ignore it and
        // nothing would be written.
        QTest::mouseClick(r->primaryButton(), Qt::LeftButton);
        saved();
    }

    // Keeps the ritual alive after ritual() has returned its raw pointer. As a member of the
    // derived class it is destroyed before the members of the base, so the host goes before the
    // model it was given.
    std::unique_ptr<PanelView> m_host;
};

TEST_F(RitualTest, TheHostBuildsBothModesFromTheViewedDay) {
    Entry day = dayRecord(kToday);
    // The body of a day record is the intention. The same text has to turn up in the morning's
    // field and, behind "Утром · ", in the evening's line.
    day.body = QStringLiteral("Побыть с сыном");
    open({day});
    Ritual* morning = ritual(false);
    ASSERT_TRUE(morning);
    EXPECT_FALSE(morning->evening());
    EXPECT_EQ(morning->label()->text(), QStringLiteral("Утро  ·  5 минут"));
    EXPECT_EQ(morning->title()->text(), QStringLiteral("Каким вы хотите\nзапомнить этот день?"));
    EXPECT_EQ(morning->intentionField()->toPlainText(), QStringLiteral("Побыть с сыном"));
    EXPECT_FALSE(morning->header()->night());
    EXPECT_EQ(morning->header()->height(), 132);

    // From here on the morning pointer is dead, because the new host has replaced the one that
    // held it.
    Ritual* evening = ritual(true);
    ASSERT_TRUE(evening);
    EXPECT_TRUE(evening->evening());
    EXPECT_TRUE(evening->header()->night());
    EXPECT_EQ(evening->label()->text(), QStringLiteral("Вечер  ·  3 минуты"));
    EXPECT_EQ(evening->title()->text(), QStringLiteral("Что хочется запомнить?"));
    EXPECT_EQ(evening->morningLine()->text(), QStringLiteral("Утром · Побыть с сыном"));
    EXPECT_EQ(evening->primaryButton()->text(), QStringLiteral("Завершить день"));
    EXPECT_TRUE(evening->reviewField()->hasFocus()) << "the review line takes the focus";
    EXPECT_FALSE(evening->tomorrowGroup()->isVisible()) << "no undone tasks";

    // Cancel is checked by the model's panel alone. The host belongs to the test and stays until
    // it is replaced.
    QTest::mouseClick(evening->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(model.panel());

    // In a sheet, too, the review line keeps the focus the dialog would give its buttons.
    model.setPanel(Panel(Panel::evening));
    QDialog sheet;
    // The dialog is the parent and deletes this host at the end of the test. The one in m_host
    // still exists beside it, so the focus is asked of inSheet and not of the earlier evening
    // pointer.
    auto* host = new PanelView(&model, *model.panel(), &sheet);
    (new QVBoxLayout(&sheet))->addWidget(host);
    // open() returns at once, unlike exec(), so the test itself can go on and inspect the focus.
    sheet.open();
    QApplication::setActiveWindow(&sheet);
    settle();
    auto* inSheet = qobject_cast<Ritual*>(host->content());
    ASSERT_TRUE(inSheet);
    EXPECT_TRUE(inSheet->reviewField()->hasFocus());
}

TEST_F(RitualTest, TheStopTimeStartsFromTheStoredValue) {
    // The stop time is stored as text with the minutes since midnight: 600 is 10:00 and 1439 is
    // 23:59, the last minute of a day. `shown` is what the form makes of the stored text and
    // `saved` what an untouched form writes back, so confirming the form also tidies the value:
    // "+75" shows 1:15 and is saved as "75".
    struct Case {
        const char* name;
        const char* stop; // nullptr: no "stop" at all
        QTime shown;
        bool on;
        const char* saved;
    };
    // Numbers outside the day are pulled to its nearest end, even when they are too long for an
    // integer. Text that is no number falls back to 18:00, which is 18 * 60 = 1080. The toggle
    // follows whether a value is present, not whether it is valid: "six" gives 18:00 switched on,
    // an absent stop gives the same 18:00 switched off and saves nothing.
    const Case cases[] = {
        {"absent", nullptr, QTime(18, 0), false, ""},
        {"past the last minute", "2000", QTime(23, 59), true, "1439"},
        {"negative", "-5", QTime(0, 0), true, "0"},
        {"leading zero", "0600", QTime(10, 0), true, "600"},
        {"plus sign", "+75", QTime(1, 15), true, "75"},
        {"too long for any integer", "99999999999999999999999", QTime(23, 59), true, "1439"},
        {"not a number", "six", QTime(18, 0), true, "1080"},
    };
    Entry day = dayRecord(kToday);
    open({day});
    for (const Case& c : cases) {
        // All cases share one vault, so each starts from the record as the previous press left it.
        // Editing the first `day` again would commit a state from before those writes.
        Entry stored = row(day.path);
        stored.set(QStringLiteral("stop"), c.stop ? QString::fromLatin1(c.stop) : QString());
        // Set again in each round, because the press of the round before has cleared it and the
        // check below would otherwise prove nothing.
        stored.set(QStringLiteral("dismiss"), QStringLiteral("yes"));
        model.commit({stored});
        // The commit has to end before the press, since the model refuses a second one while it is
        // still saving.
        saved();
        Ritual* r = ritual(false);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->stopPicker()->time(), c.shown) << c.name;
        EXPECT_EQ(r->remindToggle()->isChecked(), c.on) << c.name;
        EXPECT_EQ(r->stopPicker()->isEnabled(), c.on) << c.name;
        EXPECT_EQ(r->primaryButton()->text(), QStringLiteral("Начать день")) << c.name;
        press(r);
        EXPECT_FALSE(model.panel()) << c.name;
        const Entry written = onDisk(day.path);
        EXPECT_EQ(written.get(QStringLiteral("stop")), QString::fromLatin1(c.saved)) << c.name;
        EXPECT_TRUE(written.get(QStringLiteral("dismiss")).isEmpty()) << c.name;
        EXPECT_TRUE(written.body.isEmpty()) << c.name << ": an empty intention saves too";
    }
}

TEST_F(RitualTest, AChangedTimeOrATurnedOffToggleIsWhatIsSaved) {
    Entry day = dayRecord(kToday);
    // 1020 minutes are 17:00, a time different from both the 18:00 default and the time picked
    // below, so neither of them can pass for the other.
    day.set(QStringLiteral("stop"), QStringLiteral("1020"));
    open({day});
    Ritual* r = ritual(false);
    // 16 * 60 + 45 = 1005, the number expected in the file. The line break typed into the
    // intention on the next line must survive the save, unlike one in the evening's review.
    r->stopPicker()->setTime(QTime(16, 45));
    r->intentionField()->setPlainText(QStringLiteral("Спокойно\nдовести выпуск"));
    press(r);
    EXPECT_EQ(onDisk(day.path).get(QStringLiteral("stop")), QStringLiteral("1005"));
    EXPECT_EQ(onDisk(day.path).body, QStringLiteral("Спокойно\nдовести выпуск"));
    EXPECT_EQ(model.toast(), QStringLiteral("Намерение сохранено"));

    // A new form is built from the saved record, so 16:45 here shows that 1005 is read back as the
    // same time.
    r = ritual(false);
    EXPECT_EQ(r->stopPicker()->time(), QTime(16, 45));
    // The picker still holds 16:45 after this. The save must go by the toggle and drop the stop
    // instead of writing the time of the disabled picker.
    r->remindToggle()->setChecked(false);
    settle();
    EXPECT_FALSE(r->stopPicker()->isEnabled());
    press(r);
    EXPECT_TRUE(onDisk(day.path).get(QStringLiteral("stop")).isEmpty());
}

TEST_F(RitualTest, PlannedFollowsWhetherTheDayLiesAhead) {
    // The mark "planned" depends on the viewed day against 2025-03-12: the 20th lies ahead and
    // gets "yes", while today and the 1st end without it. The label of the button follows the same
    // comparison.
    struct Case {
        const char* name;
        const char* date;
        const char* label;
        const char* planned;
    };
    const Case cases[] = {
        {"a future day", "2025-03-20", "Сохранить план", "yes"},
        {"today", "2025-03-12", "Начать день", ""},
        {"a past day", "2025-03-01", "Начать день", ""},
    };
    QList<Entry> days;
    for (const Case& c : cases) {
        Entry day = dayRecord(QString::fromLatin1(c.date));
        // A stale mark must be cleared on today and earlier days.
        day.set(QStringLiteral("planned"), QStringLiteral("yes"));
        days.append(day);
    }
    open(days);
    for (const Case& c : cases) {
        // The ritual works on the day being viewed, so the day is changed and settled before the
        // form is built. Dereferencing the parsed date is fine for the literal dates of the table.
        model.change(*Date::parse(QString::fromLatin1(c.date)));
        settle();
        Ritual* r = ritual(false);
        ASSERT_TRUE(r) << c.name;
        EXPECT_EQ(r->primaryButton()->text(), QString::fromUtf8(c.label)) << c.name;
        press(r);
        // The path follows from the date, so a record built anew for the date is enough to find
        // the file that was written.
        const QString path = dayRecord(QString::fromLatin1(c.date)).path;
        EXPECT_EQ(onDisk(path).get(QStringLiteral("planned")), QString::fromLatin1(c.planned))
            << c.name;
    }
}

TEST_F(RitualTest, TheFirstTaskFieldOnlyOnADayWithoutTasks) {
    struct Case {
        const char* name;
        bool hasTask;
    };
    for (const Case c : {Case{"a day without tasks", false}, Case{"a day with a task", true}}) {
        SCOPED_TRACE(c.name);
        // A folder of its own for each round, so that the task written in the first round cannot
        // count as a task of the day in the second.
        QTemporaryDir fresh;
        QList<Entry> records{dayRecord(kToday)};
        if (c.hasTask) records.append(task(QStringLiteral("Купить яблоки"), kToday));
        for (const Entry& e : records)
            testing_support::writeFile(fresh.path() + u'/' + e.path, e.encoded());
        model.open(fresh.path(), true);
        // Opening runs in the background. Being idle does not yet say that a folder is open, so
        // the wait asks for the disk as well.
        ASSERT_TRUE(waitFor([this] { return !model.busy() && model.disk(); }));
        settle();
        Ritual* r = ritual(false);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->stepField()->isVisible(), !c.hasTask);
        if (c.hasTask) continue;
        // The blanks at both ends must go: the lookup below compares with the bare title.
        r->stepField()->setText(QStringLiteral("  Позвонить маме  "));
        press(r);
        // The program picks the new task's path, so the task is first found by title in the
        // model's snapshot, and its path then leads to the file.
        std::optional<Entry> written;
        for (const Entry& e : model.snap().rows)
            if (e.title() == QStringLiteral("Позвонить маме")) written = e;
        ASSERT_TRUE(written);
        // onDisk() looks in the fixture's own vault, while this round runs in `fresh`, hence the
        // separate read.
        const Entry stored =
            Entry::read(written->path,
                        testing_support::readFile(fresh.path() + u'/' + written->path))
                .value_or(Entry());
        EXPECT_EQ(stored.get(QStringLiteral("date")), QString::fromLatin1(kToday));
        EXPECT_TRUE(stored.main()) << "the day had no main task";
    }
}

// One evening with everything the form can commit: the closed day, two moved tasks, the unsent
// text, the carried intention and a first step. The list is checked before the press and its
// effects in the files after it.
TEST_F(RitualTest, EveningCommitsTheListInOrderAndMovesTheTickedTasks) {
    Entry day = dayRecord(kToday);
    // The leading blanks are there on purpose: an intention is carried as typed, whereas the
    // unsent text and the step below lose theirs.
    day.body = QStringLiteral("  Побыть с сыном");
    // Apples and layout are main tasks, menu is a plain one and the last is done. Only apples of
    // the two main ones gets ticked, so the test can tell what happens to a main task that moves
    // and to one that stays.
    Entry apples = task(QStringLiteral("Купить яблоки"), kToday, true);
    Entry layout = task(QStringLiteral("Макет для Юны"), kToday, true);
    layout.set(QStringLiteral("person"), QStringLiteral("Юна"));
    Entry menu = task(QStringLiteral("Составить меню"), kToday);
    Entry done = task(QStringLiteral("Отправить счёт"), kToday, false, true);
    open({day, apples, layout, menu, done});
    model.setAdditions({{QString::fromLatin1(kToday), QStringLiteral("  купить молоко ")}});

    Ritual* r = ritual(true);
    ASSERT_TRUE(r->tomorrowGroup()->isVisible());
    EXPECT_EQ(r->tomorrowGroup()->title(), QStringLiteral("Выбрать дела на завтра"));
    EXPECT_EQ(r->tomorrowCheck(done.path), nullptr) << "done tasks are not offered";
    ASSERT_TRUE(r->tomorrowCheck(layout.path));
    EXPECT_EQ(r->tomorrowCheck(layout.path)->text(), QStringLiteral("Макет для Юны · Юна"));
    // The note has no accessor on the form, so it is found among the group's labels by how its
    // text begins.
    QLabel* note = nullptr;
    for (QLabel* label : r->tomorrowGroup()->findChildren<QLabel*>())
        if (label->text().startsWith(QStringLiteral("Без отметки"))) note = label;
    ASSERT_TRUE(note);
    EXPECT_EQ(fontPoints(note->font()), 10) << "the caption size";
    // Ticked in the opposite order of the list: the commit keeps the list's order.
    r->tomorrowCheck(menu.path)->click();
    r->tomorrowCheck(apples.path)->click();
    // The title turns from an invitation into a count as soon as something is ticked: two clicks,
    // "На завтра · 2".
    EXPECT_EQ(r->tomorrowGroup()->title(), QStringLiteral("На завтра · 2"));

    // The first argument chooses the "different" outcome. The carry toggle belongs to that outcome
    // and is not offered before it is chosen.
    r->choice()->select(true, false);
    ASSERT_TRUE(r->carryToggle()->isVisible());
    r->carryToggle()->setChecked(true);
    r->stepField()->setText(QStringLiteral(" Позвонить в пекарню "));
    // entries() gives the list for the commit without committing it. Six records are expected: the
    // day, the two ticked tasks, the unsent text, tomorrow's day and the step, in that order.
    const QList<Entry> list = r->entries();
    const QStringList expected{day.path, apples.path, menu.path};
    ASSERT_EQ(list.size(), 6);
    // The first three existed before and can be compared by path. The unsent text and the step are
    // new records with paths unknown to the test, so they are compared by title.
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(list[i].path, expected[i]) << i;
    EXPECT_EQ(list[3].title(), QStringLiteral("купить молоко"));
    EXPECT_EQ(list[4].path, dayRecord(kTomorrow).path);
    EXPECT_EQ(list[5].title(), QStringLiteral("Позвонить в пекарню"));

    press(r);
    EXPECT_FALSE(model.panel());
    const Entry closed = onDisk(day.path);
    EXPECT_EQ(closed.get(QStringLiteral("closed")), QStringLiteral("yes"));
    EXPECT_EQ(closed.get(QStringLiteral("eveningOutcome")), QStringLiteral("different"));
    // Two main tasks, although apples leaves the day in the same commit: the count has to be taken
    // from the day as it was before the move. Counting afterwards would give 1.
    EXPECT_EQ(closed.get(QStringLiteral("mainCount")), QStringLiteral("2"));
    // A move sets the new date, raises "moves" from nothing to 1 and takes away the main mark,
    // which apples had and menu did not.
    for (const Entry& moved : {apples, menu}) {
        const Entry e = onDisk(moved.path);
        EXPECT_EQ(e.get(QStringLiteral("date")), kTomorrow) << moved.title().toStdString();
        EXPECT_EQ(e.get(QStringLiteral("moves")), QStringLiteral("1"))
            << moved.title().toStdString();
        EXPECT_FALSE(e.main()) << moved.title().toStdString();
    }
    EXPECT_EQ(onDisk(layout.path).get(QStringLiteral("date")), QString::fromLatin1(kToday));
    EXPECT_TRUE(onDisk(layout.path).main()) << "an unticked task stays as it was";
    const auto inbox = taskTitled(QStringLiteral("купить молоко"));
    ASSERT_TRUE(inbox);
    // Without a date the task lies in the Inbox and not on today or tomorrow.
    EXPECT_TRUE(inbox->get(QStringLiteral("date")).isEmpty());
    // The text has become a task and must leave the unsent ones, or the next evening form would
    // offer it a second time.
    EXPECT_FALSE(model.additions().contains(QString::fromLatin1(kToday)));
    const auto step = taskTitled(QStringLiteral("Позвонить в пекарню"));
    ASSERT_TRUE(step);
    EXPECT_EQ(step->get(QStringLiteral("date")), kTomorrow);
    const Entry next = onDisk(dayRecord(kTomorrow).path);
    EXPECT_EQ(next.body, QStringLiteral("  Побыть с сыном")) << "carried as typed";
    EXPECT_EQ(next.get(QStringLiteral("planned")), QStringLiteral("yes"));
}

TEST_F(RitualTest, CarryOnlyToANextDayThatCanTakeIt) {
    // Carrying needs an intention today, and a tomorrow that is either missing or still open with
    // an empty body. When one of these fails, a hint takes the toggle's place: one text for an
    // occupied tomorrow and another for a day with nothing to carry. An intention of blanks alone
    // counts as none.
    struct Case {
        const char* name;
        const char* body;     // today's intention
        const char* nextBody; // nullptr: no file for tomorrow
        bool nextClosed;
        const char* hint; // nullptr: the toggle shows
    };
    const Case cases[] = {
        {"no file for tomorrow", "Побыть с сыном", nullptr, false, nullptr},
        {"an empty open tomorrow", "Побыть с сыном", "", false, nullptr},
        {"tomorrow has an intention", "Побыть с сыном", "Выспаться", false,
         "На завтра уже есть запись. Она останется как есть."},
        {"tomorrow is closed", "Побыть с сыном", "", true,
         "На завтра уже есть запись. Она останется как есть."},
        {"no intention today", "   ", nullptr, false, "Что поможет завтра?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir fresh;
        Entry day = dayRecord(kToday);
        day.body = QString::fromUtf8(c.body);
        QList<Entry> records{day};
        Entry next = dayRecord(kTomorrow);
        if (c.nextBody) {
            next.body = QString::fromUtf8(c.nextBody);
            // A value that has nothing to do with the intention. Finding it again after the carry
            // shows that tomorrow's existing record was filled in and not replaced by a new one.
            next.set(QStringLiteral("stop"), QStringLiteral("1000"));
            if (c.nextClosed) next.set(QStringLiteral("closed"), QStringLiteral("yes"));
            records.append(next);
        }
        for (const Entry& e : records)
            testing_support::writeFile(fresh.path() + u'/' + e.path, e.encoded());
        // The raw bytes are kept, so in the cases with a hint even a rewrite that changes no field
        // would be noticed.
        const QByteArray nextBefore = testing_support::readFile(fresh.path() + u'/' + next.path);
        model.open(fresh.path(), true);
        ASSERT_TRUE(waitFor([this] { return !model.busy() && model.disk(); }));
        settle();

        Ritual* r = ritual(true);
        r->choice()->select(true, false);
        settle();
        // Exactly one of the two is visible, toggle or hint, which is why both checks hang on the
        // same value.
        EXPECT_EQ(r->carryToggle()->isVisible(), c.hint == nullptr);
        EXPECT_EQ(r->carryHint()->isVisible(), c.hint != nullptr);
        if (c.hint) {
            EXPECT_EQ(r->carryHint()->text(), QString::fromUtf8(c.hint));
        }
        // A toggle left on from before cannot carry where carrying is not allowed.
        r->carryToggle()->setChecked(true);
        QTest::mouseClick(r->primaryButton(), Qt::LeftButton);
        ASSERT_TRUE(waitFor([this] { return !model.saving(); }));
        settle();
        const QByteArray nextAfter = testing_support::readFile(fresh.path() + u'/' + next.path);
        if (c.hint) {
            EXPECT_EQ(nextAfter, nextBefore) << "nothing is carried";
            continue;
        }
        const Entry carried = Entry::read(next.path, nextAfter).value_or(Entry());
        EXPECT_EQ(carried.body, QString::fromUtf8(c.body));
        // An existing tomorrow without the mark stays without it; a record made by the carry gets
        // "yes". Both start from the same body, so only the presence of the file makes the
        // difference.
        EXPECT_EQ(carried.get(QStringLiteral("planned")),
                  c.nextBody ? QString() : QStringLiteral("yes"))
            << "planned only on a new record";
        if (c.nextBody) {
            EXPECT_EQ(carried.get(QStringLiteral("stop")), QStringLiteral("1000"));
        }
    }
}

TEST_F(RitualTest, AStepAndACarryDroppedWithTheOutcomeAreNotSaved) {
    Entry day = dayRecord(kToday);
    day.body = QStringLiteral("Побыть с сыном");
    open({day});
    Ritual* r = ritual(true);
    r->choice()->select(true, false);
    // Both the toggle and the step are filled in under the "different" outcome and keep their
    // contents when the outcome changes back, so the form must go by the outcome chosen last.
    r->carryToggle()->setChecked(true);
    r->stepField()->setText(QStringLiteral("Позвонить в пекарню"));
    r->choice()->select(false, false);
    // Just the day itself. Counting the carry and the step as well would give three records.
    ASSERT_EQ(r->entries().size(), 1);
    press(r);
    EXPECT_FALSE(taskTitled(QStringLiteral("Позвонить в пекарню")));
    // The carry would have had to create this file, since the vault was opened without a record
    // for tomorrow.
    EXPECT_FALSE(QFile::exists(vault.path() + u'/' + dayRecord(kTomorrow).path));
    EXPECT_EQ(onDisk(day.path).get(QStringLiteral("eveningOutcome")), QStringLiteral("asPlanned"));
}

TEST_F(RitualTest, ALineBreakInTheReviewIsStoredAsABlank) {
    Entry day = dayRecord(kToday);
    open({day});
    Ritual* r = ritual(true);
    QPlainTextEdit* review = r->reviewField();
    typeText(review, QStringLiteral("Испекли"));
    // Plain Return ends the day; a line break is typed with Shift or Alt.
    QTest::keyClick(review, Qt::Key_Return, Qt::ShiftModifier);
    typeText(review, QStringLiteral("пирог"));
    // The break is replaced in the field at once and not just on saving, so what is seen is what
    // will be stored.
    EXPECT_EQ(review->toPlainText(), QStringLiteral("Испекли пирог"));
    // Text that comes in as a whole is treated like typed text. The pair \r\n has to give one
    // blank and not two.
    review->insertPlainText(QStringLiteral("\nи\r\nуспели"));
    EXPECT_EQ(review->toPlainText(), QStringLiteral("Испекли пирог и успели"));
    press(r);
    EXPECT_EQ(onDisk(day.path).get(QStringLiteral("review")),
              QStringLiteral("Испекли пирог и успели"));
}

TEST_F(RitualTest, ReturnInATextFieldPressesThePrimaryButton) {
    // Plain Return saves in either mode, while Shift or Alt makes it an ordinary line break.
    // `saves` therefore decides between two opposite checks: the panel is gone and the text is
    // stored, or the panel stays and the record is still empty.
    const struct {
        const char* name;
        bool evening;
        Qt::KeyboardModifiers modifiers;
        bool saves;
    } cases[] = {
        {"the morning's intention", false, Qt::NoModifier, true},
        {"the evening's review line", true, Qt::NoModifier, true},
        {"Shift with Return in the intention", false, Qt::ShiftModifier, false},
        {"Alt with Return in the review line", true, Qt::AltModifier, false},
    };
    for (const auto& c : cases) {
        Entry day = dayRecord(kToday);
        // Each round opens an empty day again; text stored by the round before would spoil the
        // cases in which nothing may be written.
        open({day});
        Ritual* r = ritual(c.evening);
        QPlainTextEdit* field = c.evening ? r->reviewField() : r->intentionField();
        field->setFocus();
        typeText(field, QStringLiteral("Тихо"));
        QTest::keyClick(field, Qt::Key_Return, c.modifiers);
        // Without a save there is no write whose end could be awaited.
        if (c.saves) saved();
        EXPECT_EQ(!model.panel(), c.saves) << c.name;
        const Entry written = onDisk(day.path);
        if (c.saves)
            EXPECT_EQ(c.evening ? written.get(QStringLiteral("review")) : written.body,
                      QStringLiteral("Тихо"))
                << c.name;
        else
            EXPECT_TRUE(written.body.isEmpty() && written.get(QStringLiteral("review")).isEmpty())
                << c.name << ": nothing is written";
        // The old form is dropped before the next round opens the vault again, so it does not
        // react to a model that is loading.
        m_host.reset();
    }
}

TEST_F(RitualTest, TheInboxToggleNamesTheUnsentTextAndCanKeepIt) {
    struct Case {
        const char* language;
        const char* label;
    };
    const Case cases[] = {
        {"ru", "Сохранить во Входящих «купить молоко»"},
        {"en", "Keep in the Inbox “купить молоко\u201D"},
    };
    open({dayRecord(kToday)});
    // Stored with a blank in front and a line break behind. The label shows the trimmed text,
    // while the stored one must stay as it is if the user keeps it out of the Inbox.
    model.setAdditions({{QString::fromLatin1(kToday), QStringLiteral(" купить молоко\n")}});
    for (const Case& c : cases) {
        // The language is set before the form is built, so this covers the label's wording and
        // quotation marks in each language, not a change while the form is open.
        AppLanguage::shared().setCode(QString::fromLatin1(c.language));
        Ritual* r = ritual(true);
        ASSERT_TRUE(r->draftToggle()->isVisible()) << c.language;
        EXPECT_TRUE(r->draftToggle()->isChecked()) << c.language;
        EXPECT_EQ(r->draftToggle()->text(), QString::fromUtf8(c.label)) << c.language;
    }
    AppLanguage::shared().setCode(QStringLiteral("ru"));
    Ritual* r = ritual(true);
    // Switched off, the day still closes, but no task is made and the unsent text stays with the
    // day, its blanks and line break included.
    r->draftToggle()->setChecked(false);
    press(r);
    EXPECT_EQ(model.additions().value(QString::fromLatin1(kToday)),
              QStringLiteral(" купить молоко\n"));
    EXPECT_TRUE(tasksOnDisk().isEmpty());
    EXPECT_EQ(onDisk(dayRecord(kToday).path).get(QStringLiteral("closed")), QStringLiteral("yes"));

    model.setAdditions({{QString::fromLatin1(kToday), QStringLiteral("   ")}});
    EXPECT_FALSE(ritual(true)->draftToggle()->isVisible()) << "blanks are no unsent text";
}

TEST_F(RitualTest, ALongUnsentTextTakesAtMostTwoWholeLines) {
    open({dayRecord(kToday)});
    QStringList words;
    // Sixty words of six letters with blanks between them make 419 characters, far more than two
    // lines of the form can hold.
    for (int i = 0; i < 60; ++i)
        words << QStringLiteral("молоко");
    model.setAdditions({{QString::fromLatin1(kToday), words.join(u' ')}});
    Ritual* r = ritual(true);
    // Laid out as the sheet does it: at the height its content asks for.
    QWidget sheet;
    auto* layout = new QVBoxLayout(&sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    // With this constraint the sheet takes exactly the size its layout asks for. A sheet of a free
    // size could give the toggle more room or less than its text needs, and the height checks
    // would measure the window instead.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_host->setParent(&sheet);
    layout->addWidget(m_host.get());
    sheet.show();
    settle();
    FormCheck* toggle = r->draftToggle();
    // The text is shortened inside the quotation marks, so the closing one is still there after
    // the dots.
    EXPECT_TRUE(toggle->text().endsWith(QStringLiteral("…»"))) << toggle->text().toStdString();
    const int line = toggle->fontMetrics().lineSpacing();
    EXPECT_EQ(toggle->height(), toggle->heightForWidth(toggle->width())) << "no line is cut";
    EXPECT_GT(toggle->height(), line) << "two lines";
    // Four pixels are left for margins: with lines of 16 pixels the limit is 36, while three lines
    // would need 48.
    EXPECT_LE(toggle->height(), 2 * line + 4) << "not three";
    // The host is taken back before the sheet goes out of scope. Otherwise the sheet would delete
    // it as its child and m_host would delete it again.
    m_host->setParent(nullptr);
}

TEST_F(RitualTest, ATaskMovedTwiceOpensTheResolvePanelAfterTheCommit) {
    Entry layout = task(QStringLiteral("Макет для Юны"), kToday);
    // One earlier move, so the tick below makes it two, which is what calls for the resolve panel.
    // Menu goes from none to one in the same commit and must not be the task that is shown.
    layout.set(QStringLiteral("moves"), QStringLiteral("1"));
    Entry menu = task(QStringLiteral("Составить меню"), kToday);
    open({dayRecord(kToday), layout, menu});
    Ritual* r = ritual(true);
    r->tomorrowCheck(menu.path)->click();
    r->tomorrowCheck(layout.path)->click();
    // A plain click instead of press(), because the test looks at the moment between: the panel
    // closes when the model takes the commit, and the resolve panel opens after the write has
    // ended.
    QTest::mouseClick(r->primaryButton(), Qt::LeftButton);
    EXPECT_FALSE(model.panel()) << "the model took the commit";
    saved();
    ASSERT_TRUE(model.panel());
    EXPECT_EQ(model.panel()->kind(), Panel::resolve);
    ASSERT_TRUE(model.panel()->entry());
    EXPECT_EQ(model.panel()->entry()->path, layout.path);
    EXPECT_EQ(model.panel()->entry()->get(QStringLiteral("moves")), QStringLiteral("2"));
    // The panel must hold the record as it stands after the write. A copy from before the commit
    // would differ from the row.
    EXPECT_EQ(*model.panel()->entry(), row(layout.path)) << "the stored record";
}

TEST_F(RitualTest, ARefusedCommitKeepsThePanelAndEverythingTyped) {
    Entry day = dayRecord(kToday);
    open({day, task(QStringLiteral("Купить яблоки"), kToday)});
    Ritual* r = ritual(true);
    r->reviewField()->setPlainText(QStringLiteral("Испекли пирог"));
    // The task was made inside the call to open(), so its path is taken from the model. It is the
    // only task of the day, hence the first in the list.
    r->tomorrowCheck(model.tasks().value(0).path)->click();
    // Another commit is being written: the model refuses this one.
    model.commit({task(QStringLiteral("Другое дело"), kToday)});
    // Makes sure of the situation under test: if the other write had already ended, submit() would
    // be accepted.
    ASSERT_TRUE(model.saving());
    r->submit();
    ASSERT_TRUE(model.panel());
    EXPECT_EQ(model.panel()->kind(), Panel::evening);
    EXPECT_EQ(model.toast(), QStringLiteral("Сохранение ещё идёт"));
    // The other commit ends here. The day is still not closed after it, so the refused one was
    // turned away for good and not kept for later.
    saved();
    EXPECT_EQ(r->reviewField()->toPlainText(), QStringLiteral("Испекли пирог"));
    EXPECT_EQ(r->tomorrowGroup()->title(), QStringLiteral("На завтра · 1"));
    EXPECT_TRUE(onDisk(day.path).get(QStringLiteral("closed")).isEmpty());

    // The same form is submitted again without typing anything, which works only if the refusal
    // has left the review and the tick in place.
    r->submit();
    EXPECT_FALSE(model.panel()) << "taken this time";
    saved();
    EXPECT_EQ(onDisk(day.path).get(QStringLiteral("review")), QStringLiteral("Испекли пирог"));
}

TEST_F(RitualTest, TheOutcomeCrossFadesItsTwoBlocks) {
    Entry day = dayRecord(kToday);
    day.body = QStringLiteral("Побыть с сыном");
    open({day});
    Ritual* r = ritual(true);
    EXPECT_TRUE(r->plannedBlock()->isVisible());
    EXPECT_FALSE(r->differentBlock()->isVisible());
    // The two blocks lie on top of each other, so changing the outcome fades one into the other
    // without moving the rest of the form.
    EXPECT_EQ(r->plannedBlock()->geometry(), r->differentBlock()->geometry())
        << "both in one place";
    // The checks that follow run before the event loop gets another turn, so they see the first
    // moment of the fade. From then on the old block must not take clicks, although it is still
    // drawn.
    QTest::mouseClick(r->choice()->option(true), Qt::LeftButton);
    // The block of the outcome left answers nothing at once, while it fades.
    EXPECT_FALSE(r->plannedBlock()->isEnabled());
    EXPECT_TRUE(r->plannedBlock()->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(r->differentDetail()->animating());
    // The old block is hidden when the fade has ended and not when it starts, so its visibility is
    // checked after the wait.
    ASSERT_TRUE(waitFor([r] { return !r->differentDetail()->animating(); }));
    EXPECT_FALSE(r->plannedBlock()->isVisible());
    EXPECT_TRUE(r->differentBlock()->isVisible());
    EXPECT_TRUE(r->differentBlock()->isEnabled());
}

TEST_F(RitualTest, TheExampleDayMorningTakesTwoPresses) {
    model.startDemo();
    ASSERT_TRUE(model.isIlvarDay());
    const QList<Entry> tasks = model.tasks();
    ASSERT_FALSE(tasks.isEmpty());
    Ritual* r = ritual(false);
    EXPECT_FALSE(r->stepField()->isVisible()) << "the example day has its tasks";
    EXPECT_EQ(r->primaryButton()->text(), QStringLiteral("Выбрать дела   →"));
    // A copy of the day for comparison: the first press changes the form from the intention to the
    // plan and must leave the record untouched.
    const Entry before = model.day();
    QTest::mouseClick(r->primaryButton(), Qt::LeftButton);
    settle();
    ASSERT_TRUE(model.panel()) << "the first press only shows the plan";
    EXPECT_TRUE(r->showPlan());
    EXPECT_EQ(model.day(), before);
    EXPECT_FALSE(r->morningForm()->isVisible());
    EXPECT_TRUE(r->planForm()->isVisible());
    EXPECT_EQ(r->title()->text(), QStringLiteral("Что поможет уйти в шесть?"));
    EXPECT_EQ(r->primaryButton()->text(), QStringLiteral("К 17:35   →"));
    const QList<SymbolLabel*> labels = r->planLabels();
    // One label for each task in the model's order. A main task has the star and the others the
    // clock, so both text and symbol can be compared by position.
    ASSERT_EQ(labels.size(), tasks.size());
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        EXPECT_EQ(labels[i]->text(), tasks[i].title()) << i;
        EXPECT_EQ(labels[i]->symbolName(),
                  tasks[i].main() ? QStringLiteral("star.fill") : QStringLiteral("clock"))
            << i;
    }
    QTest::mouseClick(r->primaryButton(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(model.panel());
    EXPECT_EQ(model.toast(), QStringLiteral("Намерение сохранено"));
    // The second press saves like an ordinary morning, which includes clearing "dismiss".
    EXPECT_TRUE(model.day().get(QStringLiteral("dismiss")).isEmpty());
}

TEST_F(RitualTest, TheExampleDayEveningOffersItsExampleLine) {
    model.startDemo();
    Ritual* r = ritual(true);
    EXPECT_EQ(r->title()->text(), QStringLiteral("Получилось испечь пирог\nс Тимшей?"));
    ASSERT_TRUE(r->exampleLink()->isVisible());
    // The link with the example stands in for the usual hint, so the two are not visible together.
    EXPECT_FALSE(r->plannedHint()->isVisible());
    // The click only fills the review. It reaches the day's record with the press of the primary
    // button further down.
    r->exampleLink()->click();
    EXPECT_EQ(r->reviewField()->toPlainText(),
              QStringLiteral("Тимша сам разложил яблоки в форме. Получилось целое солнце."));
    QTest::mouseClick(r->primaryButton(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(model.panel());
    EXPECT_EQ(model.day().get(QStringLiteral("closed")), QStringLiteral("yes"));
    EXPECT_EQ(model.day().get(QStringLiteral("review")),
              QStringLiteral("Тимша сам разложил яблоки в форме. Получилось целое солнце."));
}

TEST_F(RitualTest, AClosedDayShowsItsOutcomeAndKeepsItsCounts) {
    Entry day = dayRecord(kToday);
    day.set(QStringLiteral("closed"), QStringLiteral("yes"));
    day.set(QStringLiteral("eveningOutcome"), QStringLiteral("different"));
    day.set(QStringLiteral("review"), QStringLiteral("Успели на закат"));
    // The stored counts differ on purpose from the vault, which holds one main task that is not
    // done. Counting again on saving would write 1 for mainCount instead of keeping the 3 from
    // when the day was closed.
    day.set(QStringLiteral("mainCount"), QStringLiteral("3"));
    day.set(QStringLiteral("mainDone"), QStringLiteral("1"));
    open({day, task(QStringLiteral("Купить яблоки"), kToday, true)});
    Ritual* r = ritual(true);
    EXPECT_TRUE(r->choice()->alternative());
    EXPECT_TRUE(r->differentBlock()->isVisible());
    EXPECT_EQ(r->reviewField()->toPlainText(), QStringLiteral("Успели на закат"));
    EXPECT_EQ(r->primaryButton()->text(), QStringLiteral("Сохранить итог"));
    EXPECT_EQ(ritual(false)->primaryButton()->text(), QStringLiteral("Сохранить"));
    // The call for the morning's label above has destroyed the evening form, so a new one is
    // needed before pressing.
    r = ritual(true);
    press(r);
    const Entry written = onDisk(day.path);
    EXPECT_EQ(written.get(QStringLiteral("mainCount")), QStringLiteral("3"));
    EXPECT_EQ(written.get(QStringLiteral("mainDone")), QStringLiteral("1"));
}

TEST_F(RitualTest, EveryWayInFromTheDayPageOpensTheRitual) {
    // The `closed` flag decides which version of the day page is built, and `button` reaches into
    // that version. The label then tells that the form knows the state too: a closed day is saved,
    // an open one is started or ended.
    struct Case {
        const char* name;
        bool closed;
        std::function<QAbstractButton*(Today*)> button;
        Panel::Case panel;
        const char* label;
    };
    const Case cases[] = {
        {"intention header", false, [](Today* p) { return p->workingDay()->intentionButton(); },
         Panel::morning, "Начать день"},
        {"evening block", false, [](Today* p) { return p->workingDay()->eveningButton(); },
         Panel::evening, "Завершить день"},
        {"closed day's outcome", true, [](Today* p) { return p->closedDay()->changeOutcome(); },
         Panel::evening, "Сохранить итог"},
        {"closed day's intention", true, [](Today* p) { return p->closedDay()->intentionLink(); },
         Panel::morning, "Сохранить"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir fresh;
        Entry day = dayRecord(kToday);
        day.body = QStringLiteral("Побыть с сыном");
        if (c.closed) day.set(QStringLiteral("closed"), QStringLiteral("yes"));
        for (const Entry& e : {day, task(QStringLiteral("Купить яблоки"), kToday)})
            testing_support::writeFile(fresh.path() + u'/' + e.path, e.encoded());
        model.open(fresh.path(), true);
        ASSERT_TRUE(waitFor([this] { return !model.busy() && model.disk(); }));
        settle();
        // The page is built after the vault has settled, so it already has the working or the
        // closed version that the button is looked up in.
        auto p = page(wide);
        QAbstractButton* button = c.button(p.get());
        ASSERT_TRUE(button);
        button->click();
        ASSERT_TRUE(model.panel());
        EXPECT_EQ(model.panel()->kind(), c.panel);
        // A host on the stack, so it and its ritual end with the round. The panel it gets was set
        // by the click, which ties the button to the form that opens.
        PanelView host(&model, *model.panel());
        auto* r = qobject_cast<Ritual*>(host.content());
        ASSERT_TRUE(r);
        EXPECT_EQ(r->evening(), c.panel == Panel::evening);
        EXPECT_EQ(r->primaryButton()->text(), QString::fromUtf8(c.label));
        // Cleared for the next round, where a panel left over from this one would satisfy the
        // check even if the button did nothing.
        model.setPanel(std::nullopt);
    }
}

} // namespace
