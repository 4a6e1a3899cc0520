#pragma once
// Typed text that was not saved when the program quit, kept outside the vault until the next
// start offers it back. One file per vault in the state folder, written in one step.

#include "storage/Entry.h"

#include <QList>
#include <QString>

namespace Rescue {

/// The rescue file of the vault at `root` (its absolute, clean path).
QString path(const QString& root);

/// Keeps `drafts` for the vault at `root` in place of what was kept before; with no drafts the
/// file goes. Each draft keeps the bytes its record was read from, so saving it later still
/// finds a change made outside. Throws FileError.
void save(const QString& root, const QList<Entry>& drafts);

/// The drafts kept for the vault at `root`; none when there is no file or it is not one of
/// ours. Drafts that do not read back as records are left out.
QList<Entry> load(const QString& root);

} // namespace Rescue
