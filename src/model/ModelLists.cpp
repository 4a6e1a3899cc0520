// The lists the secondary and period pages show, read from the index: notes, the archive, a
// period's goals, the goals a project may be tied to, old inbox captures, a record by id.
#include "model/Model.h"

#include "storage/Keys.h"

#include <algorithm>

std::optional<Entry> Model::find(const QString& id) const {
    const auto it = m_snap.rows.constFind(id);
    if (it == m_snap.rows.constEnd()) return std::nullopt;
    return *it;
}

const QList<Entry>& Model::goals(Kind period) const {
    static const QList<Entry> none;
    const auto it =
        m_index.goals.constFind(TaskIndex::periodKey(period.rawValue(), goalKey(period)));
    return it == m_index.goals.constEnd() ? none : *it;
}

std::optional<Entry> Model::goal(const QString& uid) const {
    if (uid.isEmpty()) return std::nullopt;
    for (const QList<Entry>& list : m_index.goals)
        for (const Entry& goal : list)
            if (goal.uid() == uid) return goal;
    for (const Entry& record : m_index.archived)
        if (record.kind() == Kind::goal && record.uid() == uid) return record;
    return std::nullopt;
}

QList<Entry> Model::offeredGoals(const QString& selected) const {
    QList<Entry> offered;
    for (const QList<Entry>& list : m_index.goals)
        for (const Entry& goal : list)
            if (!goal.uid().isEmpty()) offered.append(goal);
    if (!selected.isEmpty())
        for (const Entry& record : m_index.archived)
            if (record.kind() == Kind::goal && record.uid() == selected) offered.append(record);
    // A year's key is a prefix of its day keys, so as text it sorts after every day of that
    // year and before every day of the year before.
    std::stable_sort(offered.begin(), offered.end(), [](const Entry& a, const Entry& b) {
        if (int c = compareCodePoints(a.get(Key::date), b.get(Key::date))) return c > 0;
        return TaskIndex::projectBefore(a, b);
    });
    return offered;
}

QList<Entry> Model::oldCaptures(const Date& from) const {
    const QString cutoff = from.plus(-oldCaptureDays).key();
    QList<Entry> old;
    // Captures are ordered by `created`: the old ones come first. One without `created` sorts
    // before every day key and is old too.
    for (const Entry& capture : m_index.companion.captures) {
        if (compareCodePoints(capture.get(Key::created), cutoff) >= 0) break;
        if (capture.get(Key::person).isEmpty()) old.append(capture);
    }
    return old;
}
