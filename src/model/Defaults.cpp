// The stored settings the views follow, with a change signal.
#include "model/Defaults.h"

// Reads and writes settings through one shared QSettings and emits changed(key) for listeners. A
// read goes through value(), which tries the store, then the registered defaults, then the
// caller's fallback; flag() and integer() convert that result. Writes that go past set() need
// touch() to be noticed.
QSettings& prefs() {
    static QSettings store;
    return store;
}

Defaults& Defaults::shared() {
    static Defaults* instance = new Defaults;
    return *instance;
}

void Defaults::registerDefaults(const QVariantMap& values) {
    for (auto it = values.begin(); it != values.end(); ++it)
        m_registered.insert(it.key(), it.value());
}

QVariant Defaults::value(const QString& key, const QVariant& fallback) const {
    const QSettings& settings = prefs();
    if (settings.contains(key)) return settings.value(key);
    return m_registered.value(key, fallback);
}

bool Defaults::flag(const QString& key, bool fallback) const {
    const QVariant stored = value(key, fallback);
    // A value can still be a real bool, for example a registered one.
    if (stored.typeId() == QMetaType::Bool) return stored.toBool();
    // The ini format hands flags back as the texts "true" and "false".
    const QString text = stored.toString();
    if (text == QLatin1String("true")) return true;
    if (text == QLatin1String("false")) return false;
    // Other texts, such as "1" or "yes", are not taken as flags.
    return fallback;
}

int Defaults::integer(const QString& key, int fallback) const {
    bool ok = false;
    const int number = value(key, fallback).toInt(&ok);
    return ok ? number : fallback;
}

void Defaults::set(const QString& key, const QVariant& value) {
    // With nothing stored, even a value equal to the registered default is written and announced.
    QSettings& settings = prefs();
    // Compared as text: the ini store hands every value back as text.
    if (settings.contains(key) && settings.value(key).toString() == value.toString()) return;
    settings.setValue(key, value);
    emit changed(key);
}

void Defaults::touch(const QString& key) {
    emit changed(key);
}

std::optional<QString> Defaults::vault() const {
    const QVariant stored = value(vaultKey);
    // A missing setting gives an invalid variant, which fails this test too.
    if (stored.typeId() != QMetaType::QString) return std::nullopt;
    return stored.toString();
}

void Defaults::forgetVault() {
    prefs().remove(vaultKey);
    emit changed(vaultKey);
}
