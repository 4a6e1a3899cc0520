#pragma once
// Small builders for model tests: records as if read from disk, a snapshot installed in a
// model, and moments of the Berlin calendar the test programs run in.

#include "model/Model.h"
#include "model/WallClock.h"

#include <QList>
#include <QString>

#include <initializer_list>
#include <utility>

namespace fixture {

using Keys = std::initializer_list<std::pair<const char*, const char*>>;

inline QString s(const char* text) {
    return QString::fromUtf8(text);
}

/// Noon of the day named by the key.
inline Date day(const char* key) {
    return *Date::parse(s(key));
}

/// `hour`:`minute` local time on the day named by the key.
inline Date at(const char* key, int hour, int minute) {
    return *wallClock(day(key), hour, minute);
}

/// The record with the given keys set, as a scan would have read it.
inline Entry stored(Entry e, Keys keys = {}) {
    for (const auto& [k, v] : keys)
        e.set(s(k), s(v));
    e.original = e.encoded();
    e.reindex();
    return e;
}

/// A day record on disk for the key.
inline Entry dayRecord(const char* key, Keys keys = {}) {
    return stored(Entry(Kind::day, s(key), s(key)), keys);
}

/// A task on disk with a title and keys.
inline Entry task(const char* title, Keys keys = {}) {
    return stored(Entry(Kind::task, s(title)), keys);
}

/// Installs exactly these records as the model's snapshot, with the indexes built from it.
inline void install(Model& m, const QList<Entry>& records) {
    Snapshot snap;
    for (const Entry& e : records)
        snap.rows.insert(e.path, e);
    m.replace(snap);
}

/// A model whose clock and system clock both read `now`, with today viewed and the workspace
/// shown (as with a vault open).
inline void setTime(Model& m, const Date& now) {
    m.clock = [now] { return now; };
    m.systemClock = [now] { return now; };
    m.setNow(now);
    m.setDate(now);
}

} // namespace fixture
