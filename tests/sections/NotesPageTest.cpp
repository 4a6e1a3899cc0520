// The notes page: its rows and order, and the import of a Markdown file as an unsaved note.
#include "sections/NotesPage.h"

#include "design/ClampedLabel.h"
#include "design/FormAction.h"
#include "design/Landscape.h"
#include "design/PlainButton.h"
#include "model/ModelVaultFixture.h"
#include "sections/PagesFixture.h"
#include "sections/SectionList.h"
#include "sections/SectionRow.h"
#include "storage/MarkdownImport.h"

#include <QFile>
#include <QSignalSpy>

using namespace pages_test;

namespace {

// Needs a host that is on the notes page. The flush applies pending model changes, so the rows,
// banner and import link can be read straight away.
NotesPage* page(Sections* host) {
    auto* page = pageIn<NotesPage>(host);
    page->flush();
    return page;
}

/// Writes a file outside the vault for the user to pick.
QString pickable(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.path() + u'/' + name;
    testing_support::writeFile(path, bytes);
    return path;
}

} // namespace

TEST_F(PagesTest, EmptyJournalShowsTheNotesBannerAndBothActions) {
    auto model = journal();
    Sections& host = *show(Page::notes, model.get());
    NotesPage* notes = page(&host);
    ASSERT_NE(notes->banner(), nullptr);
    // The two lines are told apart only by their order among the banner's children: heading first,
    // explanation second.
    const QList<ClampedLabel*> lines = notes->banner()->content()->findChildren<ClampedLabel*>();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0]->text(), QStringLiteral("Дневник и заметки"));
    EXPECT_EQ(lines[1]->text(),
              QStringLiteral("Здесь появятся ваши строки о дне и свободные записи."));
    EXPECT_EQ(notes->newNote()->text(), QStringLiteral("Новая заметка"));
    EXPECT_FALSE(notes->importLink()->isHidden());
    EXPECT_EQ(notes->importLink()->text(), QStringLiteral("Импорт Markdown…"));
    EXPECT_TRUE(notes->list()->rows().isEmpty());
    EXPECT_TRUE(notes->list()->moreLink()->isHidden());

    // Sample data has nothing to import into.
    model->setDemo(true);
    // The page was drawn before the demo flag changed, so it has to be flushed before the link is
    // checked.
    notes->flush();
    EXPECT_TRUE(notes->importLink()->isHidden());
}

// A day is listed only if it has a review or a letter to oneself, and that text becomes the row's
// subtitle. Three rows remain, ordered by created: 3 May, 1 May, 20 April.
TEST_F(PagesTest, NotesListNotesAndDaysThatLeftALineNewestFirst) {
    // Sets the date on the entry before stored() sees it. The order of the rows depends on this
    // field.
    auto created = [](Entry e, const char* key) {
        e.set(QStringLiteral("created"), QString::fromLatin1(key));
        return e;
    };
    const Entry note =
        stored(created(Entry(Kind::note, QStringLiteral("Первое мая")), "2024-05-01"));
    const Entry reviewed =
        dayRecord(QStringLiteral("2024-05-03"), {{"created", QStringLiteral("2024-05-03")},
                                                 {"review", QStringLiteral("Хороший день")}});
    const Entry letter =
        dayRecord(QStringLiteral("2024-04-20"), {{"created", QStringLiteral("2024-04-20")},
                                                 {"toSelf", QStringLiteral("Не забудь")}});
    // Lies between two listed records by date but has no line of text, so it would turn up in the
    // middle of the list if days were not filtered.
    const Entry silent =
        dayRecord(QStringLiteral("2024-05-02"), {{"created", QStringLiteral("2024-05-02")}});
    // This note and the task below carry the newest dates of all. If either slipped through the
    // filter it would take the first row.
    const Entry hidden =
        stored(created(Entry(Kind::note, QStringLiteral("В архиве")), "2024-05-09"),
               {{"archived", QStringLiteral("yes")}});
    const Entry other =
        task(QStringLiteral("Дело"), {}, {{"created", QStringLiteral("2024-05-10")}});
    auto model = journal({note, reviewed, letter, silent, hidden, other});
    Sections& host = *show(Page::notes, model.get());
    NotesPage* notes = page(&host);
    EXPECT_TRUE(notes->banner() == nullptr || notes->banner()->isHidden());
    const QList<SectionRow*> rows = notes->list()->rows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0]->entry().path, reviewed.path);
    EXPECT_EQ(rows[0]->subtitle(), QStringLiteral("Хороший день"));
    EXPECT_EQ(rows[1]->entry().path, note.path);
    EXPECT_EQ(rows[2]->entry().path, letter.path);
    EXPECT_EQ(rows[2]->subtitle(), QStringLiteral("Не забудь"));
    EXPECT_EQ(rows[2]->symbol(), QStringLiteral("moon"));
}

