// The update wrapper and our feed updater: one start, the relaunch refused while work is open,
// and a check against a feed served on 127.0.0.1 that reports a newer version and downloads
// nothing.
#include "AppTestSupport.h"

#include "updates/UpdateButton.h"
#include "updates/UpdateSettings.h"
#include "updates/Updates.h"
#include "updates/UpdatesFeed.h"

#include <QCheckBox>
#include <QHostAddress>
#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

using namespace app_test;

/// An updater the test drives: counts starts and checks, reports states when told.
struct ScriptedUpdater : Updater {
    int starts = 0;
    int checks = 0;
    // Nothing but report() changes this. Starting the updater leaves it false, so a test that
    // wants checks to be possible must call report(true) itself.
    bool can = false;
    bool automatic = false;
    void startUpdater() override { ++starts; }
    void checkForUpdates() override { ++checks; }
    bool canCheckForUpdates() const override { return can; }
    bool automaticallyChecksForUpdates() const override { return automatic; }
    // Emits on every call, even when the value stays the same. The field is written first, so a
    // slot that reads automaticallyChecksForUpdates() back sees the new value.
    void setAutomaticallyChecksForUpdates(bool on) override {
        automatic = on;
        emit automaticallyChecksForUpdatesChanged(on);
    }
    // Plays the part of an updater whose readiness changes. The value is stored before the signal
    // goes out, because a listener may ask canCheckForUpdates() instead of using the argument.
    void report(bool now) {
        can = now;
        emit canCheckForUpdatesChanged(now);
    }
};

/// A small HTTP server on 127.0.0.1 that answers every request with one body and counts them.
class FeedServer : public QObject {
  public:
    explicit FeedServer(QByteArray body, int status = 200)
        : m_body(std::move(body)), m_status(status) {
        // One newConnection signal may stand for several waiting sockets, so the loop drains the
        // queue until nextPendingConnection() returns null.
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                serve(socket);
        });
        // Port 0 lets the system pick a free port, so test runs side by side do not collide. url()
        // reads the chosen port back and is therefore meaningful only once listening has
        // succeeded.
        m_server.listen(QHostAddress::LocalHost, 0);
    }
    QUrl url(const QString& path = QStringLiteral("/feed.json")) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }
    bool listening() const { return m_server.isListening(); }
    // The first line of each request answered, in order. Its size is how the tests show that no
    // further request was made.
    QStringList requests;

  private:
    void serve(QTcpSocket* socket) {
        // A request may arrive in several pieces, so the bytes gather across readyRead signals.
        // The lambda holds the shared pointer, which keeps the buffer alive as long as the
        // connection and gives every socket its own.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            buffer->append(socket->readAll());
            // The empty line ends the HTTP headers. Until it arrives there is nothing to answer,
            // and the next readyRead tries again.
            if (!buffer->contains("\r\n\r\n")) return;
            requests << QString::fromLatin1(buffer->left(buffer->indexOf("\r\n")));
            const QByteArray reason = m_status == 200 ? "OK" : "Error";
            // Content-Length counts the bytes of the body, not its characters, so the client can
            // tell a complete answer from one that was cut off.
            socket->write("HTTP/1.1 " + QByteArray::number(m_status) + " " + reason +
                          "\r\nContent-Type: application/json\r\nContent-Length: " +
                          QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n" +
                          m_body);
            // Closes only after the pending bytes are written; abort() here would drop the answer.
            socket->disconnectFromHost();
        });
        // The socket is emitting this signal itself, so it is deleted later from the event loop
        // and not inside its own call.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    QTcpServer m_server;
    QByteArray m_body;
    int m_status;
};

// Newer than the 0.1.0 build 3 that the feed tests pass as the running version. The page address
// here is the one a test later expects to see opened.
const QByteArray kNewer =
    R"({"version": "0.2.0", "build": "7", "page": "https://ombrina.day/download"})";

class UpdatesTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        // Updates takes ownership of what the factory returns; the fixture keeps a bare pointer to
        // steer it. That pointer is null until the factory has run, hence the ASSERT_NE checks
        // before its first use.
        updates = std::make_unique<Updates>([this] {
            auto made = std::make_unique<ScriptedUpdater>();
            updater = made.get();
            return made;
        });
        // Records the message instead of showing it. Both parts are joined with a bar so that one
        // comparison covers the title and the explanation.
        updates->alert = [this](const QString& message, const QString& informative) {
            alerts << message + QStringLiteral(" | ") + informative;
        };
    }
    void TearDown() override {
        // Goes before the base teardown, while the fixture its callbacks capture is still whole.
        // After this line `updater` points at a destroyed object.
        updates.reset();
        AppTest::TearDown();
    }

    std::unique_ptr<Updates> updates;
    ScriptedUpdater* updater = nullptr;
    QStringList alerts;
};

TEST_F(UpdatesTest, ASecondStartDoesNothing) {
    Model journal;
    int canChanges = 0;
    QObject::connect(updates.get(), &Updates::canCheckChanged, [&] { ++canChanges; });
    EXPECT_FALSE(updates->canCheck());
    updates->start(&journal);
    updates->start(&journal);
    ASSERT_NE(updater, nullptr);
    EXPECT_EQ(updater->starts, 1);
    // A second subscription would pass this one report on twice and leave canChanges at 2.
    updater->report(true);
    EXPECT_TRUE(updates->canCheck());
    EXPECT_EQ(canChanges, 1); // one subscription, not two
    updater->report(false);
    EXPECT_EQ(canChanges, 2);
    updates->setAutomatic(true);
    EXPECT_TRUE(updates->automatic());
}

TEST_F(UpdatesTest, TheControllerExistsBeforeStartButReportsNothing) {
    // A check asked for before start() still reaches the updater, and does not start it as a side
    // effect.
    updates->check();
    ASSERT_NE(updater, nullptr);
    EXPECT_EQ(updater->checks, 1);
    EXPECT_EQ(updater->starts, 0);
    updater->report(true);
    EXPECT_FALSE(updates->canCheck()); // not subscribed before start
}

TEST_F(UpdatesTest, RelaunchAllowedOnlyWithNothingOpen) {
    EXPECT_TRUE(updates->allowsRelaunch()); // no model yet
    Model journal;
    journal.setShowWelcome(false);
    updates->start(&journal);
    EXPECT_TRUE(updates->allowsRelaunch());
    EXPECT_TRUE(alerts.isEmpty());

    // `make` opens some work and `undo` closes it. All cases run in turn on the same journal, so
    // an `undo` that left something open would spoil the cases after it.
    struct Case {
        const char* name;
        std::function<void()> make;
        std::function<void()> undo;
    };
    const Case cases[] = {
        {"saving", [&] { journal.setSaving(true); }, [&] { journal.setSaving(false); }},
        {"busy", [&] { journal.setBusy(true); }, [&] { journal.setBusy(false); }},
        {"panel", [&] { journal.setPanel(Panel(Panel::help)); },
         [&] { journal.setPanel(std::nullopt); }},
        {"practice panel",
         [&] {
             journal.setRequestedPractice(
                 Model::PracticeRequest{QStringLiteral("focus"), Page::today});
             journal.beginRequestedPractice();
             // ASSERT_NE returns from this lambda only, not from the test. It keeps the next line
             // from using a null practice model.
             ASSERT_NE(journal.practice(), nullptr);
             // The panel is set on the practice model while the journal has none, so the refusal
             // shows that the practice run is looked at too.
             journal.practice()->setPanel(Panel(Panel::walkthrough));
         },
         [&] { journal.practice()->leaveDemo(); }},
    };
    for (const Case& c : cases) {
        alerts.clear();
        c.make();
        EXPECT_FALSE(updates->allowsRelaunch()) << c.name;
        ASSERT_EQ(alerts.size(), 1) << c.name;
        EXPECT_EQ(alerts[0], QStringLiteral("Сначала завершите работу с записью | После сохранения "
                                            "снова выберите «Проверить обновления…»."))
            << c.name;
        c.undo();
        // Cleared again so that the last check proves an allowed relaunch raises no message, and
        // that an earlier refusal does not stick.
        alerts.clear();
        EXPECT_TRUE(updates->allowsRelaunch()) << c.name;
        EXPECT_TRUE(alerts.isEmpty()) << c.name;
    }
}

