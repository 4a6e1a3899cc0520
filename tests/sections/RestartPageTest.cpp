// The restart page on a temporary vault with an injected clock: what it offers, what it writes,
// how its lists grow, its texts after leaving, and a page left open across midnight.
#include "day/DayFixture.h"

#include "design/ClampedLabel.h"
#include "design/Disclosure.h"
#include "design/FormAction.h"
#include "design/FormCheck.h"
#include "design/Landscape.h"
#include "design/PlainButton.h"
#include "language/AppLanguage.h"
#include "records/TaskRow.h"
#include "records/TaskRows.h"
#include "sections/RestartPage.h"
#include "sections/Sections.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace day_test;

namespace {

// Dates in the tests are chosen by their distance from this day: 2025-02-19 lies exactly 21 days
// before it, 2025-02-18 lies 22.
const QString kToday = QStringLiteral("2025-03-12"); // the fixture's today

// Builds a task without a date, which is what lets the restart page treat it as a capture.
// "created" is set even when the argument is empty, while "person" is left unset, so an ordinary
// capture carries no trace of a promise.
Entry capture(const QString& title, const QString& created, const QString& person = {}) {
    Entry e(Kind::task, title);
    e.set(QStringLiteral("created"), created);
    if (!person.isEmpty()) e.set(QStringLiteral("person"), person);
    return e;
}

// The date, 20 March, is eight days ahead of the fixture's today. A promise therefore never turns
// up in tasksOn(kToday), and tests can count the tasks added for today without subtracting it.
Entry promise(const QString& title, const QString& person = QStringLiteral("Вела")) {
    Entry e = task(title, QStringLiteral("2025-03-20"));
    e.set(QStringLiteral("person"), person);
    return e;
}

// The three overloads keep the order of their source, so a test can check the order on the page.
// Tests that care only about which titles are present sort the result first.
QStringList titles(const QList<FormCheck*>& checks) {
    QStringList out;
    for (const FormCheck* check : checks)
        out << check->text();
    return out;
}

QStringList titles(const TaskRows* rows) {
    QStringList out;
    for (const TaskRow* row : rows->rows())
        out << row->entry().title();
    return out;
}

QStringList titles(const QList<Entry>& entries) {
    QStringList out;
    for (const Entry& e : entries)
        out << e.title();
    return out;
}

// Holds the page's window on top of the day fixture's vault and model. Members of a derived class
// are destroyed before those of its base, so the Sections object goes before the model it points
// to.
class RestartPageTest : public DayFixture {
  protected:
    // The language is shared by the whole process. Resetting it here, rather than at the end of a
    // test, keeps a test that stops early in English from breaking the Russian texts expected by
    // the next one.
    void TearDown() override {
        AppLanguage::shared().setCode(QStringLiteral("ru"));
        DayFixture::TearDown();
    }

    /// The restart page as the reading pane shows it: reached through the model, in a window.
    RestartPage* show() {
        // The model is on the restart page before Sections is built, so the search below finds the
        // page that Sections made for it.
        model.go(Page::restart);
        // Assigning destroys the previous Sections and its child widgets, so a page pointer from
        // an earlier show() must not be used after this.
        host = std::make_unique<Sections>(&model);
        host->setMetrics(wide);
        host->resize(int(wide.primary()), 1400);
        host->show();
        settle();
        auto* page = host->findChild<RestartPage*>();
        // An ASSERT would not compile here, because it returns without a value and this method
        // returns a pointer.
        EXPECT_NE(page, nullptr);
        return page;
    }

    // Asks whether the widget would be visible if the host were, so it turns false when the widget
    // or a parent below the host is hidden. The result doesn't depend on how the platform shows
    // the window itself.
    bool shown(QWidget* widget) const { return widget->isVisibleTo(host.get()); }

    /// Opens a vault of its own in a sub-folder, for one row of a table.
    void openIn(const QString& name, const QList<Entry>& records) {
        // Later lookups on disk go through this member, so it has to follow the model to the new
        // vault. The records are written before open(), for the model to find them when it reads
        // the folder.
        folder = vault.path() + u'/' + name;
        for (const Entry& e : records)
            testing_support::writeFile(folder + u'/' + e.path, e.encoded());
        model.open(folder, true);
        // Both conditions are needed: a model that is merely idle could still be standing on the
        // previous vault.
        ASSERT_TRUE(waitFor([this] { return !model.busy() && model.root() == folder; }));
        settle();
    }

