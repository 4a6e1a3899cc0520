// The task lists derived from a snapshot, and the companion lists kept sorted after commits.
#include "storage/TaskIndex.h"

#include <QSet>

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

namespace {

const QString kCreated = QStringLiteral("created");
const QString kDate = QStringLiteral("date");
const QString kPerson = QStringLiteral("person");
// An undated promise sorts as if it were due in the year 9999, after every real day key.
const QString kNoDate = QStringLiteral("9999");
// Snapshots up to this many rows are indexed in one pass; larger ones by this many threads.
constexpr qsizetype kSerialLimit = 4096;
constexpr size_t kParts = 4;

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

/// What a list is ordered by: up to three texts compared one after another by code point.
struct OrderKey {
    QString first;
    QString title;
    QString path;
};

bool keyLess(const OrderKey& a, const OrderKey& b) {
    if (int c = compareCodePoints(a.first, b.first)) return c < 0;
    if (int c = compareCodePoints(a.title, b.title)) return c < 0;
    return compareCodePoints(a.path, b.path) < 0;
}

/// Capture order: `created`, then title, then path.
OrderKey captureKey(const Entry& e) {
    return {e.get(kCreated), e.title(), e.path};
}

/// Promise order: `date` (none counts as "9999"), then title, then path.
OrderKey promiseKey(const Entry& e) {
    const QString date = e.get(kDate);
    return {date.isEmpty() ? kNoDate : date, e.title(), e.path};
}

/// Project order: the title, then the path, so equal titles stand in one order however the
/// snapshot was made.
OrderKey titleKey(const Entry& e) {
    return {e.title(), QString(), e.path};
}

/// Sorts stably by the key, made once for each record instead of twice in every comparison.
void sortByKey(QList<Entry>& list, OrderKey (*key)(const Entry&)) {
    if (list.size() < 2) return;
    std::vector<std::pair<OrderKey, qsizetype>> keyed;
    keyed.reserve(size_t(list.size()));
    for (qsizetype i = 0; i < list.size(); ++i)
        keyed.emplace_back(key(list[i]), i);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return keyLess(a.first, b.first); });
    QList<Entry> sorted;
    sorted.reserve(list.size());
    for (const auto& item : keyed)
        sorted.append(std::move(list[item.second]));
    list = std::move(sorted);
}

bool keyBefore(const QString& a, const QString& b) {
    return compareCodePoints(a, b) < 0;
}

bool isActiveJournalDay(const Entry* day) {
    return day && day->active() && day->isJournalDay();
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
    for (qsizetype i = 0; i < n; ++i) {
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
    return isTask(task) && task.active() && !task.done() && !task.get(kPerson).isEmpty();
}

bool CompanionIndex::before(const Entry& a, const Entry& b) {
    return keyLess(captureKey(a), captureKey(b));
}

bool CompanionIndex::earlier(const Entry& a, const Entry& b) {
    return keyLess(promiseKey(a), promiseKey(b));
}

void CompanionIndex::update(const Entry& task) {
    if (task.inbox()) captures.append(task);
    if (isPromise(task)) promises.append(task);
}

void CompanionIndex::sort() {
    sortByKey(captures, captureKey);
    sortByKey(promises, promiseKey);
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

TaskIndex::TaskIndex(const Snapshot& snapshot) {
    if (snapshot.rows.size() <= kSerialLimit) {
        for (const Entry& entry : snapshot.rows)
            add(entry);
        finish();
        return;
    }
    // A large vault is indexed in parts by several threads: each takes a run of rows in the
    // snapshot's order and the parts are joined in that order, so every list holds its records
    // in the same order as one pass would give.
    std::vector<const Entry*> rows;
    rows.reserve(size_t(snapshot.rows.size()));
    for (const Entry& entry : snapshot.rows)
        rows.push_back(&entry);
    std::vector<TaskIndex> parts(kParts);
    // A part that fails (out of memory) fails the whole build once every thread has ended.
    std::vector<std::exception_ptr> errors(kParts);
    const size_t share = (rows.size() + kParts - 1) / kParts;
    const auto index = [&](size_t k) {
        try {
            for (size_t i = k * share; i < std::min(rows.size(), (k + 1) * share); ++i)
                parts[k].add(*rows[i]);
        } catch (...) {
            errors[k] = std::current_exception();
        }
    };
    std::vector<std::thread> workers;
    for (size_t k = 1; k < kParts; ++k)
        workers.emplace_back(index, k);
    index(0);
    for (std::thread& worker : workers)
        worker.join();
    for (const std::exception_ptr& error : errors)
        if (error) std::rethrow_exception(error);
    *this = std::move(parts[0]);
    for (size_t k = 1; k < kParts; ++k)
        append(std::move(parts[k]));
    finish();
}

void TaskIndex::add(const Entry& entry) {
    if (!entry.active()) return;
    switch (entry.kind()) {
    case Kind::task: {
        companion.update(entry);
        all.append(entry);
        const QString date = entry.get(kDate);
        if (!date.isEmpty()) dated[date].append(entry);
        break;
    }
    case Kind::day:
        if (entry.isJournalDay()) journalDates.append(entry.dayKey());
        break;
    case Kind::project:
        projects.append(entry);
        break;
    default:
        break;
    }
}

void TaskIndex::append(TaskIndex&& part) {
    companion.captures.append(std::move(part.companion.captures));
    companion.promises.append(std::move(part.companion.promises));
    journalDates.append(std::move(part.journalDates));
    all.append(std::move(part.all));
    for (auto it = part.dated.begin(); it != part.dated.end(); ++it)
        dated[it.key()].append(std::move(it.value()));
    projects.append(std::move(part.projects));
}

void TaskIndex::finish() {
    std::stable_sort(
        journalDates.begin(), journalDates.end(),
        [](const QString& a, const QString& b) { return compareCodePoints(a, b) < 0; });
    companion.sort();
    sortByKey(projects, titleKey);
}

bool TaskIndex::projectBefore(const Entry& a, const Entry& b) {
    if (int c = compareCodePoints(a.title(), b.title())) return c < 0;
    return compareCodePoints(a.path, b.path) < 0;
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
        switch (record.kind()) {
        case Kind::task:
            if (was && was->active()) {
                leaving.insert(record.path);
                const QString date = was->get(kDate);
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
        const QString date = task.get(kDate);
        if (!date.isEmpty()) dated[date].append(task);
    }
    const CompanionIndex previous = companion;
    companion.apply(tasks);
    // The companion lists hold only open captures and promises; most edits leave them be.
    changes.companion = !(previous == companion);
    return changes;
}
