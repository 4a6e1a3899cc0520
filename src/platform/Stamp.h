#pragma once
// What identifies one version of a file without reading it.

#include <QtGlobal>

struct Stamp {
    double date = 0;   ///< modification time, seconds since 1970 with nanoseconds
    qint64 size = 0;   ///< bytes
    quint64 inode = 0; ///< file number

    friend bool operator==(const Stamp&, const Stamp&) = default;
};
