// Writes on a full and on a read-only file system: each refused with what failed and why, the
// old file intact, nothing half-written left, and the next write after the cause is gone works.
#include "VaultFixture.h"
#include "storage/ErrorText.h"

#include "language/L.h"

#include <QDirIterator>

#include <cstring>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace vault_test;
using testing_support::readFile;

namespace {

/// A small tmpfs mounted for the test, when the test may mount one.
class SmallVolume : public ::testing::Test {
  protected:
    // Mounting needs privileges, so a refusal skips the test instead of failing it. TearDown()
    // still runs after a skip, which is why m_mounted is set only once the mount has succeeded.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.path() + QStringLiteral("/volume");
        ASSERT_TRUE(QDir().mkpath(m_path));
        if (::mount("tmpfs", native(m_path).constData(), "tmpfs", 0, "size=512k") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(errno)
                         << "); run as root to test a full and a read-only disk";
        m_mounted = true;
    }
    void TearDown() override {
        // The volume has to go before m_dir is destroyed and removes its folder. MNT_DETACH takes
        // it out of the tree even if something on it is still open.
        if (m_mounted) ::umount2(native(m_path).constData(), MNT_DETACH);
    }

    static QByteArray native(const QString& path) { return QFile::encodeName(path); }
    bool remount(bool readOnly) {
        // MS_REMOUNT changes the existing mount and keeps its files; leaving out MS_RDONLY makes
        // it writable again. On failure errno is left for the caller's message.
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return ::mount("tmpfs", native(m_path).constData(), "tmpfs", flags, "size=512k") == 0;
    }
    /// Fills the volume up with one file; returns its path.
    QString fill() {
        const QString filler = m_path + QStringLiteral("/filler");
        const int fd = ::open(native(filler).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        EXPECT_GE(fd, 0);
        const QByteArray block(4096, 'x');
        // Ends when write() returns -1 for lack of space, after at most 128 blocks of 4096 bytes
        // in 512k. If open() failed, the first write fails as well, so the loop cannot hang.
        while (::write(fd, block.constData(), size_t(block.size())) > 0) {
        }
        ::close(fd);
        return filler;
    }
    /// What a refused write told the user.
    static QString failure(const std::function<void()>& f) {
        // The bracketed results below can never match the start of an expected message, so a write
        // that succeeds or fails in another way fails the caller's checks.
        try {
            f();
        } catch (const FileError& e) {
            return errorText(e).message;
        } catch (const std::exception& e) {
            return QStringLiteral("<other error: %1>").arg(QString::fromUtf8(e.what()));
        }
        return QStringLiteral("<no error>");
    }
    /// Temporary files anywhere on the volume.
    QStringList temporaries() const {
        QStringList found;
        // QDir::Hidden is needed because the names searched for begin with a dot; without it the
        // list would always be empty.
        QDirIterator it(m_path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            if (it.next().section(u'/', -1).startsWith(QLatin1String(".ombrina-")))
                found << it.filePath();
        return found;
    }

    QString m_path;

  private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

TEST_F(SmallVolume, FullDiskRefusesEachWriteAndTheNextOneAfterwardsWorks) {
    Disk disk(m_path);
    Entry kept = disk.write(Entry(Kind::task, QStringLiteral("Дело")));
    const QByteArray before = *kept.original;
    const QString filler = fill();

    // The copy keeps the path and original of the saved entry, so writing it replaces a file,
    // while the new note has to create one. Each body is 65536 bytes, far more than could fit in
    // the space left.
    Entry bigger = kept;
    bigger.body = QString(64 * 1024, QLatin1Char('a'));
    Entry fresh(Kind::note, QStringLiteral("Новая"));
    fresh.body = QString(64 * 1024, QLatin1Char('b'));
    const struct {
        const char* name;
        Entry entry;
    } refused[] = {{"replace", bigger}, {"create", fresh}};
    for (const auto& c : refused) {
        const QString message = failure([&] { disk.write(c.entry); });
        EXPECT_TRUE(message.startsWith(L("Не удалось сохранить файл «%1».").arg(c.entry.path)))
            << c.name << ": " << message.toStdString();
        // The sentence of a full disk; the system's words only behind the details.
        EXPECT_TRUE(message.contains(QStringLiteral("не осталось места")))
            << c.name << ": " << message.toStdString();
        // The system's wording is taken from the same error code, so the check does not depend on
        // the system's language.
        EXPECT_FALSE(message.contains(FileError(QString(), ENOSPC).systemMessage()))
            << c.name << ": " << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral(".ombrina-"))) << c.name;
    }
    EXPECT_EQ(readFile(m_path + '/' + kept.path), before);
    EXPECT_FALSE(QFile::exists(m_path + '/' + fresh.path));
    EXPECT_EQ(temporaries(), QStringList());
    EXPECT_TRUE(disk.history(kept).isEmpty()); // no version of a change that never happened

    ASSERT_TRUE(QFile::remove(filler));
    // The very entry that was refused is written again, so the refusal must not have left anything
    // that makes it look outdated.
    kept = disk.write(bigger);
    EXPECT_EQ(readFile(m_path + '/' + kept.path), *kept.original);
    // Exactly one version: the successful replacement adds it, and the refused attempt must not
    // have added another.
    EXPECT_EQ(disk.history(kept).size(), 1);
    disk.write(fresh);
    EXPECT_EQ(temporaries(), QStringList());
}

TEST_F(SmallVolume, ReadOnlyVaultRefusesEachWriteAndTheNextOneAfterwardsWorks) {
    Disk disk(m_path);
    Entry kept = disk.write(Entry(Kind::task, QStringLiteral("Дело")));
    const QByteArray before = *kept.original;
    // Linux refuses this remount while a file on the volume is open for writing, so the first
    // write must have closed its files by now.
    if (!remount(true)) GTEST_SKIP() << "cannot remount read-only: " << std::strerror(errno);

    Entry changed = kept;
    changed.body = QStringLiteral("изменено");
    const QString message = failure([&] { disk.write(changed); });
    EXPECT_TRUE(message.startsWith(L("Не удалось сохранить файл «%1».").arg(kept.path)))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("только для чтения"))) << message.toStdString();
    EXPECT_FALSE(message.contains(FileError(QString(), EROFS).systemMessage()))
        << message.toStdString();
    EXPECT_EQ(readFile(m_path + '/' + kept.path), before);

    ASSERT_TRUE(remount(false));
    // Checked before the next write, which could otherwise hide leftovers of the refused one by
    // reusing or replacing them.
    EXPECT_EQ(temporaries(), QStringList());
    kept = disk.write(changed);
    EXPECT_EQ(readFile(m_path + '/' + kept.path), *kept.original);
}

} // namespace
