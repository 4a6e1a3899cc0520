// A time of day on a given day in the program's calendar, across daylight-saving changes.
#include "model/WallClock.h"

#include <unicode/calendar.h>

#include <cmath>

std::optional<Date> wallClock(const Date& day, int hour, int minute) {
    auto calendar = Date::cal();
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(day.seconds() * 1000.0, status);
    calendar->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    calendar->set(UCAL_HOUR_OF_DAY, hour);
    calendar->set(UCAL_MINUTE, minute);
    calendar->set(UCAL_SECOND, 0);
    calendar->set(UCAL_MILLISECOND, 0);
    const UDate t = calendar->getTime(status);
    if (U_FAILURE(status) || !std::isfinite(t)) return std::nullopt;
    return Date::fromSeconds(t / 1000.0);
}
