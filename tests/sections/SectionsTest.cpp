// The section host: page headers, the settings link, the list kit and the life of its view
// state inside the reading pane.
#include "sections/Sections.h"

#include "design/ClampedLabel.h"
#include "design/FormAction.h"
#include "design/Landscape.h"
#include "design/PlainButton.h"
#include "design/SettingsLink.h"
#include "inbox/InboxView.h"
#include "sections/SectionList.h"
#include "sections/SectionRow.h"
#include "shell/ReadingPane.h"
#include "shell/ShellFixture.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>

using namespace shell_test;

namespace {
// Latin-1 is enough for the ASCII day keys passed here, such as `2024-03-05`. Cyrillic literals in
// this file need `QStringLiteral` or `fromUtf8` instead, as their bytes would be misread.
QString key(const char* text) {
    return QString::fromLatin1(text);
}

// Titles are numbered from zero, so `notes(76)` runs from `Заметка 0` to `Заметка 75` and the
// records can be told apart.
QList<Entry> notes(int count) {
    QList<Entry> list;
    for (int i = 0; i < count; ++i)
        list << stored(Entry(Kind::note, QStringLiteral("Заметка %1").arg(i)));
    return list;
}

// Moves the model first, because the constructor takes no page and the host has to learn it from
// the model. The caller owns the host, which works on a bare pointer to the model, so the model
// must outlive it.
std::unique_ptr<Sections> host(Model* model, Page page) {
    model->go(page);
    return std::make_unique<Sections>(model);
}
} // namespace

// One model serves all the cases while the host is built anew for each, so the checks on limit,
// selection and typed texts show that a new host starts from defaults whatever page came before.
TEST_F(ShellTest, SectionHeadersNameThePage) {
    auto model = journal();
    const struct {
        Page::Value page;
        const char* header;
    } cases[] = {{Page::inbox, "Входящие"},     {Page::projects, "Проекты"},
                 {Page::notes, "Заметки"},      {Page::review, "Ревью"},
                 {Page::archive, "Архив"},      {Page::folder, "Моя папка"},
                 {Page::settings, "Настройки"}, {Page::restart, "Перезапуск"}};
    for (const auto& c : cases) {
        auto sections = host(model.get(), c.page);
        EXPECT_EQ(sections->header()->text(), QString::fromUtf8(c.header));
        EXPECT_EQ(sections->limit(), Sections::pageRows);
        EXPECT_TRUE(sections->selection.isEmpty());
        EXPECT_TRUE(sections->promise.isEmpty() && sections->intention.isEmpty() &&
                    sections->firstStep.isEmpty());
        if (c.page == Page::inbox) {
            EXPECT_NE(sections->findChild<InboxView*>(), nullptr);
        }
        // Every page has its own view: none says it is not ready.
        for (const QLabel* label : sections->findChildren<QLabel*>())
            EXPECT_NE(label->text(), QStringLiteral("Эта страница ещё не готова.")) << c.header;
    }
    // The period pages bring their own title row.
    for (Page::Value page : {Page::week, Page::season, Page::year})
        EXPECT_EQ(host(model.get(), page)->header(), nullptr) << int(page);
    WorkspaceSize size{1200, 800, 0};
    auto sections = host(model.get(), Page::notes);
    sections->setMetrics(size);
    EXPECT_EQ(sections->header()->font().weight(), QFont::Bold);
}

// `findChildren` searches the whole tree below the host, so a button nested at any depth would
// break the count of one. That count also guards the `buttons[0]` that follows.
TEST_F(ShellTest, SettingsPageHoldsOnlyTheSettingsLink) {
    auto model = journal();
    auto sections = host(model.get(), Page::settings);
    const QList<QAbstractButton*> buttons = sections->findChildren<QAbstractButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("Настройки…"));
    // The request goes out through the shared link object, not through the host, and the spy must
    // be listening before the click. The model stays on the settings page afterwards.
    QSignalSpy opened(&SettingsLink::shared(), &SettingsLink::openRequested);
    click(buttons[0]);
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(model->page(), Page::settings);
}

