// Whole-or-nothing file writes, and opening files that must be regular files.
#include "platform/AtomicFile.h"
#include "platform/FileError.h"
#include "platform/OwnWrites.h"
#include "platform/PosixFile.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

using testing_support::readFile;
using testing_support::writeFile;

namespace {
QStringList namesIn(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}
} // namespace

TEST(AtomicFile, CreateNeverOverwritesAndNeverLeavesHalfAFile) {
    QTemporaryDir dir;
    const QString target = dir.path() + "/a.md";

    // Until the last step nothing is at the target; the temporary file is hidden and no ".md".
    AtomicFile::create(target, "first", [&] {
        EXPECT_FALSE(QFileInfo::exists(target));
        const QStringList names = namesIn(dir.path());
        ASSERT_EQ(names.size(), 1);
        EXPECT_TRUE(names[0].startsWith('.'));
        EXPECT_FALSE(names[0].endsWith(".md"));
    });
    EXPECT_EQ(readFile(target), "first");

    try {
        AtomicFile::create(target, "second");
        ADD_FAILURE() << "an existing file was overwritten";
    } catch (const FileError& e) {
        EXPECT_EQ(e.code(), EEXIST);
        EXPECT_EQ(e.path(), target);
    }
    EXPECT_EQ(readFile(target), "first");

    // An interrupted write leaves neither the target nor the temporary file.
    const QString other = dir.path() + "/b.md";
    EXPECT_THROW(AtomicFile::create(other, "x", [] { throw FileError("b.md", EIO); }), FileError);
    EXPECT_EQ(namesIn(dir.path()), QStringList{"a.md"});
}

TEST(AtomicFile, ReplaceSwapsWholeFilesAndReturnsTheirStamp) {
    QTemporaryDir dir;
    const QString target = dir.path() + "/a.md";
    writeFile(target, "old");
    EXPECT_THROW(AtomicFile::replace(target, "new", [] { throw FileError("a.md", ENOSPC); }),
                 FileError);
    EXPECT_EQ(readFile(target), "old");
    EXPECT_EQ(namesIn(dir.path()), QStringList{"a.md"});

    const Stamp stamp = AtomicFile::replace(target, "newer");
    EXPECT_EQ(readFile(target), "newer");
    EXPECT_EQ(stamp, OwnWrites::stampOf(target));
    EXPECT_EQ(namesIn(dir.path()), QStringList{"a.md"});
}

// What another program saves in the instant before the swap is handed back, not lost; a target
// deleted in that instant is simply created again.
TEST(AtomicFile, SwapHandsBackWhatTheTargetHeldAtThatInstant) {
    QTemporaryDir dir;
    const QString target = dir.path() + "/a.md";
    writeFile(target, "old");
    const struct stat before = [&] {
        struct stat s {};
        ::chmod(QFile::encodeName(target).constData(), 0600);
        ::stat(QFile::encodeName(target).constData(), &s);
        return s;
    }();
    {
        AtomicFile file(target);
        file.write("new");
        const Stamp stamp = file.swap([&] {
            writeFile(dir.path() + "/elsewhere", "saved outside");
            ::rename(QFile::encodeName(dir.path() + "/elsewhere").constData(),
                     QFile::encodeName(target).constData());
        });
        EXPECT_EQ(readFile(target), "new");
        EXPECT_EQ(stamp, OwnWrites::stampOf(target));
        EXPECT_EQ(file.displaced(), QByteArray("saved outside"));
        file.dropDisplaced();
        EXPECT_EQ(file.displaced(), std::nullopt);
    }
    EXPECT_EQ(namesIn(dir.path()), QStringList{"a.md"});
    struct stat after {};
    ::stat(QFile::encodeName(target).constData(), &after);
    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);

    AtomicFile file(target);
    file.write("again");
    file.swap([&] { ::unlink(QFile::encodeName(target).constData()); });
    EXPECT_EQ(readFile(target), "again");
    EXPECT_EQ(file.displaced(), std::nullopt);

    // A program that opened the old file before the swap and writes into it afterwards: kept
    // by moving, its late bytes still arrive.
    const int late = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_TRUNC);
    ASSERT_GE(late, 0);
    AtomicFile moving(target);
    moving.write("mine");
    moving.swap();
    EXPECT_EQ(moving.displaced(), QByteArray());
    moving.keepDisplacedAs(dir.path() + "/kept.md");
    ASSERT_EQ(::write(late, "late bytes", 10), 10);
    ::close(late);
    EXPECT_EQ(readFile(dir.path() + "/kept.md"), "late bytes");
    EXPECT_EQ(readFile(target), "mine");

    // Nothing is swapped when the write is abandoned before the last step.
    AtomicFile abandoned(target);
    abandoned.write("never");
    EXPECT_THROW(abandoned.swap([] { throw FileError("a.md", EIO); }), FileError);
    EXPECT_EQ(readFile(target), "mine");
}

