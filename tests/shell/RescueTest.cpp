// Every way out (a signal, the Quit command, closing the window) keeps what was typed and not
// saved, wherever it was typed, in the rescue file outside the vault; the next start offers it
// through the recovery sheet and writes nothing into the vault.
#include "AppTestSupport.h"

#include "model/Rescue.h"
#include "panels/Editor.h"
#include "panels/Quick.h"
#include "platform/QuitGuard.h"
#include "sections/RestartPage.h"
#include "shell/Menus.h"
#include "shell/PanelView.h"
#include "shell/RootSheet.h"
#include "storage/Text.h"
#include "updates/Updates.h"

#include <QAction>
#include <QDirIterator>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>

#include <csignal>

namespace {

using namespace app_test;

/// Every file under `folder` with its bytes.
QMap<QString, QByteArray> filesUnder(const QString& folder) {
    // Keyed by path with the bytes as value, so two snapshots differ when a file is added,
    // removed, renamed or altered. Dot files count as well, but a new empty folder does not show.
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        out.insert(file, testing_support::readFile(file));
    }
    return out;
}

// Does nothing and reports that no check is possible, so the application can be built with an
// updater that has no effect on the test.
struct IdleUpdater : Updater {
    void startUpdater() override {}
    void checkForUpdates() override {}
    bool canCheckForUpdates() const override { return false; }
    bool automaticallyChecksForUpdates() const override { return false; }
    void setAutomaticallyChecksForUpdates(bool) override {}
};

enum class Way { term, interrupt, hangUp, quitCommand, closeWindow };
enum class Place {
    editor,
    quickPanel,
    captureField,
    refusedDraft,
    dayIntention,
    firstTask,
    restartPage
};

const char* name(Way way) {
    switch (way) {
    case Way::term:
        return "SIGTERM";
    case Way::interrupt:
        return "SIGINT";
    case Way::hangUp:
        return "SIGHUP";
    case Way::quitCommand:
        return "Ctrl+Q";
    case Way::closeWindow:
        return "closing the window";
    }
    // Reached only by a value outside the enumerators, as each of them returns above.
    return "";
}

// Both enums are scoped and do not convert to one another, so name(way) and name(place) each pick
// their own overload.
const char* name(Place place) {
    switch (place) {
    case Place::editor:
        return "the record editor";
    case Place::quickPanel:
        return "quick capture";
    case Place::captureField:
        return "the inbox capture field";
    case Place::refusedDraft:
        return "the recovery sheet";
    case Place::dayIntention:
        return "the day's intention";
    case Place::firstTask:
        return "the day's first task";
    case Place::restartPage:
        return "the restart page";
    }
    return "";
}

