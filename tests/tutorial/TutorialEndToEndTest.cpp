// A new user's way through the tutorial in the whole application: the welcome screen, the
// tutorial browser in the root's sheet, a lesson's practice on the example day with the strip
// on top of the reading pane, and the way out; once from the welcome screen and once beside an
// open journal. Nothing may be written: the home folder is watched and the vault compared.
#include "shell/AppTestSupport.h"

#include "day/Today.h"
#include "design/FormAction.h"
#include "design/Glyph.h"
#include "design/PlainButton.h"
#include "records/TaskRow.h"
#include "shell/PanelView.h"
#include "shell/ReadingPane.h"
#include "shell/Root.h"
#include "shell/RootSheet.h"
#include "shell/Workspace.h"
#include "shell/WorkspaceToolbar.h"
#include "support/IdleUpdater.h"
#include "tutorial/LearningGuide.h"
#include "tutorial/LearningGuideLesson.h"
#include "tutorial/LearningGuideTopics.h"
#include "tutorial/Lesson.h"
#include "tutorial/PracticeHint.h"
#include "tutorial/Welcome.h"
#include "updates/Updates.h"

#include <QDirIterator>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QMainWindow>
#include <QMap>
#include <QMenu>
#include <QTest>

namespace {

using namespace app_test;

QString s(const char* text) {
    return QString::fromUtf8(text);
}

/// A click as the user makes it: pressed and released over the widget, then the events it
/// set off (layouts, deferred deletes) handled as the event loop would before the next input.
void userClick(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton);
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

using testing_support::IdleUpdater;

/// Every file and folder under `folder` with its bytes (folders with none).
QMap<QString, QByteArray> contents(const QString& folder) {
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(folder).relativeFilePath(path);
        out.insert(relative, it.fileInfo().isDir() ? QByteArray("<folder>")
                                                   : testing_support::readFile(path));
    }
    return out;
}

/// The paths whose bytes differ between two `contents()` readings, for a failure message.
std::string differences(const QMap<QString, QByteArray>& a, const QMap<QString, QByteArray>& b) {
    QStringList paths;
    for (auto it = a.cbegin(); it != a.cend(); ++it)
        if (b.value(it.key(), "<none>") != it.value()) paths << it.key();
    for (auto it = b.cbegin(); it != b.cend(); ++it)
        if (!a.contains(it.key())) paths << it.key();
    return paths.join(QStringLiteral(", ")).toStdString();
}

