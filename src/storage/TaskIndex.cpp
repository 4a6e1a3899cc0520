// The task lists derived from a snapshot, and the companion lists kept sorted after commits.
#include "storage/TaskIndex.h"

#include "storage/IndexOrder.h"
#include "storage/Keys.h"

#include <QSet>

#include <algorithm>
#include <cstring>
#include <exception>
#include <functional>
#include <future>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Snapshots up to this many rows are indexed in one pass; larger ones in parts by threads, one
// part for at least this many rows and at most kMaxParts parts.
constexpr qsizetype kSerialLimit = 4096;
constexpr size_t kMaxParts = 8;

/// How many threads index a snapshot of `rows` rows: one per core up to kMaxParts, fewer for
/// smaller snapshots so that each part stays worth a thread.
size_t partsFor(qsizetype rows) {
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t worth = size_t(std::max<qsizetype>(1, rows / kSerialLimit));
    return std::min({kMaxParts, cores, worth});
}

/// Runs job(0) … job(count - 1), each on a thread of its own (the first on this one), and
/// rethrows the first failure once all have ended. A thread the system refuses runs its job
/// here instead.
void inParallel(size_t count, const std::function<void(size_t)>& job) {
    std::vector<std::exception_ptr> errors(count);
    const auto run = [&](size_t k) {
        try {
            job(k);
        } catch (...) {
            errors[k] = std::current_exception();
        }
    };
    std::vector<std::thread> workers;
    workers.reserve(count);
    for (size_t k = 1; k < count; ++k) {
        try {
            workers.emplace_back(run, k);
        } catch (const std::system_error&) {
            run(k);
        }
    }
    run(0);
    for (std::thread& worker : workers)
        worker.join();
    for (const std::exception_ptr& error : errors)
        if (error) std::rethrow_exception(error);
}

// UTF-16 puts the surrogates (U+D800–DFFF) below U+E000–FFFF, code points put what they encode
// above: shift the two ranges so unit order becomes code-point order.
char16_t codePointRank(char16_t unit) {
    return unit >= 0xE000 ? char16_t(unit - 0x800) : char16_t(unit + 0x2000);
}

bool isTask(const Entry& entry) {
    return entry.kind() == Kind::task;
}

// Inserts at the first position whose record does not come before `task`.
template <typename Less> void insertSorted(QList<Entry>& list, const Entry& task, Less less) {
    auto at = std::lower_bound(list.begin(), list.end(), task, less);
    list.insert(at, task);
}

void removeFirst(QList<Entry>& list, const QString& path) {
    auto it =
        std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.path == path; });
    if (it != list.end()) list.erase(it);
}

void removeAll(QList<Entry>& list, const QSet<QString>& paths) {
    list.removeIf([&](const Entry& e) { return paths.contains(e.path); });
}

using KeyLess = bool (*)(const IndexPlace&, const IndexPlace&);

/// A list sorted by its order with the key of each record beside it, in the same order.
struct Sorted {
    QList<Entry> list;
    std::vector<IndexPlace> keys;
    KeyLess less = placeBefore;
};

/// Sorts stably by the key, made once for each record instead of twice in every comparison.
Sorted sortByKey(QList<Entry>&& list, PlaceOf key, KeyLess less = placeBefore) {
    std::vector<std::pair<IndexPlace, qsizetype>> keyed;
    keyed.reserve(size_t(list.size()));
    for (qsizetype i = 0; i < list.size(); ++i)
        keyed.emplace_back(key(list[i]), i);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [less](const auto& a, const auto& b) { return less(a.first, b.first); });
    Sorted sorted;
    sorted.less = less;
    sorted.list.reserve(list.size());
    sorted.keys.reserve(keyed.size());
    for (auto& item : keyed) {
        sorted.list.append(std::move(list[item.second]));
        sorted.keys.push_back(std::move(item.first));
    }
    return sorted;
}

void sortByKey(QList<Entry>& list, PlaceOf key, KeyLess less = placeBefore) {
    if (list.size() < 2) return;
    list = sortByKey(std::move(list), key, less).list;
}