TEST(AtomicFile, MissingFolderIsAFileError) {
    QTemporaryDir dir;
    EXPECT_THROW(AtomicFile::create(dir.path() + "/none/a.md", "x"), FileError);
}

TEST(OpenRegular, PipesLinksAndFoldersAreRefusedWithoutWaiting) {
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    writeFile(dir.path() + "/file.md", "bytes");
    ASSERT_EQ(::mkfifo(folder + "/pipe.md", 0600), 0);
    ASSERT_EQ(::symlink(folder + "/file.md", folder + "/link.md"), 0);
    ASSERT_EQ(::mkdir(folder + "/dir.md", 0700), 0);
    const Fd fd(::open(folder.constData(), O_RDONLY | O_DIRECTORY));

    // Opened without O_NONBLOCK a pipe with no writer would block here for ever.
    auto outcomes = std::async(std::launch::async, [&] {
        return std::vector<RegularFile::Outcome>{
            openRegular(fd.get(), "pipe.md").outcome, openRegular(fd.get(), "link.md").outcome,
            openRegular(fd.get(), "dir.md").outcome, openRegular(fd.get(), "gone.md").outcome};
    });
    if (outcomes.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << "opening a pipe blocked";
        std::abort();
    }
    EXPECT_EQ(outcomes.get(),
              (std::vector<RegularFile::Outcome>{RegularFile::notRegular, RegularFile::notRegular,
                                                 RegularFile::notRegular, RegularFile::missing}));

    RegularFile file = openRegular(fd.get(), "file.md");
    ASSERT_EQ(file.outcome, RegularFile::opened);
    EXPECT_EQ(readAll(file.fd.get(), "file.md", file.status.st_size), "bytes");
}

// A scan keeps every record's bytes for as long as the vault is open, so a file's bytes take no
// more room than the file, whether its size was known beforehand or not.
TEST(ReadAll, KeepsNoMoreRoomThanTheFileNeeds) {
    QTemporaryDir dir;
    const QString file = dir.path() + "/task.md";
    const QByteArray bytes(300, 'x');
    writeFile(file, bytes);
    for (const qint64 hint : {qint64(300), qint64(0), qint64(100), qint64(5000)}) {
        const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
        ASSERT_GE(fd, 0);
        const QByteArray read = readAll(fd, file, hint);
        ::close(fd);
        EXPECT_EQ(read, bytes) << hint;
        EXPECT_LE(read.capacity(), bytes.size() + 16) << hint;
    }
}

TEST(PosixFile, HoldsComparesTheWholeFileWithoutReadingItAtOnce) {
    QTemporaryDir dir;
    const QByteArray big = QByteArray(3 << 20, 'a') + "end"; // more than one piece
    writeFile(dir.path() + "/big", big);
    writeFile(dir.path() + "/small", "abc");
    ASSERT_TRUE(QDir().mkdir(dir.path() + "/folder"));
    const Fd folder(::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY));
    QByteArray lastDiffers = big;
    lastDiffers.back() = 'X';
    const struct {
        const char* name;
        const char* file;
        std::optional<QByteArray> expected;
        bool holds;
    } cases[] = {
        {"same large file", "big", big, true},
        {"last byte differs", "big", lastDiffers, false},
        {"file longer than expected", "big", big.chopped(1), false},
        {"file shorter than expected", "small", QByteArray("abcd"), false},
        {"same small file", "small", QByteArray("abc"), true},
        {"a file where none was expected", "small", std::nullopt, false},
        {"no file, none expected", "missing", std::nullopt, true},
        {"no file where one was expected", "missing", QByteArray("abc"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(holds(folder.get(), c.file, dir.path() + '/' + c.file, c.expected), c.holds)
            << c.name;
    EXPECT_THROW(holds(folder.get(), "folder", dir.path() + "/folder", QByteArray()), FileError);
}
