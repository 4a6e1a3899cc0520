#pragma once
// What the update wrapper uses of the software updater: start it, check by hand, the two
// observable states, the automatic-check setting, and the question before it relaunches.

#include <QObject>

#include <functional>

class Updater : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    /// Asked on the main thread before the updater relaunches the program to install; false
    /// refuses. Unset allows.
    std::function<bool()> mayRelaunch;

    /// Starts the updater: from now on it checks automatically by its setting and reports its
    /// states.
    virtual void startUpdater() = 0;
    /// A check the user asked for; the updater shows its outcome itself.
    virtual void checkForUpdates() = 0;
    /// True exactly when a check by hand may start now.
    virtual bool canCheckForUpdates() const = 0;
    /// The updater's own setting; it keeps it itself.
    virtual bool automaticallyChecksForUpdates() const = 0;
    virtual void setAutomaticallyChecksForUpdates(bool on) = 0;

  signals:
    void canCheckForUpdatesChanged(bool can);
    void automaticallyChecksForUpdatesChanged(bool on);
};
