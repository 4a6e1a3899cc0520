#pragma once
// The program's stored settings ("vault", "autoArchive", "zoom", ...), one store per process.

#include <QSettings>

/// The process-wide settings store, made on first use and kept. Main thread only.
QSettings& prefs();
