// The quick capture panel: one trimmed line as a new inbox task, its toast, nothing kept after
// closing, and a panel that stays open when the model does not take the record.
#include "inbox/InboxFixture.h"

#include "design/FormAction.h"
#include "design/PlainButton.h"
#include "panels/Quick.h"
#include "records/TaskRow.h"
#include "records/TaskRows.h"
#include "sections/Sections.h"
#include "shell/PanelView.h"
#include "shell/Root.h"
#include "shell/RootSheet.h"
#include "support/IdleUpdater.h"
#include "updates/Updates.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

namespace {

using namespace inbox_test;

using testing_support::IdleUpdater;

// Follows a captured line from the quick field through the model to a file in the vault, and
// checks the ways in which nothing may be written. Most tests hold the panel in a host of their
// own and call it directly, while the last one runs the whole application window on the same vault
// with real key presses. An accepted record closes the panel at once but is written later, so
// files are read only after the journal has settled. The journal's panel, toast and saving flag
// are the shared state that the checks rely on.
class QuickTest : public InboxTest {
  protected:
    /// Opens the quick panel on the journal and returns its view inside a host.
    Quick* open() {
        journal->setPanel(Panel(Panel::quick));
        // The host is not tied to the journal's panel, so the Quick stays alive after a save
        // closes that panel and can be asked to save again. The next open() replaces the host and
        // ends the earlier Quick.
        m_host = std::make_unique<PanelView>(journal.get(), *journal->panel());
        return qobject_cast<Quick*>(m_host->content());
    }
    std::unique_ptr<PanelView> m_host;
};

TEST_F(QuickTest, SavesOneTrimmedLineAsAnInboxTask) {
    openVault();
    struct Case {
        const char* typed;
        const char* saved; // null: nothing may be saved
    };
    // Outer blanks are cut and an inner line break becomes a space: "\tКупить\nхлеб " is saved as
    // "Купить хлеб". What is blank after trimming is not saved.
    const Case cases[] = {
        {"  Позвонить маме \n", "Позвонить маме"},
        {"\tКупить\nхлеб ", "Купить хлеб"},
        {"   ", nullptr},
        {" \n\t", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        SCOPED_TRACE(typed.toStdString());
        // Cleared in each round, so that the toast of an earlier case cannot satisfy the check
        // below.
        journal->setToast(QString());
        const QStringList before = files(Kind::task);
        Quick* quick = open();
        ASSERT_NE(quick, nullptr);
        EXPECT_TRUE(quick->field()->text().isEmpty());
        quick->field()->setText(typed);
        EXPECT_EQ(quick->saveButton()->isEnabled(), c.saved != nullptr);
        // Called directly, past the disabled button, so that save() itself has to refuse blank
        // text.
        quick->save();
        if (!c.saved) {
            EXPECT_TRUE(journal->panel());
            EXPECT_FALSE(journal->saving());
            EXPECT_EQ(files(Kind::task), before);
            continue;
        }
        EXPECT_FALSE(journal->panel());
        // A second request (Return reaching the default button too) finds no panel.
        quick->save();
        ASSERT_TRUE(settle());
        const QStringList after = files(Kind::task);
        // The vault keeps the tasks of earlier cases, so counts are compared with the list taken
        // before, and the new file is the one that list lacks.
        ASSERT_EQ(after.size(), before.size() + 1);
        QString added;
        for (const QString& file : after)
            if (!before.contains(file)) added = file;
        const Entry record = onDisk(added);
        EXPECT_EQ(record.title(), QString::fromUtf8(c.saved));
        // A capture carries no date, project or main mark; the snapshot row is then asked whether
        // it counts as inbox.
        EXPECT_TRUE(record.get(QStringLiteral("date")).isEmpty());
        EXPECT_TRUE(record.get(QStringLiteral("project")).isEmpty());
        EXPECT_TRUE(record.get(QStringLiteral("main")).isEmpty());
        EXPECT_EQ(record.get(QStringLiteral("created")), start.key());
        EXPECT_TRUE(journal->snap().rows.value(added).inbox());
        EXPECT_EQ(journal->toast(), QStringLiteral("Во Входящих"));
        EXPECT_TRUE(journal->undo().isEmpty());
    }
}

TEST_F(QuickTest, CancelWritesNothingAndAReopenedPanelIsEmpty) {
    openVault();
    Quick* quick = open();
    ASSERT_NE(quick, nullptr);
    EXPECT_EQ(quick->title()->text(), QStringLiteral("Во Входящие"));
    EXPECT_EQ(quick->field()->placeholderText(), QStringLiteral("Что пришло в голову?"));
    EXPECT_EQ(quick->caption()->text(), QStringLiteral("Решить можно позже."));
    EXPECT_TRUE(quick->saveButton()->primary());
    EXPECT_FALSE(quick->cancelButton()->primary());
    // Text is typed before cancelling, so that the empty field of the reopened panel shows that
    // nothing was carried over.
    quick->field()->setText(QStringLiteral("Мысль"));
    quick->cancelButton()->click();
    EXPECT_FALSE(journal->panel());
    EXPECT_FALSE(journal->saving());
    EXPECT_TRUE(journal->toast().isEmpty());
    EXPECT_TRUE(files(Kind::task).isEmpty());
    Quick* again = open();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->field()->text().isEmpty());
    EXPECT_FALSE(again->saveButton()->isEnabled());
}

TEST_F(QuickTest, StaysOpenWithItsTextWhenTheModelDoesNotTakeTheRecord) {
    // While another commit writes, and with no vault to write into.
    for (bool vaultOpen : {true, false}) {
        SCOPED_TRACE(vaultOpen);
        if (vaultOpen) openVault();
        // Declared outside the branch so that it still holds the storage queue back when
        // quick->save() runs; leaving the branch would otherwise let the other write finish.
        std::optional<QueueBlocker> blocker;
        if (vaultOpen) {
            const Entry other = put(makeTask(QStringLiteral("Другое"), {{"date", start.key()}}));
            journal->refresh();
            // The change below is made on the snapshot's own row, so the row has to have arrived
            // there first.
            ASSERT_TRUE(waitUntil([&] { return journal->snap().rows.contains(other.path); }));
            ASSERT_TRUE(settle());
            blocker.emplace();
            Entry changed = journal->snap().rows.value(other.path);
            changed.set(QStringLiteral("done"), QStringLiteral("yes"));
            journal->save(changed);
            // Confirms that a commit is really under way; without one the model would accept the
            // capture and the round would test nothing.
            ASSERT_TRUE(journal->saving());
        }
        // The local count hides the fixture method of the same name, hence the this-> in front of
        // the calls.
        const qsizetype files = this->files(Kind::task).size();
        Quick* quick = open();
        quick->field()->setText(QStringLiteral("Не потерять"));
        quick->save();
        EXPECT_TRUE(journal->panel());
        EXPECT_EQ(quick->field()->text(), QStringLiteral("Не потерять"));
        blocker.reset();
        ASSERT_TRUE(settle());
        // Checked again after the queue has run: a refused capture is not kept for later, and the
        // panel still waits with its text.
        EXPECT_TRUE(journal->panel());
        EXPECT_EQ(this->files(Kind::task).size(), files);
        journal->setPanel(std::nullopt);
        if (vaultOpen) {
            // Reset for the second round: no vault at all.
            journal = std::make_unique<Model>();
            // The replacement model starts without the fixture's clock and timers, so both are
            // attached again.
            journal->clock = [this] { return start; };
            timers.attach(*journal);
        }
    }
}

TEST_F(QuickTest, InAPracticeRunTheRecordGoesToThePracticeModel) {
    journal->startDemo();
    // The practice data may already hold inbox records, so only the difference of one counts. No
    // vault was opened, and the task list on disk has to stay empty.
    const qsizetype before = journal->inboxCount();
    Quick* quick = open();
    quick->field()->setText(QStringLiteral("Пробная мысль"));
    quick->save();
    EXPECT_FALSE(journal->panel());
    EXPECT_EQ(journal->inboxCount(), before + 1);
    bool found = false;
    for (const Entry& e : journal->inbox())
        found = found || e.title() == QStringLiteral("Пробная мысль");
    EXPECT_TRUE(found);
    EXPECT_TRUE(files(Kind::task).isEmpty());
}

// Ctrl+N from the day page and from a section page, Return in the sheet, and the capture on the
// inbox page: first in the box, then a later one in the list.
TEST_F(QuickTest, ControlNFromAnyPageCapturesIntoTheInbox) {
    // Declared before the application object that uses it, so it is destroyed after it.
    Updates updates([] { return std::make_unique<IdleUpdater>(); });
    OmbrinaDay day({}, updates);
    day.show();
    Model* m = day.journal();
    // A fixed clock gives both captures the same day, which the order checked at the end depends
    // on.
    m->clock = [this] { return start; };
    m->open(vault(), true);
    ASSERT_TRUE(waitUntil([&] { return !m->showWelcome() && !m->busy(); }));
    QMainWindow* window = day.mainWindow();
    QApplication::setActiveWindow(window);
    // Shortcuts reach only an active window, so Ctrl+N sent any earlier could be lost. The same
    // wait comes before each later use of it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    struct Step {
        Page::Value from;
        const char* text;
    };
    const Step steps[] = {{Page::today, "Первая мысль"}, {Page::notes, "Вторая мысль"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.text);
        m->go(step.from);
        QApplication::processEvents();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier);
        ASSERT_TRUE(m->panel());
        ASSERT_EQ(m->panel()->kind(), Panel::quick);
        Quick* quick = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            // Looked up anew on each try, because the sheet gets its content only after the panel
            // is set. Typing has to wait for the focus as well.
            quick = day.root()->panelSheet()->findChild<Quick*>();
            return quick && quick->isVisible() && quick->field()->hasFocus();
        }));
        typeText(quick->field(), QString::fromUtf8(step.text));
        QTest::keyClick(quick->field(), Qt::Key_Return);
        EXPECT_FALSE(m->panel());
        // The next capture would be refused while this one is still being written, so the loop
        // waits before going on.
        ASSERT_TRUE(waitUntil([&] { return !m->saving(); }));
    }
    // Return reached the field and the sheet's default button: still one record each.
    EXPECT_EQ(files(Kind::task).size(), 2);

    // Escape closes the sheet and writes nothing.
    m->setToast(QString());
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(m->panel());
    Quick* quick = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        quick = day.root()->panelSheet()->findChild<Quick*>();
        return quick && quick->isVisible() && quick->field()->hasFocus();
    }));
    typeText(quick->field(), QStringLiteral("Передумал"));
    // Sent to the field with text already in it; the unchanged file count below shows that the
    // text was dropped.
    QTest::keyClick(quick->field(), Qt::Key_Escape);
    EXPECT_FALSE(m->panel());
    EXPECT_FALSE(m->saving());
    EXPECT_TRUE(m->toast().isEmpty());
    EXPECT_EQ(files(Kind::task).size(), 2);

    m->go(Page::inbox);
    InboxView* inbox = nullptr;
    // The inbox view is built after the page change and filled from the model, so both the view
    // and its first record are waited for.
    ASSERT_TRUE(waitUntil([&] {
        inbox = day.root()->findChild<InboxView*>();
        return inbox && inbox->first();
    }));
    // Same day of capture: the title decides the order.
    EXPECT_EQ(inbox->first()->title(), QStringLiteral("Вторая мысль"));
    // "Вторая" sorts before "Первая", so the later capture takes the box and the earlier one is
    // the only row left in the list.
    ASSERT_EQ(inbox->rest()->rows().size(), 1);
    EXPECT_EQ(inbox->rest()->rows()[0]->entry().title(), QStringLiteral("Первая мысль"));
}

} // namespace