class RescueTest : public AppTest {
  protected:
    QString vault() const { return m_dir.path(); }
    /// The application on the vault, with the guard every way out goes through.
    void start() {
        // The guard is made before the application and, in stop(), destroyed after it, so it is
        // there for the application's whole life.
        guard = std::make_unique<QuitGuard>(qApp);
        // Leaving the event loop runs the guard's leaving steps; the test has no loop to leave.
        guard->quit = [this] {
            // The count lets leave() notice that a signal has arrived. The leaving steps run right
            // here, so once the count is seen to have risen from the event loop, they have been
            // carried out.
            ++quits;
            guard->leave();
        };
        day = std::make_unique<OmbrinaDay>(Root::Pages{}, updates);
        day->journal()->open(vault(), true);
        // Opening goes on after open() returns, hence the wait. A failed assertion leaves only
        // start() itself, which is why the tests ask HasFatalFailure() after calling it.
        ASSERT_TRUE(waitUntil([&] { return !day->journal()->busy(); }));
        ASSERT_TRUE(day->journal()->root().has_value());
        day->show();
    }
    void stop() {
        day.reset();
        guard.reset();
    }
    void TearDown() override {
        // A test that ends early on an assertion skips its own stop(), so it is repeated here,
        // before the base class tears down. After a normal end both pointers are already null and
        // the reset does nothing.
        stop();
        AppTest::TearDown();
    }
    /// Types `text` where `place` takes it, without saving it.
    void type(Place place, const QString& text) {
        // The editor, quick capture and restart page are filled through their widgets. The other
        // four places are set through the model, where their text or draft is held.
        Model* m = day->journal();
        switch (place) {
        case Place::editor: {
            // value() gives a default Entry if the path is not among the rows, so the task's file
            // must be in the vault before start().
            const Entry task = m->snap().rows.value(kTask);
            m->setPanel(Panel(Panel::edit, task));
            // The sheet takes up the new panel on a later turn of the event loop, so its content
            // can be looked up only after settling.
            testing_support::settle();
            auto* view = qobject_cast<PanelView*>(day->root()->panelSheet()->content());
            ASSERT_NE(view, nullptr);
            auto* editor = qobject_cast<Editor*>(view->content());
            ASSERT_NE(editor, nullptr);
            editor->body()->setPlainText(text);
            return;
        }
        case Place::quickPanel: {
            m->setPanel(Panel(Panel::quick));
            testing_support::settle();
            auto* view = qobject_cast<PanelView*>(day->root()->panelSheet()->content());
            ASSERT_NE(view, nullptr);
            auto* quick = qobject_cast<Quick*>(view->content());
            ASSERT_NE(quick, nullptr);
            quick->field()->setText(text);
            return;
        }
        case Place::captureField:
            m->setDraftCapture(text);
            return;
        case Place::refusedDraft: {
            // This is a copy, so the row in the snapshot keeps its body. Only the body is
            // replaced, and the draft keeps the original bytes that the test compares with the
            // file after the restart.
            Entry draft = m->snap().rows.value(kTask);
            draft.body = text;
            m->fail(QStringLiteral("refused"), draft);
            return;
        }
        case Place::dayIntention:
            // What the day's first form keeps in the model at every keystroke.
            m->setDraftIntent({{m->date().key(), text}});
            return;
        case Place::firstTask:
            m->setDraftTask({{m->date().key(), text}});
            return;
        case Place::restartPage: {
            m->go(Page::restart);
            testing_support::settle();
            auto* page = day->root()->findChild<RestartPage*>();
            ASSERT_NE(page, nullptr);
            page->intentionField()->setPlainText(text);
            return;
        }
        }
    }
    void leave(Way way) {
        switch (way) {
        case Way::term:
        case Way::interrupt:
        case Way::hangUp: {
            const int signal = way == Way::term ? SIGTERM : way == Way::interrupt ? SIGINT : SIGHUP;
            // The same handler the running program has: the signal arrives through the loop.
            ASSERT_EQ(std::raise(signal), 0);
            // The caller must have set quits to 0. A count left from an earlier round would end
            // this wait before the signal was handled.
            ASSERT_TRUE(waitUntil([&] { return quits > 0; }));
            return;
        }
        case Way::quitCommand:
            // Nothing is waited for here or when the window closes. The test reads the rescue file
            // right after leave(), so both ways must have written it by the time the call returns.
            day->menus()->action(QStringLiteral("quit"))->trigger();
            return;
        case Way::closeWindow:
            day->mainWindow()->close();
            return;
        }
    }

    // Relative to the vault folder, this serves both as the key of the row and as the tail of the
    // file's path on disk.
    static inline const QString kTask = QStringLiteral("Дела/Полить.md");
    QTemporaryDir m_dir;
    // Declared before day, which is built with it, so it is destroyed later than day.
    Updates updates{[] { return std::make_unique<IdleUpdater>(); }};
    std::unique_ptr<QuitGuard> guard;
    std::unique_ptr<OmbrinaDay> day;
    int quits = 0;
};

