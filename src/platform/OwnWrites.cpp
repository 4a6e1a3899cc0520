// Remembers the state our own writes left each file in.
#include "platform/OwnWrites.h"

#include <sys/stat.h>

void OwnWrites::record(const QString& absolutePath, const Stamp& stamp) {
    QMutexLocker lock(&m_lock);
    // A later write replaces the earlier stamp, so only the newest state can match.
    m_stamps.insert(absolutePath, stamp);
}

bool OwnWrites::matches(const QString& absolutePath, const Stamp& stamp) const {
    QMutexLocker lock(&m_lock);
    auto it = m_stamps.constFind(absolutePath);
    return it != m_stamps.constEnd() && *it == stamp;
}

std::optional<Stamp> OwnWrites::stampOf(const QString& absolutePath) {
    struct stat st {};
    if (::lstat(absolutePath.toLocal8Bit().constData(), &st) != 0) return std::nullopt;
    // Computed exactly as stampOf() in PosixFile.cpp does: a double cannot hold every nanosecond
    // of a present-day time, so both must round alike for their stamps to agree.
    return Stamp{double(st.st_mtim.tv_sec) + double(st.st_mtim.tv_nsec) * 1e-9, qint64(st.st_size),
                 quint64(st.st_ino)};
}