/// Merges two sorted lists into one; of equal keys, those of `a` come first, so merging the
/// stably sorted runs of a sequence in its order gives what one stable sort of it gives.
Sorted merge(Sorted&& a, Sorted&& b) {
    if (a.keys.empty()) return std::move(b);
    if (b.keys.empty()) return std::move(a);
    Sorted out;
    out.less = a.less;
    out.list.reserve(a.list.size() + b.list.size());
    out.keys.reserve(a.keys.size() + b.keys.size());
    size_t i = 0;
    size_t j = 0;
    const auto take = [&](Sorted& from, size_t& at) {
        out.list.append(std::move(from.list[qsizetype(at)]));
        out.keys.push_back(std::move(from.keys[at]));
        ++at;
    };
    while (i < a.keys.size() && j < b.keys.size()) {
        if (a.less(b.keys[j], a.keys[i]))
            take(b, j);
        else
            take(a, i);
    }
    while (i < a.keys.size())
        take(a, i);
    while (j < b.keys.size())
        take(b, j);
    return out;
}

/// Merges sorted runs given in their sequence's order, two neighbours at a time; the merges of
/// one round run at once when the lists are long.
QList<Entry> mergeRuns(std::vector<Sorted>&& runs) {
    if (runs.empty()) return {};
    size_t total = 0;
    for (const Sorted& run : runs)
        total += run.keys.size();
    for (size_t width = 1; width < runs.size(); width *= 2) {
        const size_t merges = (runs.size() - width + 2 * width - 1) / (2 * width);
        const auto mergeOne = [&](size_t m) {
            const size_t k = m * 2 * width;
            runs[k] = merge(std::move(runs[k]), std::move(runs[k + width]));
        };
        if (total >= size_t(kSerialLimit))
            inParallel(merges, mergeOne);
        else
            for (size_t m = 0; m < merges; ++m)
                mergeOne(m);
    }
    return std::move(runs.front().list);
}

bool keyBefore(const QString& a, const QString& b) {
    return compareCodePoints(a, b) < 0;
}

bool isActiveJournalDay(const Entry* day) {
    return day && day->active() && day->isJournalDay();
}

bool isActiveGoal(const Entry& entry) {
    return entry.kind() == Kind::goal && entry.active();
}

QString periodKeyOf(const Entry& goal) {
    return TaskIndex::periodKey(goal.get(Key::period), goal.get(Key::date));
}

/// Removes the record of `was`'s path from a list sorted by `less`, found by binary search on
/// `was`, the version the list holds. True when it was there.
bool removeSorted(QList<Entry>& list, const Entry& was, bool (*less)(const Entry&, const Entry&)) {
    auto it = std::lower_bound(list.begin(), list.end(), was, less);
    for (; it != list.end() && !less(was, *it); ++it) {
        if (it->path != was.path) continue;
        list.erase(it);
        return true;
    }
    return false;
}

/// Takes `was` (the version before a write, if the list held it) out of a sorted list and
/// `now` in when `holds` says the list takes it. True when the list changed.
bool replaceSorted(QList<Entry>& list, const Entry* was, const Entry& now,
                   bool (*holds)(const Entry&), bool (*less)(const Entry&, const Entry&)) {
    bool changed = was && holds(*was) && removeSorted(list, *was, less);
    if (holds(now)) {
        insertSorted(list, now, less);
        changed = true;
    }
    return changed;
}

/// Sorts every goal list of the table by title.
void sortGoals(QHash<QString, QList<Entry>>& goals) {
    for (QList<Entry>& list : goals)
        sortByKey(list, titlePlace);
}

} // namespace

QList<Entry> lastOfEachPath(const QList<Entry>& records) {
    QHash<QString, qsizetype> last;
    for (qsizetype i = 0; i < records.size(); ++i)
        last.insert(records[i].path, i);
    if (last.size() == records.size()) return records;
    QList<Entry> kept;
    for (qsizetype i = 0; i < records.size(); ++i)
        if (last.value(records[i].path) == i) kept.append(records[i]);
    return kept;
}

