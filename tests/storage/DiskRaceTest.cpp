// Writes while another process swaps the vault's folders for links to a folder outside it:
// every write lands inside the vault or is refused with a message, never outside.
#include "VaultFixture.h"

#include <QDirIterator>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

using namespace vault_test;
using testing_support::readFile;

namespace {

/// Everything under `folder`, hidden files included.
QStringList everythingIn(const QString& folder) {
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

class DiskRace : public VaultTest {};

TEST_F(DiskRace, FoldersSwappedForLinksNeverSendAWriteOutside) {
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    Disk disk(vault());
    // A record with a version, so that both the kind folder and the history folder exist.
    Entry kept = disk.write(Entry(Kind::task, QStringLiteral("Постоянное")));
    kept.body = QStringLiteral("0");
    kept = disk.write(kept);

    const QString historyUid = QStringLiteral("История/") + kept.uid();
    const QStringList swapped = {QStringLiteral("Дела"), historyUid};
    for (const QString& folder : swapped)
        ASSERT_EQ(::symlink(QFile::encodeName(outside.path()).constData(),
                            QFile::encodeName(path(folder + QStringLiteral(".link"))).constData()),
                  0);

    // The other side: each folder and its link exchange names as fast as the system allows.
    std::atomic<bool> stop = false;
    std::thread swapper([&] {
        while (!stop)
            for (const QString& folder : swapped) {
                const QByteArray real = QFile::encodeName(path(folder));
                const QByteArray link = QFile::encodeName(path(folder + QStringLiteral(".link")));
                ::renameat2(AT_FDCWD, real.constData(), AT_FDCWD, link.constData(),
                            RENAME_EXCHANGE);
            }
    });

    QHash<QString, QByteArray> written; // record path → the bytes a successful write reported
    int refused = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (int round = 0; std::chrono::steady_clock::now() < until; ++round) {
        try {
            Entry fresh(Kind::task, QStringLiteral("Новое %1").arg(round));
            const Entry done = disk.write(fresh);
            written.insert(done.path, *done.original);
        } catch (const std::exception& error) {
            ++refused;
            EXPECT_STRNE(error.what(), "") << "a refused write says why";
        }
        try {
            Entry next = kept;
            next.body = QString::number(round + 1);
            kept = disk.write(next);
            written.insert(kept.path, *kept.original);
        } catch (const std::exception& error) {
            ++refused;
            EXPECT_STRNE(error.what(), "");
            // Read again: a refused write may or may not have taken effect on disk.
        }
    }
    stop = true;
    swapper.join();
    for (const QString& folder : swapped) {
        const QByteArray real = QFile::encodeName(path(folder));
        struct stat status {};
        // Put each folder back under its own name.
        if (::lstat(real.constData(), &status) == 0 && S_ISLNK(status.st_mode)) {
            ASSERT_EQ(::renameat2(AT_FDCWD, real.constData(), AT_FDCWD,
                                  QFile::encodeName(path(folder + ".link")).constData(),
                                  RENAME_EXCHANGE),
                      0);
        }
    }

    std::printf("writes kept: %lld, refused: %d\n", qlonglong(written.size()), refused);
    EXPECT_EQ(everythingIn(outside.path()), QStringList());
    for (auto it = written.constBegin(); it != written.constEnd(); ++it)
        if (it.key() != kept.path) {
            EXPECT_EQ(readFile(path(it.key())), it.value()) << it.key().toStdString();
        }
    EXPECT_GT(written.size(), 1);
}

} // namespace
