#pragma once
// The lists the pages read on every redraw, derived from one snapshot: all tasks, tasks by day,
// projects, journal days, notes, the archive, the goals of each period, and the open inbox
// captures and promises, each kept in its order.

#include "storage/Entry.h"
#include "storage/Snapshot.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

/// The open inbox captures and the open promises to people, each kept in its order.
struct CompanionIndex {
    QList<Entry> captures; ///< inbox captures, ordered by `before`
    QList<Entry> promises; ///< open tasks promised to a person, ordered by `earlier`

    CompanionIndex() = default;
    CompanionIndex(QList<Entry> captures, QList<Entry> promises);

    /// Appends the task to each list it belongs in; does not sort.
    void update(const Entry& task);
    /// Sorts both lists stably by their orders.
    void sort();
    /// Brings both lists up to date after `changed` were written. One task is moved into place
    /// by binary search; more records fall back to remove, append and re-sort what grew.
    void apply(const QList<Entry>& changed);

    /// Capture order: `created`, then title, then path (code-point text order).
    static bool before(const Entry& a, const Entry& b);
    /// Promise order: `date` (none counts as "9999"), then title, then path.
    static bool earlier(const Entry& a, const Entry& b);

    /// True for a task that is not done, not archived and promised to someone.
    static bool isPromise(const Entry& task);

    friend bool operator==(const CompanionIndex&, const CompanionIndex&) = default;
};

/// The index of one snapshot's tasks, projects and journal days.
struct TaskIndex {
    CompanionIndex companion;
    QStringList journalDates; ///< day keys of the journal days, ascending
    QList<Entry> all;         ///< every task not archived, in no particular order
    QHash<QString, QList<Entry>>
        dated;             ///< tasks not archived by their exact `date`; none for empty
    QList<Entry> projects; ///< projects not archived, by title (stable)
    QList<Entry> notes;    ///< active notes and days that left a line, newest `created` first
    QList<Entry> archived; ///< every archived record of any kind, by title
    QHash<QString, QList<Entry>>
        goals; ///< active goals by `periodKey` of their `period` and `date`, by title

    /// Which of the lists an `apply` changed.
    struct Changes {
        bool tasks = false;     ///< `all` and `dated`
        bool companion = false; ///< captures or promises
        bool projects = false;
        bool journal = false; ///< `journalDates`
        bool notes = false;
        bool archived = false;
        bool goals = false;
    };

    TaskIndex() = default;
    /// Indexes a large snapshot by several threads (up to eight), a small one in one pass.
    explicit TaskIndex(const Snapshot& snapshot);
    /// Indexes the snapshot in this many runs of its rows (at most one per row), each by a
    /// thread of its own; one is a single pass. Every count gives the same lists.
    TaskIndex(const Snapshot& snapshot, size_t parts);
    /// Indexes these rows (paths unique) in this many runs, each by a thread of its own.
    TaskIndex(const QList<Entry>& rows, size_t parts);

    /// Brings the lists up to date after `records` were written over the rows of `before` (the
    /// snapshot as it was before the write), so they equal an index rebuilt from the new
    /// snapshot. A path given more than once counts as its last version.
    Changes apply(const QList<Entry>& records, const QHash<QString, Entry>& before);

    /// Project, archive and goal order: title, then path (code-point text order).
    static bool projectBefore(const Entry& a, const Entry& b);
    /// Notes order: `created` descending, then path descending (code-point order).
    static bool noteBefore(const Entry& a, const Entry& b);
    /// True for a record the notes list holds: an active note, or an active day with a
    /// `review` or a `toSelf` line.
    static bool isNote(const Entry& record);
    /// The key of `goals` for a goal's `period` (the folder name of its kind) and `date`.
    static QString periodKey(const QString& period, const QString& date);

    friend bool operator==(const TaskIndex&, const TaskIndex&) = default;

  private:
    struct Part;

    /// Indexes the rows in this many parts.
    void build(const std::vector<const Entry*>& rows, size_t parts);
    /// Takes one row into the lists, unsorted; a part keeps the dated tasks for the join.
    void add(const Entry& entry, Part* part = nullptr);
    /// Joins the indexes of runs of rows, given in the snapshot's order.
    void join(std::vector<Part>&& parts);
    /// Sorts the lists that have an order.
    void finish();
    /// Brings the notes, the archive and the goals up to date for one written record; `was` is
    /// its version before the write, if it had one.
    void applyLists(const Entry& record, const Entry* was, Changes& changes);
};

/// Compares two texts by Unicode code point (not by UTF-16 unit, not by locale): <0, 0 or >0.
int compareCodePoints(QStringView a, QStringView b);

/// The records with only the last of several records of one path kept, in their order.
QList<Entry> lastOfEachPath(const QList<Entry>& records);
