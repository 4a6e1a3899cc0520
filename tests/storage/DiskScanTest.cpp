// Reading the vault: which files become rows, reuse of unchanged rows, parallel reads, search.
#include "VaultFixture.h"

#include "language/AppLanguage.h"
#include "language/L.h"
#include "storage/Text.h"

#include <QFile>

#include <cstring>
#include <fcntl.h>
#include <future>
#include <random>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace vault_test;
using testing_support::readFile;
using testing_support::writeFile;

namespace {
QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

/// Sets a file's modification time to exactly `seconds`.`nanos`.
void setModified(const QString& path, time_t seconds, long nanos) {
    const timespec times[2] = {{seconds, nanos}, {seconds, nanos}};
    ASSERT_EQ(::utimensat(AT_FDCWD, native(path).constData(), times, 0), 0);
}

/// Scans on another thread and fails instead of hanging when the scan blocks.
Snapshot scanWithin(Disk& disk, std::chrono::seconds limit = std::chrono::seconds(20)) {
    auto scan = std::async(std::launch::async, [&] { return disk.scan(); });
    if (scan.wait_for(limit) != std::future_status::ready) {
        ADD_FAILURE() << "scan did not finish";
        std::abort(); // a blocked scan cannot be joined
    }
    return scan.get();
}
} // namespace

class DiskScan : public VaultTest {};

TEST_F(DiskScan, EmptyVaultScansEmpty) {
    Disk disk(vault());
    EXPECT_EQ(disk.scan(), Snapshot());
}

