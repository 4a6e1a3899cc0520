#pragma once
// A kind folder's record names as the last scan listed them, with the stamp each one's row
// carries, so that the next scan can tell an unchanged file by its name bytes alone.

#include "platform/PosixFile.h"
#include "platform/Stamp.h"

#include <vector>

struct ListedStamps {
    /// Stands for a name whose file left no row with a stamp (no record, gone, not a file).
    static constexpr Stamp kNone{0, -1, 0};

    FolderNames names;
    /// One for each of `names`: the stamp the cache holds for its path, or kNone. Holds only
    /// while the cache's stamps of the folder change through a scan alone.
    std::vector<Stamp> stamps;
};
