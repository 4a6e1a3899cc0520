// The search panel: the pause and the worker, the newer query winning, folding, the limit of
// 100 rows, and where a result leads.
#include "shell/AppTestSupport.h"

#include "design/FormAction.h"
#include "design/RowButton.h"
#include "model/ActiveModel.h"
#include "panels/Search.h"
#include "shell/PanelView.h"
#include "shell/Root.h"
#include "shell/RootSheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {

using namespace app_test;

// Runs the panel against a vault of real files. In most tests it is never shown, so labels are
// asked with isVisibleTo(), which tells whether they would be visible if the panel were.
class SearchTest : public VaultTest {
  protected:
    void TearDown() override {
        // Searches run on the global thread pool, and a test may end while one is still under way.
        // Waiting here lets it finish before the base takes the test's objects apart.
        QThreadPool::globalInstance()->waitForDone();
        VaultTest::TearDown();
    }
    /// Writes the records and opens the vault on them.
    void open(const QList<Entry>& records) {
        // All files are written before the vault is opened, so the first load already finds them
        // and no refresh is needed.
        for (const Entry& record : records)
            put(record);
        openVault();
    }
    /// Types `text` and waits for its list.
    static bool search(Search& s, const QString& text) {
        // The spy is set up before the text, so the signal cannot be missed. The helper needs a
        // query that is not blank and differs from the text in the field: otherwise no search
        // starts and it returns false after five seconds.
        QSignalSpy done(&s, &Search::searched);
        s.field()->setText(text);
        return done.wait(5000);
    }
    // Sorted, so the tests that use it compare what was found and not the order of the results.
    static QStringList titles(const Search& s) {
        QStringList out;
        for (const Entry& e : s.results())
            out << e.title();
        out.sort();
        return out;
    }
    static Entry task(const QString& title, const QString& body = QString()) {
        Entry e = makeTask(title);
        e.body = body;
        return e;
    }
};

TEST_F(SearchTest, BlankQueriesClearTheListAtOnce) {
    open({task(QStringLiteral("Позвонить в банк"))});
    Search s(journal.get());
    EXPECT_FALSE(s.noMatchLabel()->isVisibleTo(&s)); // nothing typed yet
    ASSERT_TRUE(search(s, QStringLiteral("банк")));
    ASSERT_EQ(s.results().size(), 1);
    EXPECT_FALSE(s.noMatchLabel()->isVisibleTo(&s));

    // Blanks only: no pause, no search; the field is not empty, so "no matches" shows.
    QSignalSpy installed(&s, &Search::searched);
    s.field()->setText(QStringLiteral("  \n "));
    // Checked without giving the event loop a turn, so the list must have been cleared within
    // setText() itself.
    EXPECT_TRUE(s.results().isEmpty());
    EXPECT_TRUE(s.rowIDs().isEmpty());
    EXPECT_TRUE(s.noMatchLabel()->isVisibleTo(&s));
    EXPECT_EQ(s.noMatchLabel()->text(), QStringLiteral("Нет совпадений"));
    s.field()->clear();
    EXPECT_FALSE(s.noMatchLabel()->isVisibleTo(&s));
    // Neither the blanks nor the clearing reported a search. That signal stands for a list that
    // came from a search, which is what the other tests wait for.
    EXPECT_EQ(installed.size(), 0);
}

