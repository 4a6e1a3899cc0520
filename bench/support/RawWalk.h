#pragma once
// The baselines of the scan benchmarks: the same walk over the kind folders as the scan (the
// same names, the same split of large folders among four workers), in plain system calls.

#include <QList>
#include <QString>

namespace bench {

enum class RawMode {
    lstat, ///< list and lstat every record name
    read,  ///< list, lstat, open, read and close every record file
};

/// Walks the kind folders of the vault at `root`; returns the files seen plus the bytes read.
qint64 rawWalk(const QString& root, RawMode mode);

/// Opens, reads and closes each of the files (absolute paths); returns the bytes read.
qint64 rawRead(const QList<QByteArray>& paths);

} // namespace bench
