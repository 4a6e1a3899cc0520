// The file work the views ask for: attachment copies, the Markdown import, the versions of a
// record and the separate copy of a draft. All of it runs on the storage queue.
#include "model/Model.h"

#include "language/L.h"
#include "model/Attached.h"
#include "model/Versions.h"
#include "platform/AtomicFile.h"
#include "platform/SerialQueue.h"
#include "storage/Disk.h"
#include "storage/MarkdownImport.h"

#include <QFileInfo>

namespace {

// A path without a slash comes back whole; one ending in a slash gives an empty string.
QString lastComponent(const QString& path) {
    return path.section(u'/', -1);
}

} // namespace

void Model::attach(const QStringList& files, const Receiver::Port& to,
                   std::function<void(const Attached&)> done) {
    // The job holds its own pointer to the disk, so closing or switching the vault meanwhile does
    // not change where the copies go.
    const std::shared_ptr<Disk> disk = m_disk;
    if (!disk) {
        const QString error =
            L("Папка недоступна или заменена. Проверьте диск и выберите папку снова.");
        // Posted even though the answer is already known, so the callback is reached by the same
        // route as after real work.
        to.post([done, error] {
            done(Attached{std::make_shared<AttachedCopies>(nullptr, QStringList()), {}, error});
        });
        return;
    }
    SerialQueue::io().post([disk, files, to, done] {
        QStringList names;
        QStringList sources;
        QString error;
        for (const QString& file : files) {
            try {
                names.append(disk->attach(file));
                // Reached only when the copy succeeded, which keeps names and sources the same
                // length and in the same order.
                sources.append(lastComponent(file));
            } catch (const std::exception& failure) {
                error = describe(failure);
                // The first failure ends the run, but earlier copies are still delivered. If the
                // second of three files fails, the result has one name, one source and the error,
                // and the third is never tried.
                break;
            }
        }
        // Dropped with the posted work when the view is gone, which removes the copies again.
        Attached result{std::make_shared<AttachedCopies>(disk, names), sources, error};
        to.post([done, result] { done(result); });
    });
}

void Model::importNote(const QString& path, const Receiver::Port& to,
                       std::function<void(const std::optional<Entry>&)> done) {
    const std::shared_ptr<Disk> disk = m_disk;
    // The disk is captured only to be compared later; the note itself is read from the given path.
    // With no vault open at either moment both pointers are null and count as the same.
    SerialQueue::io().post([this, port = m_receiver.port(), disk, path, to, done] {
        std::optional<Entry> note;
        QString error;
        try {
            note = MarkdownImport::note(path);
        } catch (const std::exception& failure) {
            error = describe(failure);
        }
        // The answer goes through the model's own port first, because m_disk and fail() belong to
        // the model, and only then to the caller's port.
        port.post([this, disk, note, error, to, done] {
            // The note belongs to the vault it was picked for, not to one opened meanwhile.
            const bool same = disk == m_disk;
            if (same && !error.isEmpty()) fail(error);
            // The callback gets no reason for an empty note: a failed read and a changed vault
            // look alike to it.
            to.post([done, note = same ? note : std::nullopt] { done(note); });
        });
    });
}

void Model::listVersions(const Entry& record, const Receiver::Port& to,
                         std::function<void(const VersionList&)> done) {
    const std::shared_ptr<Disk> disk = m_disk;
    if (!disk) {
        // With no vault the list is empty and carries no error, unlike in readVersion().
        to.post([done] { done(VersionList{}); });
        return;
    }
    SerialQueue::io().post([disk, record, to, done] {
        VersionList list;
        try {
            list.paths = disk->history(record);
        } catch (const std::exception& failure) {
            list.error = describe(failure);
        }
        to.post([done, list] { done(list); });
    });
}

void Model::readVersion(const Entry& record, const QString& path, const Receiver::Port& to,
                        std::function<void(const VersionRead&)> done) {
    const std::shared_ptr<Disk> disk = m_disk;
    if (!disk) {
        to.post([done, path] {
            done(VersionRead{path, std::nullopt, Unreadable::none,
                             L("Папка недоступна или заменена. Проверьте диск и выберите папку "
                               "снова.")});
        });
        return;
    }
    SerialQueue::io().post([disk, record, path, to, done] {
        // The requested path is returned unchanged, so a caller can match the answer to its
        // request. Afterwards either the record, the unreadable reason or the error is filled in.
        VersionRead read{path, std::nullopt, Unreadable::none, QString()};
        try {
            // Only a name the record's own history folder holds is read, never a path as given.
            const QByteArray bytes = disk->version(record, lastComponent(path));
            // Read back under the current record's path, so that a restore saves over that file.
            read.record = Entry::read(record.path, bytes);
            // The encoding is checked only after parsing gave nothing, to choose the reason: valid
            // text that is no record, or bytes that are not UTF-8.
            if (!read.record)
                read.unreadable = validUtf8(bytes) ? Unreadable::notRecord : Unreadable::notUtf8;
        } catch (const std::exception& failure) {
            read.error = describe(failure);
        }
        to.post([done, read] { done(read); });
    });
}

void Model::saveCopy(const Entry& draft, const QString& path, const Receiver::Port& to,
                     std::function<void(const QString& error)> done) {
    // The draft is encoded before the job is queued, so later edits do not reach the copy. No disk
    // is involved, so this also works with no vault open. An empty error string means success.
    SerialQueue::io().post([bytes = draft.encoded(), path, to, done] {
        QString error;
        try {
            AtomicFile::create(path, bytes);
        } catch (const std::exception& failure) {
            error = describe(failure);
        }
        to.post([done, error] { done(error); });
    });
}

// Runs directly on the calling thread. An empty result means either that no vault is open or that
// safe() threw for this path.
std::optional<QString> Model::location(const QString& relative) const {
    if (!m_disk) return std::nullopt;
    try {
        return m_disk->safe(relative);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QList<bool> Model::foldersExist(const QStringList& relative) const {
    QList<bool> out;
    out.reserve(relative.size());
    // One answer per name, in the order given; a plain file counts as false. The check for an
    // empty root matters: without it the name would be looked up from the top of the file system.
    for (const QString& name : relative)
        out.append(m_root && !m_root->isEmpty() && QFileInfo(*m_root + u'/' + name).isDir());
    return out;
}