    // An empty result means that no file for today exists in the current vault, which is how tests
    // tell "nothing was written" from a record with empty fields.
    std::optional<Entry> todayRecord() const {
        const QString path = QStringLiteral("Дни/%1.md").arg(kToday);
        if (!QFile::exists(folder + u'/' + path)) return std::nullopt;
        return row(path);
    }

    // Compares the stored date text exactly. The result includes tasks that were there before the
    // page was used, not just those it added.
    QList<Entry> tasksOn(const QString& key) const {
        QList<Entry> out;
        for (const Entry& e : rowsOf(Kind::task))
            if (e.get(QStringLiteral("date")) == key) out << e;
        return out;
    }

    // Owns the window and, through it, the page that show() returns.
    std::unique_ptr<Sections> host;
    // Starts as the fixture's own vault, which the base class has already set up when this
    // initializer runs. Only openIn() changes it.
    QString folder = vault.path();
};

} // namespace

// The vault holds a promise and an old capture on purpose: both blocks would have something to
// offer, so their absence can only come from the day being closed.
TEST_F(RestartPageTest, ClosedTodayOffersOnlyTheWayBack) {
    Entry today = dayRecord(kToday);
    today.set(QStringLiteral("closed"), QStringLiteral("yes"));
    today.body = QStringLiteral("Намерение");
    open({today, promise(QStringLiteral("Отправить отчёт")),
          capture(QStringLiteral("Старая запись"), QStringLiteral("2025-01-01"))});
    // Taken before the page is built, so the comparison at the end covers showing the page as well
    // as clicking its button, down to the last byte.
    const QByteArray before = testing_support::readFile(vault.path() + u'/' + today.path);
    RestartPage* page = show();

    EXPECT_TRUE(shown(page->banner()));
    // The casts give the braced list a single element type, which the loop needs.
    for (QWidget* hidden :
         {static_cast<QWidget*>(page->promises()), static_cast<QWidget*>(page->cleanup()),
          page->intentionBlock(), page->firstStepBlock()})
        EXPECT_FALSE(shown(hidden));
    ASSERT_TRUE(shown(page->backButton()));
    EXPECT_EQ(page->backButton()->text(), QStringLiteral("Вернуться к сегодняшнему дню"));
    EXPECT_TRUE(page->backButton()->primary());

    // Showing a closed day needs no write, so a write in progress does not hold it back.
    model.setSaving(true);
    settle();
    EXPECT_TRUE(page->backButton()->isEnabled());
    model.setSaving(false);
    settle();

    page->backButton()->click();
    EXPECT_EQ(model.page(), Page::today);
    EXPECT_EQ(model.date().key(), kToday);
    settle();
    EXPECT_EQ(testing_support::readFile(vault.path() + u'/' + today.path), before);
}