TEST_F(UpdatesTest, ButtonAndSwitchMirrorTheUpdater) {
    // Built before start() on purpose: the button must begin disabled and then follow the updater
    // without the section being rebuilt.
    UpdateSettings section(*updates);
    UpdateButton* button = section.button();
    EXPECT_FALSE(button->isEnabled()); // before start
    EXPECT_EQ(button->text(), QStringLiteral("Проверить обновления…"));
    EXPECT_EQ(section.title(), QStringLiteral("Обновления"));
    EXPECT_TRUE(section.caption()->text().contains(QStringLiteral("ombrina.day")));
    Model journal;
    updates->start(&journal);
    updater->report(true);
    EXPECT_TRUE(button->isEnabled());
    button->click();
    EXPECT_EQ(updater->checks, 1);
    updater->report(false);
    EXPECT_FALSE(button->isEnabled());

    EXPECT_FALSE(section.automaticSwitch()->isChecked());
    section.automaticSwitch()->click();
    EXPECT_TRUE(updater->automatic);
    EXPECT_TRUE(section.automaticSwitch()->isChecked());
    // The other direction: the change is made on the updater, not by a click, and has to reach the
    // switch through the signal.
    updater->setAutomaticallyChecksForUpdates(false);
    EXPECT_FALSE(section.automaticSwitch()->isChecked());
}

