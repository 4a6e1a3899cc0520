// The storage queue: one worker thread and its task list.
#include "platform/SerialQueue.h"

#include <pthread.h>

SerialQueue::SerialQueue(const QString& label) : m_label(label) {
    m_thread = std::thread([this] { run(); });
    // Thread names are limited to 15 bytes; keep the label's end, which tells queues apart.
    const QByteArray name = m_label.toUtf8().right(15);
    pthread_setname_np(m_thread.native_handle(), name.constData());
}

SerialQueue::~SerialQueue() {
    {
        std::lock_guard lock(m_lock);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

SerialQueue& SerialQueue::io() {
    // Never destroyed: a task may still wait on the main thread when the process ends, and
    // joining the worker then would hang the exit.
    static SerialQueue* const queue = new SerialQueue(QStringLiteral("day.ombrina.io"));
    return *queue;
}

void SerialQueue::post(std::function<void()> task) {
    {
        std::lock_guard lock(m_lock);
        m_tasks.push_back(std::move(task));
        ++m_posted;
    }
    m_wake.notify_one();
}

void SerialQueue::drain() {
    if (isCurrent()) return;
    std::unique_lock lock(m_lock);
    const std::uint64_t target = m_posted;
    m_progress.wait(lock, [&] { return m_finished >= target; });
}

void SerialQueue::run() {
    std::unique_lock lock(m_lock);
    for (;;) {
        m_wake.wait(lock, [&] { return m_stopping || !m_tasks.empty(); });
        if (m_tasks.empty()) return;
        std::function<void()> task = std::move(m_tasks.front());
        m_tasks.pop_front();
        lock.unlock();
        try {
            task();
        } catch (...) {
            // The task's owner reports its own failures; the queue only keeps running.
        }
        task = nullptr; // release what the task captured before others are told it finished
        lock.lock();
        ++m_finished;
        m_progress.notify_all();
    }
}
