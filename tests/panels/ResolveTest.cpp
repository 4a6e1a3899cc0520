// The resolve panel: each way out writes only the task, alone, with undo; the promise guard;
// no default button; opened by the model's move; and a refused save that keeps the panel.
#include "shell/AppTestSupport.h"

#include "design/ClampedLabel.h"
#include "design/FormAction.h"
#include "design/SymbolLabel.h"
#include "language/L.h"
#include "panels/Resolve.h"
#include "shell/PanelView.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

using namespace app_test;

// Drives the resolve panel against task files in a vault and judges it by what ends up on disk. A
// test first calls stuckTask(), which writes the task and opens the vault, then open(), which
// hosts the panel for it; the files are read back once settle() has let pending writes finish. A
// table runs one shared body for the four buttons, while separate tests cover the labels, the
// promise, the Return key, a refused save and opening by the model. Bytes taken before an action
// serve as proof that a file was left alone or fully restored.
class ResolveTest : public VaultTest {
  protected:
    /// A stuck task for today, written to the vault, and the vault opened.
    Entry stuckTask(const QList<std::pair<QString, QString>>& extra = {}) {
        Entry e = makeTask(QStringLiteral("Написать отчёт"),
                           {{QStringLiteral("date"), start.key()},
                            {QStringLiteral("moves"), QStringLiteral("2")}});
        for (const auto& [key, value] : extra)
            e.set(key, value);
        // The body gives every way out some text that it could lose.
        e.body = QStringLiteral("Черновик в папке\n");
        const Entry written = put(e);
        openVault();
        // Returns the snapshot's entry, not the one built here, so the panel works on the task as
        // the model holds it.
        return journal->snap().rows.value(written.path);
    }
    Resolve* open(const Entry& task) {
        // The host is built from the model's panel, so that is set first. The result is null if
        // the content is not a Resolve, which callers assert before use.
        journal->setPanel(Panel(Panel::resolve, task));
        m_host = std::make_unique<PanelView>(journal.get(), *journal->panel());
        return qobject_cast<Resolve*>(m_host->content());
    }
    QByteArray bytes(const Entry& e) const { return testing_support::readFile(path(e.path)); }
    // Parses the file anew, so checks see what was written and not what the model remembers. The
    // file must exist and parse, since the result is dereferenced at once.
    Entry onDisk(const Entry& e) const { return *Entry::read(e.path, bytes(e)); }

    std::unique_ptr<PanelView> m_host;
};

// One button with the task expected afterwards. An empty `person` or `moves` means the key has no
// value, and `written` is false when the file must stay byte for byte the same.
struct Way {
    const char* name;
    std::function<void(Resolve&)> act;
    const char* title;
    const char* body;
    const char* person;
    const char* moves;
    bool archived;
    bool written;
};

// A row is named by its name in test listings, not by its bytes.
void PrintTo(const Way& way, std::ostream* out) {
    *out << way.name;
}

// Replacing the task by a first step moves the old title into the body's first line and clears the
// move count. Handing over keeps the body, puts the person into the title and clears the count
// too. Archiving changes neither title nor count.
const Way kWays[] = {
    {"firstStep",
     [](Resolve& r) {
         // The padding checks trimming: "  Открыть файл " must become the title "Открыть файл".
         r.stepField()->setText(QStringLiteral("  Открыть файл "));
         r.replaceButton()->click();
     },
     "Открыть файл", "Исходное дело — Написать отчёт\nЧерновик в папке\n", "", "", false, true},
    {"handOver",
     [](Resolve& r) {
         r.personField()->setText(QStringLiteral(" Ольга  "));
         r.handOverButton()->click();
     },
     "Передать: Ольга — Написать отчёт", "Черновик в папке\n", "Ольга", "", false, true},
    {"archive", [](Resolve& r) { r.archiveButton()->click(); }, "Написать отчёт",
     "Черновик в папке\n", "", "2", true, true},
    {"later",
     [](Resolve& r) {
         // Text left in the step field must not reach the task when the user puts the decision
         // off.
         r.stepField()->setText(QStringLiteral("Что-то"));
         r.laterButton()->click();
     },
     "Написать отчёт", "Черновик в папке\n", "", "2", false, false},
};

// A subclass carries the parameter, so the plain tests can use ResolveTest without one.
class ResolveWayTest : public ResolveTest, public ::testing::WithParamInterface<Way> {};

