#pragma once
// The one state object of a window: page and panel, the open vault with its snapshot and
// indexes, toast and problems, unsaved texts, the focus timer, the demo and practice state.
// Every field lives on the main thread; assigning a field its current value notifies nobody.

#include "model/Page.h"
#include "model/Panel.h"
#include "model/Problem.h"
#include "platform/Receiver.h"
#include "storage/Date.h"
#include "storage/Entry.h"
#include "storage/ErrorText.h"
#include "storage/Snapshot.h"
#include "storage/TaskIndex.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

class Disk;
class VaultMonitor;
struct VaultWatches;
class Dialogs;
struct Attached;
struct VersionList;
struct VersionRead;

/// Declares an observed field: a getter `name()`, a setter that notifies only on a real change,
/// and the storage `m_name`.
#define OMBRINA_FIELD(Type, name, Setter, ...)                                                     \
  public:                                                                                          \
    const Type& name() const {                                                                     \
        return m_##name;                                                                           \
    }                                                                                              \
    void Setter(const Type& value) {                                                               \
        assign(m_##name, value, Field::name);                                                      \
    }                                                                                              \
                                                                                                   \
  private:                                                                                         \
    Type m_##name __VA_OPT__(= __VA_ARGS__);

class Model : public QObject {
    Q_OBJECT
  public:
    /// The observed fields; `changed` names the one that was assigned a new value.
    enum class Field {
        page,
        panel,
        root,
        disk,
        snap,
        date,
        now,
        busy,
        saving,
        problems,
        toast,
        undo,
        selectedProject,
        showWelcome,
        createAfterTour,
        practiceID,
        requestedPractice,
        practice,
        demo,
        draftIntent,
        draftTask,
        additions,
        draftCapture,
        foldedMorning,
        focusPath,
        focusTotal,
        deadline,
        remaining,
        focusFinished,
        anchor,
        noticeID,
        taskList,
        tasksByDay,
        companion,
        projects,
        monitor,
        refreshNeeded,
        generation // the last: `fieldCount` counts up to it
    };
    Q_ENUM(Field)
    /// How many fields there are.
    static constexpr int fieldCount = int(Field::generation) + 1;

    using TextMap = QMap<QString, QString>;
    using DayTasks = QHash<QString, QList<Entry>>;
    using PracticeRequest = std::pair<QString, Page>;

    explicit Model(QObject* parent = nullptr);
    ~Model() override;

    // --- Observed state ---------------------------------------------------------------------
    OMBRINA_FIELD(Page, page, setPage, Page::today)
    OMBRINA_FIELD(std::optional<Panel>, panel, setPanel)
    OMBRINA_FIELD(std::optional<QString>, root, setRoot)
    OMBRINA_FIELD(std::shared_ptr<Disk>, disk, setDisk)
    OMBRINA_FIELD(Snapshot, snap, setSnap)
    OMBRINA_FIELD(Date, date, setDate)
    OMBRINA_FIELD(Date, now, setNow)
    OMBRINA_FIELD(bool, busy, setBusy, false)
    OMBRINA_FIELD(bool, saving, setSaving, false)
    OMBRINA_FIELD(QList<Problem>, problems, setProblems)
    OMBRINA_FIELD(QString, toast, setToast)
    OMBRINA_FIELD(QList<Entry>, undo, setUndo)
    OMBRINA_FIELD(QString, selectedProject, setSelectedProject)
    OMBRINA_FIELD(bool, showWelcome, setShowWelcome, true)
    OMBRINA_FIELD(bool, createAfterTour, setCreateAfterTour, false)
    OMBRINA_FIELD(QString, practiceID, setPracticeID)
    OMBRINA_FIELD(std::optional<PracticeRequest>, requestedPractice, setRequestedPractice)
    OMBRINA_FIELD(bool, demo, setDemo, false)
    OMBRINA_FIELD(TextMap, draftIntent, setDraftIntent)
    OMBRINA_FIELD(TextMap, draftTask, setDraftTask)
    OMBRINA_FIELD(TextMap, additions, setAdditions)
    OMBRINA_FIELD(QString, draftCapture, setDraftCapture)
    OMBRINA_FIELD(QString, foldedMorning, setFoldedMorning)
    OMBRINA_FIELD(QString, focusPath, setFocusPath)
    OMBRINA_FIELD(qint64, focusTotal, setFocusTotal, 1500)
    OMBRINA_FIELD(std::optional<Date>, deadline, setDeadline)
    OMBRINA_FIELD(qint64, remaining, setRemaining, 1500)
    OMBRINA_FIELD(bool, focusFinished, setFocusFinished, false)
    OMBRINA_FIELD(Date, anchor, setAnchor)
    OMBRINA_FIELD(QString, noticeID, setNoticeID)
    OMBRINA_FIELD(bool, refreshNeeded, setRefreshNeeded, false)
    OMBRINA_FIELD(QString, generation, setGeneration)

  public:
    /// The practice model this journal model holds, if a practice runs.
    Model* practice() const { return m_practice.get(); }
    void setPractice(std::unique_ptr<Model> practice);
    /// In a practice model, the journal model that holds it (not observed).
    Model* journal() const { return m_journal.data(); }
    VaultMonitor* monitor() const { return m_monitor.get(); }
    void setMonitor(std::unique_ptr<VaultMonitor> monitor);

    // --- Time seams -------------------------------------------------------------------------
    /// The source of the current time for opening a vault and `tick`.
    std::function<Date()> clock;
    /// The system's current time, which bounds a focus and dates history; tests replace it.
    std::function<Date()> systemClock;

    // --- Derived reads ----------------------------------------------------------------------
    bool hasFocus() const { return !m_focusPath.isEmpty(); }
    const QList<Entry>& inbox() const { return m_index.companion.captures; }
    qsizetype inboxCount() const { return m_index.companion.captures.size(); }
    const QStringList& journalDates() const { return m_index.journalDates; }

    // --- The index of the snapshot (fields taskList, tasksByDay, companion, projects) ---------
    const TaskIndex& index() const { return m_index; }
    const QList<Entry>& taskList() const { return m_index.all; }
    const DayTasks& tasksByDay() const { return m_index.dated; }
    const CompanionIndex& companion() const { return m_index.companion; }
    const QList<Entry>& projects() const { return m_index.projects; }
    /// The notes page's list: active notes and days that left a line, newest first.
    const QList<Entry>& notes() const { return m_index.notes; }
    /// Every archived record, by title.
    const QList<Entry>& archived() const { return m_index.archived; }

    // --- Lists read from the index (ModelLists.cpp) -----------------------------------------
    /// Inbox captures older than this many days are offered for the archive.
    static constexpr int oldCaptureDays = 21;

    /// The snapshot's record with that id (its path), if there is one.
    std::optional<Entry> find(const QString& id) const;
    /// The active goals of the period of that kind that holds `date`, by title.
    const QList<Entry>& goals(Kind period) const;
    /// The goal with that `uid`, archived or not.
    std::optional<Entry> goal(const QString& uid) const;
    /// The goals a project may be tied to: every active goal with a `uid`, and the archived one
    /// it is tied to (`selected`); newest period key first.
    QList<Entry> offeredGoals(const QString& selected) const;
    /// The open inbox captures promised to nobody and created more than `oldCaptureDays`
    /// before the day of `from`; one without a creation date counts as old. In inbox order.
    QList<Entry> oldCaptures(const Date& from) const;

    // --- Navigation -------------------------------------------------------------------------
    /// Shows a page; remembers where the focus page was entered from.
    void go(Page page);
    /// Shows the day page on the given day.
    void change(const Date& date);
    /// Installs a snapshot with the indexes built from it (built here when none is given).
    void replace(const Snapshot& snapshot, std::optional<TaskIndex> index = std::nullopt);
    /// Forgets every unsaved text.
    void clearDrafts();

    // --- Vault: opening, rescan, commit, record actions, toast and problems ------------------
    // (ModelVault.cpp, ModelRescan.cpp, ModelCommit.cpp, ModelActions.cpp, ModelNotice.cpp)

    /// The file panels and the question before starting in an empty folder; none declines.
    std::shared_ptr<Dialogs> dialogs;
    /// Runs `work` on the main thread `seconds` from now, never after the model is gone. The
    /// rescan's quiet period and the toast's lifetime go through it, so tests can drive time.
    std::function<void(double seconds, std::function<void()> work)> after =
        [this](double seconds, std::function<void()> work) { runLater(seconds, std::move(work)); };

    /// The quiet period after the last rescan request.
    static constexpr double refreshDelay = 0.65;
    /// How long a toast stays.
    static constexpr double toastSeconds = 6;

    /// Lets the user pick a new (`create`) or existing vault folder, then opens it. Nothing in
    /// a practice model.
    void choose(bool create);
    /// Opens the folder as the vault in the background. `first` marks a folder just created,
    /// which is started in without asking. Ignored while the model saves or is busy.
    void open(const QString& folder, bool first = false);
    /// Restarts the folder watcher for the current `root`, with watches made beforehand (on
    /// another thread) when it is given some.
    void watch(std::shared_ptr<VaultWatches> prepared = nullptr);

    /// Asks for a rescan once requests have stopped for `refreshDelay` seconds.
    void schedule();
    /// Rescans now when one may run, or remembers that one is wanted.
    void refresh();

    /// Writes the records in order and applies them; afterwards shows `message` (with undo when
    /// `allowUndo`) and runs `then`. Refused with a toast while saving or when a limit would be
    /// broken by growth; a failed write becomes a problem and a rescan follows. True when the
    /// commit was taken (its write started, or in the demo, was applied).
    bool commit(const QList<Entry>& records, const QString& message = QString(),
                bool allowUndo = false, std::function<void()> then = {});
    /// Puts written records into `snap` and keeps every index in step, record by record.
    void apply(const QList<Entry>& records);
    /// The toast's undo button: empties the toast and writes the undo records back.
    void undoChanges();

    /// Commits one record.
    void save(const Entry& record, const QString& message = QString(), bool undo = false);
    /// Ticks a task off, or back on when it is done.
    void toggle(const Entry& task);
    /// Makes a task one of its day's main tasks or stops it being one; opens the limit panel
    /// when its day already has three.
    void star(const Entry& task);
    /// Plans a task for another day; opens the resolve panel when it became stuck.
    void move(const Entry& task, const Date& day);

    /// Shows the toast for `toastSeconds`, with `restore` as the records its undo writes back.
    void info(const QString& message, const QList<Entry>& restore = {});
    /// Adds a problem with the message and the record whose write failed.
    void fail(const QString& message, const std::optional<Entry>& draft = std::nullopt);
    /// Adds a problem with a failure's text and its details.
    void fail(const ErrorText& text, const std::optional<Entry>& draft = std::nullopt);
    /// Adds a problem with the error's description.
    void fail(const std::exception& error, const std::optional<Entry>& draft = std::nullopt);
    /// The text an error shows the user: a sentence in the interface language, without the
    /// system's words (those are `explain(error).details`).
    static QString describe(const std::exception& error);
    /// The text an error shows the user and the system's words behind its details.
    static ErrorText explain(const std::exception& error);

    /// Keeps what was typed and not saved in the open vault's rescue file, in place of what it
    /// held: `typed` (the open panel's drafts), the inbox capture and the drafts the disk
    /// refused. With nothing unsaved the file goes. Nothing is written into the vault, and
    /// nothing at all for the demo or a practice run. Throws FileError.
    void rescue(const QList<Entry>& typed);
    /// `typed` with the inbox capture and the problems' drafts: everything `rescue` keeps.
    QList<Entry> unsavedDrafts(const QList<Entry>& typed) const;

    // (end of vault operations)

    // --- File work the views ask for (ModelFiles.cpp) ----------------------------------------
    // Each runs on the storage queue and hands its result to `done` through `to`, the port of
    // the asking view's Receiver, so that a view gone meanwhile receives nothing.

    /// Copies the files, in order, into the attachments folder of the open vault, stopping at
    /// the first failure. The copies go again unless the caller keeps them.
    void attach(const QStringList& files, const Receiver::Port& to,
                std::function<void(const Attached&)> done);
    /// Reads the Markdown file at `path` as a new, unsaved note named after the file, its body
    /// the file's text exactly. A failure becomes a problem; `done` then receives nothing, as it
    /// does when another vault was opened meanwhile.
    void importNote(const QString& path, const Receiver::Port& to,
                    std::function<void(const std::optional<Entry>&)> done);
    /// Lists the previous versions of `record` in the open vault, newest first.
    void listVersions(const Entry& record, const Receiver::Port& to,
                      std::function<void(const VersionList&)> done);
    /// Reads the version file at `path` (one that `listVersions` gave) back as `record`.
    void readVersion(const Entry& record, const QString& path, const Receiver::Port& to,
                     std::function<void(const VersionRead&)> done);
    /// Writes the draft's file text to `path`, outside the vault, without replacing anything;
    /// `done` receives the failure's text, empty once the file is there.
    void saveCopy(const Entry& draft, const QString& path, const Receiver::Port& to,
                  std::function<void(const QString& error)> done);
    /// The absolute path of a vault-relative path, to show it in the file manager; nothing
    /// without a vault or for a path the vault refuses.
    std::optional<QString> location(const QString& relative) const;
    /// Of the vault-relative paths, whether each names a folder of the open vault.
    QList<bool> foldersExist(const QStringList& relative) const;

    // --- Day rules: focus timer, day queries, transitions, stop time, periods, demo ----------
    // (ModelFocus.cpp, ModelDay.cpp, ModelTransitions.cpp, ModelStop.cpp, ModelPeriods.cpp,
    //  ModelDemo.cpp)

    /// Starts a focus on the task and shows the focus page; with a focus already there, only
    /// shows its page.
    void focus(const Entry& task);
    /// One clock step: advances `now` (not in the demo), follows midnight, counts the focus down.
    void tick();
    /// Ends the focus and leaves the focus page.
    void endFocus();
    /// Leaves the focus page for the page and day it was entered from; the focus goes on.
    void returnFromFocus();

    /// Every record of the snapshot, in no particular order.
    QList<Entry> rows() const;
    /// The record of that kind and file stem, or a fresh unsaved one named after the key.
    Entry record(Kind kind, const QString& key) const;
    /// The viewed day's record.
    Entry day() const;
    /// The viewed day's tasks: undone first, then by title in natural order.
    QList<Entry> tasks() const;
    /// The last journal day before the viewed day.
    std::optional<Entry> previousDay() const;
    /// The previous closed journal day when it left a letter for this morning.
    std::optional<Entry> morningLetter() const;
    /// Today is viewed, not started, and the last journal day lies three or more days back.
    bool returnAfterPause() const;
    /// The given main tasks of today are all done and the evening review may be offered.
    bool canReflect(const QList<Entry>& on) const;
    /// The evening review may be opened for the viewed day (not a future one).
    bool canReflectOnDate() const;
    /// Today is the user's first journal day.
    bool firstJournalDay() const;
    /// The today page shows a closed day.
    bool isResting() const;
    /// The evening line of the day closed exactly one week before today.
    std::optional<QString> lastWeekReflection() const;

    /// The closed copy of `day`, then a copy moved to tomorrow of every undone task of the
    /// viewed day named in `taking`. Writes nothing.
    QList<Entry> eveningEntries(const Entry& day, const QSet<QString>& taking) const;
    /// Reopens the viewed day when `day` is it and closed.
    void reopen(const Entry& day);
    /// Marks today resumed with an optional intention, adds up to two tasks (the promise first
    /// takes a free main slot) and, once written, forgets today's first-form texts.
    void resumeDay(const QString& intent, const QString& action, const QString& promise);
    /// The day of that date may receive an intention carried over (active, empty, not closed).
    bool canCarryIntention(const Date& to) const;

    /// Minutes from now to the viewed day's stop time (negative once passed); nothing when the
    /// viewed day is not today or has no valid stop time.
    std::optional<qint64> minutesLeft() const;
    /// The task of today the time-limit card proposes to move to tomorrow.
    std::optional<Entry> suggestion() const;

    struct WeekTotals {
        qint64 done = 0;
        qint64 total = 0;
        friend bool operator==(const WeekTotals&, const WeekTotals&) = default;
    };
    /// A season's days: six weeks of work, then a week of pause.
    static constexpr int seasonDays = 49;
    static constexpr int seasonWorkDays = 42;

    /// The first day of the 49-day season that holds `date`.
    Date firstDay() const;
    /// The first day of the period of that kind holding `date`: its Monday, its season's first
    /// day, or `date` itself for a year.
    Date periodStart(Kind period) const;
    /// Moves `date` by `n` weeks, seasons or calendar years.
    void stepPeriod(Kind period, int n);
    /// The week of the season that holds `date`, 1 to 7; 7 is the pause week.
    int weekNo() const;
    /// The key of the week, season or year that holds `date`; the day key for other kinds.
    QString goalKey(Kind kind) const;
    /// A new unsaved goal for the period of that kind that holds `date`.
    Entry newGoal(const QString& title, Kind period) const;
    /// The goal is an active season goal whose season already holds three other active goals.
    bool seasonFull(const Entry& goal) const;
    /// Main tasks done and in all over the seven days from `start`, closed days only.
    WeekTotals weekTotals(const Date& start) const;
    /// The week with its review joined, and the next week when its `previous` must change.
    QList<Entry> weeklyEntries(const Entry& week) const;

    /// Starts the practice `requestedPractice` asks for, if it can run now; drops the request.
    void beginRequestedPractice();

    /// The hint the demo's example day shows under its tasks.
    enum class DemoHint {
        none,    ///< not the example day viewed as today, or the evening review is offered
        edits,   ///< the time-limit card waits for a decision
        tick,    ///< tasks are still open
        evening, ///< the main tasks are done
    };
    DemoHint demoHint() const;
    /// On the welcome screen with no vault: starts the demo and adds the practice records.
    void startPractice();
    /// Turns the model into the demo day with its sample records, at 17:35.
    void startDemo();
    /// Ends the practice: drops a practice model, or brings the welcome screen back.
    void leaveDemo();
    /// Moves the demo clock to 08:00 of the next day once the example day is closed.
    void nextDemoMorning();
    /// The demo runs and the viewed day is its example day.
    bool isIlvarDay() const;
    /// Looks the sample texts the user left untouched up again in the interface language.
    void updateSampleLanguage();

    // (end of day rules)

    // --- The window's steps (ModelStart.cpp) --------------------------------------------------
    /// On the welcome screen at the window's first appearance: opens the vault used last.
    void openLastVault();
    /// The application came to the front: catches up with the clock, and rescans unless the
    /// demo runs or a watcher sees every folder.
    void activated();
    /// A panel of this model closed: starts a practice asked for meanwhile, or, after the tour,
    /// lets the user choose the new vault's folder.
    void panelClosed();

  signals:
    /// A field was assigned a value different from the one it held.
    void changed(Model::Field field);

  protected:
    template <typename T> void assign(T& slot, const T& value, Field field) {
        if (slot == value) return;
        slot = value;
        emit changed(field);
    }

  private:
    /// Puts each rescued draft before the user as a problem of its own.
    void offerRescued(const QList<Entry>& drafts);
    Page m_focusOrigin = Page::today;
    Date m_focusDate;
    TaskIndex m_index;
    QString m_exampleDay;
    QMap<QString, std::pair<QString, QString>> m_sampleKeys;
    std::unique_ptr<Model> m_practice;
    QPointer<Model> m_journal;
    std::unique_ptr<VaultMonitor> m_monitor;
    /// The pending rescan's cancellation flag; none when no rescan waits.
    std::shared_ptr<bool> m_refreshWork;

    // Vault operations' private state and helpers.
    struct Opened;
    using Completion = std::function<void(const QList<Entry>& written)>;

    /// Delivers background results to this model while it exists.
    Receiver m_receiver{this};

    void runLater(double seconds, std::function<void()> work);
    void askToStart(std::function<void(bool)> answer);
    void createFolder(const QString& location);
    void install(const Opened& opened);
    void archiveOldCaptures(const Date& start);
    void rescanned(const std::shared_ptr<Disk>& disk, const QString& generation,
                   const Snapshot& snapshot, const TaskIndex& index);
    void rescanFailed(const ErrorText& text);
    bool breaksProjectLimit(const QList<Entry>& records) const;
    bool breaksMainLimit(const QList<Entry>& records) const;
    Completion completion(const QList<Entry>& records, const QString& message, bool allowUndo,
                          std::function<void()> then);
    void written(const std::shared_ptr<Disk>& disk, const QList<Entry>& records,
                 const Completion& done);
    void writeFailed(const std::shared_ptr<Disk>& disk, const QList<Entry>& records,
                     const ErrorText& text, const Entry& failing);

    // (end of vault private state)

    // Day rules' private state and helpers.
    bool isToday() const;
    const QList<Entry>& tasksOn(const QString& key) const;
    void showToday();
    Entry translatedSample(const Entry& entry) const;

    // (end of day rules private state)
};

#undef OMBRINA_FIELD
