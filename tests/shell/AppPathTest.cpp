// The whole road of a first day through the application: the welcome screen creates a journal
// folder, the day page takes a first task, the task is ticked, and the record file on disk
// carries the header a task needs.
#include "AppTestSupport.h"

#include "day/FirstDay.h"
#include "day/Today.h"
#include "design/FormAction.h"
#include "design/Glyph.h"
#include "records/TaskRow.h"
#include "shell/Toast.h"
#include "shell/Workspace.h"
#include "support/IdleUpdater.h"
#include "tutorial/Welcome.h"
#include "updates/Updates.h"

#include <QDirIterator>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

namespace {

using namespace app_test;

using testing_support::IdleUpdater;

// Lists the Markdown files directly inside the "Дела" folder, without going into subfolders. A
// folder that does not exist yet gives an empty list, so this can be polled while the journal is
// still being written.
QStringList recordFiles(const QString& folder) {
    QStringList files;
    QDirIterator it(folder + QStringLiteral("/Дела"), {QStringLiteral("*.md")}, QDir::Files);
    while (it.hasNext())
        files << it.next();
    return files;
}

// Runs the application object itself, from window to disk. Its work finishes through the event
// loop, so the steps wait for a visible result before the next one relies on it.
class AppPathTest : public AppTest {};

TEST_F(AppPathTest, CreateAJournalAddATaskAndTickIt) {
    // The factory supplies an idle updater to the application. `updates` is declared before `day`
    // and therefore outlives it.
    Updates updates([] { return std::make_unique<IdleUpdater>(); });
    OmbrinaDay day({}, updates);
    day.show();
    // The cast also checks the starting point: with any page other than the welcome screen it
    // gives null.
    auto* welcome = qobject_cast<Welcome*>(day.root()->page());
    ASSERT_NE(welcome, nullptr);

    QTemporaryDir place;
    const QString folder = place.filePath(QStringLiteral("Ombrina Day"));
    welcome->createButton()->click();
    ASSERT_EQ(desktop->savePanels.size(), 1);
    EXPECT_EQ(desktop->savePanels[0].title, QStringLiteral("Новая папка для записей"));
    EXPECT_EQ(desktop->savePanels[0].name, QStringLiteral("Ombrina Day"));
    // The panel is only recorded, not shown. Calling its callback with a path plays the part of
    // the user confirming the choice.
    desktop->savePanels[0].done(folder);
    ASSERT_TRUE(waitUntil([&] { return !day.journal()->showWelcome(); }));
    EXPECT_EQ(QSettings().value(QStringLiteral("vault")).toString(), folder);

    // The root shows another page now, so it is fetched again, and the welcome pointer is not used
    // any more.
    auto* workspace = qobject_cast<Workspace*>(day.root()->page());
    ASSERT_NE(workspace, nullptr);
    Today* today = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // Looked up afresh on each poll, because the day page and its first-day form may appear at
        // different moments. The pointer is kept for the steps below.
        today = workspace->findChild<Today*>();
        return today && today->firstDay();
    }));
    QLineEdit* field = today->firstDay()->taskField();
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("Call the bank"));
    // The button becomes usable only after the typed text has been taken in, and a click before
    // that would be lost.
    ASSERT_TRUE(waitUntil([&] { return today->firstDay()->start()->isEnabled(); }));
    today->firstDay()->start()->click();
    // The file alone is not enough: the journal must also have finished saving before the row is
    // ticked.
    ASSERT_TRUE(
        waitUntil([&] { return recordFiles(folder).size() == 1 && !day.journal()->saving(); }));

    TaskRow* row = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        row = workspace->findChild<TaskRow*>();
        return row != nullptr;
    }));
    row->check()->click();
    ASSERT_TRUE(waitUntil([&] {
        return testing_support::readFile(recordFiles(folder).value(0)).contains("done: \"yes\"");
    }));
    const QByteArray file = testing_support::readFile(recordFiles(folder).value(0));
    // Only the opening two lines are fixed in place. The other fields are searched for anywhere in
    // the file, so their order may change.
    EXPECT_TRUE(file.startsWith("---\nombrinaday: 1\n")) << file.constData();
    EXPECT_TRUE(file.contains("title: \"Call the bank\"")) << file.constData();
    // The expected day comes from the journal's own clock, not from the system date.
    EXPECT_TRUE(file.contains("date: \"" + day.journal()->now().key().toUtf8() + "\""));
    EXPECT_TRUE(file.contains("uid: \""));
    EXPECT_TRUE(waitUntil([&] { return day.root()->toast()->presented(); }));
    EXPECT_EQ(day.root()->toast()->text(), QStringLiteral("Готово"));
}

TEST_F(AppPathTest, APracticeRunKeepsTheWorkspaceAndNamesTheWindow) {
    Updates updates([] { return std::make_unique<IdleUpdater>(); });
    OmbrinaDay day({}, updates);
    day.show();
    EXPECT_EQ(day.mainWindow()->windowTitle(), QStringLiteral("Ombrina Day"));
    QTemporaryDir folder;
    // Opens the folder directly, without the welcome screen and its panel.
    day.journal()->open(folder.path(), true);
    ASSERT_TRUE(waitUntil([&] { return !day.journal()->showWelcome(); }));
    auto* workspace = qobject_cast<Workspace*>(day.root()->page());
    ASSERT_NE(workspace, nullptr);
    EXPECT_EQ(day.mainWindow()->windowTitle(), QStringLiteral("Сегодня — Ombrina Day"));

    day.journal()->setRequestedPractice(
        Model::PracticeRequest{QStringLiteral("focus"), Page::inbox});
    day.journal()->beginRequestedPractice();
    testing_support::settle();
    ASSERT_NE(day.journal()->practice(), nullptr);
    // The application's current model is now the practice one, while journal() still returns the
    // real journal.
    EXPECT_EQ(day.m(), day.journal()->practice());
    EXPECT_EQ(day.root()->page(), workspace); // the same workspace, on the practice model
    EXPECT_EQ(day.mainWindow()->windowTitle(), QStringLiteral("Входящие · Пример — Ombrina Day"));
    day.journal()->practice()->leaveDemo();
    testing_support::settle();
    EXPECT_EQ(day.root()->page(), workspace);
    // The practice ran on the inbox page, but the title returns to "Сегодня": the real journal's
    // page was not moved by it.
    EXPECT_EQ(day.mainWindow()->windowTitle(), QStringLiteral("Сегодня — Ombrina Day"));
}

} // namespace
