// Coalesces the notifications a view follows into one sync per turn of the event loop.
#include "model/Follower.h"

#include "language/AppLanguage.h"
#include "model/ActiveModel.h"
#include "model/Defaults.h"
#include "model/Look.h"

#include <QMetaEnum>

// Model, language, settings and look signals all lead to `schedule()`, which starts a single-shot
// timer of zero interval whose timeout calls `run()`. Starting a timer that already waits gives no
// second timeout, so a burst costs one sync. `flush()` runs a waiting sync early, which a switch
// of the active model relies on.
Follower::Fields Follower::Fields::allBut(std::initializer_list<Model::Field> fields) {
    Fields all;
    const QMetaEnum meta = QMetaEnum::fromType<Model::Field>();
    for (int i = 0; i < meta.keyCount(); ++i)
        all.m_bits |= bit(Model::Field(meta.value(i)));
    // `Field::root` has the value 2, so excluding it clears the mask bit worth 4.
    for (Model::Field field : fields)
        all.m_bits &= ~bit(field);
    return all;
}

Follower::Follower(QObject* owner, std::function<void()> sync)
    : QObject(owner), m_sync(std::move(sync)) {
    m_pending.setSingleShot(true);
    m_pending.setInterval(0);
    connect(&m_pending, &QTimer::timeout, this, &Follower::run);
}

void Follower::follow(Model* model, Fields fields) {
    // Dropped first, so a replaced model can no longer ask for syncs; with a null model nothing
    // takes its place.
    disconnect(m_connection);
    m_model = model;
    m_fields = fields;
    if (!model) return;
    m_connection = connect(model, &Model::changed, this, [this](Model::Field field) {
        if (m_fields.contains(field)) schedule();
    });
}

void Follower::follow(ActiveModel& active, Fields fields) {
    follow(active.current(), fields);
    disconnect(m_switch);
    m_switch = connect(&active, &ActiveModel::switched, this, [this, fields](Model* current) {
        follow(current, fields);
        // `flush()` does nothing unless a sync is waiting, so one is requested first.
        schedule();
        flush();
    });
}

void Follower::followLanguage() {
    connect(&AppLanguage::shared(), &AppLanguage::codeChanged, this, [this] { schedule(); });
}

void Follower::followSettings(const QStringList& keys) {
    m_keys += keys;
    // One connection serves all calls; a second one would only repeat the check in
    // `settingChanged`.
    if (!m_settingsConnection)
        m_settingsConnection =
            connect(&Defaults::shared(), &Defaults::changed, this, &Follower::settingChanged);
}

void Follower::followAllSettings() {
    m_allKeys = true;
    followSettings({});
}

void Follower::followLook() {
    connect(&Look::shared(), &Look::changed, this, [this] { schedule(); });
}

void Follower::settingChanged(const QString& key) {
    if (m_allKeys || m_keys.contains(key)) schedule();
}

void Follower::schedule() {
    m_pending.start();
}

void Follower::flush() {
    if (!m_pending.isActive()) return;
    // Stopped before the sync, so the timeout does not repeat it.
    m_pending.stop();
    run();
}

void Follower::run() {
    ++m_syncs;
    if (m_sync) m_sync();
}
