// The recurring looks of page elements.
#include "design/Modifiers.h"

#include "design/Fonts.h"
#include "design/FormDesign.h"
#include "design/PlainButton.h"
#include "design/ThemedPalette.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QTextCharFormat>
#include <QWidget>

void sub(QWidget* label) {
    label->setFont(FormDesign::body());
    setInheritedForeground(label, secondaryOpacity);
}

void header(QWidget* label) {
    label->setFont(systemFont(17, QFont::DemiBold));
}

void secondaryLink(PlainButton* button) {
    setForeground(button, Color::greenInk);
    button->setFont(FormDesign::label());
}

// Set the calendar popup on a date edit before calling this: the check below runs once, so a popup
// turned on later keeps Qt's weekend colours.
void pickerLook(QWidget* picker) {
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window})
        setThemedRole(picker, role, Color::paper);
    for (const QPalette::ColorRole role :
         {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        setThemedRole(picker, role, Color::ink);
    setDimmedWhenDisabled(picker);
    // The cast gives null for pickers that are not date or time edits, such as a combo box, and
    // they are done at this point.
    if (auto* edit = qobject_cast<QDateTimeEdit*>(picker))
        if (edit->calendarPopup()) plainWeekends(edit->calendarWidget());
}

void plainWeekends(QCalendarWidget* calendar) {
    // An empty format names no colour, so both days fall back to the calendar's palette; it also
    // replaces any format set for them earlier.
    for (const Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday})
        calendar->setWeekdayTextFormat(day, QTextCharFormat());
}
