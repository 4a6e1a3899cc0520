#pragma once
// The stored settings the views follow ("allTools", "expandedTools", "guidance", "hidden",
// "zoom"…), with a signal when one of them changes.

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

/// The user-defaults store as the views see it. QSettings tells nobody about a change, so
/// everything that writes a setting a view reads goes through `set`, which stores the value
/// and announces the key when the value really changed.
class Defaults : public QObject {
    Q_OBJECT
  public:
    /// The one instance (main thread).
    static Defaults& shared();

    /// Values used while nothing is stored under a key; they are never written.
    void registerDefaults(const QVariantMap& values);

    /// The stored value, else the registered one, else `fallback`.
    QVariant value(const QString& key, const QVariant& fallback = {}) const;
    /// `value` read as a flag; a stored value that is no flag reads as `fallback`.
    bool flag(const QString& key, bool fallback) const;
    /// `value` read as a whole number; a stored value that is no number reads as `fallback`.
    int integer(const QString& key, int fallback) const;

    /// Stores `value` under `key`; announces the key when the stored value changed.
    void set(const QString& key, const QVariant& value);
    /// Announces a key written by other means (for example by code that uses QSettings itself).
    void touch(const QString& key);

  signals:
    void changed(const QString& key);

  private:
    Defaults() = default;
    QVariantMap m_registered;
};
