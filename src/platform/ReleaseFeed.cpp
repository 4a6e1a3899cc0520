// The update feed's format and the order of version numbers.
#include "platform/ReleaseFeed.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

#include <algorithm>

namespace {

// Longer parts would not fit a number, and no release is numbered like that.
constexpr qsizetype kMostDigits = 9;

/// The numbers of a plain dotted version ("1.2.10"); none when a part is empty or holds
/// anything but the digits 0-9 (a sign, a space, a line break), which the user would see.
std::optional<QList<qint64>> numbers(const QString& version) {
    QList<qint64> out;
    for (const QString& part : version.split(u'.')) {
        if (part.isEmpty() || part.size() > kMostDigits) return std::nullopt;
        qint64 n = 0;
        for (const QChar c : part) {
            if (c < u'0' || c > u'9') return std::nullopt;
            n = n * 10 + (c.unicode() - u'0');
        }
        out.append(n);
    }
    return out;
}

} // namespace

namespace ReleaseFeed {

std::optional<Release> parse(const QByteArray& feed) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(feed, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    const QJsonObject o = doc.object();
    Release release{o.value(QStringLiteral("version")).toString(),
                    o.value(QStringLiteral("build")).toString(),
                    QUrl(o.value(QStringLiteral("page")).toString(), QUrl::StrictMode)};
    if (!numbers(release.version)) return std::nullopt;
    if (!release.build.isEmpty() && !numbers(release.build)) return std::nullopt;
    // Only a web page: the feed must never make the program open a file or start a program.
    if (!release.page.isValid() || release.page.scheme() != QLatin1String("https") ||
        release.page.host().isEmpty())
        return std::nullopt;
    return release;
}

bool newer(const QString& version, const QString& build, const QString& runningVersion,
           const QString& runningBuild) {
    const auto a = numbers(version);
    const auto b = numbers(runningVersion);
    if (!a || !b) return false;
    for (qsizetype i = 0; i < std::max(a->size(), b->size()); ++i) {
        const qint64 x = i < a->size() ? a->at(i) : 0;
        const qint64 y = i < b->size() ? b->at(i) : 0;
        if (x != y) return x > y;
    }
    return build.toLongLong() > runningBuild.toLongLong();
}

} // namespace ReleaseFeed
