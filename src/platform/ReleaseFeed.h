#pragma once
// The update feed's format: a small JSON object naming the latest release, and the order of
// version numbers. Kept apart from the network code so it can be tested and fuzzed alone.

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

namespace ReleaseFeed {

/// What the feed announces: {"version": "1.2.0", "build": "57", "page": "https://…"}.
struct Release {
    QString version;
    QString build;
    QUrl page;
};

/// Reads a feed; nothing when it is not one (bad JSON, missing fields, a version or build that
/// is not plain dotted digits, a page that is not an https address).
std::optional<Release> parse(const QByteArray& feed);

/// True when `version` and `build` name a later release than `runningVersion` and
/// `runningBuild`: versions compared number by number, then builds.
bool newer(const QString& version, const QString& build, const QString& runningVersion,
           const QString& runningBuild);

} // namespace ReleaseFeed