TEST_F(RestartPageTest, OffersOnlyOldCapturesPromisedToNobody) {
    // Today is 12 March 2025; the cutoff is 19 February, and the comparison is strict.
    const struct {
        const char* title;
        const char* created;
        const char* person;
        // Expected outcome of the rule. With the cutoff at 19 February, a capture created on the
        // 18th is offered and one from the 19th is not; a missing creation date counts as old, and
        // a person excludes even a capture from December.
        bool offered;
    } cases[] = {
        {"Ровно 21 день", "2025-02-19", "", false},    {"22 дня", "2025-02-18", "", true},
        {"Без даты создания", "", "", true},           {"Вчерашняя", "2025-03-11", "", false},
        {"Обещана Веле", "2024-12-01", "Вела", false},
    };
    QList<Entry> records;
    QStringList offered;
    for (const auto& c : cases) {
        records << capture(QString::fromUtf8(c.title), QString::fromLatin1(c.created),
                           QString::fromUtf8(c.person));
        if (c.offered) offered << QString::fromUtf8(c.title);
    }
    open(records);
    offered.sort();
    // The model's rule is checked before the page is built, so a failure shows whether the choice
    // of captures or their display went wrong.
    QStringList old = titles(model.oldCaptures(model.now()));
    old.sort();
    EXPECT_EQ(old, offered);

    RestartPage* page = show();
    ASSERT_TRUE(shown(page->cleanup()));
    EXPECT_FALSE(page->cleanup()->expanded()); // collapsed each time the page is shown
    // The number counts the offered captures: the one 22 days old and the one without a creation
    // date.
    EXPECT_EQ(page->cleanup()->title(), QStringLiteral("Освободить Входящие · 2"));
    QStringList boxes = titles(page->checks());
    boxes.sort();
    EXPECT_EQ(boxes, offered);
    // The capture promised to Vela is a promise, and the promises block offers it.
    ASSERT_TRUE(shown(page->promises()));
    EXPECT_FALSE(page->promises()->expanded());
    EXPECT_EQ(page->promises()->title(), QStringLiteral("Проверить договорённости · 1"));
    EXPECT_EQ(titles(page->promiseRows()), QStringList{QStringLiteral("Обещана Веле")});
}

// A capture from 1 March is 11 days old, short of the cutoff, and there are no promises. Both
// review blocks disappear while the two for the day remain.
TEST_F(RestartPageTest, WithNothingToReviewAsksForTheDayOnly) {
    open({capture(QStringLiteral("Свежая запись"), QStringLiteral("2025-03-01"))});
    RestartPage* page = show();
    EXPECT_TRUE(shown(page->banner()));
    EXPECT_FALSE(shown(page->promises()));
    EXPECT_FALSE(shown(page->cleanup()));
    EXPECT_TRUE(shown(page->intentionBlock()));
    EXPECT_TRUE(shown(page->firstStepBlock()));
    EXPECT_TRUE(shown(page->backButton()));
    EXPECT_TRUE(page->backButton()->isEnabled());
    // Today is not closed here, so going back may have to write and must wait for the write in
    // progress. The button of a closed day stays enabled in the same state.
    model.setSaving(true);
    settle();
    EXPECT_FALSE(page->backButton()->isEnabled());
}

