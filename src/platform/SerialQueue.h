#pragma once
// One worker thread running tasks one after another in the order they were posted: the
// program's storage queue, where every scan and record write happens.

#include <QString>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class SerialQueue {
  public:
    explicit SerialQueue(const QString& label);
    /// Runs what is still queued, then ends the thread.
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    /// The process-wide storage queue, created on first use and kept to the end of the process.
    static SerialQueue& io();

    const QString& label() const { return m_label; }
    /// Queues a task; it runs on the worker after every task posted before it. A task that
    /// throws is abandoned without stopping the queue.
    void post(std::function<void()> task);
    /// Blocks until every task posted before the call has finished. On the worker itself it
    /// returns at once, since waiting there could never end.
    void drain();
    /// True on the worker thread.
    bool isCurrent() const { return std::this_thread::get_id() == m_thread.get_id(); }

  private:
    void run();

    QString m_label;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::condition_variable m_progress;
    std::deque<std::function<void()>> m_tasks;
    std::uint64_t m_posted = 0;
    std::uint64_t m_finished = 0;
    bool m_stopping = false;
    std::thread m_thread;
};
