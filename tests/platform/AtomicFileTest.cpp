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
