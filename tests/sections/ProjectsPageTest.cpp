// The projects page: the list, a project's detail with its goal and tasks, and the view state
// kept while moving between them.
#include "sections/ProjectsPage.h"

#include "design/ClampedLabel.h"
#include "design/FormAction.h"
#include "design/Landscape.h"
#include "design/PlainButton.h"
#include "design/RowButton.h"
#include "records/TaskRow.h"
#include "records/TaskRows.h"
#include "sections/PagesFixture.h"
#include "sections/SectionRow.h"

#include <QLabel>

using namespace pages_test;

namespace {

// Only the title is required. The returned entry is the one to put in the journal, and its uid is
// what tests use for selection and for the "project" field of tasks.
Entry project(const QString& title, Values values = {}, const QString& body = {}) {
    return stored(Entry(Kind::project, title), values, body);
}

// Takes the text of the first ClampedLabel found under the row, so the row must contain at least
// one, and its title must come before other labels of that type.
QString titleOf(RowButton* row) {
    return row->findChild<ClampedLabel*>()->text();
}

// Reads titles from the entries behind the rows, not from label text, and keeps the order of the
// rows, so one comparison checks both content and order.
QStringList titlesOf(TaskRows* rows) {
    QStringList titles;
    for (TaskRow* row : rows->rows())
        titles << row->entry().title();
    return titles;
}

// Flushing comes before settling, so callers read widgets that already reflect the model. Tests
// call this again after each change of selection or records, because the view is checked only once
// the page has synced.
ProjectsPage* page(Sections* host) {
    auto* page = pageIn<ProjectsPage>(host);
    page->flush();
    settle();
    return page;
}

/// Runs the page's pending sync and lets its layout settle, as the next turn of the loop would.
void refresh(ProjectsPage* page) {
    page->flush();
    settle();
}

} // namespace

TEST_F(PagesTest, ProjectsWithoutAnyShowTheBannerAndTheNewProjectButton) {
    auto model = journal();
    Sections& host = *show(Page::projects, model.get());
    ProjectsPage* projects = page(&host);
    // A fatal check, since the lines below dereference the banner.
    ASSERT_NE(projects->banner(), nullptr);
    EXPECT_FALSE(projects->banner()->isHidden());
    const QList<ClampedLabel*> lines = projects->banner()->content()->findChildren<ClampedLabel*>();
    // Stops the test unless there are exactly two lines, which keeps both indexes below in range.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0]->text(), QStringLiteral("Соберите дела вокруг одной цели"));
    EXPECT_EQ(lines[1]->text(), QStringLiteral("Например, подготовить поездку всей семьёй."));
    EXPECT_TRUE(projects->projectRows().isEmpty());
    EXPECT_TRUE(projects->moreLink()->isHidden());
    EXPECT_EQ(projects->newProject()->text(), QStringLiteral("Новый проект"));
    EXPECT_FALSE(projects->showsDetail());

    click(projects->newProject());
    ASSERT_TRUE(model->panel());
    EXPECT_EQ(model->panel()->entry()->kind(), Kind::project);
    EXPECT_FALSE(model->panel()->entry()->original);
}

// With 80 records the first view holds 75 rows and the link counts the other 80 - 75 = 5. One
// click reveals them, and the longer list must survive opening a project and returning.
TEST_F(PagesTest, EightyProjectsShowSeventyFiveAndKeepTheLongerListAcrossADetail) {
    QList<Entry> records;
    // Pads the number to two digits, so 7 becomes "07" and sorting by text gives the same order as
    // sorting by number.
    for (int i = 0; i < 80; ++i)
        records << project(QStringLiteral("Проект %1").arg(i, 2, 10, QChar(u'0')));
    auto model = journal(records);
    Sections& host = *show(Page::projects, model.get());
    ProjectsPage* projects = page(&host);
    // The banner may be absent or merely hidden when projects exist; the null test comes first so
    // that isHidden is never called on null.
    EXPECT_TRUE(projects->banner() == nullptr || projects->banner()->isHidden());
    ASSERT_EQ(projects->projectRows().size(), 75);
    EXPECT_EQ(titleOf(projects->projectRows().first()), QStringLiteral("Проект 00"));
    ASSERT_FALSE(projects->moreLink()->isHidden());
    EXPECT_EQ(projects->moreLink()->text(), QStringLiteral("Показать ещё · осталось 5"));

    click(projects->moreLink());
    // The click alone is not enough to read the new rows: the page has to sync before its row
    // count and link are checked.
    refresh(projects);
    EXPECT_EQ(projects->projectRows().size(), 80);
    EXPECT_TRUE(projects->moreLink()->isHidden());

    // Into a project and back: same host, same limit, the whole list again.
    click(projects->projectRows()[79]);
    // Index 79 is the last of the 80 rows and exists only after the list was extended. Using the
    // same index in the model also checks that rows follow the model's order.
    EXPECT_EQ(model->selectedProject(), model->projects()[79].uid());
    refresh(projects);
    EXPECT_TRUE(projects->showsDetail());
    click(projects->backLink());
    // The selection is cleared by the click itself, so it is checked before the refresh; the
    // visible switch back to the list is checked after it.
    EXPECT_EQ(model->selectedProject(), QString());
    refresh(projects);
    EXPECT_FALSE(projects->showsDetail());
    EXPECT_EQ(projects->projectRows().size(), 80);
    // The limit is 150, twice the first 75, while only 80 rows exist. It is a ceiling on rows, not
    // a count of them, and the detour through the detail leaves it unchanged.
    EXPECT_EQ(host.limit(), 150);
}

