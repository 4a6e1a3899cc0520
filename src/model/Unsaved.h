#pragma once
// What a form holds that was not saved, as the record a commit would have written.

#include "storage/Entry.h"

#include <optional>

/// `now` when its header or text differs from the record `opened` as the form began.
inline std::optional<Entry> unsavedChange(const Entry& opened, const Entry& now) {
    if (now.meta == opened.meta && now.body == opened.body) return std::nullopt;
    return now;
}
