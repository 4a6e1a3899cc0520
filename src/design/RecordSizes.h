#pragma once
// The measures of the record rows: the task row's columns.
// In points.

namespace RecordSizes {

/// Widths of a task row's person column, wide and compact, and of its project column.
inline constexpr int taskPersonWidth = 130;
inline constexpr int taskPersonWidthCompact = 160;
inline constexpr int taskProjectWidth = 102;

} // namespace RecordSizes
