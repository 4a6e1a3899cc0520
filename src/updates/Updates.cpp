// The update wrapper.
#include "updates/Updates.h"
#include "model/ProjectLinks.h"

#include "Version.h"
#include "design/Desktop.h"
#include "language/L.h"
#include "updates/UpdatesFeed.h"

#include <QApplication>

// Wraps the updater that does the checking, creates it on first use and repeats its state as
// signals for the button and the settings. start() ties it to the journal's model, and
// allowsRelaunch() uses that model to hold back a relaunch during unfinished work. The shared
// instance is created once and never deleted.
Updates& Updates::shared() {
    static Updates* instance = new Updates([] {
        return std::make_unique<FeedUpdater>(ProjectLinks::updateFeed(),
                                             QStringLiteral(OMBRINA_VERSION),
                                             QStringLiteral(OMBRINA_BUILD));
    });
    return *instance;
}

Updates::Updates(Factory make, QObject* parent) : QObject(parent), m_make(std::move(make)) {
    alert = [](const QString& message, const QString& informative) {
        Desktop::shared().ask(QApplication::activeWindow(), message, informative, {L("ОК")}, {});
    };
}

Updates::~Updates() = default;

// Goes through the factory once and sets the relaunch rule before anyone can use the updater.
Updater* Updates::controller() {
    if (!m_controller) {
        m_controller = m_make();
        m_controller->mayRelaunch = [this] { return allowsRelaunch(); };
    }
    return m_controller.get();
}

void Updates::start(Model* journal) {
    if (m_model) return;
    m_model = journal;
    Updater* updater = controller();
    // Connected once: a later start finds the model alive and returns above. Should the model
    // be gone, the connections are dropped first, so none is ever doubled.
    disconnect(updater, nullptr, this, nullptr);
    updater->startUpdater();
    connect(updater, &Updater::canCheckForUpdatesChanged, this, &Updates::setCanCheck);
    connect(updater, &Updater::automaticallyChecksForUpdatesChanged, this,
            &Updates::setAutomaticShown);
    // Signals tell of later changes, so the present state is read once, after startUpdater() may
    // have altered it.
    setCanCheck(updater->canCheckForUpdates());
    setAutomaticShown(updater->automaticallyChecksForUpdates());
}

void Updates::check() {
    controller()->checkForUpdates();
}

void Updates::setAutomatic(bool on) {
    controller()->setAutomaticallyChecksForUpdates(on);
}

// Says no while the model is saving, busy or has a panel open, in practice too, and then explains
// why. With no model there is no work to lose, so it agrees.
bool Updates::allowsRelaunch() {
    Model* m = m_model;
    if (!m) return true;
    const bool practicePanel = m->practice() && m->practice()->panel();
    if (!m->saving() && !m->busy() && !m->panel() && !practicePanel) return true;
    if (alert)
        alert(L("Сначала завершите работу с записью"),
              L("После сохранения снова выберите «Проверить обновления…»."));
    return false;
}

void Updates::setCanCheck(bool can) {
    // Equal values stop here, so listeners hear real changes alone.
    if (can == m_canCheck) return;
    m_canCheck = can;
    emit canCheckChanged(can);
}

void Updates::setAutomaticShown(bool on) {
    if (on == m_automatic) return;
    m_automatic = on;
    emit automaticChanged(on);
}
