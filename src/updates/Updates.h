#pragma once
// The program's one wrapper around the software updater: created without starting it, started
// once when the main window shows, its two states mirrored for the views, a check by hand, the
// automatic-check switch, and the answer whether the program may relaunch to install.

#include "model/Model.h"
#include "updates/UpdatesFramework.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class Updates : public QObject {
    Q_OBJECT
  public:
    using Factory = std::function<std::unique_ptr<Updater>()>;

    /// The one wrapper of the process, around our feed updater.
    static Updates& shared();
    /// A wrapper around the updater `make` creates on first use (tests pass their own).
    explicit Updates(Factory make, QObject* parent = nullptr);
    ~Updates() override;

    /// The updater, created on first use with its updater not started.
    Updater* controller();

    /// Starts the updater with the journal model; only the first call while that model lives
    /// has an effect.
    void start(Model* journal);
    /// A check by hand; the updater shows its outcome.
    void check();
    void setAutomatic(bool on);
    /// False while the journal model saves or is busy, or while it or its practice model shows
    /// a panel; the user is then told why in an alert.
    bool allowsRelaunch();

    bool canCheck() const { return m_canCheck; }
    bool automatic() const { return m_automatic; }

    /// Shows the refusal; a message box over the active window unless replaced.
    std::function<void(const QString& message, const QString& informative)> alert;

  signals:
    void canCheckChanged(bool can);
    void automaticChanged(bool on);

  private:
    void setCanCheck(bool can);
    void setAutomaticShown(bool on);

    Factory m_make;
    QPointer<Model> m_model;
    std::unique_ptr<Updater> m_controller;
    bool m_canCheck = false;
    bool m_automatic = false;
};
