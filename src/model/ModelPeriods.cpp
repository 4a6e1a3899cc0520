// Period arithmetic and goal rules: 49-day seasons counted from the anchor, week numbers, period
// keys and steps, new goals, the three-goal season limit, a week's main-task totals and the
// weekly review.
#include "model/Limits.h"
#include "model/Model.h"

#include "storage/Keys.h"
#include "storage/Text.h"

#include <unicode/calendar.h>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// The calendar day number (Julian day) of the moment in the program's calendar.
std::optional<qint64> dayNumber(const Date& date) {
    auto calendar = Date::cal();
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(date.seconds() * 1000.0, status);
    const qint64 n = calendar->get(UCAL_JULIAN_DAY, status);
    if (U_FAILURE(status)) return std::nullopt;
    return n;
}

// Calendar days from the day of `from` to the day of `to`; 0 when the calendar gives none.
qint64 daysBetween(const Date& from, const Date& to) {
    const auto a = dayNumber(from);
    const auto b = dayNumber(to);
    return a && b ? *b - *a : 0;
}

// Division rounded towards minus infinity.
qint64 floorDiv(qint64 a, qint64 b) {
    const qint64 q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

} // namespace

Date Model::firstDay() const {
    const qint64 shift = floorDiv(daysBetween(m_anchor, m_date), seasonDays) * seasonDays;
    // Two moments the calendar can reach lie fewer days apart than an int holds, unless one of
    // them is a hand-edited extreme; then the anchor's own season is the answer.
    if (shift < std::numeric_limits<int>::min() || shift > std::numeric_limits<int>::max())
        return m_anchor;
    return m_anchor.plus(int(shift));
}

int Model::weekNo() const {
    const qint64 days = daysBetween(firstDay(), m_date);
    // Only a calendar that failed to reach one of the days gives a count outside the season.
    if (days < 0 || days >= seasonDays) return 1;
    return int(days / 7) + 1;
}

Date Model::periodStart(Kind period) const {
    if (period == Kind::week) return m_date.monday();
    if (period == Kind::season) return firstDay();
    return m_date;
}

void Model::stepPeriod(Kind period, int n) {
    if (period == Kind::week) {
        setDate(m_date.plus(7 * n));
        return;
    }
    if (period == Kind::season) {
        setDate(m_date.plus(seasonDays * n));
        return;
    }
    auto calendar = Date::cal();
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(m_date.seconds() * 1000.0, status);
    calendar->add(UCAL_YEAR, n, status);
    const UDate moved = calendar->getTime(status);
    setDate(U_FAILURE(status) ? m_now : Date::fromSeconds(moved / 1000.0));
}

QString Model::goalKey(Kind kind) const {
    switch (Kind::Value(kind)) {
    case Kind::year:
        return m_date.key().left(4);
    case Kind::season:
        return firstDay().key();
    case Kind::week:
        return m_date.monday().key();
    default:
        // No period of its own: the day itself.
        return m_date.key();
    }
}

Entry Model::newGoal(const QString& title, Kind period) const {
    Entry goal(Kind::goal, clean(title));
    goal.set(Key::period, period.rawValue());
    goal.set(Key::date, goalKey(period));
    return goal;
}

bool Model::seasonFull(const Entry& goal) const {
    if (goal.kind() != Kind::goal || !goal.active() ||
        goal.get(Key::period) != Kind(Kind::season).rawValue())
        return false;
    const auto it =
        m_index.goals.constFind(TaskIndex::periodKey(goal.get(Key::period), goal.get(Key::date)));
    if (it == m_index.goals.constEnd()) return false;
    const auto others = std::count_if(it->begin(), it->end(),
                                      [&](const Entry& row) { return row.id() != goal.id(); });
    return others >= Limits::seasonGoals;
}

Model::WeekTotals Model::weekTotals(const Date& start) const {
    WeekTotals totals;
    for (int i = 0; i < 7; ++i) {
        const QString key = start.plus(i).key();
        const auto it =
            m_snap.rows.constFind(Kind(Kind::day).rawValue() + u'/' + key + QStringLiteral(".md"));
        // A day without a record is not closed.
        if (it == m_snap.rows.constEnd() || !it->closed()) continue;
        const auto count = strictInteger(it->get(Key::mainCount));
        const auto done = strictInteger(it->get(Key::mainDone));
        if (count && done && *count >= 0 && *count <= Limits::mainTasks && *done >= 0 &&
            *done <= *count) {
            totals.done += *done;
            totals.total += *count;
            continue;
        }
        for (const Entry& task : tasksOn(key)) {
            if (!task.main()) continue;
            ++totals.total;
            if (task.done()) ++totals.done;
        }
    }
    return totals;
}

QList<Entry> Model::weeklyEntries(const Entry& week) const {
    QStringList answers;
    for (const char* key : {"bright", "agreements", "release", "outcome", "simplify"}) {
        const QString answer = clean(week.get(QString::fromLatin1(key)));
        if (!answer.isEmpty()) answers.append(answer);
    }
    Entry reviewed = week;
    reviewed.set(Key::review, answers.join(QStringLiteral(" \u00B7 ")));

    const auto start = Date::parse(reviewed.title());
    if (!start) return {reviewed};
    Entry next = record(Kind::week, start->plus(7).key());
    const QString outcome = reviewed.get(Key::outcome);
    if (next.get(Key::previous) == outcome) return {reviewed};
    next.set(Key::previous, outcome);
    return {reviewed, next};
}