TEST_F(PagesTest, ImportingOneFileOpensTheEditorOnAnUnsavedNote) {
    open({});
    QTemporaryDir outside;
    // The heading differs from the file name, and the line ends in CRLF. The title must come from
    // the file name, and the body must keep the heading and both line-end characters.
    const QByteArray text = "# Поездка в горы\r\n";
    desktop->file = pickable(outside, QStringLiteral("Поездка.md"), text);
    NotesPage* notes = page(show(Page::notes));
    // Created before the click so that it is connected in time. wait() reports only a signal that
    // arrives while it runs, so the import must not finish before click() returns.
    QSignalSpy done(notes, &NotesPage::imported);
    click(notes->importLink());
    ASSERT_TRUE(done.wait(5000));
    // One file of Markdown or plain text, and no other kind of file on offer.
    EXPECT_TRUE(desktop->filters.isEmpty());
    ASSERT_EQ(desktop->fileFilters.size(), 1);
    EXPECT_EQ(desktop->fileFilters[0],
              QStringList{QStringLiteral("Markdown и текст (*.md *.markdown *.txt)")});
    ASSERT_TRUE(model->panel());
    ASSERT_EQ(model->panel()->kind(), Panel::edit);
    // Copied out, since the panel that holds the entry is closed further down.
    const Entry note = *model->panel()->entry();
    EXPECT_EQ(note.kind(), Kind::note);
    EXPECT_EQ(note.title(), QStringLiteral("Поездка"));
    EXPECT_EQ(note.body, QString::fromUtf8(text));
    // No original means that the editor treats the note as new and not as a change to a saved
    // record.
    EXPECT_FALSE(note.original);

    // Closes the editor without saving. The empty notes folder then proves that the import by
    // itself puts nothing on disk.
    model->setPanel(std::nullopt);
    ASSERT_TRUE(idle());
    EXPECT_TRUE(filesIn(QStringLiteral("Заметки")).isEmpty());
    EXPECT_TRUE(model->problems().isEmpty());
}

TEST_F(PagesTest, AnImportedNoteWaitsForAPanelOpenedWhileItsFileIsRead) {
    open({});
    QTemporaryDir outside;
    desktop->file = pickable(outside, QStringLiteral("Письмо.md"), "Текст\n");
    NotesPage* notes = page(show(Page::notes));
    QSignalSpy done(notes, &NotesPage::imported);
    {
        // Holds the storage queue until the end of this block, so the quick panel is certain to be
        // open before the file has been read.
        model_test::QueueBlocker blocker;
        click(notes->importLink());
        // While the file is read, the user starts a quick capture.
        model->setPanel(Panel(Panel::quick));
    }
    ASSERT_TRUE(done.wait(5000));
    // Gives the page a chance to open the editor. It must leave the quick panel in place and keep
    // the note waiting.
    notes->flush();
    ASSERT_TRUE(model->panel());
    EXPECT_EQ(model->panel()->kind(), Panel::quick);

    // Freeing the panel is what lets the waiting note through, with its title and body intact.
    model->setPanel(std::nullopt);
    notes->flush();
    ASSERT_TRUE(model->panel());
    ASSERT_EQ(model->panel()->kind(), Panel::edit);
    EXPECT_EQ(model->panel()->entry()->title(), QStringLiteral("Письмо"));
    EXPECT_EQ(model->panel()->entry()->body, QStringLiteral("Текст\n"));

    // Opened once: closing the editor does not bring it back.
    model->setPanel(std::nullopt);
    notes->flush();
    EXPECT_FALSE(model->panel());
}

TEST_F(PagesTest, AFileInAnotherEncodingAddsOneProblemAndOpensNoEditor) {
    open({});
    QTemporaryDir outside;
    // The first two bytes already break UTF-8: 0xCF opens a two-byte character, and 0xF0 cannot
    // continue one. The whole file is refused, with one problem that names it.
    desktop->file =
        pickable(outside, QStringLiteral("письмо.md"), QByteArray("\xcf\xf0\xe8\xe2\xe5\xf2"));
    NotesPage* notes = page(show(Page::notes));
    QSignalSpy done(notes, &NotesPage::imported);
    click(notes->importLink());
    ASSERT_TRUE(done.wait(5000));
    ASSERT_EQ(model->problems().size(), 1);
    EXPECT_EQ(model->problems()[0].message,
              QStringLiteral("Файл «письмо.md» не в кодировке UTF-8."));
    EXPECT_FALSE(model->problems()[0].draft);
    EXPECT_FALSE(model->panel());
    // A failed import must release the link too, or the user could not try another file.
    EXPECT_TRUE(notes->importLink()->isEnabled());
    ASSERT_TRUE(idle());
    EXPECT_TRUE(filesIn(QStringLiteral("Заметки")).isEmpty());
}