// Works on both sides of the limit: 75 records fit exactly and need no link, while 76 leave one
// over.
TEST_F(ShellTest, ListShowsItsLimitAndTheShowMoreLink) {
    auto model = journal();
    auto sections = host(model.get(), Page::notes);

    SectionList* exact = sections->list(notes(75));
    EXPECT_EQ(exact->rows().size(), 75);
    // `isHidden` reads the link's own state. The host is not shown in this test, so `isVisible`
    // would be false whether or not the link was meant to appear.
    EXPECT_TRUE(exact->moreLink()->isHidden());

    SectionList* list = sections->list(notes(76));
    EXPECT_EQ(list->rows().size(), 75);
    ASSERT_FALSE(list->moreLink()->isHidden());
    EXPECT_EQ(list->moreLink()->text(), QStringLiteral("Показать ещё · осталось 1"));
    // The remainder is the total less the limit, 76 − 75 = 1. With nothing left over, `moreText`
    // gives no value and `more` gives null in place of a button, so callers have to check for
    // both.
    EXPECT_EQ(sections->moreText(76), QStringLiteral("Показать ещё · осталось 1"));
    EXPECT_EQ(sections->moreText(75), std::nullopt);
    EXPECT_EQ(sections->more(75), nullptr);

    // One tap shows all 76 and the link goes; the one limit serves every list of the page.
    PlainButton* standalone = sections->more(200);
    ASSERT_NE(standalone, nullptr);
    // Keeps the row pointers from before the click, so that the comparison below tests the
    // identity of the widgets and not just their content.
    const QList<SectionRow*> before = list->rows();
    click(list->moreLink());
    // The click adds one page to the host's limit, 75 + 75 = 150. That covers all 76 records here,
    // and the separate link made for 200 now has 200 − 150 = 50 left, though it was not the one
    // clicked.
    EXPECT_EQ(sections->limit(), 150);
    EXPECT_EQ(list->rows().size(), 76);
    EXPECT_TRUE(list->moreLink()->isHidden());
    EXPECT_EQ(standalone->text(), QStringLiteral("Показать ещё · осталось 50"));
    // Rows are kept, not made again.
    EXPECT_EQ(list->rows().mid(0, 75), before);

    // A list that lost records keeps the rows of the others.
    QList<Entry> fewer = list->entries().mid(1, 10);
    // `mid(1, 10)` drops the first record and keeps the next ten, so the record that was second is
    // now first. Its old row must move up with it: rows are matched to records, not to positions.
    list->setEntries(fewer);
    EXPECT_EQ(list->rows().size(), 10);
    EXPECT_EQ(list->rows().value(0), before.value(1));
}

// The click has two outcomes: a day record with a proper day key moves the model to that day
// without a panel, while another record opens the edit panel on itself.
TEST_F(ShellTest, RecordRowsOpenTheirDayOrTheEditor) {
    auto model = journal();
    auto sections = host(model.get(), Page::archive);

    const Entry march5 = dayRecord(key("2024-03-05"), {{"toSelf", QStringLiteral("Письмо")}});
    SectionRow* dayRow = sections->row(march5);
    EXPECT_EQ(dayRow->title(), day("2024-03-05").displayDate(QStringLiteral("d MMM yyyy")));
    EXPECT_EQ(dayRow->subtitle(), QStringLiteral("Письмо")); // no evening line: the letter
    EXPECT_EQ(dayRow->symbol(), QStringLiteral("moon"));
    click(dayRow);
    EXPECT_EQ(model->page(), Page::today);
    EXPECT_EQ(model->date().key(), key("2024-03-05"));
    EXPECT_FALSE(model->panel());

    const Entry reviewed = dayRecord(key("2024-03-06"), {{"review", QStringLiteral("Итог")},
                                                         {"toSelf", QStringLiteral("Письмо")}});
    // When both texts are present, `review` wins over `toSelf`, which serves as the fallback. With
    // neither, the subtitle is empty.
    EXPECT_EQ(SectionRow::subtitleOf(reviewed), QStringLiteral("Итог"));
    EXPECT_EQ(SectionRow::subtitleOf(dayRecord(key("2024-03-07"))), QString());

    // A day record whose file name is no day key is shown and opened like any other record.
    Entry odd = stored(Entry(Kind::day, QStringLiteral("Отпуск"), QStringLiteral("Отпуск")));
    SectionRow* oddRow = sections->row(odd);
    EXPECT_EQ(oddRow->title(), QStringLiteral("Отпуск"));
    click(oddRow);
    ASSERT_TRUE(model->panel());
    EXPECT_EQ(model->panel()->kind(), Panel::edit);
    // Compares paths to show that the panel holds this very record and not a blank one of the same
    // kind.
    EXPECT_EQ(model->panel()->entry()->path, odd.path);

    Entry goal = stored(Entry(Kind::goal, QStringLiteral("Цель")), {},
                        QStringLiteral("Первая строка\nвторая\nтретья"));
    SectionRow* goalRow = sections->row(goal);
    EXPECT_EQ(goalRow->symbol(), QStringLiteral("target"));
    // The body reaches the row whole, all three lines of it; `subtitle` does not cut it down to
    // the first one.
    EXPECT_EQ(goalRow->subtitle(), goal.body);
    EXPECT_EQ(SectionRow::symbolOf(notes(1)[0]), QStringLiteral("doc.text"));
}

