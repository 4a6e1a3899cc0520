#pragma once
// Keeps quitting from cutting a record write short. The application creates one at start:
// SIGTERM and SIGINT then quit the event loop instead of ending the process at once, and leaving
// the loop (last window closed, a signal, quit()) waits for every write to finish.

#include <QObject>

class QCoreApplication;
class QSocketNotifier;

class QuitGuard : public QObject {
    Q_OBJECT
  public:
    explicit QuitGuard(QCoreApplication* app);
    ~QuitGuard() override;

    /// Declines every question a background write waits on, then blocks until every write has
    /// ended. Runs when the application is about to quit; safe to call more than once.
    static void finishWrites();

  private:
    void takeSignal();

    QSocketNotifier* m_notifier = nullptr;
};
