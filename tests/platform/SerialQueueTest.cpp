// The storage queue, handing results back to the main thread, and waiting for writes at quit.
#include "platform/SerialQueue.h"
#include "platform/ProcessActivity.h"
#include "platform/QuitGuard.h"
#include "platform/Receiver.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <future>
#include <thread>
#include <vector>

namespace {

using testing_support::waitUntil;

} // namespace

// The tasks write order and worker without a lock. That works because one task runs at a time and
// the test reads both only after drain() returns.
TEST(SerialQueue, RunsTasksOneAfterAnotherOnItsOwnThread) {
    SerialQueue queue(QStringLiteral("test.queue"));
    std::vector<int> order;
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    std::thread::id worker;
    for (int i = 0; i < 50; ++i)
        queue.post([&, i] {
            // fetch_add returns the count before the increment, so any value other than 0 means
            // another task was still between its increment and its decrement.
            if (running.fetch_add(1) != 0) overlapped = true;
            order.push_back(i);
            worker = std::this_thread::get_id();
            running.fetch_sub(1);
        });
    // A task that throws must not stop the queue: the next one still appends 50, which makes 51
    // entries, 0 to 50.
    queue.post([] { throw std::runtime_error("abandoned"); });
    queue.post([&] { order.push_back(50); });
    queue.drain();
    ASSERT_EQ(order.size(), 51u);
    for (int i = 0; i <= 50; ++i)
        EXPECT_EQ(order[i], i);
    EXPECT_FALSE(overlapped);
    EXPECT_NE(worker, std::this_thread::get_id());
    EXPECT_FALSE(queue.isCurrent());
}

TEST(SerialQueue, DrainOnTheWorkerReturnsAndTheEndRunsWhatIsQueued) {
    // Declared outside the block so that it outlives the queue, whose destructor still runs tasks
    // that count here. The total is 1 from the task that drains plus 5 from the loop.
    std::atomic<int> done{0};
    {
        SerialQueue queue(QStringLiteral("test.queue"));
        queue.post([&] {
            queue.drain(); // would wait for itself
            ++done;
        });
        for (int i = 0; i < 5; ++i)
            queue.post([&] { ++done; });
    }
    EXPECT_EQ(done, 6);
}

TEST(Receiver, DeliversOnTheTargetsThreadOnlyWhileItExists) {
    auto target = std::make_unique<QObject>();
    auto receiver = std::make_unique<Receiver>(target.get());
    const Receiver::Port port = receiver->port();
    // A default-constructed id belongs to no thread, so it serves as the "not delivered yet" mark
    // for the wait below.
    std::thread::id ranOn;
    std::thread([&] { port.post([&] { ranOn = std::this_thread::get_id(); }); }).join();
    ASSERT_TRUE(waitUntil([&] { return ranOn != std::thread::id(); }));
    EXPECT_EQ(ranOn, std::this_thread::get_id());

    // Posted, then the target goes before the event loop delivers it.
    bool late = false;
    // The join guarantees that the closure is posted before the target goes, and no events are
    // processed in between, so it is still undelivered at the reset.
    std::thread([&] { port.post([&] { late = true; }); }).join();
    receiver.reset();
    target.reset();
    // The port outlives both the receiver and the target; posting through it now must simply drop
    // the closure.
    std::thread([&] { port.post([&] { late = true; }); }).join();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(late);
}

