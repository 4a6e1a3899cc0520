#pragma once
// Shared helpers of the test programs: isolated settings and temporary vaults.

#include <QByteArray>
#include <QString>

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

} // namespace testing_support