TEST_F(PagesTest, ASelectionThatNamesNoActiveProjectShowsTheList) {
    const Entry archived = project(QStringLiteral("Старый"), {{"archived", QStringLiteral("yes")}});
    const Entry active = project(QStringLiteral("Новый"));
    auto model = journal({archived, active});
    Sections& host = *show(Page::projects, model.get());
    const struct {
        const char* name;
        QString selection;
        bool detail;
    } cases[] = {{"archived project", archived.uid(), false},
                 {"missing project", QStringLiteral("0D1C2B3A-0000-4000-8000-000000000000"), false},
                 {"nothing", QString(), false},
                 {"active project", active.uid(), true}};
    // The cases share one model and host, so each starts from the state the previous one left. The
    // active project must stay last: its selection is what the step after the loop relies on.
    for (const auto& c : cases) {
        model->setSelectedProject(c.selection);
        ProjectsPage* projects = page(&host);
        EXPECT_EQ(projects->showsDetail(), c.detail) << c.name;
        // The count is 1 even while the detail shows, so the list rows are kept behind it. The
        // archived project never adds a row.
        EXPECT_EQ(projects->projectRows().size(), 1) << c.name;
    }
    // The shown project disappears: the list comes back, the stale selection stays.
    model->replace(snapshot({archived}));
    ProjectsPage* projects = page(&host);
    EXPECT_FALSE(projects->showsDetail());
    // The page falls back to the list because no active project matches the selection, not because
    // the selection was cleared. Code reading selectedProject must therefore cope with a uid that
    // matches nothing.
    EXPECT_EQ(model->selectedProject(), active.uid());
}