TEST(Receiver, AQuestionWaitsForTheAnswerGivenLater) {
    QObject target;
    Receiver receiver(&target);
    const Receiver::Port port = receiver.port();
    // Keeps the reply after the handler has returned, so ask() goes on blocking its own thread
    // until the test calls it.
    std::function<void(bool)> pending;
    auto answer = std::async(std::launch::async, [&] {
        return port.ask([&](std::function<void(bool)> reply) { pending = std::move(reply); });
    });
    ASSERT_TRUE(waitUntil([&] { return bool(pending); }));
    // A zero timeout only looks at the state: the question has been delivered, yet ask() has not
    // returned.
    EXPECT_EQ(answer.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
    pending(true);
    EXPECT_TRUE(answer.get());
}

TEST(Receiver, AQuestionNobodyAnswersIsDeclined) {
    struct Case {
        const char* name;
        bool destroyTarget;
    };
    for (const Case c : {Case{"the answer is dropped", false}, Case{"the target goes", true}}) {
        auto target = std::make_unique<QObject>();
        auto receiver = std::make_unique<Receiver>(target.get());
        const Receiver::Port port = receiver->port();
        std::atomic<bool> asked{false};
        auto answer = std::async(std::launch::async, [&] {
            // The handler lets its reply go without calling it, and ask() must take that as false
            // instead of waiting for ever.
            return port.ask([&](std::function<void(bool)>) { asked = true; });
        });
        // The other thread may reach ask() before or after the target is destroyed; both orders
        // must end in false.
        if (c.destroyTarget) {
            // Gone before the event loop delivers the question: its queued events go with it.
            receiver.reset();
            target.reset();
        } else {
            ASSERT_TRUE(waitUntil([&] { return asked.load(); })) << c.name;
        }
        EXPECT_FALSE(answer.get()) << c.name;
    }
}

TEST(ProcessActivity, WaitingEndsWhenTheLastActivityEnds) {
    std::promise<void> started;
    std::atomic<bool> finished{false};
    std::thread writer([&] {
        // Destroyed when the lambda returns, so after finished is set. Once waitForAll() sees it
        // gone, finished must be true.
        ProcessActivity writing(QStringLiteral("запись"));
        started.set_value();
        std::this_thread::yield();
        finished = true;
    });
    // Without this wait, waitForAll() could run before the activity exists and return at once.
    started.get_future().wait();
    ProcessActivity::waitForAll();
    EXPECT_TRUE(finished);
    writer.join();
    EXPECT_EQ(ProcessActivity::held(), 0);
}

TEST(QuitGuardDeathTest, TerminationQuitsThroughTheEventLoopAfterTheWrites) {
    // In this style the child process runs the test binary anew up to this statement, instead of
    // carrying on from a bare fork of a process that may have other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            auto* app = QCoreApplication::instance();
            std::atomic<bool> quitting{false};
            std::atomic<bool> written{false};
            QObject::connect(app, &QCoreApplication::aboutToQuit, [&] { quitting = true; });
            new QuitGuard(app);
            auto activity = std::make_unique<ProcessActivity>(QStringLiteral("запись"));
            std::thread writer([&] {
                // The write cannot finish before aboutToQuit is emitted, so exec() returning with
                // written set shows that quitting waited for the activity. Otherwise the child
                // exits with 3.
                while (!quitting)
                    std::this_thread::yield();
                // Set before the activity is released, since whoever waits for the activity may go
                // on as soon as it ends.
                written = true;
                activity.reset();
            });
            QTimer::singleShot(0, [] { ::raise(SIGTERM); });
            QCoreApplication::exec();
            const bool ok = written;
            writer.join();
            std::exit(ok ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

// Declining is for the end of the process and cannot be undone, so this runs last.
TEST(ReceiverZ, QuittingDeclinesQuestionsThatWait) {
    QObject target;
    Receiver receiver(&target);
    const Receiver::Port port = receiver.port();
    std::atomic<bool> asked{false};
    // Holding the reply keeps it from being dropped, so the false below comes from finishWrites()
    // and not from a lost answer.
    std::function<void(bool)> kept;
    auto answer = std::async(std::launch::async, [&] {
        return port.ask([&](std::function<void(bool)> reply) {
            kept = std::move(reply);
            asked = true;
        });
    });
    ASSERT_TRUE(waitUntil([&] { return asked.load(); }));
    QuitGuard::finishWrites();
    EXPECT_FALSE(answer.get());
    // This handler would say true, but questions asked after finishWrites() are declined as well.
    EXPECT_FALSE(port.ask([](std::function<void(bool)> reply) { reply(true); }));
}
