#pragma once
// A model on a temporary vault at a fixed time, and waiting helpers for the day page's tests.

#include "day/Today.h"
#include "design/WorkspaceSize.h"
#include "model/Model.h"
#include "model/Prefs.h"
#include "model/WallClock.h"
#include "storage/Entry.h"
#include "support/TestSupport.h"
#include "support/Typing.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace day_test {

/// Runs the event loop until `done` holds or five seconds pass; false on timeout.
inline bool waitFor(const std::function<bool()>& done, int ms = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms) return false;
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

using testing_support::typeText;

using testing_support::settle;

/// Noon of a day key, or `hour`:`minute` on it.
inline Date at(const QString& key, int hour = 12, int minute = 0) {
    return *wallClock(*Date::parse(key), hour, minute);
}

inline Entry task(const QString& title, const QString& date, bool main = false, bool done = false) {
    Entry e(Kind::task, title);
    if (!date.isEmpty()) e.set(QStringLiteral("date"), date);
    if (main) e.set(QStringLiteral("main"), QStringLiteral("yes"));
    if (done) e.set(QStringLiteral("done"), QStringLiteral("yes"));
    return e;
}

inline Entry dayRecord(const QString& key) {
    Entry e(Kind::day, key, key);
    return e;
}

class DayFixture : public ::testing::Test {
  protected:
    static constexpr const char* kToday = "2025-03-12";

    void SetUp() override {
        prefs().clear();
        m_now = at(QString::fromLatin1(kToday), 10, 0);
        model.clock = [this] { return m_now; };
    }

    /// Writes the records into the vault and opens it, viewing today.
    void open(const QList<Entry>& records) {
        for (const Entry& e : records)
            testing_support::writeFile(vault.path() + u'/' + e.path, e.encoded());
        model.open(vault.path(), true);
        ASSERT_TRUE(waitFor([this] { return !model.busy() && model.disk(); }));
        settle();
    }

    /// Waits until the running commit has ended and the views followed.
    void saved() {
        ASSERT_TRUE(waitFor([this] { return !model.saving(); }));
        settle();
    }

    void setNow(const Date& now) {
        m_now = now;
        model.setNow(now);
    }

    /// The day page at the width of the pane's main column, shown in an active window.
    std::unique_ptr<Today> page(const WorkspaceSize& size, int height = 1000) {
        auto p = std::make_unique<Today>(&model);
        p->setMetrics(size);
        p->resize(int(size.primary()), height);
        p->show();
        QApplication::setActiveWindow(p.get());
        settle();
        return p;
    }

    Entry row(const QString& path) const { return model.snap().rows.value(path); }

    QList<Entry> rowsOf(Kind kind) const {
        QList<Entry> out;
        for (const Entry& e : model.snap().rows)
            if (e.kind() == kind) out.append(e);
        return out;
    }

    QTemporaryDir vault;
    Model model;
    Date m_now;
    WorkspaceSize wide{1200, 800, 0};
    WorkspaceSize narrow{640, 700, 0};
};

} // namespace day_test