/// Watches folders for any change from now on. `settle()` returns once every change made
/// before it has been reported: it touches a sentinel folder on the same watcher and waits for
/// that report, which the kernel delivers after the earlier ones.
class FolderWatch {
  public:
    void watch(const QString& folder) {
        m_watcher.addPath(folder);
        QDirIterator it(folder, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            m_watcher.addPath(it.next());
        m_watcher.addPath(m_sentinel.path());
        QObject::connect(&m_watcher, &QFileSystemWatcher::directoryChanged,
                         [this](const QString& path) {
                             if (path == m_sentinel.path())
                                 ++m_sentinelChanges;
                             else
                                 m_changed << path;
                         });
        QObject::connect(&m_watcher, &QFileSystemWatcher::fileChanged,
                         [this](const QString& path) { m_changed << path; });
    }
    bool settle() {
        const int before = m_sentinelChanges;
        testing_support::writeFile(m_sentinel.filePath(QString::number(before)), "x");
        return waitUntil([&] { return m_sentinelChanges > before; }, 5000);
    }
    const QStringList& changed() const { return m_changed; }

  private:
    QFileSystemWatcher m_watcher;
    QTemporaryDir m_sentinel;
    QStringList m_changed;
    int m_sentinelChanges = 0;
};

/// The application started as the program starts it, with a temporary home folder that holds
/// a few files of its own and is watched for any change.
class TutorialEndToEnd : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        for (const char* name :
             {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            m_saved.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        const QString h = m_home.path();
        for (const char* sub : {".config", ".local/share", ".cache", ".local/state", "Documents"})
            QDir().mkpath(h + '/' + QString::fromLatin1(sub));
        testing_support::writeFile(h + QStringLiteral("/Documents/Письмо.md"), "# Черновик\n");
        testing_support::writeFile(h + QStringLiteral("/.config/other.conf"), "[a]\nb=1\n");
        qputenv("HOME", QFile::encodeName(h));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(h + QStringLiteral("/.config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(h + QStringLiteral("/.local/share")));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(h + QStringLiteral("/.cache")));
        qputenv("XDG_STATE_HOME", QFile::encodeName(h + QStringLiteral("/.local/state")));
        Defaults::shared().touch(QStringLiteral("lesson"));
        m_homeBefore = contents(h);
        m_watch.watch(h);

        updates = std::make_unique<Updates>([] { return std::make_unique<IdleUpdater>(); });
        day = std::make_unique<OmbrinaDay>(Root::Pages{}, *updates);
        day->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(day->mainWindow()));
    }
    void TearDown() override {
        day.reset();
        updates.reset();
        for (const auto& [name, value, set] : m_saved)
            set ? qputenv(name, value) : qunsetenv(name);
        AppTest::TearDown();
    }

    /// Nothing under the home folder changed, not even for a moment.
    void expectHomeUntouched() {
        ASSERT_TRUE(m_watch.settle());
        EXPECT_TRUE(m_watch.changed().isEmpty())
            << m_watch.changed().join(QStringLiteral(", ")).toStdString();
        const QMap<QString, QByteArray> now = contents(m_home.path());
        EXPECT_TRUE(now == m_homeBefore) << differences(m_homeBefore, now);
    }

    Root* root() const { return day->root(); }
    Welcome* welcome() const { return qobject_cast<Welcome*>(root()->page()); }
    Workspace* workspace() const { return qobject_cast<Workspace*>(root()->page()); }

    /// The tutorial browser in the root's sheet, once the sheet shows.
    LearningGuide* guide() const {
        if (!root()->panelSheet()->isVisible()) return nullptr;
        auto* view = qobject_cast<PanelView*>(root()->panelSheet()->content());
        return view ? qobject_cast<LearningGuide*>(view->content()) : nullptr;
    }
    PracticeHint* strip() const {
        return workspace() ? workspace()->pane()->findChild<PracticeHint*>() : nullptr;
    }

    /// Picks `lesson` in the topic list and presses "Попробуйте в примере"; returns once the
    /// sheet has gone.
    void practise(const char* lesson) {
        ASSERT_TRUE(waitUntil([&] { return guide() != nullptr; }));
        const qsizetype index = *Lesson::indexOf(QString::fromLatin1(lesson));
        userClick(guide()->topics()->row(index));
        ASSERT_EQ(guide()->index(), index);
        EXPECT_TRUE(guide()->pane()->isVisible());
        FormAction* practice = guide()->practiceButton();
        ASSERT_TRUE(practice->isVisible());
        ASSERT_EQ(practice->text(), s("Попробуйте в примере"));
        userClick(practice);
        ASSERT_TRUE(waitUntil([&] { return !root()->panelSheet()->isVisible(); }));
    }

    /// The task titles the day page shows.
    QStringList dayTasks() const {
        QStringList titles;
        if (!workspace()) return titles;
        for (const TaskRow* row : workspace()->pane()->findChildren<TaskRow*>())
            if (row->isVisible()) titles << row->entry().title();
        return titles;
    }

    /// The strip stands at the top of the reading pane, above the page, and shows `lesson`'s
    /// line and the exit `exit`.
    void expectStrip(const char* lesson, const char* exit) {
        PracticeHint* hint = strip();
        ASSERT_NE(hint, nullptr);
        ASSERT_TRUE(waitUntil([&] { return hint->isVisible() && hint->height() > 0; }));
        ReadingPane* pane = workspace()->pane();
        const QPoint top = hint->mapTo(pane, QPoint(0, 0));
        EXPECT_LE(top.y(), 2); // only the pane's divider above it
        EXPECT_GE(pane->pageColumn()->mapTo(pane, QPoint(0, 0)).y(), top.y() + hint->height());
        // Each part at its full width inside the strip: nothing clipped, both buttons clickable.
        for (QWidget* part : std::initializer_list<QWidget*>{hint->label(), hint->tutorialButton(),
                                                             hint->exitButton()}) {
            EXPECT_EQ(part->width(), part->sizeHint().width()) << part->metaObject()->className();
            EXPECT_TRUE(hint->rect().contains(part->geometry())) << part->metaObject()->className();
        }
        EXPECT_EQ(hint->label()->text(), s("Учебный пример"));
        EXPECT_EQ(hint->tutorialButton()->text(), s("К обучению"));
        EXPECT_EQ(hint->exitButton()->text(), s(exit));
        EXPECT_EQ(hint->guidance()->text(), Lesson::find(QString::fromLatin1(lesson))->practice);
    }

    std::unique_ptr<Updates> updates;
    std::unique_ptr<OmbrinaDay> day;

  private:
    struct Saved {
        const char* name;
        QByteArray value;
        bool set;
    };
    QList<Saved> m_saved;
    QTemporaryDir m_home;
    QMap<QString, QByteArray> m_homeBefore;
    FolderWatch m_watch;
};

TEST_F(TutorialEndToEnd, FromTheWelcomeScreenIntoALessonsPracticeAndBack) {
    ASSERT_NE(welcome(), nullptr);
    FormAction* tutorial = welcome()->tutorialButton();
    ASSERT_TRUE(tutorial->isVisible());
    EXPECT_EQ(tutorial->text(), s("Пройти обучение"));
    userClick(tutorial);

    practise("tasks");
    Model* journal = day->journal();
    // On the welcome screen the practice runs in the journal model itself.
    EXPECT_EQ(day->m(), journal);
    EXPECT_TRUE(journal->demo());
    EXPECT_EQ(journal->practiceID(), s("tasks"));
    EXPECT_EQ(root()->shown(), Root::Shown::workspace);
    ASSERT_NE(workspace(), nullptr);
    EXPECT_EQ(workspace()->pane()->model(), journal);
    EXPECT_EQ(journal->page(), Page::today);
    // The example day with its sample tasks.
    Today* today = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        today = workspace()->pane()->findChild<Today*>();
        return today && today->isVisible() && !dayTasks().isEmpty();
    }));
    EXPECT_TRUE(dayTasks().contains(s("Купить яблоки по дороге домой")))
        << dayTasks().join('|').toStdString();
    EXPECT_TRUE(dayTasks().contains(s("Отправить макет Юне")))
        << dayTasks().join('|').toStdString();
    expectStrip("tasks", "Выйти из примера");

    // "К обучению" brings the browser back over the practice on the same lesson.
    userClick(strip()->tutorialButton());
    ASSERT_TRUE(waitUntil([&] { return guide() != nullptr; }));
    EXPECT_EQ(guide()->index(), *Lesson::indexOf(s("tasks")));
    EXPECT_EQ(guide()->practiceButton()->text(), s("В примере"));
    userClick(guide()->closeButton());
    ASSERT_TRUE(waitUntil([&] { return !root()->panelSheet()->isVisible(); }));
    EXPECT_TRUE(journal->demo());

    userClick(strip()->exitButton());
    ASSERT_TRUE(waitUntil([&] { return welcome() != nullptr && welcome()->isVisible(); }));
    EXPECT_TRUE(journal->showWelcome());
    EXPECT_FALSE(journal->demo());
    EXPECT_TRUE(journal->practiceID().isEmpty());
    EXPECT_TRUE(journal->rows().isEmpty());
    // The model never had a vault, and none is remembered.
    EXPECT_FALSE(journal->root());
    EXPECT_FALSE(journal->disk());
    EXPECT_FALSE(QSettings().contains(QStringLiteral("vault")));
    EXPECT_TRUE(desktop->savePanels.isEmpty());
    EXPECT_TRUE(desktop->folderPanels.isEmpty());
    expectHomeUntouched();
}