TEST_F(PagesTest, ProjectDetailShowsItsGoalWhenTheGoalExists) {
    // This goal is archived on purpose: a project still shows its goal after the goal has left
    // active use.
    Entry goal = stored(Entry(Kind::goal, QStringLiteral("Пробежать 10 км")),
                        {{"period", QStringLiteral("Сезоны")},
                         {"date", QStringLiteral("2025-03-03")},
                         {"archived", QStringLiteral("yes")}},
                        QStringLiteral("Три раза в неделю"));
    Entry yearGoal = stored(Entry(Kind::goal, QStringLiteral("Годовая")),
                            {{"period", QStringLiteral("Годы")}, {"date", QStringLiteral("2025")}});
    // Without a period the caption has no period name or date to show and falls back to the plain
    // word for a goal, giving "Цель · Цель".
    Entry loose = stored(Entry(Kind::goal, QStringLiteral("Без периода")));
    const Entry archivedGoal = project(QStringLiteral("А"), {{"goal", goal.uid()}});
    const Entry yearly = project(QStringLiteral("Б"), {{"goal", yearGoal.uid()}});
    const Entry noPeriod = project(QStringLiteral("В"), {{"goal", loose.uid()}});
    const Entry missing = project(
        QStringLiteral("Г"), {{"goal", QStringLiteral("9E8D7C6B-0000-4000-8000-000000000000")}});
    const Entry none = project(QStringLiteral("Д"));
    auto model = journal({goal, yearGoal, loose, archivedGoal, yearly, noPeriod, missing, none});
    Sections& host = *show(Page::projects, model.get());

    // Formatted through displayDate rather than written out, so the expected caption does not fix
    // the spelling of the month.
    const QString season = day("2025-03-03").displayDate(QStringLiteral("d MMM yyyy"));
    const struct {
        // A reference, so the entries declared above must outlive this table.
        const Entry& project;
        QString caption; // empty: no goal block
        QString goalTitle;
    } cases[] = {
        {archivedGoal, QStringLiteral("Цель · Сезон · ") + season, goal.title()},
        {yearly, QStringLiteral("Цель · Год · 2025"), yearGoal.title()},
        {noPeriod, QStringLiteral("Цель · Цель"), loose.title()},
        {missing, QString(), QString()},
        {none, QString(), QString()},
    };
    // Projects with a goal come first, so the last two cases also prove that a goal block shown
    // earlier gets hidden again.
    for (const auto& c : cases) {
        model->setSelectedProject(c.project.uid());
        ProjectsPage* projects = page(&host);
        const std::string name = c.project.title().toStdString();
        ASSERT_TRUE(projects->showsDetail()) << name;
        if (c.caption.isEmpty()) {
            EXPECT_TRUE(projects->goalCaption()->isHidden()) << name;
            // The row may never have been created or may be left over from an earlier case; both
            // count as no goal block.
            EXPECT_TRUE(!projects->goalRow() || projects->goalRow()->isHidden()) << name;
            continue;
        }
        EXPECT_FALSE(projects->goalCaption()->isHidden()) << name;
        EXPECT_EQ(projects->goalCaption()->text(), c.caption) << name;
        ASSERT_NE(projects->goalRow(), nullptr) << name;
        EXPECT_FALSE(projects->goalRow()->isHidden()) << name;
        EXPECT_EQ(projects->goalRow()->title(), c.goalTitle) << name;
        EXPECT_EQ(projects->goalRow()->symbol(), QStringLiteral("target")) << name;
    }

    // The goal's row opens the goal in the editor.
    model->setSelectedProject(archivedGoal.uid());
    // The previous selection had no goal, so this also checks that the block returns after being
    // hidden.
    ProjectsPage* projects = page(&host);
    click(projects->goalRow());
    ASSERT_TRUE(model->panel());
    EXPECT_EQ(model->panel()->entry()->path, goal.path);
    EXPECT_EQ(projects->goalRow()->subtitle(), QStringLiteral("Три раза в неделю"));
}

// Checks tasksOf on a plain list first, then the page against tasksOf applied to the model's list.
TEST_F(PagesTest, ProjectTasksListOpenOnesFirstInTheModelsOrder) {
    const Entry p = project(QStringLiteral("Переезд"), {}, QStringLiteral("До конца мая"));
    Values mine = {{"project", p.uid()}};
    auto doneTask = [&](const char* title) {
        return task(QString::fromUtf8(title), {},
                    {{"project", p.uid()}, {"done", QStringLiteral("yes")}});
    };
    // Done tasks are placed first so that returning the input order would fail. Open tasks must
    // move ahead while each group keeps its own order, and the last task, which has no project,
    // must drop out.
    const QList<Entry> tasks = {doneTask("сделано 1"),
                                doneTask("сделано 2"),
                                task(QStringLiteral("открыто 1"), {}, mine),
                                task(QStringLiteral("открыто 2"), {}, mine),
                                task(QStringLiteral("открыто 3"), {}, mine),
                                task(QStringLiteral("чужое"), {})};
    EXPECT_EQ(QStringList({QStringLiteral("открыто 1"), QStringLiteral("открыто 2"),
                           QStringLiteral("открыто 3"), QStringLiteral("сделано 1"),
                           QStringLiteral("сделано 2")}),
              [&] {
                  QStringList titles;
                  for (const Entry& t : ProjectsPage::tasksOf(p, tasks))
                      titles << t.title();
                  return titles;
              }());

    QList<Entry> records = tasks;
    records << p
            << task(QStringLiteral("в архиве"), {},
                    {{"project", p.uid()}, {"archived", QStringLiteral("yes")}});
    auto model = journal(records);
    Sections& host = *show(Page::projects, model.get());
    model->setSelectedProject(p.uid());
    ProjectsPage* projects = page(&host);
    ASSERT_TRUE(projects->showsDetail());
    // The model's own task list holds no archived task, so the page shows none.
    QStringList expected;
    // The expected order is computed from the model's list because the model may order tasks
    // differently from the records passed in.
    for (const Entry& t : ProjectsPage::tasksOf(p, model->taskList()))
        expected << t.title();
    EXPECT_EQ(titlesOf(projects->tasks()), expected);
    // Three open and two done tasks make five. The fixed count keeps the comparison above from
    // passing on two empty lists.
    EXPECT_EQ(expected.size(), 5);
    EXPECT_FALSE(expected.contains(QStringLiteral("в архиве")));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(expected[i].startsWith(QStringLiteral("открыто")));
    EXPECT_TRUE(projects->tasksMoreLink()->isHidden());

    const QList<ClampedLabel*> banner =
        projects->findChildren<Landscape*>().value(0)->content()->findChildren<ClampedLabel*>();
    ASSERT_EQ(banner.size(), 2);
    EXPECT_EQ(banner[0]->text(), QStringLiteral("Переезд"));
    EXPECT_EQ(banner[1]->text(), QStringLiteral("До конца мая"));
    EXPECT_EQ(projects->editProject()->text(), QStringLiteral("Изменить проект"));
    EXPECT_TRUE(projects->addTask()->primary());
    click(projects->editProject());
    ASSERT_TRUE(model->panel());
    EXPECT_EQ(model->panel()->entry()->path, p.path);
}

