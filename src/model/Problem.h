#pragma once
// A failed operation waiting for the user, with the record whose write failed.

#include "storage/Entry.h"

#include <QString>

#include <optional>

struct Problem {
    QString id;                 ///< fresh UUID; the problem's identity
    QString message;            ///< the failure's message in the interface language
    std::optional<Entry> draft; ///< the record whose write failed; none for open, rescan, import
    QString details;            ///< the system's own words, shown only on request; may be empty

    friend bool operator==(const Problem&, const Problem&) = default;
};
