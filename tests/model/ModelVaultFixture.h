#pragma once
// A model on a temporary vault for the model tests: fake dialogs, a hand-driven timer, a stopped
// clock, and helpers to write record files and wait for the storage queue.

#include "QtPrinting.h"
#include "model/Dialogs.h"
#include "model/Model.h"
#include "model/Prefs.h"
#include "platform/SerialQueue.h"
#include "storage/Disk.h"
#include "storage/VaultError.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace model_test {

/// Answers the model's panels and question as the test says, and records what was asked.
struct FakeDialogs : Dialogs {
    std::optional<QString> newFolder; ///< the save panel's answer
    std::optional<QString> folder;    ///< the open panel's answer
    int button = 0;                   ///< the alert's answer; -1 closes it without a choice
    bool dropQuestion = false;        ///< lose the alert's callback without answering
    QStringList asked;                ///< every alert message
    QStringList buttons;              ///< the last alert's buttons
    QStringList panels;               ///< the titles or prompts of the panels shown

    void chooseNewFolder(const QString& title, const QString& name, const QString& prompt,
                         std::function<void(std::optional<QString>)> done) override {
        panels << title << name << prompt;
        done(newFolder);
    }
    void chooseFolder(const QString& prompt,
                      std::function<void(std::optional<QString>)> done) override {
        panels << prompt;
        done(folder);
    }
    void ask(const QString& message, const QString&, const QStringList& shown,
             std::function<void(int)> done) override {
        asked << message;
        buttons = shown;
        if (!dropQuestion) done(button);
    }
};

/// Delayed work run by hand: `advance` moves a virtual clock and runs what came due, in order.
class FakeTimers {
  public:
    void attach(Model& m) {
        m.after = [this](double seconds, std::function<void()> work) {
            m_items.push_back({m_now + seconds, m_order++, std::move(work)});
        };
    }
    void advance(double seconds) {
        const double end = m_now + seconds + 1e-9;
        for (;;) {
            auto next = m_items.end();
            for (auto it = m_items.begin(); it != m_items.end(); ++it)
                if (it->due <= end && (next == m_items.end() || it->due < next->due ||
                                       (it->due == next->due && it->order < next->order)))
                    next = it;
            if (next == m_items.end()) break;
            m_now = std::max(m_now, next->due);
            auto work = std::move(next->work);
            m_items.erase(next);
            work();
        }
        m_now = end - 1e-9;
    }
    /// Work still waiting, cancelled or not (a cancelled rescan does nothing when it runs).
    size_t waiting() const { return m_items.size(); }
    /// True when some work is due exactly `seconds` from now.
    bool dueIn(double seconds) const {
        return std::any_of(m_items.begin(), m_items.end(), [&](const Item& item) {
            return std::abs(item.due - m_now - seconds) < 1e-6;
        });
    }

  private:
    struct Item {
        double due;
        quint64 order;
        std::function<void()> work;
    };
    double m_now = 0;
    quint64 m_order = 0;
    std::vector<Item> m_items;
};

using testing_support::waitUntil;

/// Holds the storage queue until released, so the test can act while work waits behind it.
class QueueBlocker {
  public:
    QueueBlocker() {
        SerialQueue::io().post([state = m_state] {
            std::unique_lock lock(state->lock);
            state->entered = true;
            state->changed.notify_all();
            state->changed.wait(lock, [&] { return state->released; });
        });
        std::unique_lock lock(m_state->lock);
        m_state->changed.wait(lock, [&] { return m_state->entered; });
    }
    ~QueueBlocker() { release(); }
    void release() {
        std::lock_guard lock(m_state->lock);
        m_state->released = true;
        m_state->changed.notify_all();
    }

  private:
    struct State {
        std::mutex lock;
        std::condition_variable changed;
        bool entered = false;
        bool released = false;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

/// A task record with the given header values.
inline Entry makeTask(const QString& title, const QList<std::pair<QString, QString>>& values = {}) {
    Entry e(Kind::task, title);
    for (const auto& [key, value] : values)
        e.set(key, value);
    return e;
}

class ModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing_support::isolateSettings();
        prefs().sync();
        start = Date::now();
        model = std::make_unique<Model>();
        model->dialogs = dialogs;
        model->clock = [this] { return start; };
        timers.attach(*model);
        QObject::connect(model.get(), &Model::changed, model.get(), [this](Model::Field f) {
            if (f == Model::Field::busy && model->busy()) ++busyRuns;
        });
    }
    void TearDown() override {
        model.reset();
        SerialQueue::io().drain();
    }

    QString vault() const { return m_dir.path(); }
    QString path(const QString& relative) const { return m_dir.path() + '/' + relative; }

    /// Writes the record's file as another program would and returns it as a scan reads it.
    Entry put(const Entry& record, const QString& folder = QString()) {
        const QString base = folder.isEmpty() ? vault() : folder;
        const QByteArray bytes = record.encoded();
        testing_support::writeFile(base + '/' + record.path, bytes);
        return *Entry::read(record.path, bytes);
    }
    QByteArray bytesOf(const QString& relative) const {
        return testing_support::readFile(path(relative));
    }

    /// Opens the vault folder and waits for the open to end.
    void openVault(const QString& folder = QString(), bool first = false) {
        model->open(folder.isEmpty() ? vault() : folder, first);
        ASSERT_TRUE(waitUntil([&] { return !model->busy(); }));
    }
    /// Waits until no open, rescan or commit runs.
    bool settle() {
        return waitUntil([&] { return !model->busy() && !model->saving(); });
    }
    /// The record now in the snapshot.
    Entry row(const QString& relative) const { return model->snap().rows.value(relative); }

    QTemporaryDir m_dir;
    std::shared_ptr<FakeDialogs> dialogs = std::make_shared<FakeDialogs>();
    FakeTimers timers;
    Date start;
    std::unique_ptr<Model> model;
    int busyRuns = 0; ///< how often `busy` was raised: opens and rescans started
};

} // namespace model_test
