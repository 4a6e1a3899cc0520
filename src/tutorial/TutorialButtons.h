#pragma once
// The buttons of the tutorial's panels: none of them is a default button, so Return presses
// nothing there.

#include "design/FormDesign.h"

class FormAction;
class PlainButton;
class QWidget;

/// A secondary link without a default role.
PlainButton* tutorialLink(QWidget* parent);
/// A form button of the given look without a default role.
FormAction* tutorialAction(FormDesign::Look look, QWidget* parent);
