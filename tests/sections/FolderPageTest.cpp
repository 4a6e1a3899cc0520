// The folder page: the vault's path and counts, the sub-folder shortcuts and the folder choice.
#include "sections/FolderPage.h"

#include "design/ClampedLabel.h"
#include "design/FormAction.h"
#include "design/PlainButton.h"
#include "language/AppLanguage.h"
#include "language/NumberForms.h"
#include "model/ModelVaultFixture.h"
#include "sections/PagesFixture.h"

#include <QLabel>

using namespace pages_test;

namespace {

FolderPage* page(Sections* host) {
    auto* page = pageIn<FolderPage>(host);
    page->flush();
    return page;
}

// Keeps the order of the buttons, so comparing the result with a list checks the order as well as
// the texts.
QStringList labels(const QList<PlainButton*>& buttons) {
    QStringList texts;
    for (PlainButton* b : buttons)
        texts << b->text();
    return texts;
}

} // namespace

TEST_F(PagesTest, FolderPageShowsTheVaultItsCountsAndWhichSubfoldersExist) {
    // Records in the day, task and project folders; no notes, attachments or history folder;
    // two Markdown files in kind folders that are not records.
    open({task(QStringLiteral("Дело")), dayRecord(QStringLiteral("2024-03-08")),
          stored(Entry(Kind::project, QStringLiteral("Проект")))},
         {{QStringLiteral("Дела/чужой.md"), "просто текст\n"},
          {QStringLiteral("Проекты/пустой.md"), "---\n---\n"}});
    FolderPage* folder = page(show(Page::folder));
    EXPECT_TRUE(folder->demoNote()->isHidden());
    EXPECT_EQ(folder->path()->text(), model->root().value());
    EXPECT_TRUE(folder->path()->textInteractionFlags() & Qt::TextSelectableByMouse);
    // Opening a new vault may add records of its own (the season's start).
    const qsizetype records = model->snap().rows.size();
    EXPECT_GE(records, 3);
    // The count takes its number's form ("3 записи", "5 записей").
    EXPECT_EQ(folder->count()->text(), countText(QStringLiteral("%@ записей в Markdown"), records));
    EXPECT_TRUE(folder->count()->text().startsWith(QString::number(records) + u' '));
    ASSERT_FALSE(folder->skipped()->isHidden());
    EXPECT_EQ(folder->skipped()->text(),
              QStringLiteral("Пропущено файлов с неизвестным форматом: 2"));
    EXPECT_EQ(folder->skipped()->palette().color(QPalette::WindowText),
              Color::orange.resolve(false));
    EXPECT_TRUE(folder->formatNote()->text().contains(QStringLiteral("Не меняйте uid.")));
    EXPECT_FALSE(folder->formatNote()->text().contains(QStringLiteral("⌘")));
    EXPECT_TRUE(folder->formatNote()->text().endsWith(QStringLiteral("нажмите Ctrl+R.")));

    const QStringList names = {QStringLiteral("Дни"),      QStringLiteral("Дела"),
                               QStringLiteral("Заметки"),  QStringLiteral("Проекты"),
                               QStringLiteral("Вложения"), QStringLiteral("История")};
    ASSERT_EQ(labels(folder->shortcuts()), names);
    const bool exists[] = {true, true, false, true, false, false};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(folder->shortcuts()[i]->isEnabled(), exists[i]) << names[i].toStdString();

    click(folder->shortcuts()[0]);
    click(folder->shortcuts()[2]); // disabled: nothing opens
    click(folder->showFolder());
    EXPECT_EQ(desktop->folders,
              QStringList({model->root().value() + QStringLiteral("/Дни"), model->root().value()}));
    EXPECT_EQ(folder->showFolder()->text(), QStringLiteral("Показать папку в файловом менеджере"));

    // A folder made outside the program enables its shortcut when the page is drawn again.
    ASSERT_TRUE(QDir().mkpath(vault() + QStringLiteral("/Вложения")));
    folder->hide();
    folder->show();
    EXPECT_TRUE(folder->shortcuts()[4]->isEnabled());

    // The names stay the same in English; the other texts follow the language.
    AppLanguage::shared().setCode(QStringLiteral("en"));
    folder->flush();
    EXPECT_EQ(labels(folder->shortcuts()), names);
    EXPECT_EQ(folder->count()->text(),
              QString::number(records) + QStringLiteral(" records in Markdown"));
    EXPECT_EQ(folder->otherFolder()->text(), QStringLiteral("Another folder…"));
    AppLanguage::shared().setCode(QStringLiteral("ru"));
}

