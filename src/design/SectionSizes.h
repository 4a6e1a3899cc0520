#pragma once
// The measures of the section pages: rows, cards, banners, the inbox, the periods and restart.
// In points at the standard text size; views scale those that follow the text size.

namespace SectionSizes {

/// Space between a review row's mark and its texts.
inline constexpr int reviewRowSpacing = 10;
/// Space between a review row's title and subtitle.
inline constexpr int reviewLineSpacing = 3;
/// Inner margin of a review row.
inline constexpr double reviewRowPadding = 10;
/// Size of a review row's moon, in points.
inline constexpr double reviewMoonPoints = 15;
/// Text size of a review row's title, in points.
inline constexpr double reviewTitlePoints = 14;
/// Text size of a review row's subtitle, in points.
inline constexpr double reviewSubtitlePoints = 12;
/// Inner margin of a project row.
inline constexpr int projectRowPadding = 10;
/// Side of a project row's symbol.
inline constexpr double projectRowSymbol = 16;
/// Side of a project row's chevron.
inline constexpr double projectRowChevron = 12;
/// Space between the days of a week.
inline constexpr int periodDaySpacing = 8;
/// Space between a period's cards.
inline constexpr int periodCardSpacing = 8;
/// Space inside a period's review.
inline constexpr int periodReviewSpacing = 7;
/// Inner margin of a period's totals.
inline constexpr int periodTotalsPadding = 6;
/// The platform's headline style, for the week's two small headings.
inline constexpr double periodHeadlinePoints = 13;
/// Inner margin of a section row.
inline constexpr int sectionRowPadding = 8;
/// Space between a section row's title and subtitle.
inline constexpr int sectionRowLineSpacing = 4;
/// Space above each group of the restart page.
inline constexpr int restartGroupTop = 8;
/// Space between the restart page's promises.
inline constexpr int restartPromiseSpacing = 8;
/// Space between the restart page's old captures.
inline constexpr int restartCleanupSpacing = 10;
/// Inner margin of a capture's check on the restart page.
inline constexpr int restartCheckPadding = 5;
/// Space between a restart group's caption and its field.
inline constexpr int restartBlockSpacing = 6;
/// Text size of the restart page's captions, in points.
inline constexpr double restartCaptionPoints = 14;
/// Inner margin of a period's goal.
inline constexpr int periodGoalPadding = 6;
/// Space between a goal's lines.
inline constexpr int periodGoalSpacing = 8;
/// Space between a section banner's title and subtitle.
inline constexpr int bannerSpacing = 8;
/// Inner margin of a day in a period.
inline constexpr int periodDayPadding = 10;
/// Space between a period day's lines.
inline constexpr int periodDaySpacingInside = 5;
/// Side of a period day's task dot.
inline constexpr int periodDayDot = 5;
/// Space between a period day's task dots.
inline constexpr int periodDayDotSpacing = 3;
/// Height of a period day's row of dots.
inline constexpr int periodDayDotRowHeight = 6;
/// Space inside the inbox's capture box.
inline constexpr int inboxBoxSpacing = 13;
/// Inner margin of the inbox's capture box.
inline constexpr int inboxBoxPadding = 8;
/// Space between the inbox's decision buttons.
inline constexpr int inboxActionSpacing = 8;
/// Side of the empty inbox's symbol.
inline constexpr double inboxEmptySymbol = 40;
/// Text size of the empty inbox's title, in points.
inline constexpr double inboxTitlePoints = 18;
/// Text size of the empty inbox's text, in points.
inline constexpr double inboxBodyPoints = 14;

/// A review row's icon frame is this wide, whatever it holds.
inline constexpr double reviewIconFrame = 24;
/// Rounding of a period's day mark.
inline constexpr double periodDayRadius = 12;
/// From this main-column width on the inbox's decisions stand side by side.
inline constexpr double inboxSideBySideWidth = 490;

} // namespace SectionSizes