// Each row gives the three typed texts and what should be stored. Texts are trimmed at both ends,
// so " Спокойный день\n" becomes "Спокойный день", and three texts that trim to nothing leave no
// record and no task.
TEST_F(RestartPageTest, TheWayBackWritesWhatWasTyped) {
    const struct {
        const char* name;
        const char* intention;
        const char* firstStep;
        const char* promise;
        // True when at least one text survives trimming. A promise alone is enough: today's record
        // is then created with an empty body.
        bool resumed;
        const char* body;
        const char* task;
        // A task from the promise field gets the person "Договорённость", and one from the first
        // step gets none, which keeps the two kinds apart.
        const char* person;
    } cases[] = {
        {"all empty", "", "", "", false, "", "", ""},
        {"white space only", "  \n ", "\t", "   ", false, "", "", ""},
        {"only a promise", "", "", "  Позвонить Веле ", true, "", "Позвонить Веле",
         "Договорённость"},
        {"intention and step", " Спокойный день\n", "Разобрать почту", "", true, "Спокойный день",
         "Разобрать почту", ""},
        // An intention of several lines keeps its line breaks.
        {"intention of two lines", "Первая строка\nВторая строка", "Шаг", "", true,
         "Первая строка\nВторая строка", "Шаг", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The promise field can only be reached while an open promise exists.
        openIn(QString::fromLatin1(c.name), {promise(QStringLiteral("Старое обещание"))});
        RestartPage* page = show();
        // The promise field sits inside this block, and the visibility check below would fail
        // while it is collapsed.
        page->promises()->setExpanded(true);
        page->intentionField()->setPlainText(QString::fromUtf8(c.intention));
        page->firstStepField()->setText(QString::fromUtf8(c.firstStep));
        ASSERT_TRUE(shown(page->promiseField()));
        page->promiseField()->setText(QString::fromUtf8(c.promise));
        page->backButton()->click();
        saved();

        EXPECT_EQ(model.page(), Page::today);
        EXPECT_EQ(model.date().key(), kToday);
        const std::optional<Entry> day = todayRecord();
        const QList<Entry> added = tasksOn(kToday);
        if (!c.resumed) {
            EXPECT_FALSE(day.has_value()) << "nothing is written";
            EXPECT_TRUE(added.isEmpty());
            continue;
        }
        ASSERT_TRUE(day.has_value());
        EXPECT_EQ(day->get(QStringLiteral("resumed")), QStringLiteral("yes"));
        EXPECT_EQ(day->body, QString::fromUtf8(c.body));
        // Each of these rows fills either the promise or the first step, never both, so exactly
        // one task is expected. The old promise is dated 20 March and is not counted.
        ASSERT_EQ(added.size(), 1);
        EXPECT_EQ(added[0].title(), QString::fromUtf8(c.task));
        EXPECT_EQ(added[0].get(QStringLiteral("person")), QString::fromUtf8(c.person));
    }
}

TEST_F(RestartPageTest, ArchivesTheTickedCapturesWithUndo) {
    open({capture(QStringLiteral("Первая"), QStringLiteral("2025-01-01")),
          capture(QStringLiteral("Вторая"), QStringLiteral("2025-01-02")),
          capture(QStringLiteral("Третья"), QStringLiteral("2025-01-03"))});
    RestartPage* page = show();
    page->cleanup()->header()->click();
    ASSERT_TRUE(page->cleanup()->expanded());
    EXPECT_EQ(titles(page->checks()),
              (QStringList{QStringLiteral("Первая"), QStringLiteral("Вторая"),
                           QStringLiteral("Третья")}));
    EXPECT_FALSE(page->archiveButton()->isEnabled());
    // This number counts ticks, unlike the one in the block's title, which counts captures: three
    // are offered here and none is ticked.
    EXPECT_EQ(page->archiveButton()->text(), QStringLiteral("Перенести в архив · 0"));

    // The first and third are ticked so that the untouched one lies between them; archiving by
    // position or as a range would show up below.
    page->checks()[0]->click();
    page->checks()[2]->click();
    EXPECT_EQ(host->selection.size(), 2);
    EXPECT_EQ(page->archiveButton()->text(), QStringLiteral("Перенести в архив · 2"));
    ASSERT_TRUE(page->archiveButton()->isEnabled());
    page->archiveButton()->click();
    // Checked before saved(), so the ticks must be dropped by the click itself and not when the
    // write ends.
    EXPECT_TRUE(host->selection.isEmpty());
    saved();

    EXPECT_EQ(model.toast(), QStringLiteral("Записи в архиве"));
    EXPECT_FALSE(model.undo().isEmpty());
    int archived = 0;
    for (const Entry& e : rowsOf(Kind::task)) {
        const bool gone = e.get(QStringLiteral("archived")) == QStringLiteral("yes");
        archived += gone;
        // Checks both directions at once: the two ticked captures must be archived, and the second
        // must not be.
        EXPECT_EQ(gone, e.title() != QStringLiteral("Вторая")) << e.title().toStdString();
    }
    EXPECT_EQ(archived, 2);
    EXPECT_EQ(titles(page->checks()), QStringList{QStringLiteral("Вторая")});
    EXPECT_FALSE(page->checks()[0]->isChecked());
    EXPECT_EQ(page->cleanup()->title(), QStringLiteral("Освободить Входящие · 1"));
    EXPECT_FALSE(page->archiveButton()->isEnabled());

    // One undo brings back both captures, as the three boxes below show.
    model.undoChanges();
    saved();
    EXPECT_EQ(page->checks().size(), 3);

    // Archiving the last one takes the block away.
    for (FormCheck* check : page->checks())
        check->click();
    // A click toggles a box, so the block can only vanish if the captures restored by undo came
    // back unticked. A tick left over from before would have been removed by the loop, and its
    // capture would have stayed.
    page->archiveButton()->click();
    saved();
    EXPECT_FALSE(shown(page->cleanup()));
}

TEST_F(RestartPageTest, ArchiveRefusedWhileSavingStillClearsTheTicks) {
    open({capture(QStringLiteral("Первая"), QStringLiteral("2025-01-01"))});
    RestartPage* page = show();
    page->cleanup()->setExpanded(true);
    page->checks()[0]->click();
    model.setSaving(true);
    settle();
    // The one button of the page that stays usable while a write runs.
    ASSERT_TRUE(page->archiveButton()->isEnabled());
    page->archiveButton()->click();
    EXPECT_EQ(model.toast(), QStringLiteral("Сохранение ещё идёт"));
    EXPECT_TRUE(host->selection.isEmpty());
    EXPECT_FALSE(page->checks()[0]->isChecked());
    EXPECT_FALSE(page->archiveButton()->isEnabled());
    model.setSaving(false);
    settle();
    // Read after the saving state has ended, which shows that the refused request was dropped
    // rather than kept for later.
    EXPECT_TRUE(row(rowsOf(Kind::task)[0].path).get(QStringLiteral("archived")).isEmpty());
}

// Both captures are ticked, so the test holds whichever of them the model lists first.
TEST_F(RestartPageTest, ATickWhoseCaptureLeftTheListIsNotCounted) {
    open({capture(QStringLiteral("Первая"), QStringLiteral("2025-01-01")),
          capture(QStringLiteral("Вторая"), QStringLiteral("2025-01-02"))});
    RestartPage* page = show();
    page->cleanup()->setExpanded(true);
    page->checks()[0]->click();
    page->checks()[1]->click();
    ASSERT_EQ(page->archiveButton()->text(), QStringLiteral("Перенести в архив · 2"));

    // Planned for today elsewhere: no longer a capture, so nothing of it is left to archive.
    Entry planned = model.oldCaptures(model.now())[0];
    planned.set(QStringLiteral("date"), kToday);
    model.save(planned);
    saved();
    EXPECT_EQ(page->archiveButton()->text(), QStringLiteral("Перенести в архив · 1"));
    // The host's selection itself has lost the id, not only the label its count. After the save
    // the model lists one old capture, and that is the one still ticked.
    EXPECT_EQ(host->selection, QSet<QString>{model.oldCaptures(model.now())[0].id()});
}

TEST_F(RestartPageTest, ListsShow75AndGrowTogether) {
    QList<Entry> records;
    for (int i = 0; i < 80; ++i) {
        // Two digits with a leading zero, from 00 to 79, make alphabetical order agree with
        // numeric order.
        records << capture(QStringLiteral("Запись %1").arg(i, 2, 10, QLatin1Char('0')),
                           QStringLiteral("2025-01-01"));
        records << promise(QStringLiteral("Обещание %1").arg(i, 2, 10, QLatin1Char('0')));
    }
    open(records);
    RestartPage* page = show();
    page->promises()->setExpanded(true);
    page->cleanup()->setExpanded(true);
    EXPECT_EQ(page->checks().size(), 75);
    EXPECT_EQ(page->promiseRows()->rows().size(), 75);
    ASSERT_TRUE(shown(page->capturesMore()));
    // 80 records less the 75 shown leave 5, the same for both lists.
    EXPECT_EQ(page->capturesMore()->text(), QStringLiteral("Показать ещё · осталось 5"));
    EXPECT_EQ(page->promisesMore()->text(), QStringLiteral("Показать ещё · осталось 5"));

    const QList<FormCheck*> first = page->checks();
    page->capturesMore()->click();
    settle();
    // Both lists share this limit, which grows by 75 at a time. One click on the captures' button
    // takes it from 75 to 150, enough for all 80 entries of each list, so both buttons disappear.
    EXPECT_EQ(host->limit(), 150);
    EXPECT_EQ(page->checks().size(), 80);
    // Compares pointers: the first 75 boxes must be the same widgets as before the click.
    EXPECT_EQ(page->checks().mid(0, 75), first); // kept, not made again
    EXPECT_EQ(page->promiseRows()->rows().size(), 80);
    EXPECT_FALSE(shown(page->capturesMore()));
    EXPECT_FALSE(shown(page->promisesMore()));
}

TEST_F(RestartPageTest, ComingBackStartsFromTheModelsTexts) {
    Entry today = dayRecord(kToday);
    today.body = QStringLiteral("Намерение из записи");
    const struct {
        const char* name;
        // An absent draft and an empty one differ. Without a draft the page shows the record's
        // text; an empty draft means the text was cleared, so it wins over the record and the
        // field stays empty.
        std::optional<QString> draftIntent;
        std::optional<QString> draftTask;
        QString intention;
        QString firstStep;
    } cases[] = {
        {"no unsaved texts", std::nullopt, std::nullopt, QStringLiteral("Намерение из записи"),
         QString()},
        {"unsaved texts", QStringLiteral("Черновик"), QStringLiteral("Шаг"),
         QStringLiteral("Черновик"), QStringLiteral("Шаг")},
        {"an unsaved empty intention", QString(), std::nullopt, QString(), QString()},
    };
    // Opened once for all the rows, which works because none of them goes back through the button
    // and so nothing typed reaches the vault.
    open({today, promise(QStringLiteral("Обещание"))});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Model::TextMap intents, steps;
        if (c.draftIntent) intents.insert(kToday, *c.draftIntent);
        if (c.draftTask) steps.insert(kToday, *c.draftTask);
        // The drafts are set before show(), since the page fills its fields from them when it is
        // built.
        model.setDraftIntent(intents);
        model.setDraftTask(steps);

        RestartPage* page = show();
        EXPECT_EQ(page->intentionField()->toPlainText(), c.intention);
        EXPECT_EQ(page->firstStepField()->text(), c.firstStep);
        // From the second row on, this also shows that the promise typed in the row before went
        // away with its host.
        EXPECT_TRUE(page->promiseField()->text().isEmpty());
        page->promises()->setExpanded(true);
        page->promiseField()->setText(QStringLiteral("Написать Веле"));
        page->intentionField()->setPlainText(QStringLiteral("Другое"));
        page->firstStepField()->setText(QStringLiteral("Другой шаг"));
        // The typed promise is held by the host, which outlives changes within the page but not
        // the reset at the end of the row.
        EXPECT_EQ(host->promise, QStringLiteral("Написать Веле"));
        // The page never writes what is typed into the model's unsaved texts.
        EXPECT_EQ(model.draftIntent(), intents);
        EXPECT_EQ(model.draftTask(), steps);

        model.go(Page::inbox);
        // Destroys the page and the texts held by its host, so the next row is a real return and
        // not a second look at the same widgets.
        host.reset();
        settle();
    }
}

