#pragma once
// Marks work the process must not be ended in the middle of (records being written). Quitting
// waits until no activity is held.

#include <QString>

class ProcessActivity {
  public:
    /// Begins an activity; it ends when the object is destroyed.
    explicit ProcessActivity(const QString& reason);
    ~ProcessActivity();
    ProcessActivity(const ProcessActivity&) = delete;
    ProcessActivity& operator=(const ProcessActivity&) = delete;

    const QString& reason() const { return m_reason; }

    /// The number of activities held right now.
    static int held();
    /// Blocks until no activity is held.
    static void waitForAll();

  private:
    QString m_reason;
};
