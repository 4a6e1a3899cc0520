#pragma once
// Hands results from background work back to an object on its own thread, and only while that
// object exists. The object keeps a `Receiver` as a member; background tasks carry its `Port`.

#include <QObject>

#include <functional>
#include <memory>

class Receiver {
    struct State;

  public:
    /// A copyable handle for background tasks.
    class Port {
      public:
        /// Queues `work` to run on the target's thread. Dropped when the target is gone.
        void post(std::function<void()> work) const;
        /// From a background thread: runs `question` on the target's thread and waits for the
        /// answer it passes to its callback. False when the target is gone, when the callback
        /// is dropped without an answer, or when questions are declined because the process
        /// quits. Never call it on the target's own thread.
        bool ask(std::function<void(std::function<void(bool)>)> question) const;

      private:
        friend class Receiver;
        explicit Port(std::shared_ptr<State> state) : m_state(std::move(state)) {}
        std::shared_ptr<State> m_state;
    };

    explicit Receiver(QObject* target);
    /// Closes the receiver: nothing posted from now on reaches the target.
    ~Receiver();
    Receiver(const Receiver&) = delete;
    Receiver& operator=(const Receiver&) = delete;

    Port port() const { return Port(m_state); }

    /// Answers every question a background thread waits on with false, and every later one
    /// at once; used when the process quits so that no worker waits on the main thread.
    static void declineAll();

  private:
    std::shared_ptr<State> m_state;
};
