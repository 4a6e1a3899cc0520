#pragma once
// What copying files into a vault's attachments folder gave: the copies, which go again unless
// a commit keeps them, the names the files had, and the failure that stopped the copying.

#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

class Disk;

/// The copies one attach made in the vault's attachments folder. Once the last holder lets go
/// of them, they are removed on the storage queue unless `keep()` was called: a save that is
/// dropped, refused or failed on the way leaves no copy behind.
class AttachedCopies {
  public:
    AttachedCopies(std::shared_ptr<Disk> disk, QStringList names);
    ~AttachedCopies();
    AttachedCopies(const AttachedCopies&) = delete;
    AttachedCopies& operator=(const AttachedCopies&) = delete;

    /// The copies' file names in the attachments folder, in the order of the files.
    const QStringList& names() const { return m_names; }
    /// The copies stay: the record that links them was taken for writing.
    void keep() { m_kept = true; }

  private:
    std::shared_ptr<Disk> m_disk;
    QStringList m_names;
    std::atomic<bool> m_kept = false;
};

struct Attached {
    /// Never null; holds the copies made before any failure.
    std::shared_ptr<AttachedCopies> copies;
    /// The last path component of each copied file, in the order of `copies->names()`.
    QStringList sources;
    /// The failure that stopped the copying, in the interface language; empty when all were copied.
    QString error;
};
