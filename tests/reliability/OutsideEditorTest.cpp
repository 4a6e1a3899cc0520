// While the disk writes records, another program edits the same files in place, replaces them
// by rename, deletes and creates them. Nothing that program wrote may be lost.
#include "../helpers/HelperRecords.h"
#include "HelperProcess.h"

#include "platform/FileError.h"
#include "storage/Disk.h"
#include "storage/VaultError.h"
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <random>

using reliability::HelperProcess;
using testing_support::readFile;

namespace {
constexpr int kSlots = 6;
constexpr int kEditorOperations = 6000;
const QString kConflict =
    QStringLiteral("Файл изменён или перемещён вне Ombrina Day. Оригинал не перезаписан.");

/// One change the other program logged.
struct Change {
    int slot;
    qint64 seq;
    qint64 seen; ///< its own version it found in the file just before; 0 for none
    bool write;  ///< false for a deletion
};

QList<Change> readLog(const QString& path) {
    QList<Change> changes;
    for (const QByteArray& line : readFile(path).split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() < 4) continue;
        changes.append(
            {parts[1].toInt(), parts[2].toLongLong(), parts[3].toLongLong(), parts[0] == "W"});
    }
    return changes;
}

QByteArray digest(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}
} // namespace

TEST(OutsideEditor, NoByteTheOtherProgramWroteIsLost) {
    QTemporaryDir dir;
    const QString vault = dir.path();
    const QString log = dir.path() + QStringLiteral("/editor.log");
    std::mt19937_64 rng(31337);
    HelperProcess editor({QStringLiteral("editor"), vault, QString::number(rng()),
                          QString::number(kEditorOperations), QString::number(kSlots), log});
    ASSERT_TRUE(editor.started());

    Disk disk(vault);
    disk.scan();
    int written = 0;
    int refused = 0;
    qint64 seq = 0;
    // The disk writes until the other program is done, each write built on what it last read:
    // its own last write, or the last scan.
    while (editor.running()) {
        if (rng() % 2) disk.scan();
        const int k = int(rng() % kSlots);
        const QString path = helper_records::path(k);
        Entry next;
        if (disk.cache().rows.contains(path)) {
            next = disk.cache().rows[path];
            next.body += QStringLiteral("Дописано диском, %1.\n").arg(++seq);
        } else {
            next = helper_records::record(k, ++seq);
        }
        try {
            disk.write(next);
            ++written;
        } catch (const VaultError& e) {
            ASSERT_EQ(e.errorDescription(), kConflict);
            ++refused;
        }
    }
    ASSERT_TRUE(WIFEXITED(editor.status()) && WEXITSTATUS(editor.status()) == 0)
        << "editor status " << editor.status();

    // Every version the other program wrote is on disk, was replaced by its own next change
    // (which found it there), or was kept in the history by the write that replaced it.
    const QList<Change> changes = readLog(log);
    QSet<QByteArray> kept;
    int versions = 0;
    for (int k = 0; k < kSlots; ++k)
        for (const QFileInfo& file :
             QDir(vault + QStringLiteral("/История/") + helper_records::uid(k))
                 .entryInfoList(QDir::Files)) {
            kept.insert(digest(readFile(file.filePath())));
            ++versions;
        }
    int editorWrites = 0;
    int keptByTheDisk = 0;
    for (qsizetype i = 0; i < changes.size(); ++i) {
        const Change& c = changes[i];
        if (!c.write) continue;
        ++editorWrites;
        std::optional<Change> next;
        for (qsizetype j = i + 1; j < changes.size() && !next; ++j)
            if (changes[j].slot == c.slot) next = changes[j];
        const QByteArray bytes = helper_records::bytes(c.slot, c.seq, QStringLiteral("editor"));
        const bool replacedByItself = next && next->seen == c.seq;
        const bool onDisk = !next && readFile(vault + u'/' + helper_records::path(c.slot)) == bytes;
        const bool inHistory = kept.contains(digest(bytes));
        if (inHistory) ++keptByTheDisk;
        EXPECT_TRUE(replacedByItself || onDisk || inHistory)
            << "editor version " << c.seq << " of slot " << c.slot << " is lost; next change "
            << (next ? next->seq : -1) << " found " << (next ? next->seen : -1);
    }
    const int left = leftoverTemporaryFiles(vault);
    Disk reopened(vault);
    reopened.settleLeftovers();
    const int remaining = leftoverTemporaryFiles(vault);
    std::printf("[ counts   ] %d editor changes (%d writes), %d disk writes done, %d refused as "
                "conflicts, %d versions kept, %d editor versions found in the history, %d "
                "temporary files left, %d after reopening\n",
                int(changes.size()), editorWrites, written, refused, versions, keptByTheDisk, left,
                remaining);
    EXPECT_EQ(remaining, 0);
}
