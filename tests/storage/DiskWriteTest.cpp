// Writing records, their versions, and attachments.
#include "VaultFixture.h"
#include "storage/ErrorText.h"

#include "language/AppLanguage.h"
#include "language/L.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <sys/stat.h>
#include <unistd.h>

using namespace vault_test;
using testing_support::readFile;
using testing_support::writeFile;

namespace {
const QString kConflict =
    QStringLiteral("Файл изменён или перемещён вне Ombrina Day. Оригинал не перезаписан.");
const QString kNotFile = QStringLiteral("Выберите обычный файл.");

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}
} // namespace

class DiskWrite : public VaultTest {
  protected:
    QStringList versions(const Entry& e) const { return namesIn(path("История/" + e.uid())); }
};

TEST_F(DiskWrite, NewRecordCreatesItsFolderAndFile) {
    Disk disk(vault());
    Entry e(Kind::project, "Дом");
    e.body = "план\n";
    const Entry written = disk.write(e);
    EXPECT_EQ(readFile(path(e.path)), e.encoded());
    // The returned record carries the bytes now on disk. A later write compares the file with
    // them, so callers go on with the returned record and not with the one they passed in.
    EXPECT_EQ(written.original, e.encoded());
    EXPECT_FALSE(written.index.isEmpty());
    EXPECT_EQ(disk.cache().rows.value(e.path), written);
    // A written row has no stamp, which makes the next scan read the file instead of reusing the
    // row.
    EXPECT_FALSE(disk.cache().stamps.contains(e.path));
    // Nothing was replaced, so there is no version to keep and the history folder is not even
    // created.
    EXPECT_FALSE(QDir(path("История")).exists());
    EXPECT_EQ(namesIn(path("Проекты")), QStringList{e.path.section('/', 1)}); // no leftovers
}

TEST_F(DiskWrite, ReplaceKeepsTheOldBytesAsOneVersion) {
    Disk disk(vault());
    Entry e = disk.write(Entry(Kind::task, "Купить хлеб"));
    // Copied out now, because e is assigned anew by the next write and its original then holds the
    // new bytes.
    const QByteArray before = *e.original;
    e.body = "белый\n";
    e = disk.write(e);
    EXPECT_EQ(readFile(path(e.path)), e.encoded());
    const QStringList history = disk.history(e);
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(readFile(history[0]), before);
    // A version's name is the time in milliseconds, a hyphen and an upper-case UUID: the number
    // gives the order, the UUID keeps names apart.
    EXPECT_TRUE(
        QFileInfo(history[0])
            .fileName()
            .contains(QRegularExpression(
                "^[0-9]+-[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\.md$")));

    // Writing it again unchanged rewrites the file but keeps no version.
    const Entry again = disk.write(e);
    EXPECT_EQ(again, e);
    EXPECT_EQ(disk.history(e).size(), 1);
}

// A version may share the old file instead of copying it; either way, an outside program that
// later saves the record in place changes no version, and a write that fails leaves none behind
// that could follow the file.
TEST_F(DiskWrite, VersionsStayPutWhenTheFileIsLaterSavedInPlace) {
    // Truncating and writing through the same name keeps the file number. A version that was still
    // a second name for this file would change along with it.
    auto saveInPlace = [&](const QString& file, const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    };
    bool fail = false;
    DiskOptions options;
    // The hook captures fail by reference, so the same disk can first write normally and be made
    // to fail later. It runs once the new file is ready, the point at which a version sharing the
    // old file could already exist.
    options.beforeRename = [&](const QString& target) {
        if (fail) throw FileError(target, ENOSPC);
    };
    Disk disk(vault(), options);
    Entry e = disk.write(Entry(Kind::note, "n"));
    const QByteArray first = *e.original;
    e.body = "second";
    e = disk.write(e);
    ASSERT_EQ(disk.history(e).size(), 1);

    // The record's name now stands for the second write's file, so an edit there must not reach
    // the version holding the first bytes.
    saveInPlace(path(e.path), "edited outside");
    EXPECT_EQ(readFile(disk.history(e)[0]), first);

    // The failed write is based on a fresh read of the file.
    e = *Entry::read(e.path, e.encoded());
    // Puts back the bytes the record is based on. With "edited outside" still in the file, the
    // write would end as a conflict and not get as far as the failure being tested.
    writeFile(path(e.path), *e.original);
    fail = true;
    e.body = "third";
    EXPECT_THROW(disk.write(e), FileError);
    EXPECT_EQ(disk.history(e).size(), 1);
    // Had the failed write left a version sharing the current file, this edit would alter it. The
    // count above and the bytes below together rule that out.
    saveInPlace(path(e.path), "edited again");
    EXPECT_EQ(readFile(disk.history(e)[0]), first);
}

