// The file work the model does for the views: attachment copies that go unless kept, the
// Markdown import, reading versions back, and the separate copy of a draft.
#include "ModelVaultFixture.h"

#include "model/Attached.h"
#include "model/Versions.h"
#include "platform/Receiver.h"

#include <QDir>

using namespace model_test;

namespace {

// Gives each test a vault with one stored record, a separate folder for source files, and a
// receiver through which the model's answers arrive. Results come back through the event loop, so
// tests wait for the callback instead of reading anything straight after a call.
class ModelFiles : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        record = put(makeTask(QStringLiteral("Письмо")));
        openVault();
        // Takes the entry again as the model loaded it from disk, replacing the one that was
        // written before the vault was opened.
        record = row(record.path);
    }
    /// Waits until `answered` was set by a result that came back.
    static bool answer(const bool& answered) {
        return waitUntil([&] { return answered; });
    }
    // Source files live in their own temporary folder, so they never count among the copies in the
    // vault.
    QString outside(const QString& name, const QByteArray& bytes) {
        const QString file = m_outside.filePath(name);
        testing_support::writeFile(file, bytes);
        return file;
    }
    // Lists regular files only. A folder that does not exist gives an empty list, which the tests
    // read as no copies.
    QStringList copies() const {
        return QDir(path(QStringLiteral("Вложения"))).entryList(QDir::Files);
    }
    /// Lets every removal the last holders of copies asked for run.
    static void removalsDone() {
        // The order matters: pending events are delivered first, as they may release the last
        // holder of some copies, and draining the queue then runs the removals this asked for.
        QCoreApplication::processEvents();
        SerialQueue::io().drain();
    }

    Entry record;
    QTemporaryDir m_outside;
    QObject asker;
    // Held by pointer so that a test can destroy it early and play an asker that has gone.
    // Declared after asker, it is destroyed before the object it refers to.
    std::unique_ptr<Receiver> receiver = std::make_unique<Receiver>(&asker);
};

} // namespace

TEST_F(ModelFiles, CopiesGoWhenTheirLastHolderLetsGoUnlessKept) {
    const QString pdf = outside(QStringLiteral("счёт.pdf"), "pdf");
    const QString jpg = outside(QStringLiteral("фото.jpg"), "jpg");
    // The pass that lets go runs first and leaves the folder empty. Kept files stay on disk, so
    // with the order reversed the second pass would find them as well.
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "let go");
        std::optional<Attached> result;
        model->attach({pdf, jpg}, receiver->port(), [&](const Attached& a) { result = a; });
        ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
        EXPECT_TRUE(result->error.isEmpty());
        EXPECT_EQ(result->sources,
                  QStringList({QStringLiteral("счёт.pdf"), QStringLiteral("фото.jpg")}));
        ASSERT_EQ(result->copies->names().size(), 2);
        QStringList names = result->copies->names();
        // The copies are named in the order they were made, while the folder listing is sorted by
        // name.
        names.sort();
        EXPECT_EQ(copies(), names);
        // Keeping must come before the holder is released; the release is what asks for the
        // removal.
        if (keep) result->copies->keep();
        result.reset();
        removalsDone();
        EXPECT_EQ(copies(), keep ? names : QStringList());
    }
}

