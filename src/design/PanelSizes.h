#pragma once
// The measures of the panels: the rituals, the weekly review, search, the evening choice, the
// editor, the version history and recovery.
// In points.

namespace PanelSizes {

/// Height of the weekly review's list of promises.
inline constexpr int checkInPromiseHeight = 104;
/// Height of a ritual's landscape header.
inline constexpr int ritualHeaderHeight = 132;
/// Space between a ritual header's lines.
inline constexpr int ritualHeaderSpacing = 9;
/// Space inside the evening's part for a planned day.
inline constexpr int ritualPlannedSpacing = 7;
/// Space inside the evening's part for a different day.
inline constexpr int ritualDifferentSpacing = 8;
/// Space inside the evening's part for tomorrow.
inline constexpr int ritualTomorrowSpacing = 8;
/// Height of the evening's list for tomorrow.
inline constexpr int ritualTomorrowHeight = 94;
/// Text size of a ritual's captions, in points.
inline constexpr double ritualCaptionPoints = 10;
/// Space between the project goal's rows.
inline constexpr int projectGoalRowSpacing = 8;
/// Inner margin of a search result.
inline constexpr int searchRowInset = 8;
/// Side of an evening choice's radio mark.
inline constexpr double eveningChoiceMark = 15;
/// Border of an evening choice's radio mark.
inline constexpr double eveningChoiceMarkBorder = 1.2;
/// Side of the check inside a chosen mark.
inline constexpr double eveningChoiceCheck = 9;

/// Heights of the version history's list and preview.
inline constexpr int historyListHeight = 125;
inline constexpr int historyPreviewHeight = 210;
/// Heights of the editor's body field for a note and for other records.
inline constexpr int editorNoteBodyHeight = 220;
inline constexpr int editorBodyHeight = 82;
/// Width of the editor's minutes field.
inline constexpr int editorMinutesWidth = 76;
/// Size of one option of the evening choice.
inline constexpr int eveningChoiceWidth = 152;
inline constexpr int eveningChoiceHeight = 36;
/// Height of the search's result list.
inline constexpr int searchListHeight = 330;
/// Width of the recovery panel's content and height of its draft.
inline constexpr int recoveryContentWidth = 540;
inline constexpr int recoveryDraftHeight = 175;

} // namespace PanelSizes
