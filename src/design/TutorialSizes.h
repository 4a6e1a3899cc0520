#pragma once
// The measures of the tutorial: the learning guide, its lessons and topics, the walkthrough.
// In points.

namespace TutorialSizes {

/// Space between a lesson's parts.
inline constexpr int lessonSpacing = 12;
/// Space inside a lesson's question.
inline constexpr int lessonQuestionSpacing = 9;
/// Inner margin of a lesson's question.
inline constexpr int lessonQuestionPadding = 12;
/// Space below a lesson's result.
inline constexpr int lessonBelowResult = 12;
/// Strength of a lesson question's ground.
inline constexpr double lessonQuestionOpacity = 0.07;
/// What the learning guide's columns leave of the screen to the rest of the sheet.
inline constexpr double guideScreenReserve = 248;
/// Least height of the learning guide's columns.
inline constexpr int guideColumnsMinimum = 370;
/// Greatest height of the learning guide's columns.
inline constexpr int guideColumnsMaximum = 494;
/// Height of the learning guide's columns when no screen is known.
inline constexpr int guideColumnsWithoutScreen = 452;
/// Least text size of a lesson, in points.
inline constexpr int guideLessonTextMinimum = 14;
/// Text size of the topic list's headings, in points.
inline constexpr double topicsHeadingPoints = 12;
/// Space between the check mark and the task of the walkthrough's closing step.
inline constexpr int walkthroughLabelSpacing = 6;

} // namespace TutorialSizes