TEST_F(DiskScan, ReadsOnlyRecordFilesOfKindFolders) {
    const Entry a = putRecord("Дела/a.md", "Дело А");
    const Entry b = putRecord("Дни/2025-03-09.md", "День");
    const Entry c = putRecord("Цели/c.md", "Цель", "text\n---\nmore\n");
    writeFile(path("Дела/.hidden.md"), a.encoded());
    writeFile(path("Дела/upper.MD"), a.encoded());
    writeFile(path("Дела/sub/inner.md"), a.encoded());
    ASSERT_TRUE(QDir().mkpath(path("Дела/folder.md")));
    ASSERT_EQ(
        ::symlink(native(path("Дела/a.md")).constData(), native(path("Дела/link.md")).constData()),
        0);
    ASSERT_EQ(::mkfifo(native(path("Дела/pipe.md")).constData(), 0600), 0);
    // A socket cannot be opened at all: it must be passed over, not fail the scan.
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray sockPath = native(path("Дела/sock.md"));
    ASSERT_LT(size_t(sockPath.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, sockPath.constData(), size_t(sockPath.size()));
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    writeFile(path("Дела/empty.md"), {});
    writeFile(path("Заметки/plain.md"), "# Just Markdown\n\nNo header here.\n");
    writeFile(path("Заметки/notes.txt"), a.encoded());
    writeFile(path("top.md"), a.encoded());
    writeFile(path("История/x/1-y.md"), a.encoded());
    writeFile(path("Прочее/z.md"), a.encoded());

    Disk disk(vault());
    const Snapshot s = scanWithin(disk);
    EXPECT_EQ(s.rows.keys().size(), 3);
    EXPECT_EQ(s.rows.value("Дела/a.md"), a);
    EXPECT_EQ(s.rows.value("Дни/2025-03-09.md"), b);
    EXPECT_EQ(s.rows.value("Цели/c.md"), c);
    EXPECT_EQ(s.stamps.size(), 3);
    EXPECT_EQ(s.skipped, 2); // the empty file and the header-less one
    EXPECT_EQ(disk.cache(), s);
    ::close(sock);
}

TEST_F(DiskScan, LinkedKindFolderFailsAndKeepsCache) {
    putRecord("Дела/a.md", "А");
    Disk disk(vault());
    const Snapshot first = disk.scan();
    ASSERT_EQ(first.rows.size(), 1);

    ASSERT_TRUE(QDir().mkpath(path("elsewhere")));
    putRecord("elsewhere/b.md", "Б");
    ASSERT_EQ(::symlink(native(path("elsewhere")).constData(), native(path("Заметки")).constData()),
              0);
    putRecord("Дела/c.md", "В");
    // The refusal names the folder, in either language.
    EXPECT_EQ(vaultMessage([&] { disk.scan(); }),
              QStringLiteral("Символические ссылки не поддерживаются. «Заметки» — символическая "
                             "ссылка. Замените её обычной папкой или файлом."));
    AppLanguage::shared().setCode(QStringLiteral("en"));
    EXPECT_EQ(vaultMessage([&] { disk.scan(); }),
              QStringLiteral("Symbolic links are not supported. “Заметки” is a symbolic link. "
                             "Replace it with an ordinary folder or file."));
    AppLanguage::shared().setCode(QStringLiteral("ru"));
    EXPECT_EQ(disk.cache(), first);
    // Nothing of the failed scan is left to mislead the next one.
    ASSERT_EQ(::unlink(native(path("Заметки")).constData()), 0);
    const Snapshot after = disk.scan();
    EXPECT_EQ(after.rows.size(), 2);
    EXPECT_EQ(after, Disk(vault()).scan());
}

TEST_F(DiskScan, KindFolderThatIsAFileFailsWithFileError) {
    writeFile(path("Дела"), "not a folder");
    Disk disk(vault());
    EXPECT_THROW(disk.scan(), FileError);
}

TEST_F(DiskScan, ReusesRowsWhoseStampIsUnchanged) {
    const Entry a = putRecord("Дела/a.md", "Alpha");
    const Entry b = putRecord("Дела/b.md", "Beta");
    setModified(path("Дела/a.md"), 1700000000, 123456789);
    Disk disk(vault());
    disk.scan();

    // Changed in place, with size and time put back: the stamp says nothing changed.
    QByteArray same = *a.original;
    same.replace("Alpha", "Gamma");
    ASSERT_EQ(same.size(), (*a.original).size());
    {
        QFile f(path("Дела/a.md"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_EQ(f.write(same), same.size());
    }
    setModified(path("Дела/a.md"), 1700000000, 123456789);
    EXPECT_EQ(disk.scan().rows.value("Дела/a.md").title(), "Alpha");

    // A copy of the same size and time under a new file number is read again.
    writeFile(path("copy.md"), same);
    setModified(path("copy.md"), 1700000000, 123456789);
    ASSERT_EQ(::rename(native(path("copy.md")).constData(), native(path("Дела/a.md")).constData()),
              0);
    const Snapshot s = disk.scan();
    EXPECT_EQ(s.rows.value("Дела/a.md").title(), "Gamma");
    EXPECT_EQ(s.rows.value("Дела/b.md"), b);

    // A new modification time is read again too. Times are set by hand: the file system's clock
    // is too coarse to tell two quick writes apart.
    setModified(path("Дела/b.md"), 1700000000, 0);
    disk.scan();
    QByteArray zeta = *b.original;
    writeFile(path("Дела/b.md"), zeta.replace("Beta", "Zeta"));
    setModified(path("Дела/b.md"), 1700000000, 1000000);
    EXPECT_EQ(disk.scan().rows.value("Дела/b.md").title(), "Zeta");
}

// A write drops the file's stamp from the cache, so the next scan reads the file, even when what
// stands under its name by then carries the very stamp of the last scan.
TEST_F(DiskScan, AFileBackUnderItsNameAfterAWriteIsReadAgain) {
    putRecord("Дела/a.md", "Alpha");
    for (int i = 0; i < 1100; ++i) // enough names for the four workers as well
        putRecord(QStringLiteral("Дела/n%1.md").arg(i), QStringLiteral("n%1").arg(i));
    setModified(path("Дела/a.md"), 1700000000, 5);
    Disk disk(vault());
    Entry a = disk.scan().rows.value("Дела/a.md");
    // A second name keeps the file itself, and with it its file number.
    ASSERT_EQ(::link(native(path("Дела/a.md")).constData(), native(path("kept")).constData()), 0);
    a.setTitle("Omega"); // the same size as before
    EXPECT_EQ(disk.write(a).title(), "Omega");
    ASSERT_EQ(::rename(native(path("kept")).constData(), native(path("Дела/a.md")).constData()), 0);
    EXPECT_EQ(disk.scan().rows.value("Дела/a.md").title(), "Alpha");
    EXPECT_EQ(disk.scan(), Disk(vault()).scan());
}

TEST_F(DiskScan, SkippedFilesAreReadAgainEachScan) {
    writeFile(path("Заметки/plain.md"), "plain");
    Disk disk(vault());
    EXPECT_EQ(disk.scan().skipped, 1);
    EXPECT_EQ(disk.scan().skipped, 1);
    writeFile(path("Заметки/plain.md"), putRecord("x.md", "now a record").encoded());
    const Snapshot s = disk.scan();
    EXPECT_EQ(s.skipped, 0);
    EXPECT_EQ(s.rows.value("Заметки/plain.md").title(), "now a record");
}

TEST_F(DiskScan, NamesBeyondAsciiKeepTheirPathsThroughRescans) {
    const QStringList names = {"Заметки/a.md",    "Заметки/ёлка.md", "Заметки/b.md",
                               "Заметки/日本.md", "Заметки/c d.md",  "Заметки/Ä.md"};
    QList<Entry> entries;
    for (const QString& name : names)
        entries.append(putRecord(name, QStringLiteral("Запись ") + name));
    Disk disk(vault());
    const Snapshot first = disk.scan();
    ASSERT_EQ(first.rows.size(), names.size());
    for (const Entry& e : std::as_const(entries))
        EXPECT_EQ(first.rows.value(e.path), e) << e.path.toStdString();

    // Unchanged rows are taken over, a changed one is read again under its own name.
    putRecord("Заметки/ёлка.md", "Новая ёлка");
    setModified(path("Заметки/ёлка.md"), 1700000000, 1);
    putRecord("Заметки/b.md", "New b");
    setModified(path("Заметки/b.md"), 1700000000, 2);
    // Names that are not well-formed UTF-8, or begin with a byte-order mark, have no path that
    // gives their bytes back, so no save could ever reach them: they are skipped and counted.
    // A byte-order mark inside a name is only a character.
    for (const QByteArray& raw : {QByteArray("\xEF\xBB\xBFmark.md"), QByteArray("bad\xff.md"),
                                  QByteArray("\xd0.md"), QByteArray("ok\xEF\xBB\xBF.md")}) {
        const QString relative = QStringLiteral("Заметки/") + QFile::decodeName(raw);
        const QByteArray bytes = Entry(Kind::note, QStringLiteral("n")).encoded();
        const QByteArray file = native(path("Заметки")) + '/' + raw;
        const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(fd, 0) << file.toPercentEncoding().constData();
        ASSERT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
        ::close(fd);
        entries.append(*Entry::read(relative, bytes));
    }
    const Snapshot second = disk.scan();
    const QList<Entry> odd = entries.mid(names.size());
    for (qsizetype i = 0; i < odd.size(); ++i)
        EXPECT_EQ(second.rows.contains(odd[i].path), i == 3) << odd[i].path.toStdString();
    EXPECT_EQ(second.skipped, 3);
    EXPECT_EQ(second.rows.value("Заметки/ёлка.md").title(), "Новая ёлка");
    EXPECT_EQ(second.rows.value("Заметки/b.md").title(), "New b");
    EXPECT_EQ(second.rows.value("Заметки/日本.md"), first.rows.value("Заметки/日本.md"));
    EXPECT_EQ(second, Disk(vault()).scan());
    EXPECT_EQ(disk.scan(), second);
}

TEST_F(DiskScan, OneAndManyWorkersReadTheSame) {
    // A first scan reads a handful right here, and more in runs of names as they are listed; a
    // rescan follows the joined listing in one part or eight. Around the sizes where that
    // changes, with names that are no record names among them.
    for (int count : {16, 17, 256, 257, 512, 513, 1031}) {
        QTemporaryDir dir;
        Snapshot expected;
        for (int i = 0; i < count; ++i) {
            if (i % 89 == 5) writeFile(dir.path() + QStringLiteral("/Заметки/x%1.txt").arg(i), "x");
            const QString relative = QStringLiteral("Заметки/n%1.md").arg(i);
            if (i % 97 == 0) { // a few that are no records
                writeFile(dir.path() + '/' + relative, "plain text");
                ++expected.skipped;
                continue;
            }
            Entry e(Kind::note, QStringLiteral("Note %1").arg(i));
            e.path = relative;
            e.body = QStringLiteral("body %1\n").arg(i);
            writeFile(dir.path() + '/' + relative, e.encoded());
            expected.rows.insert(relative, *Entry::read(relative, e.encoded()));
        }
        // Two names late in the listing, which a first scan reads in later runs.
        const QStringList late = {QStringLiteral("Заметки/n%1.md").arg(count - 2),
                                  QStringLiteral("Заметки/n%1.md").arg(count * 2 / 3)};
        for (const QString& relative : late)
            setModified(dir.path() + '/' + relative, 1700000000, 5);
        Disk disk(dir.path());
        const Snapshot s = disk.scan();
        EXPECT_EQ(s.rows, expected.rows) << count;
        EXPECT_EQ(s.skipped, expected.skipped) << count;
        EXPECT_EQ(s.stamps.size(), expected.rows.size()) << count;
        // Changed in place with size and time put back: the rescan takes each row by the stamp
        // the first listing left in its name's place, so it keeps the row it read first.
        for (const QString& relative : late) {
            QFile file(dir.path() + '/' + relative);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            QByteArray bytes = file.readAll();
            bytes.replace("Note ", "Mote ");
            ASSERT_TRUE(file.seek(0));
            ASSERT_EQ(file.write(bytes), bytes.size());
            file.close();
            setModified(file.fileName(), 1700000000, 5);
        }
        EXPECT_EQ(disk.scan(), s) << count;
        EXPECT_EQ(disk.scan(), s) << count; // and again from the rescan's own listing
    }
}

// A first scan hands over each kind folder's rows as the folder is in, in the order the folders
// are read (tasks and notes first); a rescan, whose rows are mostly the last scan's, hands over
// nothing.
TEST_F(DiskScan, FirstScanTellsTheRowsOfEachFolder) {
    for (int i = 0; i < 300; ++i)
        putRecord(QStringLiteral("Дела/t%1.md").arg(i), QStringLiteral("Дело %1").arg(i));
    putRecord("Заметки/n.md", "Заметка");
    putRecord("Дни/2025-03-09.md", "День");
    writeFile(path("Заметки/plain.md"), "no record");
    Disk disk(vault());
    QList<QList<Entry>> told;
    const Snapshot first = disk.scan([&](QList<Entry>&& rows) { told.append(rows); });
    QStringList folders;
    QHash<QString, Entry> rows;
    for (const QList<Entry>& folder : std::as_const(told)) {
        if (folder.isEmpty()) continue;
        folders.append(folder.front().path.section(u'/', 0, 0));
        for (const Entry& e : folder) {
            EXPECT_TRUE(e.path.startsWith(folders.back() + u'/')) << e.path.toStdString();
            EXPECT_FALSE(rows.contains(e.path)) << e.path.toStdString();
            rows.insert(e.path, e);
        }
    }
    EXPECT_EQ(folders, QStringList({"Дела", "Заметки", "Дни"}));
    EXPECT_EQ(rows, first.rows);

    putRecord("Заметки/m.md", "Ещё одна");
    told.clear();
    EXPECT_EQ(disk.scan([&](QList<Entry>&& rows) { told.append(rows); }).rows.size(), 303);
    EXPECT_TRUE(told.isEmpty());
}

// A rescan keeps the rows of unchanged files in place and brings in only what changed; after
// any mix of changes it must hold exactly what a fresh scan of the same folder reads.
TEST_F(DiskScan, RescanAfterChangesEqualsAFreshScan) {
    std::mt19937 rng(11);
    // Two folders read in eight parts and a small one in a single part: the rows of each folder
    // go into the snapshot while the next ones are read.
    const QStringList folders = {"Дела", "Заметки", "Цели"};
    auto pathOf = [&](int i) {
        return folders[i % 11 == 0 ? 2 : i % 2] + QStringLiteral("/r%1.md").arg(i);
    };
    constexpr int kNames = 1200;
    for (int i = 0; i < kNames; i += 1)
        putRecord(pathOf(i), QStringLiteral("r%1").arg(i));
    Disk disk(vault());
    disk.scan();
    time_t clock = 1700000000;
    for (int round = 0; round < 12; ++round) {
        for (int change = 0; change < int(rng() % 40); ++change) {
            const int i = int(rng() % kNames);
            const QString file = path(pathOf(i));
            ::unlink(native(file).constData());
            QDir(file).removeRecursively();
            switch (rng() % 9) {
            case 0:
                break; // deleted
            case 1:
                putRecord(pathOf(i), QStringLiteral("changed %1").arg(rng()));
                break;
            case 2:
                writeFile(file, "no record");
                break;
            case 3:
                writeFile(file, {});
                break;
            case 4:
                ASSERT_EQ(::symlink("r1.md", native(file).constData()), 0);
                break;
            case 5:
                ASSERT_TRUE(QDir().mkpath(file));
                break;
            case 6: { // written through the disk: a row without a stamp
                Entry e(Kind::task, QStringLiteral("written %1").arg(rng()));
                e.path = pathOf(i);
                disk.write(e);
                break;
            }
            case 7: // a name new to the folder, which shifts the listing
                putRecord(folders[0] + QStringLiteral("/new%1.md").arg(rng()), "new");
                break;
            case 8:
                ASSERT_EQ(::mkfifo(native(file).constData(), 0600), 0);
                break;
            }
            // The file system's clock is too coarse to tell quick writes apart.
            const timespec times[2] = {{++clock, 0}, {clock, 0}};
            ::utimensat(AT_FDCWD, native(file).constData(), times, AT_SYMLINK_NOFOLLOW);
        }
        if (round % 4 == 3) { // a row the disk wrote where no scan looks
            Entry e(Kind::task, QStringLiteral("deep"));
            e.path = QStringLiteral("Дела/sub/deep%1.md").arg(round);
            disk.write(e);
        }
        const Snapshot rescanned = disk.scan();
        Disk fresh(vault());
        ASSERT_EQ(rescanned, fresh.scan()) << "round " << round;
        ASSERT_EQ(disk.cache(), rescanned);
    }
}

TEST(SnapshotSearch, FoldsTheQueryAndStopsAtAHundred) {
    Snapshot s;
    auto add = [&](const QString& path, const QString& title, const QString& body) {
        Entry e(Kind::note, title);
        e.path = path;
        e.body = body;
        e.reindex();
        s.rows.insert(path, e);
    };
    add("Заметки/ёлка.md", "Ёлка", "зелёная");
    add("Заметки/other.md", "Другое", "текст");
    for (int i = 0; i < 150; ++i)
        add(QStringLiteral("Дела/t%1.md").arg(i), QStringLiteral("Общее дело %1").arg(i), {});

    ASSERT_EQ(s.search("ЕЛКА").size(), 1);
    EXPECT_EQ(s.search("ЕЛКА").first().path, "Заметки/ёлка.md");
    EXPECT_EQ(s.search("зеленая").size(), 1);
    EXPECT_EQ(s.search("общее").size(), 100);
    EXPECT_TRUE(s.search("").isEmpty());
    EXPECT_TRUE(s.search("нет такого").isEmpty());
}
