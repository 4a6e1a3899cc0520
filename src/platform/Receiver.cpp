// Posting from background threads to a live object, and the one blocking question.
#include "platform/Receiver.h"

#include <QMetaObject>

#include <condition_variable>
#include <list>
#include <mutex>
#include <optional>

struct Receiver::State {
    std::mutex lock;
    QObject* target = nullptr;
};

namespace {

/// One question a background thread waits on.
struct Reply {
    std::mutex lock;
    std::condition_variable answered;
    std::optional<bool> answer;

    void give(bool value) {
        {
            std::lock_guard guard(lock);
            if (answer) return;
            answer = value;
        }
        answered.notify_all();
    }
};

/// Answers false when the last copy of the question's callback goes away unanswered.
struct Answer {
    std::shared_ptr<Reply> reply;
    explicit Answer(std::shared_ptr<Reply> r) : reply(std::move(r)) {}
    ~Answer() { reply->give(false); }
    Answer(const Answer&) = delete;
    Answer& operator=(const Answer&) = delete;
};

std::mutex s_questionsLock;
std::list<std::weak_ptr<Reply>> s_questions;
bool s_declined = false;

} // namespace

Receiver::Receiver(QObject* target) : m_state(std::make_shared<State>()) {
    m_state->target = target;
}

Receiver::~Receiver() {
    std::lock_guard guard(m_state->lock);
    m_state->target = nullptr;
}

void Receiver::Port::post(std::function<void()> work) const {
    // Posting under the lock keeps the target alive until the event is queued; an object's
    // queued events are dropped when it is destroyed.
    std::lock_guard guard(m_state->lock);
    if (m_state->target)
        QMetaObject::invokeMethod(m_state->target, std::move(work), Qt::QueuedConnection);
}

bool Receiver::Port::ask(std::function<void(std::function<void(bool)>)> question) const {
    auto reply = std::make_shared<Reply>();
    {
        std::lock_guard guard(s_questionsLock);
        if (s_declined) return false;
        s_questions.push_back(reply);
    }
    {
        std::shared_ptr<Answer> answer(new Answer(reply));
        post([question = std::move(question), answer] {
            question([answer](bool yes) { answer->reply->give(yes); });
        });
    } // from here only the posted work (or nothing, if it was dropped) holds the answer
    std::unique_lock wait(reply->lock);
    reply->answered.wait(wait, [&] { return reply->answer.has_value(); });
    const bool result = *reply->answer;
    wait.unlock();
    std::lock_guard guard(s_questionsLock);
    s_questions.remove_if([&](const std::weak_ptr<Reply>& q) {
        auto held = q.lock();
        return !held || held == reply;
    });
    return result;
}

void Receiver::declineAll() {
    std::list<std::weak_ptr<Reply>> waiting;
    {
        std::lock_guard guard(s_questionsLock);
        s_declined = true;
        waiting.swap(s_questions);
    }
    for (const auto& q : waiting)
        if (auto reply = q.lock()) reply->give(false);
}
