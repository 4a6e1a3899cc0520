#pragma once
// The one state object of a window: page and panel, the open vault with its snapshot and
// indexes, toast and problems, unsaved texts, the focus timer, the demo and practice state.
// Every field lives on the main thread; assigning a field its current value notifies nobody.

#include "model/Page.h"
#include "model/Panel.h"
#include "model/Problem.h"
#include "storage/Date.h"
#include "storage/Entry.h"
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
#include <utility>

class Disk;
class VaultMonitor;
class QTimer;

/// Declares an observed field: a getter `name()`, a setter that notifies only on a real change,
/// and the storage `m_name`.
#define OMBRINA_FIELD(Type, name, Setter, ...)                                                     \
public:                                                                                            \
    const Type& name() const { return m_##name; }                                                  \
    void Setter(const Type& value) { assign(m_##name, value, Field::name); }                       \
                                                                                                   \
private:                                                                                           \
    Type m_##name __VA_OPT__(= __VA_ARGS__);

class Model : public QObject {
    Q_OBJECT
public:
    /// The observed fields; `changed` names the one that was assigned a new value.
    enum class Field {
        page, panel, root, disk, snap, date, now, busy, saving, problems, toast, undo,
        selectedProject, showWelcome, createAfterTour, practiceID, requestedPractice, practice,
        demo, draftIntent, draftTask, additions, draftCapture, foldedMorning, focusPath,
        focusTotal, deadline, remaining, focusFinished, anchor, noticeID, taskList, tasksByDay,
        companion, projects, monitor, refreshNeeded, generation
    };
    Q_ENUM(Field)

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
    OMBRINA_FIELD(QList<Entry>, taskList, setTaskList)
    OMBRINA_FIELD(DayTasks, tasksByDay, setTasksByDay)
    OMBRINA_FIELD(CompanionIndex, companion, setCompanion)
    OMBRINA_FIELD(QList<Entry>, projects, setProjects)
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
    const QList<Entry>& inbox() const { return m_companion.captures; }
    qsizetype inboxCount() const { return m_companion.captures.size(); }
    const QStringList& journalDates() const { return m_journalDates; }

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

    // (end of vault operations)

    // --- Day rules: focus timer, day queries, transitions, stop time, periods, demo ----------
    // (ModelFocus.cpp, ModelDay.cpp, ModelTransitions.cpp, ModelStop.cpp, ModelPeriods.cpp,
    //  ModelDemo.cpp)

    // (end of day rules)

signals:
    /// A field was assigned a value different from the one it held.
    void changed(Model::Field field);

protected:
    template <typename T>
    void assign(T& slot, const T& value, Field field) {
        if (slot == value)
            return;
        slot = value;
        emit changed(field);
    }

private:
    Page m_focusOrigin = Page::today;
    Date m_focusDate;
    QStringList m_journalDates;
    QString m_exampleDay;
    QMap<QString, std::pair<QString, QString>> m_sampleKeys;
    std::unique_ptr<Model> m_practice;
    QPointer<Model> m_journal;
    std::unique_ptr<VaultMonitor> m_monitor;
    QTimer* m_refreshWork = nullptr;

    // Vault operations' private state and helpers.

    // (end of vault private state)

    // Day rules' private state and helpers.

    // (end of day rules private state)
};

#undef OMBRINA_FIELD
