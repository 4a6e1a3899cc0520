// The settings form's way to the About window.
#include "settings/AboutButton.h"

#include "design/AboutOpener.h"
#include "language/AppLanguage.h"
#include "language/L.h"

// Looks up the opener at each click, so one installed after the button was made still works, and
// does nothing while none is set.
AboutButton::AboutButton(QWidget* parent) : QPushButton(parent) {
    setText(L("О Ombrina Day"));
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [] {
        if (aboutOpener()) aboutOpener()();
    });
    connect(&AppLanguage::shared(), &AppLanguage::codeChanged, this,
            [this] { setText(L("О Ombrina Day")); });
}
