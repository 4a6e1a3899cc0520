// The settings form's way to the About window.
#include "settings/AboutButton.h"

#include "design/AboutOpener.h"
#include "language/L.h"
#include "model/Follower.h"

// Opens the About window through the opener looked up at each click, does nothing while none is
// set, and renews its label when the language changes.
AboutButton::AboutButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [] {
        if (aboutOpener()) aboutOpener()();
    });
    auto* follower = new Follower(this, [this] { sync(); });
    follower->followLanguage();
    sync();
}

void AboutButton::sync() {
    setText(L("О Ombrina Day"));
}