TEST_P(ResolveWayTest, WritesOnlyTheTaskWithUndo) {
    const Way& w = GetParam();
    const Entry task = stuckTask();
    const QByteArray before = bytes(task);
    // Counted to catch a way out that adds a second record, for example a separate task for the
    // person.
    const qsizetype records = journal->snap().rows.size();
    Resolve* resolve = open(task);
    ASSERT_NE(resolve, nullptr);

    w.act(*resolve);
    // Checked before settle(): the panel closes at the press and does not wait for the write.
    EXPECT_FALSE(journal->panel());
    ASSERT_TRUE(settle());
    const Entry after = onDisk(task);
    EXPECT_EQ(after.title(), QString::fromUtf8(w.title));
    EXPECT_EQ(after.body, QString::fromUtf8(w.body));
    EXPECT_EQ(after.get(QStringLiteral("person")), QString::fromUtf8(w.person));
    EXPECT_EQ(after.get(QStringLiteral("moves")), QString::fromUtf8(w.moves));
    // Compared with "yes", so a task without the key counts as not archived.
    EXPECT_EQ(after.get(QStringLiteral("archived")) == QStringLiteral("yes"), w.archived);
    // The task keeps its day and its file; nothing else is written.
    EXPECT_EQ(after.get(QStringLiteral("date")), start.key());
    EXPECT_EQ(after.uid(), task.uid());
    EXPECT_EQ(journal->snap().rows.size(), records);
    // Putting off ends here, as it leaves no toast and nothing to undo.
    if (!w.written) {
        EXPECT_EQ(bytes(task), before);
        EXPECT_TRUE(journal->toast().isEmpty());
        return;
    }
    EXPECT_EQ(journal->toast(), QStringLiteral("Сохранено"));
    // A single undo entry covers the whole change, even where title, body, person and count
    // changed together. It is asserted because the undo below relies on it.
    ASSERT_EQ(journal->undo().size(), 1);
    journal->undoChanges();
    ASSERT_TRUE(settle());
    // Undo must bring back the exact bytes, including the move count that two of the ways clear,
    // so the task is stuck again.
    EXPECT_EQ(bytes(task), before);
    EXPECT_TRUE(journal->snap().rows.value(task.path).stuck());
}

INSTANTIATE_TEST_SUITE_P(Ways, ResolveWayTest, ::testing::ValuesIn(kWays),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResolveTest, ShowsTheQuestionAndKeepsBlankAnswersDisabled) {
    const Entry task = stuckTask();
    Resolve* resolve = open(task);
    ASSERT_NE(resolve, nullptr);
    EXPECT_EQ(resolve->question()->text(), QStringLiteral("Что мешает начать?"));
    EXPECT_EQ(resolve->explanation()->text(),
              QStringLiteral("«Написать отчёт» уже переносилось дважды. Можно уменьшить первый "
                             "шаг или попросить о помощи."));
    // isHidden() reads the label's own flag. The host is not shown in this test, so isVisible()
    // would be false whatever the panel decided.
    EXPECT_TRUE(resolve->promise()->isHidden());
    EXPECT_TRUE(resolve->archiveButton()->isEnabled());
    for (FormAction* button : {resolve->replaceButton(), resolve->handOverButton(),
                               resolve->laterButton(), resolve->archiveButton()})
        EXPECT_FALSE(button->primary());
    // Spaces, tabs and line breaks count as blank, just like no text at all.
    for (const QString& blank : {QString(), QStringLiteral("   "), QStringLiteral("\t \n")}) {
        resolve->stepField()->setText(blank);
        resolve->personField()->setText(blank);
        EXPECT_FALSE(resolve->replaceButton()->isEnabled()) << blank.toStdString();
        EXPECT_FALSE(resolve->handOverButton()->isEnabled()) << blank.toStdString();
    }
    // The person field is still blank here, so the step alone must be enough to enable its button.
    resolve->stepField()->setText(QStringLiteral("Шаг"));
    EXPECT_TRUE(resolve->replaceButton()->isEnabled());

    // Switches the language while the panel is open, so its labels have to follow without being
    // rebuilt.
    AppLanguage::shared().setCode(QStringLiteral("en"));
    testing_support::settle();
    EXPECT_EQ(resolve->question()->text(), L("Что мешает начать?"));
    // Guards the check above, which would also pass if L() gave the Russian text back. The task's
    // title is the user's own text and stays untranslated.
    EXPECT_NE(resolve->question()->text(), QStringLiteral("Что мешает начать?"));
    EXPECT_TRUE(resolve->explanation()->text().contains(QStringLiteral("Написать отчёт")));
}

TEST_F(ResolveTest, APromiseIsNotLetGoAndAHandOverReplacesItsPerson) {
    const Entry task = stuckTask({{QStringLiteral("person"), QStringLiteral("Иван")}});
    const QByteArray before = bytes(task);
    Resolve* resolve = open(task);
    ASSERT_NE(resolve, nullptr);
    EXPECT_FALSE(resolve->promise()->isHidden());
    EXPECT_EQ(resolve->promise()->text(),
              QStringLiteral("Сначала согласуйте изменение с человеком: Иван"));
    EXPECT_EQ(resolve->promise()->symbolName(), QStringLiteral("person"));
    EXPECT_FALSE(resolve->archiveButton()->isEnabled());
    // Pressed although disabled: the panel must stay, no save may start and the file must not
    // change.
    resolve->archiveButton()->click();
    EXPECT_TRUE(journal->panel());
    EXPECT_FALSE(journal->saving());
    EXPECT_EQ(bytes(task), before);

    // Handing over remains possible with a promise in place; the new name takes the old one's
    // place in the key and goes into the title.
    resolve->personField()->setText(QStringLiteral("Ольга"));
    resolve->handOverButton()->click();
    ASSERT_TRUE(settle());
    EXPECT_EQ(onDisk(task).get(QStringLiteral("person")), QStringLiteral("Ольга"));
    EXPECT_EQ(onDisk(task).title(), QStringLiteral("Передать: Ольга — Написать отчёт"));
}

