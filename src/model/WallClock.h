#pragma once
// A time of day on a given day in the program's calendar, across daylight-saving changes.

#include "storage/Date.h"

#include <optional>

/// `hour`:`minute`:00 local time on the day of `day`. A time the clocks skip gives the next one
/// that exists; a time they pass twice gives the first. Nothing when the calendar cannot make it.
std::optional<Date> wallClock(const Date& day, int hour, int minute);
