// Today's stop time: the minutes left before it, and the estimated task that no longer fits.
#include "model/Model.h"

#include "model/Defaults.h"
#include "storage/Keys.h"
#include "storage/Text.h"

#include <unicode/calendar.h>

namespace {

// Proposals are made from two hours before the stop time until one hour after it.
constexpr qint64 kEarliest = 120;
constexpr qint64 kLatest = -60;

} // namespace

std::optional<qint64> Model::minutesLeft() const {
    if (!isToday()) return std::nullopt;
    const auto stop = strictInteger(day().get(Key::stop));
    if (!stop) return std::nullopt;
    auto calendar = Date::cal();
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(m_now.seconds() * 1000.0, status);
    const qint64 hour = calendar->get(UCAL_HOUR_OF_DAY, status);
    const qint64 minute = calendar->get(UCAL_MINUTE, status);
    if (U_FAILURE(status)) return std::nullopt;
    // A hand-edited stop near the end of the 64-bit range leaves no result to show.
    qint64 left = 0;
    if (__builtin_sub_overflow(*stop, hour * 60 + minute, &left)) return std::nullopt;
    return left;
}

std::optional<Entry> Model::suggestion() const {
    const Entry today = day();
    if (today.closed()) return std::nullopt;
    if (!Defaults::shared().tips()) return std::nullopt;
    if (today.flag(Key::dismiss)) return std::nullopt;
    const auto left = minutesLeft();
    if (!left || *left < kLatest || *left > kEarliest) return std::nullopt;
    const qint64 room = std::max<qint64>(*left, 0);
    for (const Entry& task : tasks()) {
        if (task.done() || task.main()) continue;
        const auto estimate = strictInteger(task.get(Key::minutes));
        if (estimate && *estimate > room) return task;
    }
    return std::nullopt;
}