TEST_F(ResolveTest, ReturnInAFieldTriggersNothing) {
    const Entry task = stuckTask();
    const QByteArray before = bytes(task);
    journal->setPanel(Panel(Panel::resolve, task));
    // A real dialog is used because QDialog reacts to Return by pressing its default button, a
    // path that a bare host view lacks.
    QDialog sheet;
    auto* layout = new QVBoxLayout(&sheet);
    auto* host = new PanelView(journal.get(), *journal->panel());
    layout->addWidget(host);
    sheet.show();
    auto* resolve = qobject_cast<Resolve*>(host->content());
    ASSERT_NE(resolve, nullptr);
    for (QLineEdit* field : {resolve->stepField(), resolve->personField()}) {
        // Filling the field enables its button; with a disabled one, a stray trigger would go
        // unnoticed.
        field->setText(QStringLiteral("Кто-то"));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_TRUE(journal->panel());
        EXPECT_FALSE(journal->saving());
    }
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(bytes(task), before);
}

TEST_F(ResolveTest, StaysOpenWithItsTextWhenTheModelRefusesTheSave) {
    const Entry task = stuckTask();
    const Entry other = put(makeTask(QStringLiteral("Другое"), {{"date", start.key()}}));
    // The second task is written after the vault was opened, so the model has to be refreshed and
    // waited for before its entry can be used.
    journal->refresh();
    ASSERT_TRUE(waitUntil([&] { return journal->snap().rows.contains(other.path); }));
    ASSERT_TRUE(settle());
    const QByteArray before = bytes(task);
    Resolve* resolve = open(task);
    ASSERT_NE(resolve, nullptr);
    {
        // Holds the other task's write back for the length of this block, so the model is still
        // saving when the panel tries to commit.
        QueueBlocker blocker;
        Entry changed = journal->snap().rows.value(other.path);
        changed.set(QStringLiteral("done"), QStringLiteral("yes"));
        journal->save(changed);
        ASSERT_TRUE(journal->saving());
        resolve->stepField()->setText(QStringLiteral("Открыть файл"));
        resolve->save(Resolve::firstStep(task, resolve->stepField()->text()));
        EXPECT_EQ(journal->toast(), QStringLiteral("Сохранение ещё идёт"));
        EXPECT_TRUE(journal->panel());
        EXPECT_EQ(resolve->stepField()->text(), QStringLiteral("Открыть файл"));
    }
    ASSERT_TRUE(settle());
    // With the other write finished the stuck task is still unchanged, so the refused save was
    // dropped and not queued for later.
    EXPECT_EQ(bytes(task), before);
    // Once the other commit is done, the same press goes through.
    resolve->replaceButton()->click();
    EXPECT_FALSE(journal->panel());
    ASSERT_TRUE(settle());
    EXPECT_EQ(onDisk(task).title(), QStringLiteral("Открыть файл"));
}

TEST_F(ResolveTest, OpensWhenTheModelMovesATaskIntoTheStuckState) {
    // Starts one move short: moving it to the next day raises the count from 1 to 2, and the model
    // opens the panel by itself.
    Entry task = makeTask(
        QStringLiteral("Разобрать почту"),
        {{QStringLiteral("date"), start.key()}, {QStringLiteral("moves"), QStringLiteral("1")}});
    task = put(task);
    openVault();
    journal->move(journal->snap().rows.value(task.path), start.plus(1));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(journal->panel());
    ASSERT_EQ(journal->panel()->kind(), Panel::resolve);
    PanelView host(journal.get(), *journal->panel());
    auto* resolve = qobject_cast<Resolve*>(host.content());
    ASSERT_NE(resolve, nullptr);
    EXPECT_EQ(resolve->task().path, task.path);
    // The panel must hold the task as it stands after the move; the entry from before it would
    // still say 1.
    EXPECT_EQ(resolve->task().get(QStringLiteral("moves")), QStringLiteral("2"));
    EXPECT_TRUE(resolve->stepField()->text().isEmpty());
    EXPECT_TRUE(resolve->personField()->text().isEmpty());
}

} // namespace
namespace {

TEST_F(ResolveTest, ATitleWithALongUnbrokenRunWrapsInsideThePanel) {
    // The run is 20 + 90 = 110 characters without a space, so wrapping at words alone cannot break
    // it.
    const QString link = QStringLiteral("https://example.org/") + QString(90, u'x');
    Entry task = stuckTask();
    // Changed only in memory; the panel gets this entry directly, so nothing has to be written.
    task.setTitle(QStringLiteral("Прочитать ") + link);
    Resolve* resolve = open(task);
    ASSERT_NE(resolve, nullptr);
    EXPECT_TRUE(resolve->explanation()->text().contains(link));
    // The panel sheet is 480 wide; the question wraps inside it, however the title runs.
    EXPECT_LE(resolve->minimumSizeHint().width(), 480);
}

} // namespace
