// Checking the product's update feed.
#include "updates/UpdatesFeed.h"

#include "design/Desktop.h"
#include "language/L.h"
#include "model/Defaults.h"

#include <QApplication>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <chrono>
#include <cmath>

// Runs update checks around one network reply at a time. Checks by hand and timed checks meet in
// check(); the reply's finished signal leads to answered(), which sorts the result into failed,
// current or newer, and report() emits that outcome and picks the dialog, if one is due. m_started
// and m_reply together decide whether a check by hand may begin, and m_schedule numbers the timers
// so that outdated ones do nothing. startUpdater() has to come first: before it, a check by hand
// returns at once and no automatic check is planned.
const QString FeedUpdater::automaticKey = QStringLiteral("automaticUpdateChecks");

namespace {

// Thirty seconds. Qt aborts a transfer when no bytes move for this long, so a silent server ends
// the check through finished like other failures.
constexpr int kTimeoutMs = 30000;

} // namespace

FeedUpdater::FeedUpdater(const QUrl& feed, const QString& version, const QString& build,
                         QObject* parent)
    : Updater(parent), m_feed(feed), m_version(version), m_build(build) {
    // Seconds are rounded to whole milliseconds, so firstDelay of 10 becomes 10000. Passing this
    // as the context drops pending work when the updater is destroyed.
    after = [this](double seconds, std::function<void()> work) {
        QTimer::singleShot(std::chrono::milliseconds(std::llround(seconds * 1000)),
                           Qt::VeryCoarseTimer, this, std::move(work));
    };
    openPage = [](const QUrl& page) { Desktop::shared().openUrl(page); };
    // An answer from another address than the feed's is no answer of ours.
    m_network.setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

void FeedUpdater::startUpdater() {
    if (m_started) return;
    // Set before the signal, so canCheckForUpdates() already answers true for whoever listens.
    m_started = true;
    emit canCheckForUpdatesChanged(canCheckForUpdates());
    if (automaticallyChecksForUpdates()) scheduleAutomatic(firstDelay);
}

bool FeedUpdater::canCheckForUpdates() const {
    return m_started && !m_reply;
}

bool FeedUpdater::automaticallyChecksForUpdates() const {
    return Defaults::shared().flag(automaticKey, false);
}

void FeedUpdater::setAutomaticallyChecksForUpdates(bool on) {
    if (on == automaticallyChecksForUpdates()) return;
    Defaults::shared().set(automaticKey, on);
    emit automaticallyChecksForUpdatesChanged(on);
    // Outdates a timer still waiting. Started with checks on, the timer holds 1; switching off
    // makes the count 2, switching on again makes it 3 here and 4 in scheduleAutomatic(), so the
    // first timer finds 4 and stops.
    ++m_schedule;
    if (on && m_started) scheduleAutomatic(firstDelay);
}

void FeedUpdater::scheduleAutomatic(double seconds) {
    const quint64 schedule = ++m_schedule;
    after(seconds, [self = QPointer<FeedUpdater>(this), schedule] {
        if (!self || schedule != self->m_schedule || !self->automaticallyChecksForUpdates()) return;
        self->check(false);
        // Planned even if check() returned early because a reply was pending; the skipped turn is
        // then made up one interval, 86400 seconds, later.
        self->scheduleAutomatic(interval);
    });
}

void FeedUpdater::checkForUpdates() {
    if (!canCheckForUpdates()) return;
    check(true);
}

void FeedUpdater::check(bool byUser) {
    if (m_reply) return;
    QNetworkRequest request(m_feed);
    request.setTransferTimeout(kTimeoutMs);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("OmbrinaDay/%1 (%2)").arg(m_version, m_build));
    QNetworkReply* reply = m_network.get(request);
    setChecking(reply);
    // Stops an answer while it is still arriving, once more than 65536 bytes wait unread, so a
    // long body can't fill memory. abort() ends in finished, and so in answered().
    connect(reply, &QNetworkReply::readyRead, this, [reply] {
        if (reply->bytesAvailable() > maximumFeed) reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, byUser] { answered(byUser); });
}

void FeedUpdater::setChecking(QNetworkReply* reply) {
    // Compares the state before and after the change, so the signal goes out only on a real
    // switch: false when a started updater gets a reply, true when the reply is cleared.
    const bool could = canCheckForUpdates();
    m_reply = reply;
    if (could != canCheckForUpdates()) emit canCheckForUpdatesChanged(canCheckForUpdates());
}

void FeedUpdater::answered(bool byUser) {
    QNetworkReply* reply = m_reply;
    if (!reply) return;
    // Deletion waits for the event loop, so error, detail and body can still be read below.
    reply->deleteLater();
    const bool ok = reply->error() == QNetworkReply::NoError &&
                    reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
    const QString error = ok ? QString() : failureText(reply->error());
    const QString detail = reply->errorString();
    // Reads one byte past the limit to tell a full feed from a longer one: 65536 bytes pass, 65537
    // fail the size test below.
    const QByteArray body = ok ? reply->read(maximumFeed + 1) : QByteArray();
    // Cleared before report(), so a new check is possible while the dialog is open.
    setChecking(nullptr);
    if (!ok || body.size() > maximumFeed) {
        report(byUser, Outcome::failed, std::nullopt, ok ? unreadable() : error,
               ok ? QString() : detail);
        return;
    }
    const auto release = parse(body);
    if (!release) {
        report(byUser, Outcome::failed, std::nullopt, unreadable(), QString());
        return;
    }
    const bool later = newer(release->version, release->build, m_version, m_build);
    report(byUser, later ? Outcome::newer : Outcome::current, release, QString(), QString());
}

QString FeedUpdater::failureText(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
        return L("Нет подключения к сети. Проверьте подключение и попробуйте позже.");
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    default:
        return L("Сервер обновлений сейчас недоступен. Попробуйте позже.");
    }
}

QString FeedUpdater::unreadable() {
    return L("Ответ сервера обновлений не удалось прочитать. Попробуйте позже.");
}

void FeedUpdater::report(bool byUser, Outcome outcome, const std::optional<Release>& release,
                         const QString& error, const QString& detail) {
    // Sent even when an automatic check shows no dialog. For current the release is withheld,
    // although parsing gave one.
    emit checked(outcome, outcome == Outcome::newer ? release : std::nullopt);
    QWidget* window = QApplication::activeWindow();
    switch (outcome) {
    case Outcome::newer: {
        // Copied for the callback, which may run after the release reference has ended.
        const QUrl page = release->page;
        Desktop::shared().ask(
            window, L("Доступна новая версия Ombrina Day"),
            L("Версия %@ уже на сайте. Открыть страницу загрузки?", release->version),
            {L("Открыть страницу загрузки"), L("Позже")},
            [self = QPointer<FeedUpdater>(this), page](int button) {
                // Button 0 is the download choice. mayRelaunch is asked only after the user
                // agreed, and when it is unset the page opens.
                if (!self || button != 0) return;
                if (self->mayRelaunch && !self->mayRelaunch()) return;
                self->openPage(page);
            });
        return;
    }
    case Outcome::current:
        // An automatic check bothers nobody with good news.
        if (byUser)
            Desktop::shared().ask(window, L("У вас последняя версия"),
                                  L("Ombrina Day %@ — самая новая версия.", m_version), {L("ОК")},
                                  {});
        return;
    case Outcome::failed:
        if (byUser)
            Desktop::shared().tell(window, L("Не удалось проверить обновления"),
                                   error.isEmpty() ? L("Попробуйте позже.") : error, detail);
        return;
    }
}
