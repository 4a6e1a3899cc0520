#pragma once
// The stored settings as the views use them: values the user stored, else the registered
// defaults, else the caller's fallback; and one notice per changed key, since QSettings has none.

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class UserDefaults : public QObject {
    Q_OBJECT
  public:
    /// The one instance, made on first use. Main thread only.
    static UserDefaults& shared();

    /// Values used for keys the user has stored nothing under. They are never written.
    void registerDefaults(const QVariantMap& values);
    /// The registered default of `key`, or an invalid value.
    QVariant registered(const QString& key) const { return m_registered.value(key); }

    /// The stored value of `key`, else its registered default, else `fallback`.
    QVariant value(const QString& key, const QVariant& fallback = {}) const;
    bool flag(const QString& key, bool fallback) const;
    int integer(const QString& key, int fallback) const;
    /// True when the user stored something under `key`.
    static bool stored(const QString& key);

    /// Stores a value and tells everyone when it differs from what `value` read before.
    void setValue(const QString& key, const QVariant& value);
    /// Removes the stored value (the registered default shows again) and tells everyone.
    void remove(const QString& key);
    /// Tells everyone that `key` was written by code that went to QSettings directly.
    void touch(const QString& key) { emit changed(key); }

    /// A stored value read as a flag: a boolean, or the text "true" or "false" as the settings
    /// file keeps booleans. Nothing for anything else.
    static std::optional<bool> asFlag(const QVariant& value);

  signals:
    /// The value of `key` may have changed.
    void changed(const QString& key);

  private:
    UserDefaults() = default;
    QVariantMap m_registered;
};
