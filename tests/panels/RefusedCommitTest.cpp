// Every panel that commits: while the model refuses its commit, the panel stays open with all
// that was typed; once the model takes it, the panel closes.
#include "shell/AppTestSupport.h"

#include "design/FormAction.h"
#include "panels/CheckIn.h"
#include "panels/Editor.h"
#include "panels/LimitChooser.h"
#include "panels/Quick.h"
#include "panels/Recovery.h"
#include "panels/Resolve.h"
#include "panels/Ritual.h"
#include "shell/PanelView.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <functional>
#include <memory>
#include <utility>

namespace {

using namespace app_test;

// Runs one refuse-then-accept sequence against eight panels. Each row of the table fills a vault,
// opens its panel, types into it and returns callbacks that commit, read back the text and tell
// whether the panel is up. The test body touches the panel through those callbacks alone, so it
// needs no knowledge of the panel's class. The callbacks hold raw pointers to widgets that the
// fixture owns, so they are good only while the fixture keeps that panel alive.
const QString kRefused = QStringLiteral("Сохранение ещё идёт");

/// A panel open with text typed into it, and how the test drives and reads it.
struct Opened {
    // Takes the three callbacks that each row has to supply. `refuse` and `allow` stay empty
    // unless a row sets them afterwards, and the test reads an empty `refuse` as "use the model's
    // saving flag".
    Opened(std::function<void()> commit, std::function<QString()> typed,
           std::function<bool()> shown)
        : commit(std::move(commit)), typed(std::move(typed)), shown(std::move(shown)) {}

    /// Asks the panel to commit, as its primary button does.
    std::function<void()> commit;
    /// All the panel holds that the user typed or chose, as one text.
    std::function<QString()> typed;
    /// The panel is still up.
    std::function<bool()> shown;
    /// Makes the next commit fail (default: another commit is still saving) and lets it pass.
    std::function<void()> refuse;
    // Goes in a pair with `refuse`: the test fills in both only when `refuse` is empty, so a row
    // that sets one must set the other, or calling the empty function throws.
    std::function<void()> allow;
    /// The model's toast tells why (quick capture holds its line back while saving, untold).
    bool told = true;
};

// Declared ahead because Row names the fixture in its callback while the fixture takes Row as its
// parameter type.
class RefusedCommitTest;

struct Row {
    const char* name;
    // Runs inside the test body, when the fixture already exists, so it may use the journal and
    // store objects in the fixture's members.
    std::function<Opened(RefusedCommitTest&)> open;
};

class RefusedCommitTest : public VaultTest, public ::testing::WithParamInterface<Row> {
  public:
    using VaultTest::journal;

    /// Opens `panel` in a host view as the window does and returns its content.
    template <typename View> View* show(const Panel& panel) {
        // The model's panel comes first, because the host view is built from what the model then
        // holds. A second call replaces the host and destroys the earlier view, leaving pointers
        // to its content dangling. The cast gives null when the content is not a `View`, so the
        // type must match the panel kind.
        journal->setPanel(panel);
        m_host = std::make_unique<PanelView>(journal.get(), *journal->panel());
        return qobject_cast<View*>(m_host->content());
    }
    /// True while the model's panel is of that kind.
    std::function<bool()> showing(Panel::Case kind) {
        // Asks the model afresh at each call, and checks that a panel exists before reading its
        // kind. A panel of another kind counts as closed too.
        return [this, kind] { return journal->panel() && journal->panel()->kind() == kind; };
    }
    // A path that the snapshot lacks gives a default-constructed Entry, not an error.
    Entry stored(const Entry& record) const { return journal->snap().rows.value(record.path); }
    /// Writes the records, opens the vault and returns them as the snapshot holds them.
    QList<Entry> vaultWith(const QList<Entry>& records) {
        // Two passes are needed: the snapshot can be asked only after the vault is open, and the
        // lookup needs the paths that put() returned. The result keeps the order of the input,
        // which lets a row pick its tasks by index.
        QList<Entry> written;
        for (const Entry& record : records)
            written << put(record);
        openVault();
        QList<Entry> out;
        for (const Entry& record : written)
            out << stored(record);
        return out;
    }
    Entry today(const QString& title,
                std::initializer_list<std::pair<const char*, const char*>> keys = {}) {
        Entry task = makeTask(title, {{QStringLiteral("date"), start.key()}});
        for (const auto& [key, value] : keys)
            task.set(QString::fromUtf8(key), QString::fromUtf8(value));
        return task;
    }

