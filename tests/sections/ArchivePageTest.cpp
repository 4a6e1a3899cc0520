// The archive page: its list and the order of the steps of bringing a record back.
#include "sections/ArchivePage.h"

#include "design/ClampedLabel.h"
#include "design/PlainButton.h"
#include "sections/PagesFixture.h"
#include "sections/SectionRow.h"

#include <QLabel>

using namespace pages_test;

namespace {

const QString kYes = QStringLiteral("yes");

// Sets the mark before the entry goes through stored(), so the entry that comes back already
// carries it. Extra fields for one case, such as main or a date, go in values.
Entry archived(Entry entry, Values values = {}) {
    entry.set(QStringLiteral("archived"), kYes);
    return stored(entry, values);
}

// Gives each goal the same period and date, so the active goals and the archived one in the limit
// test compete for places in one and the same season.
Entry seasonGoal(const QString& title, bool isArchived = false) {
    Entry goal(Kind::goal, title);
    goal.set(QStringLiteral("period"), QStringLiteral("Сезоны"));
    goal.set(QStringLiteral("date"), QStringLiteral("2024-01-01"));
    if (isArchived) goal.set(QStringLiteral("archived"), kYes);
    return stored(goal);
}

// Expects a host that is showing the archive page, since the widget is looked up by its type. The
// flush brings the list up to date with the model before a test reads it.
ArchivePage* page(Sections* host) {
    auto* page = pageIn<ArchivePage>(host);
    page->flush();
    return page;
}

} // namespace

TEST_F(PagesTest, EmptyArchiveShowsTheNoteAndTheEmptyLineOnly) {
    // One active task keeps the journal from being empty, so the empty line must come from the
    // lack of archived records and not from the lack of records.
    auto model = journal({task(QStringLiteral("Активное"))});
    Sections& host = *show(Page::archive, model.get());
    ArchivePage* archive = page(&host);
    EXPECT_EQ(archive->note()->text(),
              QStringLiteral("Записи остаются в исходных файлах с отметкой archived. Ссылки "
                             "сохраняются."));
    EXPECT_FALSE(archive->emptyLine()->isHidden());
    EXPECT_EQ(archive->emptyLine()->text(), QStringLiteral("В архиве пока пусто"));
    EXPECT_TRUE(archive->rows().isEmpty());
    EXPECT_TRUE(archive->moreLink()->isHidden());
}

TEST_F(PagesTest, ArchiveListsEveryKindByTitleAndOnlyWhatIsMarkedYes) {
    Entry untitled = archived(Entry(Kind::note, QStringLiteral("Бета")));
    // The title is dropped only after a first stored() call, so the file was already named from
    // "Бета", and the fallback title checked below still begins with that word.
    untitled.meta.remove(QStringLiteral("title"));
    untitled = stored(untitled);
    // The order here is deliberately not the expected one: Гамма, Альфа, Бета, Дельта must come
    // out sorted by title. The last two records, one marked "no" and one without a mark, must not
    // be listed.
    const QList<Entry> records = {
        archived(Entry(Kind::task, QStringLiteral("Гамма"))),
        archived(Entry(Kind::project, QStringLiteral("Альфа"))),
        untitled,
        archived(Entry(Kind::goal, QStringLiteral("Дельта"))),
        stored(Entry(Kind::note, QStringLiteral("Не в архиве")),
               {{"archived", QStringLiteral("no")}}),
        task(QStringLiteral("Активное")),
    };
    auto model = journal(records);
    Sections& host = *show(Page::archive, model.get());
    ArchivePage* archive = page(&host);
    QStringList titles;
    for (SectionRow* row : archive->rows())
        titles << row->title();
    // A record without a title goes by its file name.
    EXPECT_EQ(titles, QStringList({QStringLiteral("Альфа"), untitled.title(),
                                   QStringLiteral("Гамма"), QStringLiteral("Дельта")}));
    // A title that had survived would read plain "Бета". The hyphen shows that the text really
    // came from the file name.
    EXPECT_TRUE(untitled.title().startsWith(QStringLiteral("Бета-")));
    EXPECT_TRUE(archive->emptyLine()->isHidden());
    ASSERT_NE(archive->restoreButton(records[0].id()), nullptr);
    EXPECT_EQ(archive->restoreButton(records[0].id())->text(), QStringLiteral("Вернуть"));
}