TEST_F(PagesTest, AddingATaskToAProjectAndClosingTheEditorWritesNothing) {
    const Entry p = project(QStringLiteral("Ремонт"));
    // This test uses the fixture's own model instead of a local one, as it compares files before
    // and after.
    open({p});
    Sections* sections = show(Page::projects);
    // On an empty list value(0) yields a default entry instead of reading out of range, and the
    // detail check below then stops the test.
    model->setSelectedProject(model->projects().value(0).uid());
    ProjectsPage* projects = page(sections);
    ASSERT_TRUE(projects->showsDetail());
    // Taken before the click, so a file created at any point from opening the editor to closing it
    // would show up.
    const QStringList before = filesIn(QStringLiteral("Дела"));

    click(projects->addTask());
    ASSERT_TRUE(model->panel());
    ASSERT_EQ(model->panel()->kind(), Panel::edit);
    // Copied out, so the checks work on the entry as the editor first received it. Only the
    // project is filled in; title and date stay empty.
    const Entry blank = *model->panel()->entry();
    EXPECT_EQ(blank.kind(), Kind::task);
    EXPECT_EQ(blank.get(QStringLiteral("project")), p.uid());
    EXPECT_EQ(blank.get(QStringLiteral("title")), QString());
    EXPECT_EQ(blank.get(QStringLiteral("date")), QString());
    EXPECT_FALSE(blank.original);

    model->setPanel(std::nullopt);
    // Must come before the file comparison: a write still in progress would let the lists match
    // too early.
    ASSERT_TRUE(idle());
    EXPECT_FALSE(model->saving());
    EXPECT_EQ(filesIn(QStringLiteral("Дела")), before);
    EXPECT_TRUE(ProjectsPage::tasksOf(p, model->taskList()).isEmpty());
    EXPECT_TRUE(projects->tasks()->rows().isEmpty());
}

// QLabel by default detects markup and renders it, which would turn "<b>Дача</b>" into bold text
// without its tags. The title and caption must show the tags literally.
TEST_F(PagesTest, ProjectTitlesAndGoalCaptionsShowAsTypedWithinThePage) {
    const Entry goal =
        stored(Entry(Kind::goal, QStringLiteral("Цель")),
               {{"period", QStringLiteral("Сезоны")}, {"date", QStringLiteral("<i>весна</i>")}});
    const Entry p = project(QStringLiteral("<b>Дача</b> и сад"), {{"goal", goal.uid()}});
    // Two hundred letters with no space leave no word boundary to wrap at, the hardest case for
    // the width check.
    const Entry longer = project(QString(200, u'Д'));
    auto model = journal({goal, p, longer});
    Sections& host = *show(Page::projects, model.get());
    ProjectsPage* projects = page(&host);
    ASSERT_EQ(projects->projectRows().size(), 2);
    RowButton* row = projects->projectRows()[0];
    EXPECT_EQ(titleOf(row), p.title());
    for (QLabel* label : row->findChildren<QLabel*>()) {
        // Other labels in the row are skipped; only those carrying the title are checked for
        // literal display.
        if (label->text() == p.title()) {
            EXPECT_TRUE(shownAsTyped(label));
        }
    }
    // A long title wraps inside its row instead of widening the page.
    EXPECT_EQ(titleOf(projects->projectRows()[1]), longer.title());
    EXPECT_LT(projects->minimumSizeHint().width(), 400);

    model->setSelectedProject(p.uid());
    projects = page(&host);
    ASSERT_TRUE(projects->showsDetail());
    // The stored date is not a date, so the caption shows its text unchanged after the period
    // name.
    EXPECT_EQ(projects->goalCaption()->text(), QStringLiteral("Цель · Сезон · <i>весна</i>"));
    EXPECT_TRUE(shownAsTyped(projects->goalCaption()));
}
