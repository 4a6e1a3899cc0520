// What the window asks of the model as it comes up, returns to the front and closes a panel:
// opening the last vault, catching up with the clock and the folder, and the steps that wait
// for a panel to close (a practice asked for, the folder chooser after the tour).
#include "model/Defaults.h"
#include "model/Model.h"
#include "storage/VaultMonitor.h"

void Model::openLastVault() {
    if (!m_showWelcome) return;
    const QString vault = Defaults::shared().vault().value_or(QString());
    if (!vault.isEmpty()) open(vault, false);
}

void Model::activated() {
    if (m_showWelcome) return;
    // The clock runs for a focus and on a journal day; the demo's clock stands still.
    if (m_deadline || !m_demo) tick();
    if (m_demo) return;
    // A watcher that sees every folder has told of every change already.
    if (m_monitor && m_monitor->watchingAll()) return;
    schedule();
}

void Model::panelClosed() {
    beginRequestedPractice();
    if (!m_createAfterTour) return;
    setCreateAfterTour(false);
    if (m_showWelcome && !m_busy) choose(true);
}
