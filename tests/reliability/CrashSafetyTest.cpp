// A writer killed at random moments never leaves a torn record, a visible temporary file, or a
// replaced version missing from the history.
#include "../helpers/HelperRecords.h"
#include "HelperProcess.h"

#include "storage/Disk.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>
#include <thread>

using reliability::HelperProcess;
using testing_support::readFile;

namespace {
constexpr int kRounds = 240;
constexpr int kSlots = 12;

/// What the test knows of one slot: its version on disk (-1: none) and the versions its history
/// folder was seen to hold.
struct Slot {
    qint64 version = -1;
    QSet<qint64> kept;
    QSet<QString> seenFiles;
};

/// The version number a file of slot k holds, when its bytes are exactly one of its versions.
std::optional<qint64> versionOf(int k, const QByteArray& bytes) {
    const std::optional<Entry> e = Entry::read(helper_records::path(k), bytes);
    if (!e) return std::nullopt;
    const qint64 v = e->get(QStringLiteral("version")).toLongLong();
    if (bytes != helper_records::bytes(k, v)) return std::nullopt;
    return v;
}

} // namespace

TEST(CrashSafety, KilledWriterLeavesWholeRecordsAndEveryVersion) {
    QTemporaryDir dir;
    const QString vault = dir.path();
    std::mt19937_64 rng(20250309);
    Slot slot[kSlots];
    qint64 completed = 0;
    int killedMidWrite = 0;

    for (int round = 0; round < kRounds; ++round) {
        HelperProcess writer({QStringLiteral("crash-writer"), vault, QString::number(rng()),
                              QString::number(kSlots)});
        ASSERT_TRUE(writer.started());
        // Once it has begun writing, let it run for a random while and kill it there: the delay
        // picks the moment, it waits for nothing.
        const std::optional<QByteArray> first = writer.line();
        ASSERT_TRUE(first && first->startsWith("B "))
            << "round " << round << ": " << first.value_or("no output").constData();
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 15000));
        writer.kill();

        // What it said: the versions it finished, and the one it was writing when killed.
        QList<QByteArray> lines{*first};
        lines.append(writer.rest());
        std::optional<std::pair<int, qint64>> open;
        for (const QByteArray& line : lines) {
            const QList<QByteArray> parts = line.split(' ');
            ASSERT_EQ(parts.size(), 3) << "round " << round << ": " << line.constData();
            const int k = parts[1].toInt();
            const qint64 v = parts[2].toLongLong();
            if (parts[0] == "B") {
                open = {k, v};
            } else {
                ASSERT_EQ(parts[0], "E");
                slot[k].version = v;
                open.reset();
                ++completed;
            }
        }
        if (open) ++killedMidWrite;

        // Each record file is its last finished version or, for the one being written, the new
        // one; nothing else.
        for (int k = 0; k < kSlots; ++k) {
            const QString file = vault + u'/' + helper_records::path(k);
            const bool present = QFile::exists(file);
            const bool writing = open && open->first == k;
            std::optional<qint64> found;
            if (present) {
                found = versionOf(k, readFile(file));
                ASSERT_TRUE(found) << "round " << round << ": slot " << k << " is torn";
            }
            const qint64 onDisk = found.value_or(-1);
            const bool allowed = onDisk == slot[k].version || (writing && onDisk == open->second);
            ASSERT_TRUE(allowed) << "round " << round << ": slot " << k << " holds " << onDisk
                                 << ", last finished " << slot[k].version;
            slot[k].version = onDisk;
        }

        // A scan sees exactly the records: no temporary file is read or counted.
        Disk disk(vault);
        const Snapshot scanned = disk.scan();
        EXPECT_EQ(scanned.skipped, 0) << "round " << round;
        int present = 0;
        for (int k = 0; k < kSlots; ++k)
            if (slot[k].version >= 0) {
                ++present;
                EXPECT_TRUE(scanned.rows.contains(helper_records::path(k))) << "round " << round;
            }
        EXPECT_EQ(scanned.rows.size(), present) << "round " << round;

        // Every version that was replaced is in the history, whole.
        for (int k = 0; k < kSlots; ++k) {
            if (slot[k].version < 0) continue;
            for (const QString& version : disk.history(scanned.rows[helper_records::path(k)])) {
                if (slot[k].seenFiles.contains(version)) continue;
                const std::optional<qint64> v = versionOf(k, readFile(version));
                ASSERT_TRUE(v) << "round " << round << ": torn version " << version.toStdString();
                slot[k].kept.insert(*v);
                slot[k].seenFiles.insert(version);
            }
            for (qint64 v = 0; v < slot[k].version; ++v)
                ASSERT_TRUE(slot[k].kept.contains(v))
                    << "round " << round << ": version " << v << " of slot " << k << " lost";
        }
    }
    // The next open settles what the kills left: records into their history, the rest apart.
    const int left = leftoverTemporaryFiles(vault);
    Disk reopened(vault);
    const int settled = reopened.settleLeftovers();
    const int remaining = leftoverTemporaryFiles(vault);
    std::printf("[ counts   ] %d rounds, %lld writes finished, %d kills in the middle of a write, "
                "%d temporary files left behind, %d settled on the next open, %d remain\n",
                kRounds, static_cast<long long>(completed), killedMidWrite, left, settled,
                remaining);
    EXPECT_EQ(remaining, 0);
    EXPECT_EQ(reopened.scan().skipped, 0);
}