TEST_F(RescueTest, EveryWayOutKeepsWhatWasTypedAndTheNextStartOffersIt) {
    // Five ways and seven places make 35 rounds, all on the same vault folder, so each round has
    // to clear up what it leaves behind.
    const Way ways[] = {Way::term, Way::interrupt, Way::hangUp, Way::quitCommand, Way::closeWindow};
    const Place places[] = {Place::editor,       Place::quickPanel,   Place::captureField,
                            Place::refusedDraft, Place::dayIntention, Place::firstTask,
                            Place::restartPage};
    testing_support::writeFile(m_dir.path() + QLatin1Char('/') + kTask,
                               makeTask(QStringLiteral("Полить"), {}).encoded());
    for (const Way way : ways) {
        for (const Place place : places) {
            const std::string label = std::string(name(way)) + " in " + name(place);
            // The two numbers make the text unique to its round: the Quit command from the first
            // task gives "3 5". A draft left from another round cannot pass for this one.
            const QString text =
                QStringLiteral("Слова, которые нельзя терять: %1 %2").arg(int(way)).arg(int(place));
            quits = 0;
            start();
            if (HasFatalFailure()) return;
            // Copied out, because the journal it comes from is gone after stop() while the path is
            // needed until the end of the round.
            const QString root = *day->journal()->root();
            // Taken after the vault has opened, so files that opening itself may write are not
            // counted as changes made by leaving.
            const auto before = filesUnder(vault());
            type(place, text);
            leave(way);
            // Read before stop(), so the draft must have been written by the way out itself and
            // not while the application is being destroyed.
            const QList<Entry> kept = Rescue::load(root);
            ASSERT_EQ(kept.size(), 1) << label;
            // The whole encoded record is searched, so the check holds whether the text was kept
            // in the title, the body or a field.
            EXPECT_TRUE(kept.first().encoded().contains(text.toUtf8())) << label;
            EXPECT_EQ(filesUnder(vault()), before) << label;
            stop();

            // The next start puts it before the user, with the recovery sheet's three choices.
            start();
            if (HasFatalFailure()) return;
            const QList<Problem> offered = day->journal()->problems();
            ASSERT_EQ(offered.size(), 1) << label;
            ASSERT_TRUE(offered.first().draft.has_value()) << label;
            EXPECT_TRUE(offered.first().draft->encoded().contains(text.toUtf8())) << label;
            // Only these two drafts start from the task's row, so only they have a file whose
            // bytes can be compared.
            if (place == Place::editor || place == Place::refusedDraft) {
                // The draft still knows the bytes it was read from, so saving it checks them.
                EXPECT_EQ(offered.first().draft->original.bytes(),
                          testing_support::readFile(m_dir.path() + QLatin1Char('/') + kTask))
                    << label;
            }
            EXPECT_EQ(filesUnder(vault()), before) << label;
            // Given up, nothing is left to keep.
            day->journal()->setProblems({});
            // Every kind of draft is cleared, whichever was used. One left over would be kept
            // again and make the next round find more than one record.
            day->journal()->setDraftCapture(QString());
            day->journal()->setDraftIntent({});
            day->journal()->setDraftTask({});
            // Called directly to save the emptied state while the application goes on running.
            day->keepUnsaved();
            EXPECT_TRUE(Rescue::load(root).isEmpty()) << label;
            // An empty list alone would not prove this, since a file that is present but not
            // accepted also offers nothing.
            EXPECT_FALSE(QFile::exists(Rescue::path(root))) << label;
            stop();
        }
    }
}

TEST_F(RescueTest, NothingTypedLeavesNoFileAndAForeignFileIsNotOffered) {
    start();
    if (HasFatalFailure()) return;
    const QString root = *day->journal()->root();
    leave(Way::term);
    EXPECT_FALSE(QFile::exists(Rescue::path(root)));
    stop();

    // A file naming another vault, or not ours at all, offers nothing.
    QDir().mkpath(QFileInfo(Rescue::path(root)).absolutePath());
    // The first is well formed and has a draft but names another folder, the second is not JSON,
    // and the third has a number where the vault's path belongs.
    for (const QByteArray& bytes :
         {QByteArray(R"({"vault": "/elsewhere", "drafts": [{"path": "Дела/x.md", "text": "x"}]})"),
          QByteArray("\xff\xfe not json"), QByteArray(R"({"vault": 1})")}) {
        // Written while no application is running, so the start that follows is the one that meets
        // it.
        testing_support::writeFile(Rescue::path(root), bytes);
        start();
        if (HasFatalFailure()) return;
        EXPECT_TRUE(day->journal()->problems().isEmpty()) << bytes.toStdString();
        stop();
    }
}

} // namespace