    // Owned here and not by the row, since the row's function has returned by the time its
    // callbacks use the panel.
    std::unique_ptr<PanelView> m_host;
    // The recovery sheet is built directly on the journal, without a PanelView, so it needs an
    // owner of its own.
    std::unique_ptr<Recovery> m_recovery;
    QTemporaryDir m_outside;
};

QString s(const char* text) {
    return QString::fromUtf8(text);
}

const Row kRows[] = {
    {"editor",
     [](RefusedCommitTest& t) {
         const Entry note = t.vaultWith({Entry(Kind::note, s("Заметка"))}).first();
         Editor* card = t.show<Editor>(Panel(Panel::edit, note));
         // Title and body both get new text, and `typed` joins them, so losing either one changes
         // the compared string.
         card->titleField()->setText(s("Новое имя"));
         card->body()->setPlainText(s("Важная мысль"));
         return Opened{[card] { card->submit(); },
                       [card] { return card->titleField()->text() + card->body()->toPlainText(); },
                       t.showing(Panel::edit)};
     }},
    {"morning ritual",
     [](RefusedCommitTest& t) {
         t.vaultWith({t.today(s("Дело"))});
         Ritual* r = t.show<Ritual>(Panel(Panel::morning));
         r->intentionField()->setPlainText(s("Спокойно"));
         r->stepField()->setText(s("Позвонить"));
         return Opened{[r] { r->submit(); },
                       [r] { return r->intentionField()->toPlainText() + r->stepField()->text(); },
                       t.showing(Panel::morning)};
     }},
    {"evening ritual",
     [](RefusedCommitTest& t) {
         t.vaultWith({t.today(s("Дело"))});
         Ritual* r = t.show<Ritual>(Panel(Panel::evening));
         r->reviewField()->setPlainText(s("Испекли пирог"));
         return Opened{[r] { r->submit(); }, [r] { return r->reviewField()->toPlainText(); },
                       t.showing(Panel::evening)};
     }},
    {"quick capture",
     [](RefusedCommitTest& t) {
         t.vaultWith({});
         Quick* quick = t.show<Quick>(Panel(Panel::quick));
         quick->field()->setText(s("Не потерять"));
         Opened opened{[quick] { quick->save(); }, [quick] { return quick->field()->text(); },
                       t.showing(Panel::quick)};
         // Skips only the toast check; the panel, its text and the snapshot are still compared for
         // this row.
         opened.told = false;
         return opened;
     }},
    {"resolve",
     [](RefusedCommitTest& t) {
         const Entry task = t.vaultWith({t.today(s("Отчёт"), {{"moves", "2"}})}).first();
         Resolve* resolve = t.show<Resolve>(Panel(Panel::resolve, task));
         resolve->stepField()->setText(s("Открыть файл"));
         resolve->personField()->setText(s("Вела"));
         return Opened{
             [resolve, task] {
                 // Reads the field at the moment of the press, so the second commit sends what the
                 // panel still holds after the refusal. The person field is no part of this
                 // commit, but `typed` checks that it survives as well.
                 resolve->save(Resolve::firstStep(task, resolve->stepField()->text()));
             },
             [resolve] { return resolve->stepField()->text() + resolve->personField()->text(); },
             t.showing(Panel::resolve)};
     }},
    {"weekly review",
     [](RefusedCommitTest& t) {
         t.vaultWith({t.today(s("Дело"))});
         CheckIn* review = t.show<CheckIn>(Panel(Panel::weekly));
         // Each click files one answer and moves on, so four answers are in the record before the
         // fifth is typed. The fifth stays in the field, and the click that files it is the commit
         // under test.
         for (const char* answer : {"Свет", "Договор", "Отпустить", "Итог"}) {
             review->field()->setPlainText(s(answer));
             review->primaryButton()->click();
         }
         review->field()->setPlainText(s("Проще"));
         return Opened{[review] { review->primaryButton()->click(); },
                       [review] {
                           // Joins the answers in the record with the text in the field. A refused
                           // click must leave both as they were: moving the last answer from the
                           // field into the record would already change this string.
                           QString all;
                           for (const QString& key : CheckIn::keys())
                               all += review->record().get(key) + u'|';
                           return all + review->field()->toPlainText();
                       },
                       t.showing(Panel::weekly)};
     }},
    {"limit chooser",
     [](RefusedCommitTest& t) {
         // Three tasks are marked main and the fourth is not. The panel opens for the fourth,
         // `tasks[3]`, and the commit puts it in place of the first, `tasks[0]`.
         const QList<Entry> tasks = t.vaultWith(
             {t.today(s("Первое"), {{"main", "yes"}}), t.today(s("Второе"), {{"main", "yes"}}),
              t.today(s("Третье"), {{"main", "yes"}}), t.today(s("Четвёртое"))});
         LimitChooser* chooser = t.show<LimitChooser>(Panel(Panel::limit, tasks[3]));
         // The task is copied into the callback because the list is gone once this function
         // returns. Nothing is typed here, so the listed IDs stand for the panel's content.
         return Opened{[chooser, first = tasks[0]] { chooser->replace(first); },
                       [chooser] { return chooser->listedIDs().join(u'|'); },
                       t.showing(Panel::limit)};
     }},
    {"recovery",
     [](RefusedCommitTest& t) {
         Entry draft = t.today(s("Черновик"));
         draft.body = s("Мой текст, который не должен пропасть.\n");
         t.journal->fail(s("Ошибка записи"), draft);
         t.m_recovery = std::make_unique<Recovery>(t.journal.get());
         Recovery* sheet = t.m_recovery.get();
         sheet->setProblem(t.journal->problems().first());
         // The copy's place is taken by another file: it is not written and the problem stays.
         auto target = std::make_shared<QString>(t.m_outside.filePath(s("Копия.md")));
         // The path is shared by three callbacks, so changing it in `allow` redirects the next
         // commit. The copy is written in the background, hence the wait before the outcome is
         // checked. The sheet counts as shown while the journal still has a problem.
         Opened opened{[sheet, target] {
                           sheet->writeCopy(*target);
                           EXPECT_TRUE(waitUntil([sheet] { return !sheet->writing(); }));
                       },
                       [sheet] { return sheet->draftText()->toPlainText(); },
                       [&t] { return !t.journal->problems().isEmpty(); }};
         opened.refuse = [target] { testing_support::writeFile(*target, "чужой файл"); };
         // Moves to a free name and leaves the occupied file alone, so the second attempt succeeds
         // without overwriting anything.
         opened.allow = [&t, target] { *target = t.m_outside.filePath(s("Моя версия.md")); };
         return opened;
     }},
};

TEST_P(RefusedCommitTest, ARefusedCommitKeepsThePanelAndWhatWasTyped) {
    Opened panel = GetParam().open(*this);
    // A fatal failure inside a helper returns only from that helper, so the test has to stop
    // itself here.
    ASSERT_FALSE(HasFatalFailure());
    // Must be read before the default is filled in below, as `refuse` is never empty after that.
    const bool whileSaving = !panel.refuse;
    if (whileSaving) {
        panel.refuse = [this] { journal->setSaving(true); }; // another commit is writing
        panel.allow = [this] { journal->setSaving(false); };
    }
    ASSERT_TRUE(panel.shown());
    const QString typed = panel.typed();
    // With empty text the later comparison would pass even for a panel that had lost everything.
    ASSERT_FALSE(typed.isEmpty());
    const Snapshot before = journal->snap();

    panel.refuse();
    panel.commit();
    EXPECT_TRUE(panel.shown());
    EXPECT_EQ(panel.typed(), typed);
    EXPECT_EQ(journal->snap(), before) << "nothing was applied";
    if (whileSaving && panel.told) {
        EXPECT_EQ(journal->toast(), kRefused);
    }

    // Nothing is typed again: the second commit must succeed with what the panel kept.
    panel.allow();
    panel.commit();
    EXPECT_FALSE(panel.shown()) << "taken this time";
    // The panel is expected to close at once, before this wait lets the started write finish.
    ASSERT_TRUE(settle());
}

INSTANTIATE_TEST_SUITE_P(EveryCommittingPanel, RefusedCommitTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             std::string name = info.param.name;
                             // Test names may hold only letters, digits and underscores, so
                             // "morning ritual" becomes "morning_ritual". Row names must stay
                             // distinct after this change.
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

} // namespace
