#pragma once
// Keeps quitting from losing anything. The application creates one at start: SIGTERM, SIGINT
// and SIGHUP then quit through the event loop instead of ending the process at once, and every
// way out (a signal, quit(), the last window closed) first waits for every write to finish and
// then runs the steps that keep what is still unsaved.

#include <QObject>

#include <functional>

class QCoreApplication;
class QSocketNotifier;

class QuitGuard : public QObject {
    Q_OBJECT
  public:
    explicit QuitGuard(QCoreApplication* app);
    ~QuitGuard() override;

    /// The guard of this process, if one was made.
    static QuitGuard* current();

    /// Declines every question a background write waits on, then blocks until every write has
    /// ended. Safe to call more than once.
    static void finishWrites();

    /// Adds a step that runs once as the program leaves, after the writes ended and their
    /// results reached the main thread; it is dropped when `context` goes.
    void onLeaving(QObject* context, std::function<void()> step);
    /// The program leaves: the writes end, then the leaving steps run. Only the first call
    /// does anything.
    void leave();

    /// How the program quits once a signal has been taken (leaving the event loop, which runs
    /// `leave()`); tests put their own in.
    std::function<void()> quit;

  private:
    void takeSignal();

    QSocketNotifier* m_notifier = nullptr;
    bool m_left = false;
};
