#pragma once
// The program's stored settings ("vault", "zoom", "guidance", "allTools"…), one store per
// process, with a signal when one of them changes and a typed getter for each setting that
// several parts of the program read.

#include <QObject>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

/// The process-wide settings file, made on first use and kept. Main thread only. Code that
/// writes through it directly announces the key with `Defaults::touch`.
QSettings& prefs();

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

    // Settings read in several places, each under its one key.
    static inline const QString zoomKey = QStringLiteral("zoom");
    static inline const QString tipsKey = QStringLiteral("tips");
    static inline const QString guidanceKey = QStringLiteral("guidance");
    static inline const QString motionKey = QStringLiteral("motion");
    static inline const QString vaultKey = QStringLiteral("vault");

    /// The text-size step (0 is the standard size); any integer, clamped where it is used.
    int zoom() const { return integer(zoomKey, 0); }
    void setZoom(int step) { set(zoomKey, step); }
    /// Whether the day page shows its tips.
    bool tips() const { return flag(tipsKey, true); }
    /// Whether the first-steps guidance shows.
    bool guidance() const { return flag(guidanceKey, true); }
    void setGuidance(bool on) { set(guidanceKey, on); }
    /// Whether views may animate, as far as the program's own setting goes.
    bool motion() const { return flag(motionKey, true); }
    /// The folder of the journal last opened; none when none is stored.
    std::optional<QString> vault() const;
    void setVault(const QString& folder) { set(vaultKey, folder); }
    /// Forgets the stored folder, so the next start shows the welcome screen.
    void forgetVault();

  signals:
    void changed(const QString& key);

  private:
    Defaults() = default;
    QVariantMap m_registered;
};
