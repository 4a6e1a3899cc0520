#pragma once
// The request to open the Settings window, made by the settings links of the toolbar menu, the
// sidebar and the settings page; the application answers it by showing that window.

#include <QObject>

class SettingsLink : public QObject {
    Q_OBJECT
  public:
    /// The one instance (main thread).
    static SettingsLink& shared();

    /// Asks the application to bring up the Settings window.
    void open() { emit openRequested(); }

  signals:
    void openRequested();

  private:
    SettingsLink() = default;
};
