#pragma once
// The measures of the window's frame: window, sidebar, toolbar, week column, toast, About and
// settings windows.
// In points at the standard text size; views scale those that follow the text size.

#include <QSize>

namespace ShellSizes {

/// Spacing and padding of the bottom block; the platform's headline and caption styles.
inline constexpr int sidebarBlockSpacing = 13;
inline constexpr int sidebarBlockPadding = 16;
inline constexpr double sidebarHeadlinePoints = 13;
inline constexpr double sidebarCaptionPoints = 10;
/// Side of the sidebar's settings button.
inline constexpr int sidebarSettingsSide = 32;
/// Space between the rows and around the list, as the platform's sidebar list leaves it.
inline constexpr int sidebarListPadding = 10;
/// Space between the sidebar's rows.
inline constexpr int sidebarRowSpacing = 1;
/// Inner margin of a sidebar row, as the platform's sidebar draws.
inline constexpr int sidebarRowInset = 8;
/// Rounding of a sidebar row's selection.
inline constexpr double sidebarSelectionRadius = 6;
/// Room at the trailing side for the disclosure chevron.
inline constexpr int sidebarChevronRoom = 16;
/// How far the rows of a disclosure group stand in.
inline constexpr int sidebarGroupIndent = 12;
/// Side of a toolbar symbol.
inline constexpr int toolbarSymbolSide = 18;
/// Margin around the toolbar's buttons.
inline constexpr int toolbarMargin = 8;
/// Space between the toolbar's buttons.
inline constexpr int toolbarSpacing = 4;
/// Space between the week column's day marks.
inline constexpr int weekStripSpacing = 3;
/// Side of the week column's capture button.
inline constexpr int weekPlusFrame = 24;
/// Text size of the first-steps guide's callout, in points.
inline constexpr double guideCalloutPoints = 12;
/// Space between the guide's tip lines.
inline constexpr int guideTipSpacing = 5;
/// Inner margin of the guide's tip.
inline constexpr int guideTipPadding = 6;
/// Rounding of a day mark's selection.
inline constexpr double dayMarkRadius = 10;
/// Space between an About link's text and its arrow.
inline constexpr double aboutLinkSpacing = 4;
/// Least height of an About link.
inline constexpr int aboutLinkHeight = 22;
/// How far the toast's shadow spreads.
inline constexpr double toastShadowBlur = 6;
/// Strength of the toast's shadow.
inline constexpr double toastShadowOpacity = 0.33;
/// Distance of the toast's capsule from the window's bottom edge.
inline constexpr int toastBottom = 12;
/// Height of the progress strip at the window's top.
inline constexpr int progressStripHeight = 3;

/// The smallest size the user can give the window's content.
inline constexpr QSize windowMinimum = {760, 584};
/// Width of the About window's content.
inline constexpr int aboutContentWidth = 556;
/// Space between the toast's text and its undo button.
inline constexpr double toastSpacing = 14;
/// Inner margins of the toast's capsule.
inline constexpr double toastHorizontalPadding = 16;
inline constexpr double toastVerticalPadding = 8;
/// Room around the toast's capsule for its shadow (blur 6, 3 points down).
inline constexpr int toastShadowMargin = 9;
inline constexpr int toastShadowOffset = 3;
/// The sidebar's narrowest and ideal widths.
inline constexpr int sidebarMinimumWidth = 196;
inline constexpr int sidebarIdealWidth = 244;
/// The reading pane never gets narrower.
inline constexpr int detailMinimumWidth = 360;
/// Side of the settings window.
inline constexpr int preferencesSide = 540;
/// The sidebar widths of the settings' three width buttons.
inline constexpr double sidebarWidthChoices[3] = {200, 244, 308};

} // namespace ShellSizes