TEST_F(TutorialEndToEnd, BesideAnOpenJournalAndBackToIt) {
    QTemporaryDir vault;
    const QString today = Date::now().key();
    Entry open = makeTask(s("Дописать отчёт"), {{QStringLiteral("date"), today}});
    testing_support::writeFile(vault.filePath(open.path), open.encoded());

    // "Открыть…" on the welcome screen, answered with the vault.
    ASSERT_NE(welcome(), nullptr);
    userClick(welcome()->openButton());
    ASSERT_EQ(desktop->folderPanels.size(), 1);
    desktop->folderPanels[0](vault.path());
    Model* journal = day->journal();
    ASSERT_TRUE(waitUntil([&] {
        return !journal->showWelcome() && !journal->busy() && !journal->saving() &&
               workspace() != nullptr;
    }));
    SerialQueue::io().drain();
    ASSERT_TRUE(waitUntil([&] { return !journal->busy() && !journal->saving(); }));
    ASSERT_TRUE(waitUntil([&] { return dayTasks().contains(s("Дописать отчёт")); }));
    const QMap<QString, QByteArray> vaultBefore = contents(vault.path());
    ASSERT_FALSE(vaultBefore.isEmpty());
    Workspace* shown = workspace();

    // The tutorial from the toolbar's "…" menu, then a lesson's practice.
    QAction* item = nullptr;
    for (QAction* action : shown->toolbar()->moreMenu()->actions())
        if (action->text() == s("Пройти обучение")) item = action;
    ASSERT_NE(item, nullptr);
    item->trigger();
    QApplication::processEvents();
    practise("tasks");

    // A practice model beside the journal; the same workspace shows it.
    Model* practice = journal->practice();
    ASSERT_NE(practice, nullptr);
    EXPECT_EQ(day->m(), practice);
    EXPECT_EQ(workspace(), shown);
    EXPECT_EQ(workspace()->pane()->model(), practice);
    EXPECT_TRUE(practice->demo());
    EXPECT_FALSE(practice->disk());
    EXPECT_FALSE(journal->demo());
    ASSERT_TRUE(waitUntil([&] { return dayTasks().contains(s("Купить яблоки по дороге домой")); }));
    EXPECT_FALSE(dayTasks().contains(s("Дописать отчёт")));
    expectStrip("tasks", "В свой дневник");

    // Work in the sample: tick a sample task. Only the practice model changes.
    TaskRow* apples = nullptr;
    for (TaskRow* row : workspace()->pane()->findChildren<TaskRow*>())
        if (row->entry().title() == s("Купить яблоки по дороге домой")) apples = row;
    ASSERT_NE(apples, nullptr);
    userClick(apples->check());
    ASSERT_TRUE(waitUntil([&] {
        for (const Entry& task : practice->tasks())
            if (task.title() == s("Купить яблоки по дороге домой")) return task.done();
        return false;
    }));

    userClick(strip()->exitButton());
    ASSERT_TRUE(waitUntil([&] { return journal->practice() == nullptr; }));
    EXPECT_EQ(day->m(), journal);
    EXPECT_EQ(workspace(), shown);
    EXPECT_EQ(workspace()->pane()->model(), journal);
    EXPECT_FALSE(strip()->isVisible());
    EXPECT_TRUE(journal->disk());
    ASSERT_TRUE(waitUntil([&] { return dayTasks().contains(s("Дописать отчёт")); }));
    EXPECT_FALSE(dayTasks().contains(s("Купить яблоки по дороге домой")));

    SerialQueue::io().drain();
    ASSERT_TRUE(waitUntil([&] { return !journal->saving(); }));
    const QMap<QString, QByteArray> vaultAfter = contents(vault.path());
    EXPECT_TRUE(vaultAfter == vaultBefore) << differences(vaultBefore, vaultAfter);
    expectHomeUntouched();
}

} // namespace