TEST_F(SearchTest, TheOldListStaysUntilTheNewOneArrives) {
    open({task(QStringLiteral("Позвонить в банк")), task(QStringLiteral("Полить цветы"))});
    Search s(journal.get());
    ASSERT_TRUE(search(s, QStringLiteral("банк")));
    // The ids are kept so that the check during the pause compares the rows on screen and not just
    // their number.
    const QStringList before = s.rowIDs();
    ASSERT_EQ(before.size(), 1);

    QSignalSpy done(&s, &Search::searched);
    s.field()->setText(QStringLiteral("цветы"));
    EXPECT_EQ(s.rowIDs(), before); // during the pause
    ASSERT_TRUE(done.wait(5000));
    EXPECT_EQ(titles(s), QStringList{QStringLiteral("Полить цветы")});

    // From an empty list "no matches" shows during the pause of the next query.
    ASSERT_TRUE(search(s, QStringLiteral("нигде")));
    EXPECT_TRUE(s.results().isEmpty());
    s.field()->setText(QStringLiteral("банк"));
    // The label goes by the list on screen and the text in the field, not by whether a search is
    // pending. The old list is empty, so it shows although "банк" is about to find something.
    EXPECT_TRUE(s.noMatchLabel()->isVisibleTo(&s));
    ASSERT_TRUE(done.wait(5000));
    EXPECT_FALSE(s.noMatchLabel()->isVisibleTo(&s));
}

TEST_F(SearchTest, CaseAndDiacriticsNeverMatter) {
    // Its title does not contain the date, so the query for 2025-03-12 can find it by the date
    // field alone.
    Entry dated = task(QStringLiteral("Сдать отчёт"));
    dated.set(QStringLiteral("date"), QStringLiteral("2025-03-12"));
    open({task(QStringLiteral("Ёлка во дворе")),
          task(QStringLiteral("Café"), QStringLiteral("Чай")),
          task(QStringLiteral("Пустое"), QStringLiteral("Купить ЗЕЛЁНЫЙ чай")), dated});
    struct Case {
        const char* query;
        QStringList found;
    } const cases[] = {
        {"елка", {QStringLiteral("Ёлка во дворе")}},
        {"ЁЛКА", {QStringLiteral("Ёлка во дворе")}},
        {"cafe", {QStringLiteral("Café")}},
        {"зеленый", {QStringLiteral("Пустое")}}, // in the body
        {"ОТЧЕТ", {QStringLiteral("Сдать отчёт")}},
        {"2025-03-12", {QStringLiteral("Сдать отчёт")}},                // in the date
        {"  чай ", {QStringLiteral("Café"), QStringLiteral("Пустое")}}, // trimmed
    };
    Search s(journal.get());
    // One panel serves all queries in turn, so each case also shows that the list of the one
    // before is fully replaced.
    for (const Case& c : cases) {
        ASSERT_TRUE(search(s, QString::fromUtf8(c.query))) << c.query;
        // Sorted the same way as titles() does it, since the last case expects two results.
        QStringList expected = c.found;
        expected.sort();
        EXPECT_EQ(titles(s), expected) << c.query;
    }
}

TEST_F(SearchTest, MoreThanAHundredMatchesShowExactlyAHundredRows) {
    QList<Entry> records;
    // Thirty more than the limit, and one record below that does not match, for a short list in
    // between.
    for (int i = 0; i < 130; ++i)
        records << task(QStringLiteral("Заметка про лес %1").arg(i));
    records << task(QStringLiteral("Другое"));
    open(records);
    Search s(journal.get());
    ASSERT_TRUE(search(s, QStringLiteral("лес")));
    EXPECT_EQ(s.results().size(), 100);
    EXPECT_EQ(s.rowIDs().size(), 100);
    // A screenful of rows at once, the rest in the next turns.
    EXPECT_EQ(s.shownRows(), Search::rowsPerTurn);
    // The results are complete from the start and only their rows are built bit by bit, so it is
    // the row count that has to be waited for.
    ASSERT_TRUE(waitUntil([&] { return s.shownRows() == 100; }));
    const QStringList ids = s.rowIDs();
    // A hundred different ids: building the rows over several turns has neither repeated nor
    // skipped one.
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 100);
    ASSERT_TRUE(search(s, QStringLiteral("другое")));
    EXPECT_EQ(s.shownRows(), 1);
    ASSERT_TRUE(search(s, QStringLiteral("лес")));
    // The second time all hundred rows are expected as soon as the list arrives, without the turns
    // the first time took.
    EXPECT_EQ(s.shownRows(), 100);
    // Each row shows the title and the kind's name.
    RowButton* row = s.row(s.rowIDs().first());
    ASSERT_NE(row, nullptr);
    // The label with the kind has no accessor, so the row's labels are searched for its text.
    bool kindShown = false;
    for (QLabel* label : row->findChildren<QLabel*>())
        kindShown = kindShown || label->text() == QStringLiteral("Дело");
    EXPECT_TRUE(kindShown);
}

