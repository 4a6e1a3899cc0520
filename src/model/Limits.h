#pragma once
// The journal's fixed limits, one constant per rule.

#include <QtGlobal>

namespace Limits {
/// Main tasks a day may have.
inline constexpr qsizetype mainTasks = 3;
/// Projects that may be active at once.
inline constexpr qsizetype activeProjects = 5;
/// Goals a season may have.
inline constexpr qsizetype seasonGoals = 3;
} // namespace Limits
