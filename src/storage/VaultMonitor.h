#pragma once
// Watches the vault folder and tells its owner, once per batch of events, that something changed
// outside the program, so the owner can rescan.

#include "storage/VaultWatches.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

class OwnWrites;
class QSocketNotifier;
struct InotifyEvent;

class VaultMonitor : public QObject {
    Q_OBJECT
  public:
    /// How long events are gathered before one batch is reported.
    static constexpr std::chrono::milliseconds latency{350};

    /// Starts watching the vault at `root`: the folder itself and every kind folder in it,
    /// including kind folders made later. `report` runs on this thread once per batch of
    /// changes, and only while `owner` exists: the monitor never keeps its owner alive. Files
    /// left exactly as `ownWrites` recorded them are our own writes and are not reported.
    /// When the system refuses to watch, the monitor stays inert and `running()` is false.
    /// `refuse`, for tests, stands for the system refusing to watch the kind folder it names.
    VaultMonitor(const QString& root, QObject* owner, std::function<void()> report,
                 std::shared_ptr<const OwnWrites> ownWrites = {},
                 std::function<bool(const QString& folder)> refuse = {});
    /// The same with the watches made beforehand, on another thread perhaps.
    VaultMonitor(VaultWatches watches, QObject* owner, std::function<void()> report,
                 std::shared_ptr<const OwnWrites> ownWrites = {});
    ~VaultMonitor() override;

    /// True while events are being watched.
    bool running() const { return m_running; }
    /// True while every kind folder in the vault is watched. False when the system refused a
    /// watch (its limit on watches was reached, say): changes there would go unseen.
    bool watchingAll() const { return m_running && m_watches.unwatched.isEmpty(); }
    /// Stops watching and drops a batch still being gathered. Calling it again does nothing.
    void stop();

  private:
    void readEvents();
    void take(const InotifyEvent& event);
    void takeRootEvent(const InotifyEvent& event);
    void takeFolderEvent(const QString& folder, const InotifyEvent& event);
    bool pending() const;
    bool batchIsOwn();
    void clearBatch();
    void flush();

    bool m_running = false;
    QPointer<QObject> m_owner;
    std::function<void()> m_report;
    std::shared_ptr<const OwnWrites> m_ownWrites;

    VaultWatches m_watches;
    QSocketNotifier* m_notifier = nullptr;

    // The batch being gathered.
    QTimer m_batch;
    bool m_changed = false;   ///< something changed that no own write explains
    QSet<QString> m_touched;  ///< absolute paths of entries changed inside kind folders
    QSet<QString> m_appeared; ///< kind folders that appeared during the batch
};
