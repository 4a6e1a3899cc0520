// The focus timer and the model's clock: starting, counting down and leaving a focus, and the
// day page following the calendar across midnight.
#include "model/Model.h"

#include "language/L.h"
#include "storage/Keys.h"
#include "storage/Text.h"

#include <cmath>
#include <limits>

namespace {

constexpr qint64 kDefaultFocus = 1500;
constexpr qint64 kLongestFocus = 10800;
constexpr qint64 kLongestMinutes = 179;

// The focus length of a task's estimate: 1 to 180 minutes, 25 without a usable number.
qint64 focusLength(const QString& minutes) {
    const auto n = strictInteger(minutes);
    if (!n) return kDefaultFocus;
    if (*n > kLongestMinutes) return kLongestFocus;
    return 60 * std::max<qint64>(*n, 1);
}

// Whole seconds from `now` to `end`, a started second counting as a whole one; 0 once passed.
// Counted in milliseconds, the clock's own resolution, so that a length of exactly N seconds
// reads N and not N + 1 through the rounding of large second counts.
qint64 secondsLeft(const Date& now, const Date& end) {
    const double ms = std::round((end.seconds() - now.seconds()) * 1000.0);
    if (!(ms > 0)) return 0;
    constexpr double kMaxMs = double(std::numeric_limits<qint64>::max() / 2);
    if (ms >= kMaxMs) return qint64(kMaxMs / 1000);
    return (qint64(ms) + 999) / 1000;
}

} // namespace

void Model::focus(const Entry& task) {
    if (hasFocus()) {
        go(Page::focus);
        return;
    }
    if (task.done() || !task.active()) return;
    setFocusPath(task.path);
    const qint64 length = focusLength(task.get(Key::minutes));
    setRemaining(length);
    setFocusTotal(length);
    setDeadline(Date::fromSeconds(systemClock().seconds() + double(length)));
    setFocusFinished(false);
    go(Page::focus);
}

void Model::tick() {
    if (!m_demo) {
        const Date time = clock();
        if (m_now.key() != time.key() && m_date.key() == m_now.key() && !m_panel &&
            m_page == Page::today)
            setDate(time);
        setNow(time);
    }
    if (!m_deadline) return;
    const qint64 left = secondsLeft(systemClock(), *m_deadline);
    setRemaining(left);
    if (left > 0) return;
    setDeadline(std::nullopt);
    setFocusFinished(true);
    info(L("Время фокуса закончилось"));
}

void Model::endFocus() {
    setDeadline(std::nullopt);
    setFocusPath(QString());
    setFocusFinished(false);
    returnFromFocus();
}

void Model::returnFromFocus() {
    if (m_page != Page::focus) return;
    setPage(m_focusOrigin);
    setDate(m_focusDate);
}
