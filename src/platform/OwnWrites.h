#pragma once
// Remembers the state our own writes left each file in, so the folder watcher can tell
// our changes from anyone else's. Shared between threads.

#include "platform/Stamp.h"

#include <QHash>
#include <QMutex>
#include <QString>

#include <memory>
#include <optional>

class OwnWrites {
  public:
    /// Notes that our write left the file at `absolutePath` with `stamp`.
    void record(const QString& absolutePath, const Stamp& stamp);
    /// True when the file's state is exactly what our last write left.
    bool matches(const QString& absolutePath, const Stamp& stamp) const;
    /// The file's current stamp read with lstat; nothing when it cannot be read.
    static std::optional<Stamp> stampOf(const QString& absolutePath);

  private:
    mutable QMutex m_lock;
    QHash<QString, Stamp> m_stamps;
};