TEST_F(SearchTest, ResultsLeadToTheirDayOrToTheEditor) {
    // This record is named by its date, which is what lets a result lead to a day. The next one
    // lies in the same kind of folder without such a name and has to go to the editor.
    Entry day(Kind::day, QStringLiteral("2024-03-05"), QStringLiteral("2024-03-05"));
    day.body = QStringLiteral("Ходили на выставку");
    Entry note(Kind::note, QStringLiteral("Выставка"), QStringLiteral("не-дата"));
    note.path = QStringLiteral("Дни/не-дата.md"); // a day file not named by a date
    const Entry call = task(QStringLiteral("Позвонить про выставку"));
    open({day, note, call});
    // Starting on another page makes the later jump visible: opening the day has to change the
    // page as well as the date.
    journal->go(Page::inbox);
    journal->setPanel(Panel(Panel::search));
    Search s(journal.get());
    // The stem matches all three: the day by its body, the note and the task by their titles.
    ASSERT_TRUE(search(s, QStringLiteral("выставк")));
    ASSERT_EQ(s.results().size(), 3);

    // A day file not named by its date opens the editor like any other record.
    s.row(note.path)->click();
    ASSERT_TRUE(journal->panel());
    EXPECT_EQ(journal->panel()->kind(), Panel::edit);
    EXPECT_EQ(journal->panel()->entry()->path, note.path);

    // Opening a result has replaced the search panel in the model, so it is put back before the
    // next click.
    journal->setPanel(Panel(Panel::search));
    s.row(call.path)->click();
    ASSERT_TRUE(journal->panel());
    // The editor gets the record from the current snapshot, complete with what loading has added,
    // and not the one the test wrote.
    EXPECT_EQ(*journal->panel(), Panel(Panel::edit, journal->snap().rows.value(call.path)));

    journal->setPanel(Panel(Panel::search));
    s.row(day.path)->click();
    EXPECT_FALSE(journal->panel());
    EXPECT_EQ(journal->page(), Page::today);
    EXPECT_EQ(journal->date().key(), QStringLiteral("2024-03-05"));
}