TEST_F(RestartPageTest, LeftOpenAcrossMidnightTheNewDayCounts) {
    setNow(at(kToday, 23, 58));
    // 21 days before today, so 22 before tomorrow.
    open({capture(QStringLiteral("На грани"), QStringLiteral("2025-02-19")),
          task(QStringLiteral("Сегодняшнее"), kToday),
          task(QStringLiteral("Завтрашнее"), QStringLiteral("2025-03-13")),
          promise(QStringLiteral("Обещание"))});
    RestartPage* page = show();
    EXPECT_FALSE(shown(page->cleanup()));
    EXPECT_EQ(titles(page->firstTasks()), QStringList{QStringLiteral("Сегодняшнее")});

    // The clock moves three minutes, from 23:58 to 00:01, and tick() is called by hand instead of
    // waiting for a timer. The page is not rebuilt: the same pointer serves for the checks that
    // follow.
    m_now = at(QStringLiteral("2025-03-13"), 0, 1);
    model.tick();
    settle();
    EXPECT_EQ(model.page(), Page::restart);
    EXPECT_EQ(model.date().key(), QStringLiteral("2025-03-13"));
    ASSERT_TRUE(shown(page->cleanup()));
    page->cleanup()->setExpanded(true);
    EXPECT_EQ(titles(page->checks()), QStringList{QStringLiteral("На грани")});
    EXPECT_EQ(titles(page->firstTasks()), QStringList{QStringLiteral("Завтрашнее")});

    page->firstStepField()->setText(QStringLiteral("Новый шаг"));
    page->backButton()->click();
    saved();
    EXPECT_EQ(model.page(), Page::today);
    EXPECT_EQ(model.date().key(), QStringLiteral("2025-03-13"));
    EXPECT_EQ(row(QStringLiteral("Дни/2025-03-13.md")).get(QStringLiteral("resumed")),
              QStringLiteral("yes"));
    // The page was opened on the 12th, but going back must not create a record for that day.
    EXPECT_FALSE(QFile::exists(vault.path() + QStringLiteral("/Дни/") + kToday + ".md"));
    // One task was already planned for the 13th, and the other comes from the first step typed
    // after midnight.
    QStringList added = titles(tasksOn(QStringLiteral("2025-03-13")));
    added.sort();
    EXPECT_EQ(added, (QStringList{QStringLiteral("Завтрашнее"), QStringLiteral("Новый шаг")}));
}

