// The buttons of the tutorial's panels.
#include "tutorial/TutorialButtons.h"

#include "design/FormAction.h"
#include "design/Modifiers.h"
#include "design/PlainButton.h"

// Creates the tutorial's buttons with empty text for the caller to fill, and switches autoDefault
// off so a surrounding dialog does not pick them for Return.
PlainButton* tutorialLink(QWidget* parent) {
    auto* button = new PlainButton(QString(), parent);
    secondaryLink(button);
    button->setAutoDefault(false);
    return button;
}

FormAction* tutorialAction(FormDesign::Look look, QWidget* parent) {
    auto* button = new FormAction(QString(), look, parent);
    button->setAutoDefault(false);
    return button;
}
