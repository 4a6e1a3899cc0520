// The check-by-hand button.
#include "updates/UpdateButton.h"

#include "language/L.h"
#include "model/Follower.h"
#include "updates/Updates.h"

// Passes clicks on to the updater wrapper and takes its enabled state back from it, through one
// sync that also renews the label when the language changes.
UpdateButton::UpdateButton(QWidget* parent) : UpdateButton(Updates::shared(), parent) {}

UpdateButton::UpdateButton(Updates& updates, QWidget* parent)
    : QPushButton(parent), m_updates(updates) {
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { m_updates.check(); });
    connect(&m_updates, &Updates::canCheckChanged, this, [this] { sync(); });
    auto* follower = new Follower(this, [this] { sync(); });
    follower->followLanguage();
    // The connections report later changes only, so the first label and state are set here.
    sync();
}

void UpdateButton::sync() {
    setText(L("Проверить обновления…"));
    // Its own rule; a container may disable it further.
    setEnabled(m_updates.canCheck());
}