int compareCodePoints(QStringView a, QStringView b) {
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype i = 0;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    // Four units at a time up to the first that differs: texts sorted side by side mostly share
    // a long start (a kind folder, a year).
    for (; i + 4 <= n; i += 4) {
        quint64 x;
        quint64 y;
        std::memcpy(&x, a.utf16() + i, 8);
        std::memcpy(&y, b.utf16() + i, 8);
        if (x != y) {
            i += qCountTrailingZeroBits(x ^ y) / 16;
            break;
        }
    }
#endif
    for (; i < n; ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        if (x == y) continue;
        if (x >= 0xD800 && y >= 0xD800) {
            x = codePointRank(x);
            y = codePointRank(y);
        }
        return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

CompanionIndex::CompanionIndex(QList<Entry> captures, QList<Entry> promises)
    : captures(std::move(captures)), promises(std::move(promises)) {}

bool CompanionIndex::isPromise(const Entry& task) {
    return isTask(task) && task.active() && !task.done() && !task.get(Key::person).isEmpty();
}

bool CompanionIndex::before(const Entry& a, const Entry& b) {
    return placeBefore(capturePlace(a), capturePlace(b));
}

bool CompanionIndex::earlier(const Entry& a, const Entry& b) {
    return placeBefore(promisePlace(a), promisePlace(b));
}

void CompanionIndex::update(const Entry& task) {
    if (task.inbox()) captures.append(task);
    if (isPromise(task)) promises.append(task);
}

void CompanionIndex::sort() {
    sortByKey(captures, capturePlace);
    sortByKey(promises, promisePlace);
}

void CompanionIndex::apply(const QList<Entry>& changed) {
    if (changed.size() == 1 && isTask(changed.front())) {
        const Entry& task = changed.front();
        removeFirst(captures, task.path);
        removeFirst(promises, task.path);
        if (task.inbox()) insertSorted(captures, task, before);
        if (isPromise(task)) insertSorted(promises, task, earlier);
        return;
    }

    // When a path is given more than once, its last version is the one on disk.
    QHash<QString, qsizetype> last;
    for (qsizetype i = 0; i < changed.size(); ++i)
        if (isTask(changed[i])) last.insert(changed[i].path, i);
    if (last.isEmpty()) return;

    const QSet<QString> paths(last.keyBegin(), last.keyEnd());
    removeAll(captures, paths);
    removeAll(promises, paths);
    const qsizetype capturesBefore = captures.size();
    const qsizetype promisesBefore = promises.size();
    for (qsizetype i = 0; i < changed.size(); ++i)
        if (isTask(changed[i]) && last.value(changed[i].path) == i) update(changed[i]);
    if (captures.size() > capturesBefore)
        std::stable_sort(captures.begin(), captures.end(), before);
    if (promises.size() > promisesBefore)
        std::stable_sort(promises.begin(), promises.end(), earlier);
}

/// A dated task of a part, for the shard of its date.
struct DatedTask {
    QString date;
    const Entry* task;
};

/// The index of one run of a snapshot's rows: its unsorted lists, its ordered lists sorted apart
/// from the other runs' with their keys kept for the merge, and its dated tasks by shard of
/// their date.
struct TaskIndex::Part {
    TaskIndex lists;
    Sorted captures;
    Sorted promises;
    Sorted projects;
    Sorted notes;
    Sorted archived;
    std::vector<std::vector<DatedTask>> dated;

    void sort() {
        captures = sortByKey(std::move(lists.companion.captures), capturePlace);
        promises = sortByKey(std::move(lists.companion.promises), promisePlace);
        projects = sortByKey(std::move(lists.projects), titlePlace);
        notes = sortByKey(std::move(lists.notes), notePlace, placeAfter);
        archived = sortByKey(std::move(lists.archived), titlePlace);
        std::sort(lists.journalDates.begin(), lists.journalDates.end(), keyBefore);
    }
};

TaskIndex::TaskIndex(const Snapshot& snapshot)
    : TaskIndex(snapshot, partsFor(snapshot.rows.size())) {}

TaskIndex::TaskIndex(const Snapshot& snapshot, size_t parts) {
    std::vector<const Entry*> rows;
    rows.reserve(size_t(snapshot.rows.size()));
    for (const Entry& entry : snapshot.rows)
        rows.push_back(&entry);
    build(rows, parts);
}

TaskIndex::TaskIndex(const QList<Entry>& rows, size_t parts) {
    std::vector<const Entry*> in;
    in.reserve(size_t(rows.size()));
    for (const Entry& entry : rows)
        in.push_back(&entry);
    build(in, parts);
}

void TaskIndex::build(const std::vector<const Entry*>& rows, size_t parts) {
    // Never more parts than rows, so that no thread is started for nothing.
    const size_t count = std::clamp<size_t>(parts, 1, std::max<size_t>(1, rows.size()));
    if (count == 1) {
        for (const Entry* entry : rows)
            add(*entry);
        finish();
        return;
    }
    // A large vault is indexed in parts by several threads: each takes a run of rows in the
    // given order and sorts its own ordered lists; the parts are then joined in that order and
    // their sorted lists merged, so every list holds its records in the same order as one pass
    // and one stable sort would give.
    std::vector<Part> runs(count);
    const size_t share = (rows.size() + count - 1) / count;
    inParallel(count, [&](size_t k) {
        Part& part = runs[k];
        part.dated.resize(count);
        for (size_t i = k * share; i < std::min(rows.size(), (k + 1) * share); ++i)
            part.lists.add(*rows[i], &part);
        part.sort();
    });
    join(std::move(runs));
}

void TaskIndex::add(const Entry& entry, Part* part) {
    // The same tests as active(), inbox() and CompanionIndex::isPromise(), each header value
    // looked up once: this runs for every row of the vault.
    if (entry.flag(Key::archived)) {
        archived.append(entry);
        return;
    }
    switch (entry.kind()) {
    case Kind::task: {
        const QString date = entry.get(Key::date);
        if (!entry.flag(Key::done)) {
            if (date.isEmpty() && entry.get(Key::project).isEmpty())
                companion.captures.append(entry);
            if (!entry.get(Key::person).isEmpty()) companion.promises.append(entry);
        }
        all.append(entry);
        if (date.isEmpty()) break;
        if (part)
            part->dated[qHash(date) % part->dated.size()].push_back({date, &entry});
        else
            dated[date].append(entry);
        break;
    }
    case Kind::day:
        if (entry.isJournalDay()) journalDates.append(entry.dayKey());
        if (isNote(entry)) notes.append(entry);
        break;
    case Kind::project:
        projects.append(entry);
        break;
    case Kind::note:
        notes.append(entry);
        break;
    case Kind::goal:
        goals[periodKeyOf(entry)].append(entry);
        break;
    default:
        break;
    }
}

void TaskIndex::join(std::vector<Part>&& parts) {
    // Each date belongs to one shard, whose tasks are taken part after part: every day's list
    // keeps the snapshot's order. The shards and the merges of the ordered lists run at once,
    // and the shards are gathered into one table as each is done.
    const size_t shards = parts.size();
    std::vector<QHash<QString, QList<Entry>>> byDate(shards);
    std::vector<std::promise<void>> built(shards);
    std::vector<std::future<void>> ready;
    for (std::promise<void>& shard : built)
        ready.push_back(shard.get_future());
    const auto gather = [&] {
        for (size_t s = 0; s < shards; ++s) {
            ready[s].get();
            if (s == 0) {
                dated = std::move(byDate.front());
                // The dates spread evenly over the shards.
                dated.reserve(dated.size() * qsizetype(shards));
                continue;
            }
            for (auto it = byDate[s].begin(); it != byDate[s].end(); ++it)
                dated.insert(it.key(), std::move(it.value()));
            byDate[s] = {};
        }
    };
    const auto shard = [&](size_t s) {
        try {
            QHash<QString, QList<Entry>>& days = byDate[s];
            for (const Part& part : parts)
                for (const DatedTask& item : part.dated[s])
                    days[item.date].append(*item.task);
        } catch (...) {
            built[s].set_exception(std::current_exception());
            throw;
        }
        built[s].set_value();
    };
    const auto sortedRuns = [&](Sorted Part::*list) {
        std::vector<Sorted> runs;
        for (Part& part : parts)
            runs.push_back(std::move(part.*list));
        return mergeRuns(std::move(runs));
    };
    const auto joinRest = [&] {
        qsizetype tasks = 0;
        for (const Part& part : parts)
            tasks += part.lists.all.size();
        all.reserve(tasks);
        for (Part& part : parts) {
            all.append(std::move(part.lists.all));
            const qsizetype seam = journalDates.size();
            journalDates.append(std::move(part.lists.journalDates));
            std::inplace_merge(journalDates.begin(), journalDates.begin() + seam,
                               journalDates.end(), keyBefore);
        }
    };
    // Goals are few: their lists are joined part after part and sorted once.
    const auto joinGoals = [&] {
        for (Part& part : parts)
            for (auto it = part.lists.goals.begin(); it != part.lists.goals.end(); ++it)
                goals[it.key()].append(std::move(it.value()));
        sortGoals(goals);
    };
    // The gathering waits for the shards, so it is the job this thread runs after starting the
    // others (a job whose thread is refused runs before it).
    inParallel(shards + 6, [&](size_t job) {
        if (job == 0)
            gather();
        else if (job <= shards)
            shard(job - 1);
        else if (job == shards + 1)
            companion.captures = sortedRuns(&Part::captures);
        else if (job == shards + 2) {
            companion.promises = sortedRuns(&Part::promises);
            projects = sortedRuns(&Part::projects);
        } else if (job == shards + 3)
            notes = sortedRuns(&Part::notes);
        else if (job == shards + 4) {
            archived = sortedRuns(&Part::archived);
            joinGoals();
        } else
            joinRest();
    });
}

void TaskIndex::finish() {
    std::stable_sort(
        journalDates.begin(), journalDates.end(),
        [](const QString& a, const QString& b) { return compareCodePoints(a, b) < 0; });
    companion.sort();
    sortByKey(projects, titlePlace);
    sortByKey(notes, notePlace, placeAfter);
    sortByKey(archived, titlePlace);
    sortGoals(goals);
}

bool TaskIndex::projectBefore(const Entry& a, const Entry& b) {
    if (int c = compareCodePoints(a.title(), b.title())) return c < 0;
    return compareCodePoints(a.path, b.path) < 0;
}

bool TaskIndex::noteBefore(const Entry& a, const Entry& b) {
    return placeAfter(notePlace(a), notePlace(b));
}

bool TaskIndex::isNote(const Entry& record) {
    if (!record.active()) return false;
    if (record.kind() == Kind::note) return true;
    return record.kind() == Kind::day &&
           (!record.get(Key::review).isEmpty() || !record.get(Key::toSelf).isEmpty());
}

QString TaskIndex::periodKey(const QString& period, const QString& date) {
    // Period names and keys hold no line break, so no other pair of values gives one's key.
    return period + u'\n' + date;
}

TaskIndex::Changes TaskIndex::apply(const QList<Entry>& records,
                                    const QHash<QString, Entry>& before) {
    Changes changes;
    QSet<QString> leaving;
    QSet<QString> oldDates;
    QList<Entry> tasks;
    for (const Entry& record : lastOfEachPath(records)) {
        const auto row = before.constFind(record.path);
        const Entry* was = row == before.constEnd() ? nullptr : &*row;
        applyLists(record, was, changes);
        switch (record.kind()) {
        case Kind::task:
            if (was && was->active()) {
                leaving.insert(record.path);
                const QString date = was->get(Key::date);
                if (!date.isEmpty()) oldDates.insert(date);
            }
            tasks.append(record);
            break;
        case Kind::day: {
            const bool is = isActiveJournalDay(&record);
            if (isActiveJournalDay(was) == is) break;
            const QString key = record.dayKey();
            if (is)
                journalDates.insert(
                    std::upper_bound(journalDates.begin(), journalDates.end(), key, keyBefore),
                    key);
            else
                journalDates.removeAll(key);
            changes.journal = true;
            break;
        }
        case Kind::project:
            if (projects.removeIf([&](const Entry& p) { return p.path == record.path; }) > 0)
                changes.projects = true;
            if (record.active()) {
                insertSorted(projects, record, projectBefore);
                changes.projects = true;
            }
            break;
        default:
            break;
        }
    }
    if (tasks.isEmpty()) return changes;

    if (!leaving.isEmpty()) {
        const auto gone = [&](const Entry& t) { return leaving.contains(t.path); };
        all.removeIf(gone);
        for (const QString& date : oldDates) {
            const auto list = dated.find(date);
            if (list == dated.end()) continue;
            list->removeIf(gone);
            if (list->isEmpty()) dated.erase(list);
        }
        changes.tasks = true;
    }
    for (const Entry& task : tasks) {
        if (!task.active()) continue;
        changes.tasks = true;
        all.append(task);
        const QString date = task.get(Key::date);
        if (!date.isEmpty()) dated[date].append(task);
    }
    const CompanionIndex previous = companion;
    companion.apply(tasks);
    // The companion lists hold only open captures and promises; most edits leave them be.
    changes.companion = !(previous == companion);
    return changes;
}

void TaskIndex::applyLists(const Entry& record, const Entry* was, Changes& changes) {
    if (replaceSorted(notes, was, record, isNote, noteBefore)) changes.notes = true;
    const auto inArchive = [](const Entry& e) { return !e.active(); };
    if (replaceSorted(archived, was, record, inArchive, projectBefore)) changes.archived = true;
    if (record.kind() != Kind::goal) return;
    if (was && isActiveGoal(*was)) {
        const auto list = goals.find(periodKeyOf(*was));
        if (list != goals.end() && removeSorted(*list, *was, projectBefore)) {
            changes.goals = true;
            if (list->isEmpty()) goals.erase(list);
        }
    }
    if (isActiveGoal(record)) {
        insertSorted(goals[periodKeyOf(record)], record, projectBefore);
        changes.goals = true;
    }
}
