// Stored settings with registered defaults and change notices.
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QSettings>

// Reads fall through a chain: the stored value, then the registered default, then the caller's
// fallback, with flag and integer converting what value finds. Each read or write builds a
// short-lived QSettings, so the instance itself keeps nothing but the registered defaults. The
// changed signal goes out after the settings were updated, so a slot that reads the key back gets
// the new state.
UserDefaults& UserDefaults::shared() {
    static UserDefaults* instance = [] {
        auto* defaults = new UserDefaults;
        if (auto* app = QCoreApplication::instance()) defaults->moveToThread(app->thread());
        return defaults;
    }();
    return *instance;
}

void UserDefaults::registerDefaults(const QVariantMap& values) {
    for (auto it = values.begin(); it != values.end(); ++it)
        m_registered.insert(it.key(), it.value());
}

QVariant UserDefaults::value(const QString& key, const QVariant& fallback) const {
    const QVariant value = QSettings().value(key);
    if (value.isValid()) return value;
    const auto registered = m_registered.constFind(key);
    return registered != m_registered.constEnd() ? *registered : fallback;
}

std::optional<bool> UserDefaults::asFlag(const QVariant& value) {
    if (value.metaType().id() == QMetaType::Bool) return value.toBool();
    if (value.metaType().id() == QMetaType::QString) {
        const QString text = value.toString();
        if (text == QLatin1String("true")) return true;
        if (text == QLatin1String("false")) return false;
    }
    return std::nullopt;
}

bool UserDefaults::flag(const QString& key, bool fallback) const {
    // A found value that is no flag gives the fallback, not the registered default: with "yes"
    // stored, true registered and false as fallback, the result is false.
    return asFlag(value(key, fallback)).value_or(fallback);
}

int UserDefaults::integer(const QString& key, int fallback) const {
    bool ok = false;
    const int n = value(key, fallback).toInt(&ok);
    return ok ? n : fallback;
}

bool UserDefaults::stored(const QString& key) {
    return QSettings().contains(key);
}

void UserDefaults::setValue(const QString& key, const QVariant& value) {
    QSettings settings;
    const QVariant before = settings.value(key);
    settings.setValue(key, value);
    // Both sides are stored values without defaults, so storing 5 for the first time is announced
    // even when 5 is the registered default; storing 5 again is not.
    if (before != settings.value(key)) emit changed(key);
}

void UserDefaults::remove(const QString& key) {
    QSettings settings;
    if (!settings.contains(key)) return;
    settings.remove(key);
    emit changed(key);
}