// Each limit is tried on both sides of its edge: a project returns beside four active ones but not
// beside five, a season goal beside two but not beside three. A refusal must leave file, record
// and undo list untouched.
TEST_F(PagesTest, RestoringFollowsTheLimitsOfProjectsAndSeasonGoals) {
    auto activeProjects = [](int count) {
        QList<Entry> list;
        for (int i = 0; i < count; ++i)
            list << stored(Entry(Kind::project, QStringLiteral("Активный %1").arg(i)));
        return list;
    };
    auto activeGoals = [](int count) {
        QList<Entry> list;
        for (int i = 0; i < count; ++i)
            list << seasonGoal(QStringLiteral("Цель %1").arg(i));
        return list;
    };
    // Carries main as well as archived, because bringing it back has to remove both marks.
    const Entry mainTask = archived(Entry(Kind::task, QStringLiteral("Главное")),
                                    {{"main", kYes}, {"date", QStringLiteral("2024-03-08")}});
    const Entry oldProject = archived(Entry(Kind::project, QStringLiteral("Старый проект")));
    const Entry oldGoal = seasonGoal(QStringLiteral("Старая цель"), true);
    const struct {
        const char* name;
        Entry record;
        QList<Entry> others;
        bool restored;
        QString toast;
    } cases[] = {
        {"main task", mainTask, {}, true, QStringLiteral("Запись возвращена")},
        {"project with four active", oldProject, activeProjects(4), true,
         QStringLiteral("Запись возвращена")},
        {"project with five active", oldProject, activeProjects(5), false,
         QStringLiteral("Уже пять активных проектов")},
        {"season goal with two active", oldGoal, activeGoals(2), true,
         QStringLiteral("Запись возвращена")},
        {"season goal with three active", oldGoal, activeGoals(3), false,
         QStringLiteral("На сезон можно выбрать до трёх целей.")},
    };
    for (const auto& c : cases) {
        QList<Entry> records = c.others;
        records << c.record;
        // Builds a fresh vault and model for each case and destroys the previous host, so the page
        // and button pointers have to be fetched again after it.
        open(records);
        Sections* sections = show(Page::archive);
        ArchivePage* archive = page(sections);
        // Must be read before the click, as it is the reference for "nothing was written" in the
        // refused cases.
        const QByteArray before = bytes(c.record.path);
        PlainButton* restore = archive->restoreButton(c.record.id());
        ASSERT_NE(restore, nullptr) << c.name;
        click(restore);
        ASSERT_TRUE(idle()) << c.name;
        EXPECT_EQ(model->toast(), c.toast) << c.name;
        // Looks the record up again by path, because c.record is a copy from before the click and
        // does not follow the model.
        const Entry now = model->snap().rows.value(c.record.path);
        if (!c.restored) {
            EXPECT_EQ(bytes(c.record.path), before) << c.name;
            EXPECT_FALSE(now.active()) << c.name;
            EXPECT_TRUE(model->undo().isEmpty()) << c.name; // no undo button
            continue;
        }
        EXPECT_TRUE(now.active()) << c.name;
        EXPECT_FALSE(now.main()) << c.name; // a restored task is never a main task
        // Searches the whole file, so the key itself has to be gone and archived: no would fail.
        // This works only while the titles in the table do not contain these words.
        EXPECT_FALSE(bytes(c.record.path).contains("archived")) << c.name;
        EXPECT_FALSE(bytes(c.record.path).contains("main")) << c.name;
        EXPECT_EQ(model->undo().size(), 1) << c.name;
        // The archived record was the only one in its vault, so the refreshed list has to be
        // empty, whatever active records stand beside it.
        archive->flush();
        EXPECT_TRUE(archive->rows().isEmpty()) << c.name;
    }
}

