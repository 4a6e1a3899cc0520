#pragma once
// The tokens of the form look: fonts, lengths, timings, the control shape and the button looks.

#include "design/Animation.h"
#include "design/Color.h"

#include <QFont>
#include <QPainterPath>
#include <QRectF>

class QVBoxLayout;
class QWidget;

namespace FormDesign {

/// The two button looks: filled for the main action, outlined for the others.
enum class Look { primary, secondary };

/// System 14 points, regular.
const QFont& body();
/// System 14 points, medium.
const QFont& label();
/// System 23 points, semibold.
const QFont& title();

/// Inner margin of a panel.
inline constexpr double inset = 24;
/// Spacing between the groups of a form.
inline constexpr double gap = 16;
/// Height of a control.
inline constexpr double height = 36;
/// Corner radius of `shape`.
inline constexpr double radius = 10;

/// The press of a button: ease-out over 0.105 s.
const Animation& press();
/// A change of selection: curve (0.25, 0.55), (0.32, 1) over 0.2 s.
const Animation& selection();

/// The control shape filling `rect`: a rounded rectangle of radius 10.
QPainterPath shape(const QRectF& rect);
/// The border colour of controls: ink at 0.18.
inline constexpr Color stroke = Color::ink.opacity(0.18);

inline constexpr Look primary = Look::primary;
inline constexpr Look secondary = Look::secondary;

} // namespace FormDesign

/// Gives a whole subtree the form look: body font, ink foreground and the green accent. Its
/// buttons and check boxes are `FormAction` (outlined unless made primary) and `FormCheck`.
void formDesign(QWidget* root);
/// The column that lays out `form`'s groups: no margins, `FormDesign::gap` between groups.
QVBoxLayout* formColumn(QWidget* form);
