#pragma once
// The recurring looks of page elements: secondary captions, section headers, secondary links.

class PlainButton;
class QCalendarWidget;
class QWidget;

/// A secondary caption: the form's body font in the secondary level of the surrounding
/// foreground.
void sub(QWidget* label);
/// A section header: the system font at 17 points, semibold.
void header(QWidget* label);
/// A secondary link: a plain button in `Color::greenInk` with the form's label font.
void secondaryLink(PlainButton* button);

/// The secondary level of a foreground, as a share of its opacity.
inline constexpr double secondaryOpacity = 0.5;

/// A platform pop-up or date picker on the look's paper with ink text, in either appearance;
/// a date picker's calendar included.
void pickerLook(QWidget* picker);
/// Weekends of `calendar` in the text colour, as every other day: Qt's own red reads too
/// faintly on paper and on the dark field.
void plainWeekends(QCalendarWidget* calendar);
