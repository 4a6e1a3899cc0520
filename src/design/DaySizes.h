#pragma once
// The measures of the day page: the focus ring, the closed day's header, the new task field and
// the capture picker.
// In points.

namespace DaySizes {

/// Side of the focus page's ring.
inline constexpr double focusRing = 257;
/// Width of the focus ring's track and arc.
inline constexpr double focusRingStroke = 4;
/// The closed day's night header, as a share of the hero height.
inline constexpr double closedDayHeaderScale = 1.18;

/// Where the new task field's underline starts.
inline constexpr int taskFieldUnderlineStart = 33;
/// Size of the popover that picks a capture for the day.
inline constexpr int inboxPickerWidth = 360;
inline constexpr int inboxPickerHeight = 300;

} // namespace DaySizes