TEST_F(DiskWrite, WritesInOneMillisecondKeepDistinctVersions) {
    DiskOptions options;
    // A clock that stands still gives both versions the same number in front, so the rest of the
    // name alone has to keep the second from replacing the first.
    options.milliseconds = [] { return qint64(1741521600000); };
    Disk disk(vault(), options);
    Entry e = disk.write(Entry(Kind::note, "n"));
    const QByteArray first = *e.original;
    e.body = "1";
    e = disk.write(e);
    const QByteArray second = *e.original;
    e.body = "2";
    e = disk.write(e);
    const QStringList history = disk.history(e);
    ASSERT_EQ(history.size(), 2);
    EXPECT_TRUE(QFileInfo(history[0]).fileName().startsWith("1741521600000-"));
    EXPECT_TRUE(QFileInfo(history[1]).fileName().startsWith("1741521600000-"));
    // With equal times the order of the two is not fixed, so the contents are compared as a set.
    EXPECT_EQ(QSet<QByteArray>({readFile(history[0]), readFile(history[1])}),
              QSet<QByteArray>({first, second}));
}

TEST_F(DiskWrite, RefusesToOverwriteChangesMadeElsewhere) {
    struct Case {
        const char* name;
        std::function<Entry(Disk&)> prepare; // returns the record to write
        // No value means that the file must be absent afterwards: a refused write does not bring
        // back a deleted file.
        std::optional<QByteArray> onDisk;    // the file's bytes afterwards
    };
    const Case cases[] = {
        {"name taken",
         [](Disk& d) {
             // A record that was not read or written before has no original bytes, so whatever
             // file already holds its name counts as a conflict.
             Entry e(Kind::task, "x");
             writeFile(d.root() + '/' + e.path, "someone else's file");
             return e;
         },
         QByteArray("someone else's file")},
        {"edited outside",
         [](Disk& d) {
             Entry e = d.write(Entry(Kind::task, "x"));
             writeFile(d.root() + '/' + e.path, "edited elsewhere");
             e.body = "mine";
             return e;
         },
         QByteArray("edited elsewhere")},
        {"deleted outside",
         [](Disk& d) {
             Entry e = d.write(Entry(Kind::task, "x"));
             QFile::remove(d.root() + '/' + e.path);
             e.body = "mine";
             return e;
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        Disk disk(dir.path());
        const Entry e = c.prepare(disk);
        // Taken after prepare, since two of the cases write through the disk and change the cache
        // themselves. What is compared is the effect of the refused write alone.
        const Snapshot cache = disk.cache();
        EXPECT_EQ(vaultMessage([&] { disk.write(e); }), L(kConflict)) << c.name;
        const QString file = disk.root() + '/' + e.path;
        EXPECT_EQ(QFileInfo::exists(file), c.onDisk.has_value()) << c.name;
        if (c.onDisk) {
            EXPECT_EQ(readFile(file), *c.onDisk) << c.name;
        }
        // The count also catches a temporary file left beside the record. After an outside
        // deletion the folder itself remains, with nothing in it.
        EXPECT_EQ(namesIn(disk.root() + "/Дела").size(), c.onDisk ? 1 : 0) << c.name;
        // The refusal comes without a version being kept, even where the record had been written
        // before.
        EXPECT_FALSE(QDir(disk.root() + "/История").exists()) << c.name;
        EXPECT_EQ(disk.cache(), cache) << c.name;
    }
}

TEST_F(DiskWrite, ChangeJustBeforeTheRenameIsCaught) {
    // Another program writes between the comparison and the rename.
    DiskOptions options;
    // Stays off for the first write, which has to succeed to give the record its original bytes.
    bool armed = false;
    options.beforeRename = [&](const QString& target) {
        if (armed) writeFile(target, "typed elsewhere at the last moment");
    };
    Disk disk(vault(), options);
    Entry e = disk.write(Entry(Kind::task, "x"));
    armed = true;
    e.body = "mine";
    // The file still matched when the write began, so one comparison at the start is not enough:
    // the conflict shows up only if the target is looked at again after the hook.
    EXPECT_EQ(vaultMessage([&] { disk.write(e); }), L(kConflict));
    EXPECT_EQ(readFile(path(e.path)), "typed elsewhere at the last moment");
}

TEST_F(DiskWrite, FailedWriteLeavesTheOldFileAndNoHalfFile) {
    bool fail = false;
    DiskOptions options;
    options.beforeRename = [&](const QString& target) {
        if (!fail) return;
        // The new file is complete and synced but not yet in place.
        if (QFileInfo::exists(target)) {
            // At this moment the name must still lead to the old content; a write made directly
            // into the target would show here.
            EXPECT_NE(readFile(target).indexOf("old"), -1);
        }
        // ENOSPC, the system's error for a full disk, is thrown from the hook to break the write
        // off just before the rename.
        throw FileError(target, ENOSPC);
    };
    Disk disk(vault(), options);
    Entry old(Kind::task, "x");
    old.body = "old";
    Entry e = disk.write(old);
    fail = true;

    e.body = "new";
    EXPECT_THROW(disk.write(e), FileError);
    EXPECT_EQ(readFile(path(e.path)), old.encoded());
    // namesIn lists hidden names as well, so this also proves that the temporary file was removed.
    EXPECT_EQ(namesIn(path("Дела")), QStringList{e.path.section('/', 1)});

    // A new record is either wholly there or not at all.
    const Entry fresh(Kind::task, "fresh");
    EXPECT_THROW(disk.write(fresh), FileError);
    EXPECT_FALSE(QFileInfo::exists(path(fresh.path)));
    EXPECT_EQ(namesIn(path("Дела")), QStringList{e.path.section('/', 1)});
    // The one row is the first record's: the failed new record must not enter the cache.
    EXPECT_EQ(disk.cache().rows.size(), 1);
}

TEST_F(DiskWrite, RecordsItsOwnWrites) {
    Disk disk(vault());
    const Entry e = disk.write(Entry(Kind::task, "x"));
    const QString file = disk.root() + '/' + e.path;
    const auto stamp = OwnWrites::stampOf(file);
    ASSERT_TRUE(stamp);
    EXPECT_TRUE(disk.ownWrites()->matches(file, *stamp));
    // The text is much longer than the record, so the size differs even if the file system's clock
    // gives both writes the same time.
    writeFile(file, "changed by someone else, longer than before ...........................");
    EXPECT_FALSE(disk.ownWrites()->matches(file, *OwnWrites::stampOf(file)));
}

TEST_F(DiskWrite, KeepsTheFilePermissions) {
    Disk disk(vault());
    Entry e = disk.write(Entry(Kind::task, "x"));
    // The write puts a new file in the old one's place, and a new file has a mode of its own. The
    // old mode therefore has to be carried over, or a record made private would become readable to
    // others again.
    ASSERT_EQ(::chmod(native(path(e.path)).constData(), 0600), 0);
    e.body = "more";
    disk.write(e);
    struct stat status {};
    ASSERT_EQ(::stat(native(path(e.path)).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(DiskWrite, HistoryListsVersionsNewestFirst) {
    Disk disk(vault());
    const Entry e(Kind::task, "x");
    // A record without a history folder has an empty history; this is not an error.
    EXPECT_TRUE(disk.history(e).isEmpty());
    const QString folder = path("История/" + e.uid());
    // The names are out of order on purpose, and the two newest times belong to endings that do
    // not count, ".txt" and ".MD". If either were accepted it would come first in the list.
    for (const char* name : {"1741521600000-A.md", "1741521700000-B.md", "1741521650000-C.md",
                             "1741521800000-D.txt", "1741521900000-E.MD"})
        writeFile(folder + '/' + name, "v");
    const QStringList history = disk.history(e);
    QStringList names;
    for (const QString& p : history)
        names.append(QFileInfo(p).fileName());
    EXPECT_EQ(names,
              QStringList({"1741521700000-B.md", "1741521650000-C.md", "1741521600000-A.md"}));
    EXPECT_EQ(history[0], disk.root() + "/История/" + e.uid() + "/1741521700000-B.md");

    Entry noUid = e;
    // The uid names the record's folder in the history. Without one there is no folder to look in,
    // and the call is refused instead of returning an empty list.
    noUid.meta.remove("uid");
    EXPECT_EQ(vaultMessage([&] { disk.history(noUid); }), L("Недопустимый путь."));
}

TEST_F(DiskWrite, AttachCopiesRegularFilesOnly) {
    writeFile(path("picked/фото.jpg"), "image bytes");
    ASSERT_EQ(::symlink(native(path("picked/фото.jpg")).constData(),
                        native(path("picked/link.jpg")).constData()),
              0);
    // Opening a pipe for reading normally waits for a writer, and there is none here, so attach()
    // has to recognise the pipe without blocking on it.
    ASSERT_EQ(::mkfifo(native(path("picked/pipe")).constData(), 0600), 0);
    Disk disk(vault());
    for (const QString& bad : {path("picked"), path("picked/link.jpg"), path("picked/pipe"),
                               QString(), QStringLiteral("relative.jpg")})
        EXPECT_EQ(vaultMessage([&] { disk.attach(bad); }), L(kNotFile)) << bad.toStdString();
    // A file that is not there is reported as a file error, unlike the wrong kinds of path above,
    // which get the message asking for an ordinary file.
    EXPECT_THROW(disk.attach(path("picked/missing.jpg")), FileError);

    // The same file is attached twice: the prefix differs between the calls, so the second copy
    // does not replace the first.
    const QString first = disk.attach(path("picked/фото.jpg"));
    const QString second = disk.attach(path("picked/фото.jpg"));
    EXPECT_NE(first, second);
    for (const QString& name : {first, second}) {
        EXPECT_TRUE(name.endsWith("-фото.jpg"));
        // The prefix takes 11 characters, the last of which is the hyphen; the 8 of "фото.jpg"
        // follow, which makes 19.
        EXPECT_EQ(name.size(), 11 + QStringLiteral("фото.jpg").size());
        EXPECT_EQ(readFile(path("Вложения/" + name)), "image bytes");
    }
    EXPECT_EQ(namesIn(path("Вложения")).size(), 2);
}

TEST_F(DiskWrite, AttachShortensANameTooLongForThePrefix) {
    // Names that fit the file system on their own but not with the prefix in front.
    const QString cyrillic = QString(120, QChar(0x0444)) + QStringLiteral(".jpeg");    // 245 bytes
    // 62 characters of 4 bytes and 4 for the extension make 252, or 263 with the prefix. Keeping
    // ".png" leaves 240 bytes, exactly 60 characters.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80").repeated(62) + ".png"; // 252
    const struct {
        const char* name;
        QString file;
        // The ending the stored name must still have. It is empty where there is none, or where
        // what follows the dot is too long: 251 bytes of "extension" do not fit into the 244 left
        // after the prefix.
        QString extension;
    } cases[] = {
        {"two-byte letters", cyrillic, QStringLiteral(".jpeg")},
        {"four-byte characters", emoji, QStringLiteral(".png")},
        {"no extension", QString(255, QLatin1Char('a')), QString()},
        {"extension too long to keep", QStringLiteral("a.") + QString(250, QLatin1Char('b')),
         QString()},
    };
    Disk disk(vault());
    for (const auto& c : cases) {
        ASSERT_LE(QFile::encodeName(c.file).size(), 255) << c.name;
        writeFile(path("picked/" + c.file), "bytes");
        const QString stored = disk.attach(path("picked/" + c.file));
        EXPECT_LE(QFile::encodeName(stored).size(), 255) << c.name;
        EXPECT_TRUE(stored.endsWith(c.extension)) << c.name;
        EXPECT_TRUE(stored.toUtf8().isValidUtf8()) << c.name;
        EXPECT_FALSE(stored.back().isHighSurrogate()) << c.name;
        // Without the 11 characters of prefix and the kept extension, the rest must be the
        // beginning of the original name: the stem is shortened at its end and not otherwise
        // altered.
        EXPECT_TRUE(c.file.startsWith(stored.mid(11).chopped(c.extension.size()))) << c.name;
        EXPECT_EQ(readFile(path("Вложения/" + stored)), "bytes") << c.name;
    }
}

TEST_F(DiskWrite, AFailedWriteNamesTheRecordInTheInterfaceLanguage) {
    DiskOptions options;
    options.beforeRename = [](const QString& target) { throw FileError(target, ENOSPC); };
    Disk disk(vault(), options);
    const Entry e(Kind::task, "Дело");
    const struct {
        const char* language;
        const char* opening;
    } cases[] = {{"ru", "Не удалось сохранить файл «%1»."},
                 {"en", "Could not save the file “%1”."}};
    for (const auto& c : cases) {
        AppLanguage::shared().setCode(QString::fromLatin1(c.language));
        // Declared outside the try block, so that it stays empty if nothing is thrown and the last
        // check of the loop then fails.
        QString message;
        try {
            disk.write(e);
        } catch (const FileError& error) {
            // Turned into text inside the loop, while the case's language is set; the error itself
            // is the same ENOSPC in both.
            const ErrorText text = errorText(error);
            message = text.message;
            // The system's words only behind the details; the hidden temporary file is never
            // named.
            EXPECT_FALSE(text.message.contains(error.systemMessage())) << c.language;
            EXPECT_TRUE(text.details.startsWith(error.systemMessage())) << c.language;
            EXPECT_TRUE(
                text.message.contains(errorSentence(ErrorKind::diskFull, shownPath(path(e.path)))))
                << c.language;
            EXPECT_FALSE(text.message.contains(QStringLiteral(".ombrina-"))) << c.language;
        }
        // Put back before the last check, because the language is shared with the other tests.
        AppLanguage::shared().setCode(QStringLiteral("ru"));
        EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.opening).arg(e.path))) << c.language;
    }
}

TEST_F(DiskWrite, TheBytesReplacedAreTheFilesOwnWhateverFormItWasWrittenIn) {
    const QByteArray head = "---\nombrinaday: 1\n";
    const QByteArray uid = "uid: \"0F8FAD5B-D9CB-469F-A165-70867728950E\"\n";
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // Three spellings of a record's file. The last has a byte-order mark, the uid before the
    // title, a field called "done", an unquoted title and a blank line, so encoding its fields
    // again does not give its bytes back.
    const Case cases[] = {
        {"as the writer makes it", head + "title: \"Хлеб\"\n" + uid + "---\nтекст\n"},
        {"with escapes", head + "title: \"a\\/b \\\"c\\\"\"\n" + uid + "---\nтекст\n"},
        {"by hand", "\xEF\xBB\xBF" + head + uid + "done: yes\ntitle:  Хлеб\n\n---\nтекст\n"},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString file = dir.path() + "/Дела/x.md";
        QDir(dir.path()).mkpath("Дела");
        writeFile(file, c.bytes);
        Disk disk(dir.path());
        Entry e = disk.scan().rows.value("Дела/x.md");
        // Reading has to keep the file's bytes as they are; both the conflict check and the
        // version kept later depend on them.
        ASSERT_EQ(*e.original, c.bytes) << c.name;

        // The same fields in the writer's form (or, for a file already in it, one more space),
        // put there behind the program's back, are a change like any other.
        Entry mine = e;
        mine.body = "моё\n";
        QByteArray rewritten = Entry::encode(e.meta, e.body);
        // If the writer's form is already what the file holds, writing it back would change
        // nothing and no conflict would follow; the added space makes the bytes differ.
        if (rewritten == c.bytes) rewritten = Entry::encode(e.meta, e.body + " ");
        writeFile(file, rewritten);
        EXPECT_EQ(vaultMessage([&] { disk.write(mine); }), L(kConflict)) << c.name;
        EXPECT_EQ(readFile(file), rewritten) << c.name;
        // So is one letter of the body changed under a header left as it was.
        QByteArray retyped = c.bytes;
        // The small and the capital letter both take two bytes in UTF-8, so the file's size stays
        // the same and cannot give the change away.
        retyped.replace("текст", "тексТ");
        writeFile(file, retyped);
        EXPECT_EQ(vaultMessage([&] { disk.write(mine); }), L(kConflict)) << c.name;
        EXPECT_EQ(readFile(file), retyped) << c.name;

        // With the original bytes back the same record can be written, although the file was
        // rewritten several times in between: what counts is the content.
        writeFile(file, c.bytes);
        const Entry written = disk.write(mine);
        const QStringList history = disk.history(written);
        // One version, from the write that succeeded; the two refused attempts added none.
        ASSERT_EQ(history.size(), 1) << c.name;
        EXPECT_EQ(readFile(history[0]), c.bytes) << c.name;
        // The record is now in the writer's form, while the version above still has the file's
        // former spelling.
        EXPECT_EQ(readFile(file), mine.encoded()) << c.name;
    }
}
