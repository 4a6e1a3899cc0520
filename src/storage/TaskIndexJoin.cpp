// Joining the indexes of rows read apart (each kind folder of a first scan, as it is read) into
// the index of them all.
#include "storage/TaskIndexJoin.h"

#include <algorithm>
#include <vector>

namespace {

/// Merges `more` into `into`, both sorted by their places (descending with `reversed`). No two
/// records of the lists share a path, and every order ends on the path, so none compare equal.
/// Each record's place is worked out once: the merges read only the places, which stay valid
/// while the records move, since they see the records' shared text.
void mergeSorted(TaskIndexJoin::Joining& into, QList<Entry>&& more, PlaceOf placeOf,
                 bool reversed = false) {
    if (more.isEmpty()) return;
    std::vector<IndexPlace> b;
    b.reserve(size_t(more.size()));
    for (const Entry& e : more)
        b.push_back(placeOf(e));
    if (into.list.isEmpty()) {
        into.list = std::move(more);
        into.places = std::move(b);
        return;
    }
    const std::vector<IndexPlace>& a = into.places;
    TaskIndexJoin::Joining out;
    out.list.reserve(into.list.size() + more.size());
    out.places.reserve(a.size() + b.size());
    size_t i = 0;
    size_t j = 0;
    const auto take = [&out](QList<Entry>& from, const std::vector<IndexPlace>& places,
                             size_t& at) {
        out.list.append(std::move(from[qsizetype(at)]));
        out.places.push_back(places[at]);
        ++at;
    };
    while (i < a.size() && j < b.size()) {
        if (reversed ? placeBefore(a[i], b[j]) : placeBefore(b[j], a[i]))
            take(more, b, j);
        else
            take(into.list, a, i);
    }
    while (i < a.size())
        take(into.list, a, i);
    while (j < b.size())
        take(more, b, j);
    into = std::move(out);
}

bool dayBefore(const QString& a, const QString& b) {
    return compareCodePoints(a, b) < 0;
}

} // namespace

void TaskIndexJoin::add(TaskIndex&& part) {
    TaskIndex& out = m_out;
    if (out.all.isEmpty())
        out.all = std::move(part.all);
    else
        out.all.append(std::move(part.all));
    if (out.dated.isEmpty())
        out.dated = std::move(part.dated);
    else
        for (auto it = part.dated.begin(); it != part.dated.end(); ++it)
            out.dated[it.key()].append(std::move(it.value()));
    if (out.journalDates.isEmpty()) {
        out.journalDates = std::move(part.journalDates);
    } else if (!part.journalDates.isEmpty()) {
        QStringList dates;
        dates.reserve(out.journalDates.size() + part.journalDates.size());
        std::merge(out.journalDates.cbegin(), out.journalDates.cend(), part.journalDates.cbegin(),
                   part.journalDates.cend(), std::back_inserter(dates), dayBefore);
        out.journalDates = std::move(dates);
    }
    mergeSorted(m_captures, std::move(part.companion.captures), capturePlace);
    mergeSorted(m_promises, std::move(part.companion.promises), promisePlace);
    mergeSorted(m_projects, std::move(part.projects), titlePlace);
    mergeSorted(m_notes, std::move(part.notes), notePlace, true);
    mergeSorted(m_archived, std::move(part.archived), titlePlace);
    for (auto it = part.goals.begin(); it != part.goals.end(); ++it)
        mergeSorted(m_goals[it.key()], std::move(it.value()), titlePlace);
}

TaskIndex TaskIndexJoin::take() {
    TaskIndex out = std::move(m_out);
    out.companion.captures = std::move(m_captures.list);
    out.companion.promises = std::move(m_promises.list);
    out.projects = std::move(m_projects.list);
    out.notes = std::move(m_notes.list);
    out.archived = std::move(m_archived.list);
    for (auto it = m_goals.begin(); it != m_goals.end(); ++it)
        out.goals.insert(it.key(), std::move(it->list));
    *this = TaskIndexJoin();
    return out;
}