TEST_F(RestartPageTest, FollowsTheInterfaceLanguage) {
    open({capture(QStringLiteral("Старая"), QStringLiteral("2025-01-01")),
          capture(QStringLiteral("Ещё старше"), QStringLiteral("2024-12-01"))});
    RestartPage* page = show();
    AppLanguage::shared().setCode(QStringLiteral("en"));
    // The page is kept through the switch, so its existing widgets have to take the new texts,
    // with their counts, in both directions.
    settle();
    EXPECT_EQ(page->cleanup()->title(), QStringLiteral("Clear the Inbox · 2"));
    EXPECT_EQ(page->archiveButton()->text(), QStringLiteral("Move to Archive · 0"));
    EXPECT_EQ(page->backButton()->text(), QStringLiteral("Back to Today"));
    EXPECT_EQ(page->firstStepField()->placeholderText(), QStringLiteral("One small step"));
    AppLanguage::shared().setCode(QStringLiteral("ru"));
    settle();
    EXPECT_EQ(page->cleanup()->title(), QStringLiteral("Освободить Входящие · 2"));
}

TEST_F(RestartPageTest, AnIntentionTooLargeToEditShowsItsBeginningAndTheWayBackKeepsItWhole) {
    Entry today = dayRecord(kToday);
    // The repeated phrase has 24 characters, so the body runs to 960,000, far beyond the 200,000
    // the field is allowed to show. The separate last line marks the end, which the field cannot
    // contain.
    today.body = QStringLiteral("очень длинное намерение ").repeated(40'000) +
                 QStringLiteral("\nи последняя строка");
    open({today});
    RestartPage* page = show();
    EXPECT_TRUE(page->intentionField()->isReadOnly());
    EXPECT_LT(page->intentionField()->toPlainText().size(), 200'000);
    EXPECT_TRUE(page->intentionField()->toPlainText().startsWith(QStringLiteral("очень длинное")));
    EXPECT_EQ(page->intentionField()->textCursor().position(), 0) << "shown from its beginning";
    EXPECT_TRUE(shown(page->intentionNote()));
    EXPECT_EQ(page->intentionNote()->text(),
              QStringLiteral("Текст слишком велик для правки здесь: показано его начало, при "
                             "сохранении он останется как есть."));

    // Gives the way back something to write, so today's record really is saved again while the
    // field holds only part of its text.
    page->firstStepField()->setText(QStringLiteral("Первый шаг"));
    page->backButton()->click();
    saved();
    const std::optional<Entry> day = todayRecord();
    ASSERT_TRUE(day.has_value());
    EXPECT_EQ(day->get(QStringLiteral("resumed")), QStringLiteral("yes"));
    // Saving what the field shows would lose the last line. Trimming doesn't alter this text,
    // which begins and ends with a letter, so the whole body is compared.
    EXPECT_EQ(day->body, today.body.trimmed());
}

// The counterpart of the test above: a short text must not set off the read-only state or its
// note.
TEST_F(RestartPageTest, AnOrdinaryIntentionStaysEditableWithoutTheNote) {
    Entry today = dayRecord(kToday);
    today.body = QStringLiteral("Спокойный день");
    open({today});
    RestartPage* page = show();
    EXPECT_FALSE(page->intentionField()->isReadOnly());
    EXPECT_FALSE(shown(page->intentionNote()));
}