TEST_F(PagesTest, AnImportedNoteSavedFromTheEditorGetsAVisibleSafeFile) {
    // The long name has 240 + 3 = 243 bytes, which leaves 12 of the 255 that a file name may
    // commonly have. Whatever nameFile() adds has to fit, or the base has to be shortened.
    const struct {
        const char* what;
        QString name;
        QByteArray text;
    } cases[] = {
        {"a hidden name", QStringLiteral(".plan.md"), "план\n"},
        {"a name near the limit", QString(240, u'x') + QStringLiteral(".md"), "длинное имя\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open({});
        QTemporaryDir outside;
        desktop->file = pickable(outside, c.name, c.text);
        NotesPage* notes = page(show(Page::notes));
        QSignalSpy done(notes, &NotesPage::imported);
        click(notes->importLink());
        ASSERT_TRUE(done.wait(5000));
        ASSERT_TRUE(model->panel());
        ASSERT_EQ(model->panel()->kind(), Panel::edit);

        // What the editor's save does with a new record: name its file, then commit it.
        Entry note = *model->panel()->entry();
        note.nameFile();
        model->setPanel(std::nullopt);
        ASSERT_TRUE(model->commit({note}));
        ASSERT_TRUE(idle());
        const QStringList written = filesIn(QStringLiteral("Заметки"));
        ASSERT_EQ(written.size(), 1);
        // filesIn() returns paths relative to the vault, so only the part after the last slash is
        // the file name.
        const QString name = written[0].section(u'/', -1);
        EXPECT_FALSE(name.startsWith(u'.')) << name.toStdString();
        EXPECT_TRUE(name.endsWith(QStringLiteral(".md"))) << name.toStdString();
        // Measured in UTF-8 bytes, because common Linux file systems limit a name by bytes and not
        // by characters.
        EXPECT_LE(name.toUtf8().size(), 255) << name.toStdString();
        // A second Disk reads the vault from scratch, so the note must be found and understood
        // from its file alone, without help from the open model.
        Disk disk(vault());
        const Snapshot scanned = disk.scan();
        EXPECT_EQ(scanned.skipped, 0);
        ASSERT_TRUE(scanned.rows.contains(written[0]));
        EXPECT_EQ(scanned.rows.value(written[0]).body, QString::fromUtf8(c.text));
    }
}

TEST_F(PagesTest, AHugeFileIsReadOffTheWindowAndRefusedWhole) {
    open({});
    QTemporaryDir outside;
    const QString huge = outside.path() + QStringLiteral("/большой.md");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Sets the size without writing any content, which keeps the test quick. 50 * 1024 * 1024
        // is 52,428,800 bytes, well over the 10 MB limit.
        ASSERT_TRUE(file.resize(50 * 1024 * 1024));
    }
    desktop->file = huge;
    NotesPage* notes = page(show(Page::notes));
    QSignalSpy done(notes, &NotesPage::imported);
    {
        // With the storage queue held, the tap returns at once: nothing is read on this thread.
        model_test::QueueBlocker blocker;
        click(notes->importLink());
        // While the read is pending the page reports it and disables its link, so a second import
        // cannot be started on top of the first.
        EXPECT_TRUE(notes->importing());
        EXPECT_FALSE(notes->importLink()->isEnabled());
        EXPECT_EQ(done.count(), 0);
    }
    ASSERT_TRUE(done.wait(5000));
    EXPECT_TRUE(notes->importLink()->isEnabled());
    ASSERT_EQ(model->problems().size(), 1);
    EXPECT_EQ(model->problems()[0].message,
              QStringLiteral("Файл «большой.md» больше 10 МБ и не импортируется."));
    // Refused whole means that no shortened note is offered either: the user gets the problem
    // message and no editor.
    EXPECT_FALSE(model->panel());
    ASSERT_TRUE(idle());
    EXPECT_TRUE(filesIn(QStringLiteral("Заметки")).isEmpty());
}

TEST_F(PagesTest, CancellingTheImportPanelDoesNothing) {
    open({});
    // The fake desktop calls back with no file inside the click itself, so the checks can follow
    // without waiting for a signal.
    desktop->file = std::nullopt;
    NotesPage* notes = page(show(Page::notes));
    click(notes->importLink());
    EXPECT_FALSE(notes->importing());
    EXPECT_FALSE(model->panel());
    EXPECT_TRUE(model->problems().isEmpty());
}
