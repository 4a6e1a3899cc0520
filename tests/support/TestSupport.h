#pragma once
// Shared helpers of the test programs: isolated settings and temporary vaults.

#include <QByteArray>
#include <QString>

#include <functional>

namespace testing_support {

/// Fixes the time zone (Europe/Berlin, for its daylight-saving changes) and the C locale of a
/// test program, before anything reads them.
void fixEnvironment();

/// Points QSettings at a fresh temporary folder and clears it; call at the start of a test
/// that reads or writes settings.
void isolateSettings();

/// Writes bytes to a file, creating parent folders; fails the test on error.
void writeFile(const QString& path, const QByteArray& bytes);

/// Reads a whole file; an empty array when it cannot be read.
QByteArray readFile(const QString& path);

/// Lets work asked for on the next turns of the event loop run: deferred view syncs, layouts.
void settle();

/// Runs the event loop until `done` holds or `timeoutMs` pass; false on timeout.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 20000);

} // namespace testing_support