TEST_F(PagesTest, UndoOfARestoreWritesTheArchivedBytesBack) {
    const Entry old = archived(Entry(Kind::note, QStringLiteral("Черновик")), {});
    open({old});
    const QByteArray before = bytes(old.path);
    ArchivePage* archive = page(show(Page::archive));
    click(archive->restoreButton(old.id()));
    ASSERT_TRUE(idle());
    ASSERT_EQ(model->toast(), QStringLiteral("Запись возвращена"));
    // Guards the comparison after the undo: had the restore written nothing, the bytes would match
    // there without any undo taking place.
    EXPECT_NE(bytes(old.path), before);

    model->undoChanges();
    ASSERT_TRUE(idle());
    EXPECT_EQ(bytes(old.path), before);
    archive->flush();
    ASSERT_EQ(archive->rows().size(), 1);
    EXPECT_EQ(archive->rows()[0]->entry().path, old.path);
}

TEST_F(PagesTest, EightyArchivedShowSeventyFiveAndARestoreLeavesSeventyNine) {
    QList<Entry> records;
    // The number is padded to two digits, so sorting by title gives the numeric order: "Заметка
    // 02" comes before "Заметка 10".
    for (int i = 0; i < 80; ++i)
        records << archived(
            Entry(Kind::note, QStringLiteral("Заметка %1").arg(i, 2, 10, QChar(u'0'))));
    open(records);
    ArchivePage* archive = page(show(Page::archive));
    // The list shows 75 rows at first, so 80 - 75 = 5 remain for the link.
    ASSERT_EQ(archive->rows().size(), 75);
    ASSERT_FALSE(archive->moreLink()->isHidden());
    EXPECT_EQ(archive->moreLink()->text(), QStringLiteral("Показать ещё · осталось 5"));
    EXPECT_EQ(archive->rows()[0]->title(), QStringLiteral("Заметка 00"));

    // Copied before the click, because afterwards the first row stands for another record.
    const QString first = archive->rows()[0]->entry().path;
    click(archive->restoreButton(first));
    ASSERT_TRUE(idle());
    archive->flush();
    // With 79 records left the list is topped up to 75 again: the next hidden record moves in and
    // the link counts 79 - 75 = 4.
    EXPECT_EQ(archive->rows().size(), 75);
    EXPECT_EQ(archive->moreLink()->text(), QStringLiteral("Показать ещё · осталось 4"));
    EXPECT_EQ(archive->rows()[0]->title(), QStringLiteral("Заметка 01"));
    EXPECT_EQ(model->archived().size(), 79);
    click(archive->moreLink());
    archive->flush();
    EXPECT_EQ(archive->rows().size(), 79);
    EXPECT_TRUE(archive->moreLink()->isHidden());
}

TEST_F(PagesTest, RestoreAskedForWhileSavingIsRefusedByTheModel) {
    const Entry old = archived(Entry(Kind::note, QStringLiteral("Ждёт")));
    open({old});
    ArchivePage* archive = page(show(Page::archive));
    const QByteArray before = bytes(old.path);
    model->setSaving(true);
    PlainButton* restore = archive->restoreButton(old.id());
    // The button stays enabled during a save, so the refusal has to come from the model when it is
    // clicked.
    EXPECT_TRUE(restore->isEnabled());
    click(restore);
    // Checked without idle(), which waits for saving to end and would run into its timeout while
    // the flag is held by hand.
    EXPECT_EQ(model->toast(), QStringLiteral("Сохранение ещё идёт"));
    model->setSaving(false);
    // Lets any write that was queued after all reach the disk, so the comparison below cannot pass
    // merely by being early.
    SerialQueue::io().drain();
    EXPECT_EQ(bytes(old.path), before);
}