TEST_F(PagesTest, FolderPageWithoutSkippedFilesHasNoOrangeLine) {
    open({task(QStringLiteral("Дело"))});
    FolderPage* folder = page(show(Page::folder));
    EXPECT_TRUE(folder->skipped()->isHidden());
    EXPECT_TRUE(folder->leftovers()->isHidden());
    EXPECT_EQ(folder->count()->text(),
              countText(QStringLiteral("%@ записей в Markdown"), model->snap().rows.size()));
}

TEST_F(PagesTest, FolderPageWithoutAVaultOrInAPractice) {
    auto demo = journal();
    Sections& host = *show(Page::folder, demo.get());
    FolderPage* folder = page(&host);
    EXPECT_FALSE(folder->demoNote()->isHidden());
    EXPECT_EQ(folder->demoNote()->text(), QStringLiteral("В примере нет файлов на диске."));
    // isHidden() looks at the label alone, while isVisibleTo() is also false when a parent between
    // the label and the page is hidden, so either way of hiding the path is accepted.
    EXPECT_TRUE(folder->path()->isHidden() || !folder->path()->isVisibleTo(folder));
    EXPECT_FALSE(folder->choiceRow()->isHidden());
    EXPECT_EQ(folder->otherFolder()->text(), QStringLiteral("Другая папка…"));
    EXPECT_EQ(folder->newFolder()->text(), QStringLiteral("Создать новую…"));

    // The demo model takes ownership of the practice model, so the plain pointer fetched next is
    // good only as long as `demo` keeps it.
    demo->setPractice(std::make_unique<Model>());
    Model* practice = demo->practice();
    Sections& practiceHost = *show(Page::folder, practice);
    FolderPage* practiceFolder = page(&practiceHost);
    EXPECT_FALSE(practiceFolder->demoNote()->isHidden());
    // A practice shows the same note as the sample journal but, unlike it, must not offer the
    // choice of a folder.
    EXPECT_TRUE(practiceFolder->choiceRow()->isHidden());
}

TEST_F(PagesTest, FolderButtonsWaitForWritesAndOpens) {
    open({});
    FolderPage* folder = page(show(Page::folder));
    EXPECT_TRUE(folder->choiceRow()->isEnabled());
    // Either flag alone must block the buttons, and so must both together.
    const struct {
        const char* name;
        bool saving;
        bool busy;
    } cases[] = {{"saving", true, false}, {"busy", false, true}, {"both", true, true}};
    for (const auto& c : cases) {
        model->setSaving(c.saving);
        model->setBusy(c.busy);
        folder->flush();
        // Asks only up to the host, so the check cannot pass merely because the host or something
        // above it is disabled.
        EXPECT_FALSE(folder->otherFolder()->isEnabledTo(host.get())) << c.name;
        EXPECT_FALSE(folder->newFolder()->isEnabledTo(host.get())) << c.name;
        // Both flags are cleared whatever the case had set, so the buttons must come back and the
        // next case starts from enabled ones.
        model->setSaving(false);
        model->setBusy(false);
        folder->flush();
        EXPECT_TRUE(folder->otherFolder()->isEnabled()) << c.name;
    }

    // The two buttons start the model's folder choice: an existing folder, then a new one.
    auto dialogs = std::make_shared<model_test::FakeDialogs>();
    // The test keeps its own shared pointer so that it can read afterwards which panels the model
    // asked for.
    model->dialogs = dialogs;
    click(folder->otherFolder());
    EXPECT_EQ(dialogs->panels, QStringList({QStringLiteral("Открыть папку")}));
    click(folder->newFolder());
    // value(1) gives an empty string if no second panel was opened, so the check fails instead of
    // reading past the end.
    EXPECT_EQ(dialogs->panels.value(1), QStringLiteral("Новая папка для записей"));
}

TEST_F(PagesTest, FolderPageCountsTheLeftoversKeptApart) {
    // Another program's bytes left under a temporary name by a write cut short: kept, not
    // deleted, and counted once the vault is open (they are settled after it is read).
    open({task(QStringLiteral("Дело"))},
         {{QStringLiteral("Дела/.ombrina-0000000000000001.tmp"), "правка без заголовка\n"},
          {QStringLiteral("Заметки/.ombrina-0000000000000002.tmp"), "\xff\xfe\x01"}});
    FolderPage* folder = page(show(Page::folder));
    EXPECT_TRUE(folder->skipped()->isHidden());
    ASSERT_TRUE(waitUntil([&] { return !folder->leftovers()->isHidden(); }));
    EXPECT_EQ(folder->leftovers()->text(),
              QStringLiteral("Остатки прерванных записей сохранены в папке «История/Остатки»: 2"));
    AppLanguage::shared().setCode(QStringLiteral("en"));
    folder->flush();
    EXPECT_EQ(folder->leftovers()->text(),
              QStringLiteral("Leftovers of interrupted writes are kept in the folder "
                             "“История/Остатки”: 2"));
    AppLanguage::shared().setCode(QStringLiteral("ru"));
}
