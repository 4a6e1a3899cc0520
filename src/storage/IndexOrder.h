#pragma once
// The orders of the task index's sorted lists: each record's place in one, seen in the record's
// own strings, so that working it out copies nothing.

#include "storage/Entry.h"

#include <QStringView>

/// Up to three texts compared one after another by code point. The views stay valid while the
/// record they were taken from, or any copy of it, lives, wherever it moves.
struct IndexPlace {
    QStringView first;
    QStringView title;
    QStringView path;
};

bool placeBefore(const IndexPlace& a, const IndexPlace& b);
inline bool placeAfter(const IndexPlace& a, const IndexPlace& b) {
    return placeBefore(b, a);
}

/// `Entry::title()` without a string of its own: the title, or the file name without ".md".
QStringView titleView(const Entry& e);

/// Capture order: `created`, then title, then path.
IndexPlace capturePlace(const Entry& e);
/// Promise order: `date` (none counts as "9999"), then title, then path.
IndexPlace promisePlace(const Entry& e);
/// Project, archive and goal order: the title, then the path, so equal titles stand in one
/// order however the snapshot was made.
IndexPlace titlePlace(const Entry& e);
/// Notes order, read backwards (`placeAfter`): `created`, then path (equal days have no order of
/// their own, and the path spares working out every day's title).
IndexPlace notePlace(const Entry& e);

using PlaceOf = IndexPlace (*)(const Entry&);