TEST(FeedParsing, AcceptsOnlyOurFeedWithAWebPage) {
    struct Case {
        const char* name;
        QByteArray feed;
        bool valid;
    };
    // The odd versions are ones a lenient number parser could let through: QString::toInt accepts
    // a leading plus and surrounding spaces, and QChar::isDigit is true for Arabic-Indic digits.
    // In the raw strings \n stays an escape for the JSON parser, which turns it into a real line
    // break. 12345678901 does not fit a 32-bit integer.
    const Case cases[] = {
        {"complete", kNewer, true},
        {"no build", R"({"version": "1.2", "page": "https://ombrina.day/d"})", true},
        {"not JSON", "<html>", false},
        {"a list", "[1, 2]", false},
        {"version not numeric", R"({"version": "1.x", "page": "https://ombrina.day/d"})", false},
        {"version with line breaks", R"({"version": "9\n\n\n.0", "page": "https://ombrina.day/d"})",
         false},
        {"version with spaces", R"({"version": " 1. 2 ", "page": "https://ombrina.day/d"})", false},
        {"version with a plus", R"({"version": "+1.2", "page": "https://ombrina.day/d"})", false},
        {"version with a minus", R"({"version": "1.-2", "page": "https://ombrina.day/d"})", false},
        {"version with an empty part", R"({"version": "1..2", "page": "https://ombrina.day/d"})",
         false},
        {"version empty", R"({"version": "", "page": "https://ombrina.day/d"})", false},
        {"version in other digits", R"({"version": "١.٢", "page": "https://ombrina.day/d"})",
         false},
        {"version too long a part", R"({"version": "1.12345678901", "page": "https://o.day/d"})",
         false},
        {"build with a plus", R"({"version": "1.2", "build": "+3", "page": "https://o.day/d"})",
         false},
        {"page a file", R"({"version": "1.2", "page": "file:///bin/sh"})", false},
        {"page plain http", R"({"version": "1.2", "page": "http://ombrina.day/d"})", false},
        {"no page", R"({"version": "1.2"})", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FeedUpdater::parse(c.feed).has_value(), c.valid) << c.name;
}

TEST(FeedParsing, ComparesVersionsNumberByNumberThenBuilds) {
    struct Case {
        const char *version, *build, *running, *runningBuild;
        bool newer;
    };
    // 0.10 beats 0.9 because 10 is greater than 9, though as text it would sort first. 0.1 equals
    // 0.1.0, a missing part counting as zero. The build decides only between equal versions: 0.2.0
    // build 1 beats 0.1.0 build 9, and an empty build does not beat build 3.
    const Case cases[] = {
        {"0.2.0", "1", "0.1.0", "9", true},  {"0.10", "1", "0.9", "1", true},
        {"0.1.0", "2", "0.1.0", "1", true},  {"0.1", "1", "0.1.0", "1", false},
        {"0.1.0", "1", "0.2.0", "1", false}, {"1.0", "", "1.0", "3", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FeedUpdater::newer(QString::fromLatin1(c.version), QString::fromLatin1(c.build),
                                     QString::fromLatin1(c.running),
                                     QString::fromLatin1(c.runningBuild)),
                  c.newer)
            << c.version << " vs " << c.running;
}

class FeedTest : public AppTest {
  protected:
    /// Runs a check by hand and waits for its outcome.
    FeedUpdater::Outcome checkOnce(FeedUpdater& feed) {
        std::optional<FeedUpdater::Outcome> outcome;
        QObject::connect(&feed, &FeedUpdater::checked, &feed,
                         [&](FeedUpdater::Outcome o, const auto&) { outcome = o; });
        feed.checkForUpdates();
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value. On a timeout the test is already marked as failed, and `failed` is
        // returned merely to have an outcome.
        EXPECT_TRUE(waitUntil([&] { return outcome.has_value(); }, 10000));
        return outcome.value_or(FeedUpdater::Outcome::failed);
    }
};

TEST_F(FeedTest, ACheckReportsANewerVersionAndDownloadsNothing) {
    FeedServer server(kNewer);
    ASSERT_TRUE(server.listening());
    FeedUpdater feed(server.url(), QStringLiteral("0.1.0"), QStringLiteral("3"));
    QList<QUrl> pages;
    // Collects the addresses, so no browser starts during the test.
    feed.openPage = [&](const QUrl& page) { pages << page; };
    int relaunchQuestions = 0;
    feed.mayRelaunch = [&] {
        ++relaunchQuestions;
        return true;
    };
    EXPECT_FALSE(feed.canCheckForUpdates()); // not started
    feed.startUpdater();
    ASSERT_TRUE(feed.canCheckForUpdates());

    EXPECT_EQ(checkOnce(feed), FeedUpdater::Outcome::newer);
    EXPECT_EQ(server.requests, QStringList{QStringLiteral("GET /feed.json HTTP/1.1")});
    ASSERT_EQ(desktop->questions.size(), 1);
    EXPECT_EQ(desktop->questions[0].message, QStringLiteral("Доступна новая версия Ombrina Day"));
    EXPECT_TRUE(desktop->questions[0].informative.contains(QStringLiteral("0.2.0")));
    EXPECT_TRUE(pages.isEmpty()); // nothing opens before the user agrees
    // The question is still unanswered here, yet another check is possible.
    EXPECT_TRUE(feed.canCheckForUpdates());

    // "Later": nothing. Agreeing: the download page opens in the browser, nothing is fetched.
    desktop->questions[0].done(1);
    EXPECT_TRUE(pages.isEmpty());
    EXPECT_EQ(checkOnce(feed), FeedUpdater::Outcome::newer);
    // Answer 0 agrees and answer 1 puts it off. Questions pile up in the list, so the second
    // check's question is at index 1.
    desktop->questions[1].done(0);
    // One call after two answers: putting the update off did not ask about a relaunch, agreeing
    // did.
    EXPECT_EQ(relaunchQuestions, 1);
    EXPECT_EQ(pages, QList<QUrl>{QUrl(QStringLiteral("https://ombrina.day/download"))});
    // Gives a stray request the chance to show up before the count. The two requests are the two
    // checks.
    QApplication::processEvents();
    EXPECT_EQ(server.requests.size(), 2);
}

TEST_F(FeedTest, ARefusedRelaunchOpensNothing) {
    FeedServer server(kNewer);
    FeedUpdater feed(server.url(), QStringLiteral("0.1.0"), QStringLiteral("3"));
    QList<QUrl> pages;
    feed.openPage = [&](const QUrl& page) { pages << page; };
    feed.mayRelaunch = [] { return false; };
    feed.startUpdater();
    EXPECT_EQ(checkOnce(feed), FeedUpdater::Outcome::newer);
    // The user agrees, but mayRelaunch says no, and that alone must keep the page closed.
    desktop->questions[0].done(0);
    EXPECT_TRUE(pages.isEmpty());
}

TEST_F(FeedTest, CurrentVersionAndFailuresAreToldOnlyForAChecksByHand) {
    {
        // Same version and same build as the running one, so neither comparison finds anything
        // newer.
        FeedServer server(R"({"version": "0.1.0", "build": "3", "page": "https://ombrina.day/d"})");
        FeedUpdater feed(server.url(), QStringLiteral("0.1.0"), QStringLiteral("3"));
        feed.startUpdater();
        EXPECT_EQ(checkOnce(feed), FeedUpdater::Outcome::current);
        ASSERT_EQ(desktop->questions.size(), 1);
        EXPECT_EQ(desktop->questions[0].message, QStringLiteral("У вас последняя версия"));
    }
    // The next block again expects exactly one question, at index 0.
    desktop->questions.clear();
    {
        FeedServer server("not found", 404);
        FeedUpdater feed(server.url(), QStringLiteral("0.1.0"), QStringLiteral("3"));
        feed.startUpdater();
        EXPECT_EQ(checkOnce(feed), FeedUpdater::Outcome::failed);
        ASSERT_EQ(desktop->questions.size(), 1);
        EXPECT_EQ(desktop->questions[0].message, QStringLiteral("Не удалось проверить обновления"));
    }
}

TEST_F(FeedTest, AutomaticChecksFollowTheSettingAndStaySilentWithoutNews) {
    FeedServer server(R"({"version": "0.1.0", "build": "3", "page": "https://ombrina.day/d"})");
    FeedUpdater feed(server.url(), QStringLiteral("0.1.0"), QStringLiteral("3"));
    std::vector<double> delays;
    std::vector<std::function<void()>> due;
    // Stands in for the timer: delays[i] belongs to due[i], and the test runs the work by hand
    // instead of waiting.
    feed.after = [&](double seconds, std::function<void()> work) {
        delays.push_back(seconds);
        due.push_back(std::move(work));
    };
    feed.startUpdater();
    EXPECT_TRUE(due.empty()); // the setting is off by default
    std::optional<FeedUpdater::Outcome> outcome;
    // Connected here and not through checkOnce(), which would begin a check by hand, and those do
    // show a message.
    QObject::connect(&feed, &FeedUpdater::checked, &feed,
                     [&](FeedUpdater::Outcome o, const auto&) { outcome = o; });
    feed.setAutomaticallyChecksForUpdates(true);
    EXPECT_TRUE(QSettings().value(FeedUpdater::automaticKey).toBool());
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(delays[0], FeedUpdater::firstDelay);
    due[0]();
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }, 10000));
    EXPECT_EQ(*outcome, FeedUpdater::Outcome::current);
    EXPECT_TRUE(desktop->questions.isEmpty());
    EXPECT_EQ(server.requests.size(), 1);
    // By the time the outcome is known the next check is already scheduled, now with the regular
    // interval in place of the first delay.
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(delays[1], FeedUpdater::interval);

    // Turned off, a check that was due does nothing.
    feed.setAutomaticallyChecksForUpdates(false);
    // Work already handed to `after` cannot be taken back, so it has to do nothing by itself once
    // the setting is off. The request count stays at 1.
    due[1]();
    QApplication::processEvents();
    EXPECT_EQ(server.requests.size(), 1);
}

} // namespace