TEST_F(SearchTest, UpAndDownInTheFieldChooseAResultAndReturnOpensIt) {
    open({task(QStringLiteral("Лес у реки")), task(QStringLiteral("Лес за домом")),
          task(QStringLiteral("Лесной орех"))});
    journal->setPanel(Panel(Panel::search));
    Search s(journal.get());
    s.show();
    ASSERT_TRUE(search(s, QStringLiteral("лес")));
    ASSERT_EQ(s.results().size(), 3);
    // The chosen row is marked by the background of the widget around its button, so that is where
    // the colour is looked for.
    const auto chosenFill = [&](qsizetype position) {
        return s.row(s.rowIDs()[position])->parentWidget()->autoFillBackground();
    };
    // The first result is chosen and drawn so; the keyboard never leaves the field.
    EXPECT_EQ(s.selected(), 0);
    EXPECT_TRUE(chosenFill(0));
    struct Step {
        Qt::Key key;
        qsizetype selected;
    };
    // The choice stops at both ends instead of wrapping: from 0 the keys lead to 1, 2, 2, 1, 0, 0,
    // 1. The last step leaves the middle row chosen, which Return has to open below.
    const Step steps[] = {{Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Down, 2}, {Qt::Key_Up, 1},
                          {Qt::Key_Up, 0},   {Qt::Key_Up, 0},   {Qt::Key_Down, 1}};
    for (const Step& step : steps) {
        QTest::keyClick(s.field(), step.key);
        EXPECT_EQ(s.selected(), step.selected);
        // All three rows are looked at after each key, so a mark left behind on the former row
        // would be noticed.
        for (qsizetype i = 0; i < 3; ++i)
            EXPECT_EQ(chosenFill(i), i == step.selected) << i;
    }
    EXPECT_EQ(s.field()->text(), QStringLiteral("лес"));
    // Neither the list nor its rows take the focus, which would show nowhere.
    EXPECT_EQ(s.list()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(s.row(s.rowIDs()[0])->focusPolicy(), Qt::NoFocus);

    const QString chosen = s.rowIDs()[1];
    QTest::keyClick(s.field(), Qt::Key_Return);
    ASSERT_TRUE(journal->panel());
    EXPECT_EQ(journal->panel()->kind(), Panel::edit);
    EXPECT_EQ(journal->panel()->entry()->id(), chosen);

    // A new list chooses its first result again; with none, Return does nothing.
    journal->setPanel(Panel(Panel::search));
    ASSERT_TRUE(search(s, QStringLiteral("орех")));
    EXPECT_EQ(s.selected(), 0);
    // An empty list is put in directly, without a query, so the panel has a text in the field but
    // nothing to choose.
    s.install({});
    EXPECT_EQ(s.selected(), -1);
    QTest::keyClick(s.field(), Qt::Key_Return);
    EXPECT_EQ(journal->panel(), Panel(Panel::search));
}

TEST_F(SearchTest, AResultOpensTheRecordAsItStandsNow) {
    const Entry call = task(QStringLiteral("Позвонить маме"));
    const Entry gone = task(QStringLiteral("Позвонить в сервис"));
    open({call, gone});
    journal->setPanel(Panel(Panel::search));
    Search s(journal.get());
    ASSERT_TRUE(search(s, QStringLiteral("позвонить")));
    ASSERT_EQ(s.results().size(), 2);

    // Changed and removed since the search ran.
    Entry changed = journal->snap().rows.value(call.path);
    changed.body = QStringLiteral("Спросить про выходные");
    journal->commit({changed});
    ASSERT_TRUE(settle());
    // The file disappears behind the model's back, and the refresh makes the model notice. The
    // panel's list still has both rows, which is the situation under test.
    QFile::remove(path(gone.path));
    journal->refresh();
    ASSERT_TRUE(settle());
    ASSERT_FALSE(journal->snap().rows.contains(gone.path));

    s.row(call.path)->click();
    ASSERT_TRUE(journal->panel());
    ASSERT_EQ(journal->panel()->kind(), Panel::edit);
    EXPECT_EQ(journal->panel()->entry()->body, QStringLiteral("Спросить про выходные"));
    // `original` has to come from the current row too, not from the time of the search, although
    // only the body is visible to the user.
    EXPECT_EQ(journal->panel()->entry()->original, journal->snap().rows.value(call.path).original);

    journal->setPanel(Panel(Panel::search));
    s.row(gone.path)->click();
    // The panel stays on the search, since there is no record an editor could show.
    EXPECT_EQ(journal->panel(), Panel(Panel::search));
    EXPECT_TRUE(s.goneLabel()->isVisibleTo(&s));
    EXPECT_EQ(s.goneLabel()->text(), QStringLiteral("Этой записи больше нет в папке"));
    // The notice belongs to the click and goes with the next change of the query, without waiting
    // for a new list.
    s.field()->setText(QStringLiteral("позвонить м"));
    EXPECT_FALSE(s.goneLabel()->isVisibleTo(&s));
}

TEST_F(SearchTest, ASlowOlderSearchNeverOverwritesANewerList) {
    open({task(QStringLiteral("Медленный поиск")), task(QStringLiteral("Быстрый поиск"))});
    Search s(journal.get());
    // Lets the test hold one search inside the finder. `entered` tells that the worker has arrived
    // and `released` lets it go on; both are read and written under the lock, as the worker and
    // the test run on different threads.
    struct Gate {
        std::mutex lock;
        std::condition_variable changed;
        bool entered = false;
        bool released = false;
    };
    // Shared with the finder, so the gate lives as long as the last copy of it, even if a worker
    // still holds one when the test function has returned.
    auto gate = std::make_shared<Gate>();
    auto runs = std::make_shared<std::atomic<int>>(0);
    s.setFinder([gate, runs](const Snapshot& snapshot, const QString& query) {
        ++*runs;
        if (query == QStringLiteral("медленный")) {
            std::unique_lock lock(gate->lock);
            gate->entered = true;
            gate->changed.notify_all();
            // The condition is tested along with the wait, so a wakeup without a release, or a
            // release that came first, does no harm.
            gate->changed.wait(lock, [&] { return gate->released; });
        }
        return snapshot.search(query);
    });
    QSignalSpy installed(&s, &Search::searched);
    s.field()->setText(QStringLiteral("медленный"));
    // The older search has to be running before the next query is typed. During the pause it would
    // simply be replaced, and there would be no late result to drop.
    ASSERT_TRUE(waitUntil([&] {
        std::lock_guard lock(gate->lock);
        return gate->entered;
    }));
    ASSERT_TRUE(search(s, QStringLiteral("быстрый")));
    EXPECT_EQ(titles(s), QStringList{QStringLiteral("Быстрый поиск")});

    // The older search finishes last; its list is dropped.
    {
        std::lock_guard lock(gate->lock);
        gate->released = true;
    }
    gate->changed.notify_all();
    // First the worker ends, then the event loop gets its turn. Only after both has the late list
    // had its chance to arrive, so an unchanged list means something.
    QThreadPool::globalInstance()->waitForDone();
    QApplication::processEvents();
    EXPECT_EQ(titles(s), QStringList{QStringLiteral("Быстрый поиск")});
    // Two searches ran and one list was shown, so the older one was dropped after it had finished
    // and was not merely skipped.
    EXPECT_EQ(installed.size(), 1);
    EXPECT_EQ(runs->load(), 2);
}

TEST_F(SearchTest, QuickTypingSearchesOnlyTheLastQuery) {
    open({task(QStringLiteral("Лес"))});
    Search s(journal.get());
    auto queries = std::make_shared<QStringList>();
    auto lock = std::make_shared<std::mutex>();
    // The finder is called on a worker thread, so writing to the list of queries and reading it at
    // the end are both done under the lock.
    s.setFinder([queries, lock](const Snapshot& snapshot, const QString& query) {
        std::lock_guard guard(*lock);
        queries->append(query);
        return snapshot.search(query);
    });
    // No event runs between these changes, so the pause cannot end after "л" or "ле" and both are
    // replaced before a search starts.
    s.field()->setText(QStringLiteral("л"));
    s.field()->setText(QStringLiteral("ле"));
    ASSERT_TRUE(search(s, QStringLiteral("лес")));
    // A search for a shorter query that had started after all would be finished now and would
    // appear in the list.
    QThreadPool::globalInstance()->waitForDone();
    std::lock_guard guard(*lock);
    EXPECT_EQ(*queries, QStringList{QStringLiteral("лес")});
}

TEST_F(SearchTest, OpensFromTheSheetWithTheKeyboardInTheFieldAndEscapeCloses) {
    open({task(QStringLiteral("Лес"))});
    ActiveModel active(journal.get());
    Root root(active);
    journal->setPanel(Panel(Panel::search));
    RootSheet* sheet = root.panelSheet();
    // The root follows the model on the next turn of the event loop.
    ASSERT_TRUE(waitUntil([&] { return sheet->isVisible(); }));
    // The panel sits two levels down: the sheet holds the host and the host holds the search.
    auto* host = qobject_cast<PanelView*>(sheet->content());
    ASSERT_NE(host, nullptr);
    auto* s = qobject_cast<Search*>(host->content());
    ASSERT_NE(s, nullptr);
    QApplication::setActiveWindow(sheet);
    // The window system activates the sheet in its own time; the field then has the keyboard.
    EXPECT_TRUE(waitUntil([&] { return QApplication::focusWidget() == s->field(); }));
    EXPECT_EQ(s->field()->placeholderText(), QStringLiteral("Поиск по папке"));
    EXPECT_EQ(s->closeButton()->text(), QStringLiteral("Закрыть"));
    EXPECT_FALSE(s->closeButton()->autoDefault()); // no default button here
    QTest::keyClick(s->field(), Qt::Key_Escape);
    // Gives the sheet a turn to handle the key before the model is asked whether the panel is
    // gone.
    QApplication::processEvents();
    EXPECT_FALSE(journal->panel());
}

TEST_F(SearchTest, FollowsTheInterfaceLanguageWhileOpen) {
    open({task(QStringLiteral("Лес"))});
    Search s(journal.get());
    ASSERT_TRUE(search(s, QStringLiteral("лес")));
    // Changed while a list is shown, so the texts of the rows have to follow along with the
    // field's and the button's.
    AppLanguage::shared().setCode(QStringLiteral("en"));
    ASSERT_TRUE(waitUntil([&] { return s.closeButton()->text() == QStringLiteral("Close"); }));
    EXPECT_EQ(s.field()->placeholderText(), QStringLiteral("Search the folder"));
    EXPECT_EQ(s.noMatchLabel()->text(), QStringLiteral("No matches"));
    bool kindShown = false;
    // The row is looked up after the change, so the check also holds if the rows were built anew
    // for the new language.
    for (QLabel* label : s.row(s.rowIDs().first())->findChildren<QLabel*>())
        kindShown = kindShown || label->text() == QStringLiteral("Task");
    EXPECT_TRUE(kindShown);
    EXPECT_EQ(s.field()->text(), QStringLiteral("лес")); // what was typed stays
}

TEST_F(SearchTest, WithoutAVaultEveryQueryFindsNothing) {
    // No vault is opened here. The query still goes the usual way and reports its end, now with an
    // empty list.
    Search s(journal.get());
    ASSERT_TRUE(search(s, QStringLiteral("лес")));
    EXPECT_TRUE(s.results().isEmpty());
    EXPECT_TRUE(s.noMatchLabel()->isVisibleTo(&s));
}

TEST_F(SearchTest, RendersWithResultsInBothThemesAndLanguages) {
    // Scroll bars and frames take the application palette, as in the running program.
    Appearance::shared().paintApplication();
    Entry day(Kind::day, QStringLiteral("2024-03-05"), QStringLiteral("2024-03-05"));
    day.body = QStringLiteral("Утро в лесу");
    Entry note(Kind::note, QStringLiteral("Грибные места в лесу"));
    open({day, note, task(QStringLiteral("Купить билеты в лесной парк")),
          task(QStringLiteral("Очень длинное название дела про лес, которое не помещается в "
                              "одну строку списка результатов поиска"))});
    // Both languages with both themes give four pictures, named for instance search-ru-light,
    // where theme 1 is the light one.
    for (const char* language : {"ru", "en"}) {
        for (int theme : {1, 2}) {
            AppLanguage::shared().setCode(QString::fromLatin1(language));
            Appearance::shared().setTheme(theme);
            // In a sheet, as the window shows it, for its background.
            RootSheet sheet(nullptr);
            auto* view = new PanelView(journal.get(), Panel(Panel::search));
            sheet.setContent(view);
            auto* s = qobject_cast<Search*>(view->content());
            ASSERT_NE(s, nullptr);
            sheet.show();
            ASSERT_TRUE(search(*s, QStringLiteral("лес")));
            // All four records match, the day by its body and the others by their titles, and the
            // longest title has to fit into its row in the picture.
            ASSERT_EQ(s->rowIDs().size(), 4);
            EXPECT_TRUE(render(&sheet, QStringLiteral("search-%1-%2")
                                           .arg(QLatin1String(language))
                                           .arg(theme == 1 ? "light" : "dark")));
        }
    }
}

} // namespace