TEST_F(ModelFiles, AFailedCopyStopsTheRestAndLeavesNoCopyBehind) {
    const QString good = outside(QStringLiteral("план.txt"), "plan");
    const QString folder = m_outside.filePath(QStringLiteral("папка"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString after = outside(QStringLiteral("после.txt"), "after");
    std::optional<Attached> result;
    // The folder in the middle cannot be copied. The first file has been copied by then and the
    // third is never tried, so the result carries an error together with one name.
    model->attach({good, folder, after}, receiver->port(), [&](const Attached& a) { result = a; });
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result->error, QStringLiteral("Выберите обычный файл."));
    EXPECT_EQ(result->copies->names().size(), 1);
    // Even after a failure the finished copy belongs to the result and goes when the result does.
    result.reset();
    removalsDone();
    EXPECT_TRUE(copies().isEmpty());
}

TEST_F(ModelFiles, AnAskerGoneMeanwhileGetsNothingAndItsCopiesGo) {
    const QString pdf = outside(QStringLiteral("счёт.pdf"), "pdf");
    bool called = false;
    {
        // Holds the file queue, so the receiver is certain to be gone before the copying starts.
        QueueBlocker hold;
        model->attach({pdf}, receiver->port(), [&](const Attached&) { called = true; });
        receiver.reset();
    }
    removalsDone();
    // A second round is needed: the first can run the copy and leave its result waiting in the
    // event loop, and only the next one drops that result and then runs the removal.
    removalsDone();
    EXPECT_FALSE(called);
    EXPECT_TRUE(copies().isEmpty());
}

TEST_F(ModelFiles, WithoutAVaultNothingIsCopied) {
    Model none;
    std::optional<Attached> result;
    none.attach({outside(QStringLiteral("a.txt"), "a")}, receiver->port(),
                [&](const Attached& a) { result = a; });
    // An answer comes even without a vault, with an error and an empty set of copies that can
    // still be read like any other.
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(
        result->error,
        QStringLiteral("Папка недоступна или заменена. Проверьте диск и выберите папку снова."));
    EXPECT_TRUE(result->copies->names().isEmpty());
}

TEST_F(ModelFiles, AnImportedFileIsANoteOrOneProblem) {
    const struct {
        const char* what;
        QByteArray bytes;
        bool note;
    } cases[] = {
        {"a Markdown file", "# Поездка\n", true},
        {"another encoding", "\xcf\xf0\xe8", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        model->setProblems({});
        const QString file = outside(QStringLiteral("Поездка.md"), c.bytes);
        // A flag of its own is needed because an empty note is also an answer; waiting for the
        // note would time out in the failing case.
        bool answered = false;
        std::optional<Entry> note;
        model->importNote(file, receiver->port(), [&](const std::optional<Entry>& n) {
            note = n;
            answered = true;
        });
        ASSERT_TRUE(answer(answered));
        EXPECT_EQ(note.has_value(), c.note);
        EXPECT_EQ(model->problems().size(), c.note ? 0 : 1);
        if (note) {
            // The title is the file name without its extension. The heading stays in the body,
            // which holds the whole text of the file.
            EXPECT_EQ(note->title(), QStringLiteral("Поездка"));
            EXPECT_EQ(note->body, QString::fromUtf8(c.bytes));
            // With no original text the note counts as new: it exists in memory until someone
            // saves it.
            EXPECT_FALSE(note->original);
        } else {
            EXPECT_EQ(model->problems()[0].message,
                      QStringLiteral("Файл «Поездка.md» не в кодировке UTF-8."));
            EXPECT_FALSE(model->problems()[0].draft);
        }
    }
    // Nothing is written by an import.
    EXPECT_FALSE(QDir(path(QStringLiteral("Заметки"))).exists());
}

TEST_F(ModelFiles, AnImportForAVaultNoLongerOpenGivesNothing) {
    QTemporaryDir other;
    const QString bad = outside(QStringLiteral("плохой.md"), "\xcf\xf0\xe8");
    bool answered = false;
    // Starts with a value, so finding it empty at the end proves that the callback replaced it.
    std::optional<Entry> note = Entry(Kind::note, QStringLiteral("x"));
    {
        // The file is picked for this vault; another one opens before the file is read.
        QueueBlocker hold;
        // The callback keeps this pointer too, so the old Disk stays alive and a new one cannot
        // turn up at the same address and compare equal.
        const std::shared_ptr<Disk> before = model->disk();
        model->open(other.path(), true);
        model->importNote(bad, receiver->port(), [&, before](const std::optional<Entry>& n) {
            EXPECT_NE(model->disk(), before);
            note = n;
            answered = true;
        });
    }
    ASSERT_TRUE(answer(answered));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(note);
    // The same bytes give a problem in an open vault. Here the failure belongs to a vault that has
    // been replaced, so it is not reported to the new one.
    EXPECT_TRUE(model->problems().isEmpty());
}

TEST_F(ModelFiles, AVersionIsReadBackAsTheRecordOrSaysWhyNot) {
    // History is kept under the record's uid, so a version with another title still belongs to the
    // same record.
    const QString folder = path(QStringLiteral("История/") + record.uid());
    Entry older = record;
    older.setTitle(QStringLiteral("Старое"));
    // Only the title's bytes are damaged and the header stays whole, so the answer has to be about
    // the encoding and not about a missing header.
    QByteArray notUtf8 = older.encoded();
    notUtf8.replace("Старое", "\xcf\xf0\xe8");
    testing_support::writeFile(folder + QStringLiteral("/1-record.md"), older.encoded());
    testing_support::writeFile(folder + QStringLiteral("/2-text.md"), "просто текст");
    testing_support::writeFile(folder + QStringLiteral("/3-latin.md"), notUtf8);
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/4-folder.md")));
    // This is a perfectly readable version, so only its place outside the history folder can be
    // the reason for refusing it.
    testing_support::writeFile(m_outside.filePath(QStringLiteral("5-outside.md")), older.encoded());
    const struct {
        const char* what;
        QString path;
        bool record;
        // Text that was read but is no record is told by this value, and error stays empty. A path
        // that could not be read at all gives an error, with this value left at none.
        Unreadable unreadable;
        bool error;
    } cases[] = {
        {"a record", folder + QStringLiteral("/1-record.md"), true, Unreadable::none, false},
        {"no header", folder + QStringLiteral("/2-text.md"), false, Unreadable::notRecord, false},
        {"not UTF-8", folder + QStringLiteral("/3-latin.md"), false, Unreadable::notUtf8, false},
        {"a folder", folder + QStringLiteral("/4-folder.md"), false, Unreadable::none, true},
        {"missing", folder + QStringLiteral("/6-gone.md"), false, Unreadable::none, true},
        // Only the record's own history folder is read, whatever path is asked for.
        {"a path elsewhere", m_outside.filePath(QStringLiteral("5-outside.md")), false,
         Unreadable::none, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<VersionRead> read;
        model->readVersion(record, c.path, receiver->port(),
                           [&](const VersionRead& r) { read = r; });
        ASSERT_TRUE(waitUntil([&] { return read.has_value(); }));
        EXPECT_EQ(read->path, c.path);
        EXPECT_EQ(read->record.has_value(), c.record);
        if (read->record) {
            EXPECT_EQ(read->record->title(), QStringLiteral("Старое"));
            // The version takes the path of the current record, not that of the history file it
            // was read from.
            EXPECT_EQ(read->record->path, record.path);
        }
        EXPECT_EQ(read->unreadable, c.unreadable);
        EXPECT_EQ(!read->error.isEmpty(), c.error) << read->error.toStdString();
    }
}

TEST_F(ModelFiles, ADraftsCopyNeverReplacesAFile) {
    const QString taken = outside(QStringLiteral("Копия.md"), "чужой файл");
    const QString fresh = m_outside.filePath(QStringLiteral("Моя версия.md"));
    for (const QString& target : {taken, fresh}) {
        std::optional<QString> error;
        model->saveCopy(record, target, receiver->port(), [&](const QString& e) { error = e; });
        ASSERT_TRUE(waitUntil([&] { return error.has_value(); }));
        // The same call must fail for the existing file and succeed for the new name; an empty
        // string means success.
        EXPECT_EQ(error->isEmpty(), target == fresh) << error->toStdString();
    }
    EXPECT_EQ(testing_support::readFile(taken), QByteArray("чужой файл"));
    EXPECT_EQ(testing_support::readFile(fresh), record.encoded());
}

TEST_F(ModelFiles, LocationsAndFoldersOfTheOpenVault) {
    EXPECT_EQ(model->location(record.path), path(record.path));
    EXPECT_FALSE(model->location(QStringLiteral("../вне")));
    // A model with no vault open has no root to place a path under, so it gives no location.
    EXPECT_FALSE(Model().location(record.path));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("Заметки"))));
    testing_support::writeFile(path(QStringLiteral("Вложения")), "не папка");
    // Answers come in the order of the names asked. The task folder exists through the record
    // stored in SetUp; a regular file with the right name does not count as a folder, and the last
    // name was never created.
    EXPECT_EQ(model->foldersExist({QStringLiteral("Дела"), QStringLiteral("Заметки"),
                                   QStringLiteral("Вложения"), QStringLiteral("История")}),
              QList<bool>({true, true, false, false}));
}
