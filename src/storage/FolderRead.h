#pragma once
// Reading one kind folder for a scan: listed, then read in parts by the scan's readers while the
// scan goes on with other work.

#include "platform/PosixFile.h"
#include "storage/Entry.h"
#include "storage/ListedStamps.h"
#include "storage/ScanReaders.h"
#include "storage/Snapshot.h"

#include <QList>
#include <QString>

#include <exception>
#include <memory>
#include <utility>
#include <vector>

// The parts of a scan, for the files that make one.
namespace scan {

struct Folder {
    QString relative;
    QString path;
    Fd fd;
};

/// What one worker found in its share of a folder.
struct Share {
    qint64 reused = 0;                     ///< rows taken unchanged with their stamps
    QList<std::pair<QString, Entry>> rows; ///< rows read from their files
    QList<Stamp> stamps;                   ///< the stamp of each of `rows`
    qint64 known = 0;                      ///< of `rows`, those the previous snapshot had
    qint64 skipped = 0;
    /// A name took the system decoding, which can give two names of a folder the same path.
    bool ambiguous = false;
};

/// One kind folder as this scan listed it.
struct Listed {
    QString relative;
    ListedStamps now;
    bool ambiguous = false;
};

/// Makes `path` the folder's prefix followed by the file name, in the same buffer each time, so
/// that looking up an unchanged file allocates nothing. False when the name took the system
/// decoding, under which two names may share a path.
bool setRelative(QString& path, qsizetype prefixSize, const QByteArray& name,
                 std::vector<char16_t>& units);

/// One kind folder: listed, then read in parts while the scan goes on with other work.
class FolderRead {
  public:
    FolderRead(Folder&& folder, const ListedStamps* last)
        : m_folder(std::move(folder)), m_last(last) {
        listed.relative = m_folder.relative;
    }
    FolderRead(const FolderRead&) = delete;
    FolderRead& operator=(const FolderRead&) = delete;

    /// How many record names the folder listed.
    qsizetype listedNames() const {
        qsizetype names = listed.now.names.size();
        for (const auto& run : m_runs)
            names += run->names.size();
        return names;
    }

    /// True when the last scan's listing of the folder is there to follow.
    bool followsLast() const { return m_last != nullptr; }

    void list();

    /// Lists the folder and hands its names to the readers a run at a time as they are listed,
    /// so that the reading starts with the first names rather than after the last; reads a
    /// handful right here. For a folder with no last listing to follow, which needs the whole.
    void listAsRead(const Snapshot& previous, Readers& readers);

    /// Hands the listed names to the readers as one part or, for many names, eight parts that
    /// each take an equal run of them in listing order; reads a handful right here.
    void start(const Snapshot& previous, Readers& readers);

    /// Waits for the parts; throws the error of the last one that failed.
    void finish();

    Listed listed;
    std::vector<Share> shares;

  private:
    /// A run of names listed and read together.
    struct Run {
        FolderNames names;
        std::vector<Stamp> stamps;
        Share share;
        std::exception_ptr error;
    };

    void readRun(Run& run, const Snapshot& previous);

    /// Makes the runs the folder's listing and shares, in listing order.
    void joinRuns();

    Folder m_folder;
    const ListedStamps* m_last;
    std::vector<std::exception_ptr> m_errors;
    /// The runs of a listing read as it went; each is read by the part it was handed to.
    std::vector<std::unique_ptr<Run>> m_runs;
    /// Counts the parts still being read; it outlives the readers, which the scan stops before
    /// its folders go, so no reader is left counting down on it.
    Pending m_pending;
};

} // namespace scan