TEST_F(ShellTest, RecordRowsShowTitlesAsTypedWithinTheWidthOfThePage) {
    auto model = journal();
    auto sections = host(model.get(), Page::notes);
    // Two hundred letters with no space leave no word boundary to wrap at, so the row has to break
    // inside the word to stay narrow.
    const QString longWord(200, u'Ж');
    for (const QString& title :
         {QStringLiteral("<b>Жирный</b> план"), QStringLiteral("<img src=\"x.png\">Фото"),
          QStringLiteral("Строка<br>вторая"), QStringLiteral("<i></i>"), longWord,
          QStringLiteral("очень длинная мысль ").repeated(20)}) {
        SCOPED_TRACE(title.left(40).toStdString());
        SectionRow* row = sections->row(stored(Entry(Kind::note, title)));
        EXPECT_EQ(row->title(), title);
        // Read as markup, the text would shrink to what the tags leave or break into lines.
        for (QLabel* label : row->findChildren<QLabel*>()) {
            // A row may hold other labels as well, so the check picks out the one that carries the
            // title.
            if (label->text() == title) {
                EXPECT_TRUE(shownAsTyped(label));
            }
        }
        // However long, the title wraps inside the row instead of widening the page.
        EXPECT_LT(row->minimumSizeHint().width(), 300);
        row->resize(400, row->heightForWidth(400));
        // A narrower row needs at least as much height as a wide one. Equality is allowed, since a
        // short title can take a single line at both widths.
        EXPECT_GE(row->heightForWidth(400), row->heightForWidth(2000));
    }
}

// The new record lives in the panel alone: after the click it has its kind and an empty title,
// while the model's snapshot still has no rows.
TEST_F(ShellTest, AddButtonOpensTheEditorOnABlankRecord) {
    auto model = journal();
    auto sections = host(model.get(), Page::projects);
    FormAction* add = sections->add(QStringLiteral("Новый проект"), Kind::project);
    EXPECT_TRUE(add->primary());
    EXPECT_EQ(add->symbol(), QStringLiteral("plus"));
    click(add);
    ASSERT_TRUE(model->panel());
    const Entry& blank = *model->panel()->entry();
    EXPECT_EQ(blank.kind(), Kind::project);
    EXPECT_EQ(blank.get(QStringLiteral("title")), QString());
    EXPECT_FALSE(blank.original); // nothing is written until the editor saves
    EXPECT_TRUE(model->snap().rows.isEmpty());
}

TEST_F(ShellTest, BannerWithAndWithoutSubtitle) {
    auto model = journal();
    auto sections = host(model.get(), Page::notes);
    sections->setMetrics(WorkspaceSize{1200, 800, 0});
    Landscape* plain = sections->banner(QStringLiteral("Заметки"), QString());
    // Without a subtitle the band holds one label, not a second empty one; the full banner below
    // has two, the title first and the subtitle after it.
    EXPECT_EQ(plain->content()->findChildren<ClampedLabel*>().size(), 1);
    EXPECT_TRUE(plain->flexible());
    EXPECT_DOUBLE_EQ(plain->bandHeight(), 168);
    Landscape* full =
        sections->banner(QStringLiteral("Заметки"), QStringLiteral("Всё, что стоит сохранить"));
    const QList<ClampedLabel*> lines = full->content()->findChildren<ClampedLabel*>();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1]->maxLines(), 3);
    // The banner already exists when the metrics change, so this shows that its height follows the
    // host: 168 at 1200 by 800, 228 at 2000 by 1200.
    sections->setMetrics(WorkspaceSize{2000, 1200, 0});
    EXPECT_DOUBLE_EQ(full->bandHeight(), 228);
}

// The state belongs to the host object, so its life is tested through the pane: the same pointer
// after a panel or a data change, a different host after a visit to another page.
TEST_F(ShellTest, ViewStateSurvivesAPanelAndResetsWithThePage) {
    auto model = journal();
    model->go(Page::archive);
    settle();
    ReadingPane pane(model.get(), {});
    pane.resize(1200, 800);
    auto* sections = qobject_cast<Sections*>(pane.page());
    ASSERT_NE(sections, nullptr);
    SectionList* list = sections->list(notes(160));
    sections->column()->addWidget(list);
    // Raises the limit from 75 to 150, so 150 of the 160 rows show. The raised limit and the
    // selection below are the two pieces of state followed from here on.
    click(list->moreLink());
    sections->selection.insert(QStringLiteral("Заметки/x.md"));
    EXPECT_EQ(list->rows().size(), 150);

    // Opening and closing a panel, and other model changes, keep the host and its state.
    model->setPanel(Panel(Panel::quick));
    model->setPanel(std::nullopt);
    model->setDate(day("2024-03-01"));
    // Replaces the model's records while the page stays the same; this too must leave the host in
    // place.
    model->replace(snapshot(notes(3)));
    EXPECT_EQ(pane.page(), sections);
    EXPECT_EQ(sections->limit(), 150);
    EXPECT_EQ(sections->selection.size(), 1);

    // Another page and back: a new host with fresh state.
    QPointer<Sections> old = sections;
    model->go(Page::notes);
    // Gives the pane time to switch to the notes page before the model returns to the archive.
    settle();
    model->go(Page::archive);
    settle();
    auto* fresh = qobject_cast<Sections*>(pane.page());
    ASSERT_NE(fresh, nullptr);
    // Ordinary event processing does not deliver deferred deletions made outside a running event
    // loop, so they are flushed by hand before the old host is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(fresh->limit(), 75);
    EXPECT_TRUE(fresh->selection.isEmpty());
}
