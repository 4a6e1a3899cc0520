// Renders of the projects, notes, archive and folder pages with content, in both themes and
// both interface languages, for a reviewer to look at.
#include "design/Appearance.h"
#include "design/ClampedLabel.h"
#include "design/FormAction.h"
#include "design/Landscape.h"
#include "design/PlainButton.h"
#include "language/AppLanguage.h"
#include "sections/ArchivePage.h"
#include "sections/NotesPage.h"
#include "sections/PagesFixture.h"
#include "sections/ProjectsPage.h"
#include "shell/ReadingPane.h"

#include <QImage>

using namespace pages_test;

namespace {

// Renders a sample vault's pages to image files in both languages and themes, and separately
// checks that pages already built change their texts with the interface language. sampleVault()
// supplies linked and archived records, PagesTest::open() writes them to a temporary vault and
// loads the model, and a ReadingPane draws the model's current page. The language test uses a
// journal() model and show() instead. Language and theme live in shared objects that
// PagesTest::TearDown does not reset, so the tests put back what they changed at their end.
QList<Entry> sampleVault() {
    const QString yes = QStringLiteral("yes");
    Entry goal =
        stored(Entry(Kind::goal, QStringLiteral("Встречать рассветы в горах")),
               {{"period", QStringLiteral("Сезоны")}, {"date", QStringLiteral("2024-01-01")}},
               QStringLiteral("Три похода за сезон"));
    // The goal must exist before the project, because the link is stored as goal.uid(). The tasks
    // below point at trip.uid() in the same way.
    Entry trip =
        stored(Entry(Kind::project, QStringLiteral("Поездка на Алтай")), {{"goal", goal.uid()}},
               QStringLiteral("Маршрут, билеты и снаряжение для всей семьи."));
    QList<Entry> records = {
        goal,
        trip,
        stored(Entry(Kind::project, QStringLiteral("Ремонт кухни"))),
        stored(Entry(Kind::project, QStringLiteral("Книга рецептов"))),
        task(QStringLiteral("Купить билеты"), QStringLiteral("2024-03-08"),
             {{"project", trip.uid()}}),
        task(QStringLiteral("Собрать аптечку"), {}, {{"project", trip.uid()}}),
        task(QStringLiteral("Выбрать маршрут"), {}, {{"project", trip.uid()}, {"done", yes}}),
        stored(Entry(Kind::note, QStringLiteral("Идеи для подарков")), {},
               QStringLiteral("Термос, фонарик, карта.")),
        dayRecord(QStringLiteral("2024-03-07"),
                  {{"review", QStringLiteral("Спокойный день, всё успела.")}}),
        dayRecord(QStringLiteral("2024-03-05"),
                  {{"toSelf", QStringLiteral("Завтра начни с прогулки.")}}),
        stored(Entry(Kind::note, QStringLiteral("Старые планы")), {{"archived", yes}},
               QStringLiteral("Отложено до осени.")),
        stored(Entry(Kind::project, QStringLiteral("Дача")), {{"archived", yes}}),
        task(QStringLiteral("Позвонить в сервис"), {}, {{"archived", yes}}),
    };
    return records;
}

} // namespace

TEST_F(PagesTest, RenderPagesWithContent) {
    // The extra file is written as raw bytes rather than through Entry::encoded(), so the vault
    // also holds a Markdown file that did not come from a record.
    open(sampleVault(), {{QStringLiteral("Заметки/чужой.md"), "без заголовка\n"}});
    const struct {
        Page::Value page;
        const char* name;
        bool detail;
    } pages[] = {{Page::projects, "projects", false},
                 {Page::projects, "project", true},
                 {Page::notes, "notes", false},
                 {Page::archive, "archive", false},
                 {Page::folder, "folder", false}};
    // Five pages in two languages and two themes give twenty files, named like
    // section-project-en-dark.png.
    for (const char* language : {"ru", "en"}) {
        AppLanguage::shared().setCode(QString::fromLatin1(language));
        for (int theme : {1, 2}) {
            Appearance::shared().setTheme(theme);
            for (const auto& p : pages) {
                model->go(p.page);
                // sampleVault() returns only the list, so the project's uid is found again by
                // title. The title must match the sample record exactly, or this loop selects
                // nothing.
                if (p.detail)
                    for (const Entry& project : model->projects())
                        if (project.title() == QStringLiteral("Поездка на Алтай"))
                            model->setSelectedProject(project.uid());
                // The pane is built after the language, theme and page are set, and a new one is
                // made for each picture, so no widget state carries over.
                ReadingPane pane(model.get(), {});
                pane.resize(820, 900);
                pane.show();
                settle();
                settle();
                const QImage image = pane.grab().toImage();
                ASSERT_FALSE(image.isNull());
                const QString file = renderPath(
                    QStringLiteral("section-%1-%2-%3.png")
                        .arg(QString::fromLatin1(p.name), QString::fromLatin1(language),
                             theme == 1 ? QStringLiteral("light") : QStringLiteral("dark")));
                EXPECT_TRUE(image.save(file)) << file.toStdString();
            }
        }
    }
    Appearance::shared().setTheme(1);
    AppLanguage::shared().setCode(QStringLiteral("ru"));
}

TEST_F(PagesTest, PagesFollowAChangeOfTheInterfaceLanguage) {
    const Entry old =
        stored(Entry(Kind::note, QStringLiteral("Старое")), {{"archived", QStringLiteral("yes")}});
    // open() is not called in this test, so the fixture's own model is null and show() must be
    // given this one.
    auto journalModel = journal({old});
    // Takes the first ClampedLabel in the banner as its title. value(0) yields null for an empty
    // list, so the banner must hold at least one.
    auto bannerTitle = [](Landscape* banner) {
        return banner->content()->findChildren<ClampedLabel*>().value(0)->text();
    };

    ProjectsPage* projects = pageIn<ProjectsPage>(show(Page::projects, journalModel.get()));
    // The switch comes after the page is built, so the expectations below test an update of
    // existing widgets and not their construction.
    AppLanguage::shared().setCode(QStringLiteral("en"));
    projects->flush();
    EXPECT_EQ(bannerTitle(projects->banner()), QStringLiteral("Gather tasks around one goal"));
    EXPECT_EQ(projects->newProject()->text(), QStringLiteral("New project"));

    // show() destroys the previous host, so the projects pointer must not be used from here on.
    // This page is built in English and then switched the other way, to Russian.
    NotesPage* notes = pageIn<NotesPage>(show(Page::notes, journalModel.get()));
    EXPECT_EQ(bannerTitle(notes->banner()), QStringLiteral("Journal and notes"));
    AppLanguage::shared().setCode(QStringLiteral("ru"));
    notes->flush();
    EXPECT_EQ(bannerTitle(notes->banner()), QStringLiteral("Дневник и заметки"));
    EXPECT_EQ(notes->importLink()->text(), QStringLiteral("Импорт Markdown…"));

    ArchivePage* archive = pageIn<ArchivePage>(show(Page::archive, journalModel.get()));
    AppLanguage::shared().setCode(QStringLiteral("en"));
    archive->flush();
    // The button is looked up by the record's id, which works because the note was stored as
    // archived.
    EXPECT_EQ(archive->restoreButton(old.id())->text(), QStringLiteral("Restore"));
    EXPECT_EQ(archive->note()->text(),
              QStringLiteral(
                  "Records stay in their original files, marked archived. Links keep working."));
    AppLanguage::shared().setCode(QStringLiteral("ru"));
}
