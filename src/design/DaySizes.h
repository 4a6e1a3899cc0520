#pragma once
// The measures of the day page: the focus ring and the closed day's header.
// In points.

namespace DaySizes {

/// Side of the focus page's ring.
inline constexpr double focusRing = 257;
/// Width of the focus ring's track and arc.
inline constexpr double focusRingStroke = 4;
/// The closed day's night header, as a share of the hero height.
inline constexpr double closedDayHeaderScale = 1.18;

} // namespace DaySizes
