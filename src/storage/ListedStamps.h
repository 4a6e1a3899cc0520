#pragma once
// A kind folder's record names as the last scan listed them, with the stamp each one's row
// carries, so that the next scan can tell an unchanged file by its name bytes alone.

#include "platform/PosixFile.h"
#include "platform/Stamp.h"

#include <cstring>
#include <vector>

struct ListedStamps {
    /// Stands for a name whose file left no row with a stamp (no record, gone, not a file).
    static constexpr Stamp kNone{0, -1, 0};

    FolderNames names;
    /// One for each of `names`: the stamp the cache holds for its path, or kNone. Whatever
    /// drops a stamp from the cache forgets it here too.
    std::vector<Stamp> stamps;

    /// Forgets the stamp of the listed name `name`, if the folder listed it.
    void forget(QByteArrayView name) {
        for (qsizetype i = 0; i < names.size(); ++i)
            if (names.view(i).size() == name.size() &&
                std::memcmp(names.data(i), name.data(), size_t(name.size())) == 0)
                stamps[size_t(i)] = kNone;
    }
};
