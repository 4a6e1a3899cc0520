#pragma once
// Our software updater: reads a small feed at the product's address over HTTP, compares its
// version with the running one and offers the download page. Nothing is downloaded or run;
// "install" opens the page in the browser after the user agrees.

#include "platform/ReleaseFeed.h"
#include "updates/UpdatesFramework.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <optional>

class FeedUpdater : public Updater {
    Q_OBJECT
  public:
    using Release = ReleaseFeed::Release;
    enum class Outcome { newer, current, failed };

    /// Reads `feed`; the running program is `version` with build number `build`.
    FeedUpdater(const QUrl& feed, const QString& version, const QString& build,
                QObject* parent = nullptr);

    /// The settings key of the automatic-check setting.
    static const QString automaticKey;
    /// Time between automatic checks, and before the first one after start.
    static constexpr double interval = 24 * 60 * 60;
    static constexpr double firstDelay = 10;
    /// The largest feed read; a longer answer is no feed of ours.
    static constexpr qint64 maximumFeed = 64 * 1024;

    /// Runs `work` after `seconds`; tests replace it to drive the automatic checks.
    std::function<void(double seconds, std::function<void()> work)> after;
    /// Opens the download page; the desktop's browser unless replaced.
    std::function<void(const QUrl&)> openPage;

    void startUpdater() override;
    void checkForUpdates() override;
    bool canCheckForUpdates() const override;
    bool automaticallyChecksForUpdates() const override;
    void setAutomaticallyChecksForUpdates(bool on) override;

    bool started() const { return m_started; }
    bool checking() const { return m_reply; }

    static std::optional<Release> parse(const QByteArray& feed) { return ReleaseFeed::parse(feed); }
    static bool newer(const QString& version, const QString& build, const QString& runningVersion,
                      const QString& runningBuild) {
        return ReleaseFeed::newer(version, build, runningVersion, runningBuild);
    }
    /// The sentence a failed check shows for a network error, in the interface language; the
    /// system's own message goes behind it as the detail.
    static QString failureText(QNetworkReply::NetworkError error);
    /// The sentence for an answer that is no feed of ours.
    static QString unreadable();

  signals:
    /// A check ended; `release` is set for `Outcome::newer`.
    void checked(FeedUpdater::Outcome outcome, const std::optional<FeedUpdater::Release>& release);

  private:
    void check(bool byUser);
    void answered(bool byUser);
    void report(bool byUser, Outcome outcome, const std::optional<Release>& release,
                const QString& error, const QString& detail);
    void scheduleAutomatic(double seconds);
    void setChecking(QNetworkReply* reply);

    QUrl m_feed;
    QString m_version;
    QString m_build;
    bool m_started = false;
    quint64 m_schedule = 0;
    QNetworkAccessManager m_network;
    QPointer<QNetworkReply> m_reply;
};
