#pragma once
// The measures of the tutorial: the learning guide, its lessons and topics, the walkthrough, the
// practice hint.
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

/// Inner margins of the practice hint and the space between its lines.
inline constexpr int practiceHintVerticalPadding = 10;
inline constexpr int practiceHintHorizontalPadding = 18;
inline constexpr int practiceHintSpacing = 7;
/// A topic row of the learning guide: padding, rounding, text size in points, symbol width.
inline constexpr double topicPadding = 7;
inline constexpr double topicRadius = 8;
inline constexpr double topicPoints = 13;
inline constexpr double topicSymbolWidth = 16;
/// Width of the learning guide's topic list.
inline constexpr int topicListWidth = 180;
/// The walkthrough's sample task row: inset, spacing, symbol size in points.
inline constexpr double walkthroughRowInset = 12;
inline constexpr double walkthroughRowSpacing = 10;
inline constexpr double walkthroughRowSymbolPoints = 20;
/// The walkthrough's header height and the spacings of its header, content and bar.
inline constexpr double walkthroughHeaderHeight = 112;
inline constexpr int walkthroughHeaderSpacing = 6;
inline constexpr int walkthroughContentSpacing = 12;
inline constexpr int walkthroughBarSpacing = 14;
/// The walkthrough's content never gets lower.
inline constexpr int walkthroughContentMinimum = 130;
/// Space added between two lines of a lesson's text, on top of the font's own line spacing.
inline constexpr double lessonLineGap = 2;
/// Spacings of a lesson's answer grid.
inline constexpr int answersRowSpacing = 8;
inline constexpr int answersColumnSpacing = 6;
/// A lesson's header height and title size in points.
inline constexpr double lessonHeaderHeight = 84;
inline constexpr double lessonTitlePoints = 19;
/// Room kept free at the trailing side of a lesson's text.
inline constexpr int lessonTrailingRoom = 5;
/// Widths of the learning guide as a browser and in quick mode.
inline constexpr int learningGuideBrowserWidth = 652;
inline constexpr int learningGuideQuickWidth = 552;
/// Space above and below the learning guide's example day.
inline constexpr int learningGuideQuickMargin = 4;
/// Spacings of the learning guide's rows and columns; its hint's text size in points.
inline constexpr int learningGuideSpacing = 12;
inline constexpr int learningGuideColumnSpacing = 16;
inline constexpr double learningGuideHintPoints = 12;

} // namespace TutorialSizes
