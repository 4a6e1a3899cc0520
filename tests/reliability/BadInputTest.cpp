// Hostile and broken vault contents, one table: each is read, skipped, ignored or refused with
// its message; none hangs or crashes the scan, and nothing outside the vault is ever written.
#include "../helpers/HelperRecords.h"

#include "platform/FileError.h"
#include "storage/Disk.h"
#include "storage/VaultError.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <ftw.h>
#include <functional>
#include <future>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using testing_support::readFile;
using testing_support::writeFile;

namespace {
const QString kLink = QStringLiteral("Символические ссылки не поддерживаются.");
const QString kConflict =
    QStringLiteral("Файл изменён или перемещён вне Ombrina Day. Оригинал не перезаписан.");
const QString kGone =
    QStringLiteral("Папка недоступна или заменена. Проверьте диск и выберите папку снова.");
const QString kNotFile = QStringLiteral("Выберите обычный файл.");

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

/// A record's bytes with the given body.
QByteArray recordWith(const QByteArray& body, int k = 1) {
    return helper_records::bytes(k, 0).left(helper_records::bytes(k, 0).indexOf("\n---\n") + 5) +
           body;
}

/// What an operation did: "ok", the message of a VaultError, or "errno N" of a FileError.
QString outcomeOf(const std::function<void()>& operation) {
    // Run on another thread, so an operation that blocks fails the test instead of hanging it.
    auto done = std::async(std::launch::async, [&]() -> QString {
        try {
            operation();
            return QStringLiteral("ok");
        } catch (const VaultError& e) {
            // A link's refusal goes on to name the link; its first sentence tells the case.
            const QString message = e.errorDescription();
            return message.startsWith(kLink) ? kLink : message;
        } catch (const FileError& e) {
            return QStringLiteral("errno %1").arg(e.code());
        }
    });
    if (done.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        ADD_FAILURE() << "an operation did not finish";
        std::abort(); // a blocked operation cannot be joined
    }
    return done.get();
}

/// Every item under a folder, links not followed, with the bytes of each file.
QMap<QString, QByteArray> contentsOf(const QString& folder) {
    QMap<QString, QByteArray> items;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        items.insert(path,
                     info.isSymLink() || !info.isFile() ? QByteArray("<other>") : readFile(path));
    }
    return items;
}

void makeSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = native(path);
    ASSERT_LT(size_t(name.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

/// Removes a folder with everything in it, also names that are not UTF-8 (which Qt cannot
/// remove), without following links.
void removeAll(const QString& folder) {
    ::nftw(
        native(folder).constData(),
        [](const char* path, const struct stat*, int, FTW*) { return ::remove(path); }, 16,
        FTW_DEPTH | FTW_PHYS);
}

struct Case {
    const char* name;
    /// Puts the bad item into the vault; `outside` is a folder beside it.
    std::function<void(const QString& vault, const QString& outside)> make;
    /// The scan's outcome: "ok" or the message; then what it found.
    QString scan;
    int rows = 0;
    int skipped = 0;
    /// Then a write of the first row with a new body, or of a new record at `writePath`.
    QString write = {};
    QString writePath = {};
};
} // namespace

TEST(BadInput, EachHasItsOutcomeAndNothingOutsideIsWritten) {
    const QByteArray record = helper_records::bytes(1, 0);
    const QString dela = QStringLiteral("/Дела/");
    const Case cases[] = {
        {"CRLF line ends",
         [&](const QString& v, const QString&) {
             writeFile(v + dela + "crlf.md", QByteArray(record).replace("\n", "\r\n"));
         },
         "ok", 0, 1},
        {"byte-order mark",
         [&](const QString& v, const QString&) {
             writeFile(v + dela + "bom.md", "\xEF\xBB\xBF" + record);
         },
         "ok", 1, 0, "ok"},
        {"NUL bytes in the body and a key",
         [&](const QString& v, const QString&) {
             QByteArray bytes = recordWith(QByteArray("a\0b\0", 4));
             bytes.insert(bytes.indexOf("title"), QByteArray("ke\0y: x\n", 8));
             writeFile(v + dela + "nul.md", bytes);
         },
         "ok", 1, 0, "ok"},
        {"only NUL bytes",
         [&](const QString& v, const QString&) {
             writeFile(v + dela + "zeros.md", QByteArray(4096, '\0'));
         },
         "ok", 0, 1},
        {"invalid UTF-8",
         [&](const QString& v, const QString&) {
             writeFile(v + dela + "latin1.md", recordWith("caf\xE9 \xC0\xAF\xED\xA0\x80"));
         },
         "ok", 0, 1},
        {"a 64 MB record",
         [&](const QString& v, const QString&) {
             QByteArray body;
             body.reserve(64 << 20);
             while (body.size() < (64 << 20))
                 body += "Очень длинная заметка, строка за строкой. Long note, line by line.\n";
             writeFile(v + dela + "big.md", recordWith(body));
         },
         "ok", 1, 0, "ok"},
        {"64 MB that are no record",
         [&](const QString& v, const QString&) {
             writeFile(v + dela + "blob.md", QByteArray(64 << 20, 'x'));
         },
         "ok", 0, 1},
        {"a header of 100,000 lines",
         [&](const QString& v, const QString&) {
             QByteArray header =
                 "---\nombrinaday: 1\nuid: \"" + helper_records::uid(1).toUtf8() + "\"\n";
             for (int i = 0; i < 100000; ++i)
                 header +=
                     "key" + QByteArray::number(i) + ": \"value " + QByteArray::number(i) + "\"\n";
             writeFile(v + dela + "header.md", header + "---\nbody\n");
         },
         "ok", 1, 0, "ok"},
        {"a file name with a line feed",
         [&](const QString& v, const QString&) { writeFile(v + dela + "two\nlines.md", record); },
         "ok", 1, 0, "ok"},
        {"a file name with control characters",
         [&](const QString& v, const QString&) {
             writeFile(v + dela + "\x01\x1b[31m\x7f.md", record);
         },
         "ok", 1, 0, "ok"},
        // Its path cannot be spelled in Unicode, so no save could find the file again: it is no
        // record, only counted among the skipped files, and left alone.
        {"a file name that is not UTF-8",
         [&](const QString& v, const QString&) {
             const QByteArray name = native(v + dela) + "caf\xE9\xFF.md";
             QDir().mkpath(v + dela);
             const int fd = ::open(name.constData(), O_WRONLY | O_CREAT, 0644);
             ASSERT_GE(fd, 0);
             ASSERT_EQ(::write(fd, record.constData(), size_t(record.size())), record.size());
             ::close(fd);
         },
         "ok", 0, 1},
        {"a FIFO named x.md",
         [&](const QString& v, const QString&) {
             QDir().mkpath(v + dela);
             ASSERT_EQ(::mkfifo(native(v + dela + "x.md").constData(), 0600), 0);
         },
         "ok", 0, 0},
        {"a socket named x.md",
         [&](const QString& v, const QString&) {
             QDir().mkpath(v + dela);
             makeSocket(v + dela + "x.md");
         },
         "ok", 0, 0},
        {"a link loop named like a record",
         [&](const QString& v, const QString&) {
             QDir().mkpath(v + dela);
             ASSERT_EQ(::symlink("loop.md", native(v + dela + "loop.md").constData()), 0);
         },
         "ok", 0, 0, kLink, "Дела/loop.md"},
        {"a kind folder that is a link loop",
         [&](const QString& v, const QString&) {
             ASSERT_EQ(::symlink("Дела", native(v + "/Дела").constData()), 0);
         },
         kLink, 0, 0, kLink, "Дела/new.md"},
        {"a kind folder that is a regular file",
         [&](const QString& v, const QString&) { writeFile(v + "/Дела", record); },
         QStringLiteral("errno %1").arg(ENOTDIR), 0, 0, QStringLiteral("errno %1").arg(ENOTDIR),
         "Дела/new.md"},
        {"a record linked to a file outside",
         [&](const QString& v, const QString& outside) {
             QDir().mkpath(v + dela);
             ASSERT_EQ(::symlink(native(outside + "/victim.md").constData(),
                                 native(v + dela + "victim.md").constData()),
                       0);
         },
         "ok", 0, 0, kLink, "Дела/victim.md"},
        {"a kind folder linked outside",
         [&](const QString& v, const QString& outside) {
             ASSERT_EQ(::symlink(native(outside).constData(), native(v + "/Дела").constData()), 0);
         },
         kLink, 0, 0, kLink, "Дела/victim.md"},
        // The version cannot be kept, so the record is not replaced either.
        {"the history folder linked outside",
         [&](const QString& v, const QString& outside) {
             writeFile(v + dela + "a.md", record);
             ASSERT_EQ(::symlink(native(outside).constData(), native(v + "/История").constData()),
                       0);
         },
         "ok", 1, 0, kLink},
    };

    int checked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir parent;
        const QString vault = parent.path() + "/vault";
        const QString outside = parent.path() + "/outside";
        ASSERT_TRUE(QDir().mkpath(vault));
        writeFile(outside + "/victim.md", helper_records::bytes(2, 0));
        writeFile(outside + "/note.txt", "keep me");
        c.make(vault, outside);
        const QMap<QString, QByteArray> before = contentsOf(outside);

        Disk disk(vault);
        Snapshot scanned;
        EXPECT_EQ(outcomeOf([&] { scanned = disk.scan(); }), c.scan);
        EXPECT_EQ(scanned.rows.size(), c.rows);
        EXPECT_EQ(scanned.skipped, c.skipped);

        if (!c.write.isEmpty()) {
            Entry next;
            if (!c.writePath.isEmpty()) {
                next = helper_records::record(3, 0);
                next.path = c.writePath;
            } else {
                ASSERT_FALSE(scanned.rows.isEmpty());
                next = *scanned.rows.begin();
                next.body += QStringLiteral("Дописано.\n");
            }
            const QByteArray onDisk = readFile(vault + u'/' + next.path);
            EXPECT_EQ(outcomeOf([&] { disk.write(next); }), c.write);
            if (c.write == QLatin1String("ok")) {
                EXPECT_EQ(readFile(vault + u'/' + next.path), next.encoded());
            } else {
                EXPECT_EQ(readFile(vault + u'/' + next.path), onDisk)
                    << "a refused write changed the file";
            }
        }
        // Copying a file from outside into the vault reads it and writes only inside.
        EXPECT_EQ(outcomeOf([&] { disk.attach(outside + "/note.txt"); }), "ok");
        EXPECT_EQ(contentsOf(outside), before) << "something outside the vault was written";
        EXPECT_EQ(
            QDir(parent.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList({"outside", "vault"}));
        removeAll(parent.path());
        ++checked;
    }
    std::printf("[ counts   ] %d kinds of bad input, each with its outcome\n", checked);
}

// An attachment copy never follows a link out of the vault either.
TEST(BadInput, AttachmentsFolderLinkedOutsideIsRefused) {
    QTemporaryDir parent;
    const QString vault = parent.path() + "/vault";
    const QString outside = parent.path() + "/outside";
    writeFile(outside + "/note.txt", "keep me");
    ASSERT_TRUE(QDir().mkpath(vault));
    ASSERT_EQ(::symlink(native(outside).constData(), native(vault + "/Вложения").constData()), 0);
    Disk disk(vault);
    EXPECT_EQ(outcomeOf([&] { disk.attach(outside + "/note.txt"); }), kLink);
    EXPECT_EQ(QDir(outside).entryList(QDir::Files), QStringList{"note.txt"});
    EXPECT_EQ(outcomeOf([&] { disk.attach(vault); }), kNotFile);
}

// The vault is moved away while the scan reads it: the scan fails with the message for a folder
// that is gone instead of returning the part it read. (Moving to the trash is the usual way a
// folder is removed; a plain removal is tried as well.)
TEST(BadInput, VaultRemovedDuringAScanFailsTheScan) {
    for (const bool move : {true, false}) {
        SCOPED_TRACE(move ? "moved away" : "removed");
        QTemporaryDir parent;
        const QString vault = parent.path() + "/vault";
        for (int i = 0; i < 6000; ++i)
            writeFile(vault + QStringLiteral("/Дела/r%1.md").arg(i), helper_records::bytes(i, 0));
        writeFile(vault + "/Заметки/n.md", helper_records::bytes(1, 1));

        // The first open in the task folder, seen through inotify, is the moment to strike.
        const int watch = ::inotify_init1(IN_CLOEXEC);
        ASSERT_GE(::inotify_add_watch(watch, native(vault + "/Дела").constData(), IN_OPEN), 0);
        using Clock = std::chrono::steady_clock;
        std::atomic<Clock::rep> struck{Clock::time_point::max().time_since_epoch().count()};
        std::thread remover([&] {
            pollfd ready{watch, POLLIN, 0};
            if (::poll(&ready, 1, 20000) != 1) return;
            if (move)
                ::rename(native(vault).constData(), native(parent.path() + "/trash").constData());
            else
                QDir(vault).removeRecursively();
            struck = Clock::now().time_since_epoch().count();
        });
        Disk disk(vault);
        Snapshot scanned;
        Clock::rep ended = 0;
        const QString outcome = outcomeOf([&] {
            try {
                scanned = disk.scan();
            } catch (...) {
                ended = Clock::now().time_since_epoch().count();
                throw;
            }
            ended = Clock::now().time_since_epoch().count();
        });
        remover.join();
        ::close(watch);
        if (outcome == kGone) {
            EXPECT_EQ(disk.cache(), Snapshot()) << "a failed scan changed the cache";
        } else if (move && struck < ended) {
            // A move is one step, finished well before the scan reads its last file.
            ADD_FAILURE() << "a scan of a vault moved away reported " << outcome.toStdString();
        } else {
            // A removal takes its time and the folder itself goes last: the scan's final look
            // may still find it. What it reports then must be whole and kept.
            EXPECT_FALSE(move);
            EXPECT_EQ(outcome, QLatin1String("ok"));
            EXPECT_EQ(disk.cache(), scanned);
        }
    }
}
