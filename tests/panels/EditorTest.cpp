// The record editor on a temporary vault: its refusals, the scratch copy a refused save leaves
// alone, attachments, the heading, a stuck task, the model refusing a commit, and renders.
#include "shell/AppTestSupport.h"

#include "design/BodyFit.h"
#include "design/FormAction.h"
#include "design/FormCheck.h"
#include "design/Glyph.h"
#include "design/PanelSizes.h"
#include "design/PlainButton.h"
#include "design/ThemedPalette.h"
#include "language/L.h"
#include "panels/Editor.h"
#include "panels/ProjectGoal.h"
#include "panels/Recovery.h"
#include "shell/PanelView.h"
#include "shell/RootSheet.h"
#include "storage/Disk.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

using namespace app_test;

// The text that switches a flag on in a record's header; these tests use it for `main` and
// `archived`. An absent or empty value means off.
const QString kYes = QStringLiteral("yes");

// Holds the one open card and the helpers the tests share. A typical test puts records on disk,
// calls openVault() so the journal reads them, opens a card with open(), works its fields, presses
// Save and then looks at the journal or at the files. Records put after openVault() need another
// openVault() before stored() is relied on to find them.
class EditorTest : public VaultTest {
  protected:
    /// Opens the edit panel on `record` the way every view does, and returns its card.
    Editor* open(const Entry& record) {
        // The panel goes to the journal first because the view is built from the journal's own
        // copy, and because editing() and the closing of the card after a save are read from
        // there.
        journal->setPanel(Panel(Panel::edit, record));
        // Replacing `view` destroys the previous card, so an Editor pointer from an earlier open()
        // must not be used after the next one.
        view = std::make_unique<PanelView>(journal.get(), *journal->panel());
        // The cast gives null when the panel's content is not an Editor, which is why some tests
        // assert on the result before using it.
        return qobject_cast<Editor*>(view->content());
    }
    // Reads the journal's snapshot, not the disk, so after a save it is worth asking only once
    // settle() has returned. The key is the path the caller's record holds: an unknown path gives
    // a default Entry, and a record that was renamed has to be found by uid instead.
    Entry stored(const Entry& record) const { return journal->snap().rows.value(record.path); }
    /// Every file under the vault with its bytes, to show that nothing was written.
    QMap<QString, QByteArray> files() const {
        // Keyed by full path, so comparing two of these maps catches a new, missing or renamed
        // file as well as changed bytes.
        QMap<QString, QByteArray> out;
        // Hidden files count too, so a leftover temporary file would show up. Folders are not
        // listed, so an empty folder left behind makes no difference to the comparison.
        QDirIterator it(vault(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            out.insert(file, testing_support::readFile(file));
        }
        return out;
    }
    // Asks the journal, not the widget: it turns false when a save closes the panel or another
    // panel replaces it, even while `view` still holds the card.
    bool editing() const { return journal->panel() && journal->panel()->kind() == Panel::edit; }
    // Builds a goal in memory only; the caller decides whether to put() it on disk or open it as a
    // new record. `date` is the key of the period, such as "2025" for a year.
    Entry goal(const QString& title, const QString& period, const QString& date) {
        Entry g(Kind::goal, title);
        g.set(QStringLiteral("period"), period);
        g.set(QStringLiteral("date"), date);
        return g;
    }
    // Owns the open card. Resetting it deletes the Editor, so each loop that opens several cards
    // resets it at the end of a pass.
    std::unique_ptr<PanelView> view;
};

// Fills every limit exactly (five active projects, three main tasks today, three season goals), so
// that one more of anything is refused. Two archived records stand by, since bringing one back
// also adds to the count.
TEST_F(EditorTest, EveryRefusalShowsItsTextAndWritesNothing) {
    const QString day = start.key();
    for (int i = 0; i < 5; ++i)
        put(Entry(Kind::project, QStringLiteral("Проект %1").arg(i)));
    for (int i = 0; i < 3; ++i)
        put(makeTask(QStringLiteral("Главное %1").arg(i),
                     {{QStringLiteral("date"), day}, {QStringLiteral("main"), kYes}}));
    // The journal has to be open before it can name the current season, and the goals below need
    // that key. The vault is opened again after they are written so that the journal counts them.
    openVault();
    const QString season = journal->goalKey(Kind::season);
    for (int i = 0; i < 3; ++i)
        put(goal(QStringLiteral("Цель %1").arg(i), Kind(Kind::season).rawValue(), season));
    // Archived, so it does not use up one of the three places; restoring it would make it the
    // fourth.
    const Entry archivedGoal = [&] {
        Entry g = goal(QStringLiteral("Отложенная"), Kind(Kind::season).rawValue(), season);
        g.set(QStringLiteral("archived"), kYes);
        return put(g);
    }();
    openVault();
    const Entry archivedProject = [&] {
        Entry p(Kind::project, QStringLiteral("Спящий"));
        p.set(QStringLiteral("archived"), kYes);
        return put(p);
    }();
    openVault();

    struct Case {
        const char* name;
        // Runs inside the loop, after the files have been recorded, so anything written while the
        // card is being prepared also counts as a write.
        std::function<Editor*()> setUp;
        QString warning;
    };
    const Case cases[] = {
        {"sixth active project",
         [&] { return open(Entry(Kind::project, QStringLiteral("Шестой"))); },
         QStringLiteral("Уже пять активных проектов. Сначала завершите один из них или перенесите "
                        "в архив.")},
        {"restoring a project while five are active",
         [&] {
             // The archive button tries to save by itself, so the refusal already happens here.
             // The loop's click on Save then has to meet the same refusal again.
             Editor* card = open(stored(archivedProject));
             card->archiveButton()->click(); // "Вернуть" restores and saves
             return card;
         },
         QStringLiteral("Уже пять активных проектов. Сначала завершите один из них или перенесите "
                        "в архив.")},
        {"estimate out of range",
         [&] {
             Editor* card = open(makeTask(QStringLiteral("Долгое")));
             // One above the upper bound of 1440. QLineEdit::setText() does not emit textEdited,
             // the signal of a user's typing, so the next line sends it by hand; without it the
             // card would not hear of the change.
             card->minutesField()->setText(QStringLiteral("1441"));
             emit card->minutesField()->textEdited(card->minutesField()->text());
             return card;
         },
         QStringLiteral("Длительность от 1 до 1440 минут.")},
        {"fourth main task",
         [&] {
             Editor* card = open(makeTask(QStringLiteral("Четвёртое")));
             // Planning comes first because the star belongs to a planned day: with the plan off,
             // the date and the star are both disabled. The date is left as the card offers it,
             // and the refusal shows that this is the day already holding three main tasks.
             card->planCheck()->setChecked(true);
             card->mainCheck()->setChecked(true);
             return card;
         },
         QStringLiteral("Уже выбраны три главных дела. Снимите звезду с одного из них.")},
        {"new goal without a title",
         [&] {
             Editor* card = open(journal->projects().first());
             // Opens the form and leaves its title empty. An open form counts as a wish to create
             // a goal, so Save asks for a name or a cancel instead of silently dropping it.
             card->projectGoal()->newButton()->click();
             return card;
         },
         QStringLiteral("Введите название цели или отмените её создание.")},
        {"fourth season goal from a project",
         [&] {
             Editor* card = open(journal->projects().first());
             card->projectGoal()->newButton()->click();
             // With a title the form itself is valid, so the save gets as far as the season's
             // limit.
             card->projectGoal()->titleField()->setText(QStringLiteral("Ещё одна"));
             emit card->projectGoal()->titleField()->textEdited(QStringLiteral("Ещё одна"));
             return card;
         },
         QStringLiteral("На сезон можно выбрать до трёх целей.")},
        {"restoring a season goal while three are active",
         [&] {
             Editor* card = open(stored(archivedGoal));
             card->archiveButton()->click(); // "Вернуть" restores and saves
             return card;
         },
         QStringLiteral("На сезон можно выбрать до трёх целей.")},
        {"fourth season goal by itself",
         [&] { return open(journal->newGoal(QStringLiteral("Четвёртая"), Kind::season)); },
         QStringLiteral("На сезон можно выбрать до трёх целей.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, before the card exists.
        const auto before = files();
        Editor* card = c.setUp();
        ASSERT_NE(card, nullptr);
        card->saveButton()->click();
        EXPECT_EQ(card->warning(), c.warning);
        // isVisibleTo() asks whether the label would show if the card were shown. The card is not
        // on screen here, so isVisible() would be false whatever the label's state.
        EXPECT_TRUE(card->warningLabel()->isVisibleTo(card));
        EXPECT_EQ(card->warningLabel()->text(), c.warning);
        EXPECT_TRUE(editing());
        // A refusal has to come before the commit starts; otherwise the journal would be left
        // saving.
        EXPECT_FALSE(journal->saving());
        EXPECT_EQ(files(), before);
        view.reset();
    }
}

// The value is placed in the record before the card opens, so this also covers a header edited by
// hand, not just typing. Spaces are not trimmed (" 5" and "5 " are refused), a plus sign is
// accepted, and an empty field means no estimate. The bounds are tried from both sides: 0 and 1,
// 1440 and 1441.
TEST_F(EditorTest, EstimatesOnlyWholeMinutesFromOneTo1440) {
    openVault();
    struct Case {
        const char* minutes;
        bool accepted;
    };
    const Case cases[] = {{"0", false},   {"1441", false}, {"-5", false},  {"12a", false},
                          {" 5", false},  {"5 ", false},   {"1.5", false}, {"1", true},
                          {"1440", true}, {"+30", true},   {"", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutes);
        Editor* card = open(makeTask(QStringLiteral("Дело"),
                                     {{QStringLiteral("minutes"), QString::fromUtf8(c.minutes)}}));
        // prepare() checks the fields without saving. It returns either the record to write or the
        // text of the refusal, so one call answers both questions.
        const auto result = card->prepare();
        EXPECT_EQ(std::holds_alternative<Editor::Prepared>(result), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(std::get<QString>(result),
                      QStringLiteral("Длительность от 1 до 1440 минут."));
        }
        view.reset();
    }
}

TEST_F(EditorTest, TheEstimateAndDateFieldsReadWholeInEitherLanguage) {
    openVault();
    struct Row {
        const char* code;
        const char* placeholder;
        const char* date;
    };
    const Row rows[] = {{"ru", "Минут", "02.01.2027"}, {"en", "Minutes", "1/2/2027"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        // Set before the card is opened, so its texts and date format are built in this language
        // from the start.
        AppLanguage::shared().setCode(QString::fromLatin1(row.code));
        Editor* card = open(makeTask(QStringLiteral("Дело")));
        QLineEdit* minutes = card->minutesField();
        EXPECT_EQ(minutes->placeholderText(), QString::fromUtf8(row.placeholder));
        // The whole placeholder fits between the field's margins (Qt cuts it with "…").
        minutes->parentWidget()->adjustSize();
        // The card is not shown, so the layout is made to run here; until then the widths below
        // would not be the real ones.
        QApplication::processEvents();
        EXPECT_GE(minutes->width(),
                  minutes->fontMetrics().horizontalAdvance(minutes->placeholderText()) + 4);
        // A short placeholder must not shrink the field's box below its usual width.
        EXPECT_GE(minutes->parentWidget()->width(), PanelSizes::editorMinutesWidth);
        // The day and the month differ, so a swapped order would show: 2 January is "02.01.2027"
        // in Russian and "1/2/2027" in English.
        card->datePicker()->setDate(QDate(2027, 1, 2));
        EXPECT_EQ(card->datePicker()->text(), QString::fromUtf8(row.date));
        view.reset();
    }
    // The language is shared by the whole process, not owned by the card, so the test puts it
    // back.
    AppLanguage::shared().setCode(QStringLiteral("ru"));
}

// Save works on a scratch copy, and the record behind the card changes only when the checks pass.
// If a refused save altered it, the next save would compare the new date with the wrong old one
// and count the move wrongly.
TEST_F(EditorTest, ARefusedSaveLeavesTheRecordAsItWas) {
    // The task is planned for today; the day after tomorrow already has three main tasks.
    const QString today = start.key();
    const QString full = start.plus(2).key();
    for (int i = 0; i < 3; ++i)
        put(makeTask(QStringLiteral("Главное %1").arg(i),
                     {{QStringLiteral("date"), full}, {QStringLiteral("main"), kYes}}));
    const Entry task =
        put(makeTask(QStringLiteral("Переносимое"), {{QStringLiteral("date"), today}}));
    openVault();
    Editor* card = open(stored(task));
    // Day keys are ISO dates, so they turn into a QDate with this fixed format whatever the
    // interface language.
    card->datePicker()->setDate(QDate::fromString(full, QStringLiteral("yyyy-MM-dd")));
    card->mainCheck()->setChecked(true);
    card->saveButton()->click();
    ASSERT_EQ(card->warning(),
              QStringLiteral("Уже выбраны три главных дела. Снимите звезду с одного из них."));
    // Still the day it was planned for, with no move counted, although the picker shows the
    // refused day.
    EXPECT_EQ(card->entry().get(QStringLiteral("date")), today);
    EXPECT_TRUE(card->entry().get(QStringLiteral("moves")).isEmpty());

    // One real move, to tomorrow, as an ordinary task: one move counted.
    card->mainCheck()->setChecked(false);
    card->datePicker()->setDate(
        QDate::fromString(start.plus(1).key(), QStringLiteral("yyyy-MM-dd")));
    card->saveButton()->click();
    // The panel closes as soon as the journal takes the commit; the result is read only after
    // settle(), when the writing is over.
    EXPECT_FALSE(journal->panel());
    ASSERT_TRUE(settle());
    EXPECT_EQ(stored(task).get(QStringLiteral("date")), start.plus(1).key());
    // Had the refused attempt counted as well, this would be "2" and the task would be stuck.
    EXPECT_EQ(stored(task).get(QStringLiteral("moves")), QStringLiteral("1"));
    EXPECT_FALSE(stored(task).stuck());
}

// The limits stop a record from being added, not from being kept. A record that already has its
// place saves even when the count is over the limit; otherwise people who edit files by hand could
// not correct such records in the app.
TEST_F(EditorTest, RecordsOfADayOrSeasonAlreadyOverTheLimitCanStillBeEdited) {
    // A day and a season with four each and six active projects, edited by hand.
    const QString day = start.key();
    QList<Entry> mains;
    for (int i = 0; i < 4; ++i)
        mains << put(makeTask(QStringLiteral("Главное %1").arg(i),
                              {{QStringLiteral("date"), day}, {QStringLiteral("main"), kYes}}));
    openVault();
    const QString season = journal->goalKey(Kind::season);
    QList<Entry> goals;
    for (int i = 0; i < 4; ++i)
        goals << put(goal(QStringLiteral("Цель %1").arg(i), Kind(Kind::season).rawValue(), season));
    openVault();

    QList<Entry> projects;
    for (int i = 0; i < 6; ++i)
        projects << put(Entry(Kind::project, QStringLiteral("Проект %1").arg(i)));
    openVault();

    // One record of each limited kind, each taken from a group that is one over: four main tasks,
    // four season goals, six projects. Only the body changes, so no count goes up.
    for (const Entry& record : {mains[0], goals[0], projects[0]}) {
        SCOPED_TRACE(record.path.toStdString());
        Editor* card = open(stored(record));
        card->body()->setPlainText(QStringLiteral("Уточнил детали.\n"));
        card->saveButton()->click();
        EXPECT_TRUE(card->warning().isEmpty());
        view.reset();
        ASSERT_TRUE(settle());
        // Shows the save really went through; an empty warning alone would not prove it.
        EXPECT_EQ(stored(record).body, QStringLiteral("Уточнил детали.\n"));
    }
    // A fifth is still refused.
    Editor* card = open(makeTask(QStringLiteral("Пятое"), {{QStringLiteral("date"), day}}));
    card->mainCheck()->setChecked(true);
    card->saveButton()->click();
    EXPECT_EQ(card->warning(),
              QStringLiteral("Уже выбраны три главных дела. Снимите звезду с одного из них."));
}

TEST_F(EditorTest, PlanAndMainReachTheRecordOnlyThroughSave) {
    openVault();
    const QString day = QStringLiteral("2024-03-05");
    Editor* card = open(makeTask(QStringLiteral("Позвонить")));
    // With neither a date nor a project the task counts as a quick capture, and the card says so
    // in its heading and in the inbox hint.
    EXPECT_EQ(card->heading()->text(), QStringLiteral("Быстрая запись"));
    EXPECT_TRUE(card->inboxHint()->isVisibleTo(card));
    card->planCheck()->setChecked(true);
    card->datePicker()->setDate(QDate(2024, 3, 5));
    card->mainCheck()->setChecked(true);
    // The check boxes and the picker live in the widgets until Save; the card's record has not
    // heard of them.
    EXPECT_TRUE(card->entry().get(QStringLiteral("date")).isEmpty());
    // The copy that prepare() returns does carry the plan and the star, while the card and the
    // disk stay as they are.
    const auto planned = std::get<Editor::Prepared>(card->prepare()).record;
    EXPECT_EQ(planned.get(QStringLiteral("date")), day);
    EXPECT_EQ(planned.get(QStringLiteral("main")), kYes);

    // Clearing the plan clears the main flag on Save; with no project it stays in the inbox.
    card->planCheck()->setChecked(false);
    // A star and a date mean nothing without a plan, so both controls go grey at once, before any
    // save.
    EXPECT_FALSE(card->datePicker()->isEnabled());
    EXPECT_FALSE(card->mainCheck()->isEnabled());
    card->saveButton()->click();
    EXPECT_FALSE(journal->panel());
    ASSERT_TRUE(settle());
    // The toast tells where the record went: a task saved with neither date nor project lands in
    // the inbox.
    EXPECT_EQ(journal->toast(), QStringLiteral("Запись во Входящих"));
    ASSERT_EQ(journal->inbox().size(), 1);
    const Entry saved = journal->inbox().first();
    // Neither value tried above may survive; a leftover `main` on a task without a day would be a
    // star belonging to no day.
    EXPECT_TRUE(saved.get(QStringLiteral("date")).isEmpty());
    EXPECT_TRUE(saved.get(QStringLiteral("main")).isEmpty());
}

TEST_F(EditorTest, ANewCaptureIsNamedFromItsTitleAndBecomesATaskWithAProject) {
    const Entry project = put(Entry(Kind::project, QStringLiteral("Ремонт")));
    openVault();
    Entry blank(Kind::task, QString());
    blank.set(QStringLiteral("title"), QString());
    Editor* card = open(blank);
    EXPECT_EQ(card->heading()->text(), QStringLiteral("Быстрая запись"));
    // There is nothing to name the record by yet, so Save waits for a title.
    EXPECT_FALSE(card->saveButton()->isEnabled());
    card->titleField()->setText(QStringLiteral("Купить краску"));
    // Stands for the typing that setText() does not report; the Save button listens to it.
    emit card->titleField()->textEdited(QStringLiteral("Купить краску"));
    EXPECT_TRUE(card->saveButton()->isEnabled());
    // The entry for no project plus the one active project on disk.
    ASSERT_EQ(card->projectPicker()->count(), 2);
    EXPECT_EQ(card->projectPicker()->itemText(0), QStringLiteral("Без проекта"));
    card->projectPicker()->setCurrentIndex(1);
    // Choosing a project changes the heading at once, without a save: the task is no longer a
    // loose capture and will not go to the inbox.
    EXPECT_EQ(card->heading()->text(), QStringLiteral("Дело"));
    EXPECT_FALSE(card->inboxHint()->isVisibleTo(card));
    card->saveButton()->click();
    ASSERT_TRUE(settle());
    EXPECT_EQ(journal->toast(), QStringLiteral("Сохранено"));
    const QList<Entry> tasks = journal->taskList();
    ASSERT_EQ(tasks.size(), 1);
    // The file name comes from the title typed in the card, not from the blank record it opened
    // with. Only the start is compared because a further part follows the dash.
    EXPECT_TRUE(tasks.first().path.startsWith(QStringLiteral("Дела/Купить краску-")));
    // The link is the project's uid, not its title or path, so renaming the project does not break
    // it.
    EXPECT_EQ(tasks.first().get(QStringLiteral("project")), stored(project).uid());
}

// The task comes in with one move behind it. Saving it on another day makes the second, which
// marks it stuck, and the journal then shows the resolve panel where the card would otherwise just
// close.
TEST_F(EditorTest, ASavedStuckTaskOpensTheResolvePanel) {
    const Entry task =
        put(makeTask(QStringLiteral("Отчёт"), {{QStringLiteral("date"), start.key()},
                                               {QStringLiteral("moves"), QStringLiteral("1")}}));
    openVault();
    Editor* card = open(stored(task));
    card->datePicker()->setDate(
        QDate::fromString(start.plus(1).key(), QStringLiteral("yyyy-MM-dd")));
    card->saveButton()->click();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(journal->panel());
    EXPECT_EQ(journal->panel()->kind(), Panel::resolve);
    // The resolve panel must hold the record as it was saved, with the new date and count. An
    // older copy would undo the move if it were saved from there.
    EXPECT_EQ(*journal->panel()->entry(), stored(task));
    EXPECT_TRUE(stored(task).stuck());
}

TEST_F(EditorTest, ACommitTheModelRefusesKeepsTheCardAndWhatWasTyped) {
    const Entry note = put(Entry(Kind::note, QStringLiteral("Заметка")));
    openVault();
    Editor* card = open(stored(note));
    card->body()->setPlainText(QStringLiteral("Важная мысль"));
    // Plays another commit still being written, during which the journal refuses a new one.
    journal->setSaving(true); // another commit is writing
    card->submit();
    EXPECT_EQ(journal->toast(), QStringLiteral("Сохранение ещё идёт"));
    // The card may close only after the journal has accepted the commit; closing first would lose
    // the text.
    EXPECT_TRUE(editing());
    // The text is also in the card's record, not just in the widget, so nothing has to be typed
    // again for the retry.
    EXPECT_EQ(card->entry().body, QStringLiteral("Важная мысль"));
    journal->setSaving(false);
    card->saveButton()->click();
    EXPECT_FALSE(journal->panel());
    ASSERT_TRUE(settle());
    EXPECT_EQ(stored(note).body, QStringLiteral("Важная мысль"));
}

// The links are written only after both copies exist, and together with the text in a single save.
// Writing once per file would leave an extra version in the history.
TEST_F(EditorTest, TwoFilesGiveTwoLinksAndOneWriteAfterBothCopies) {
    const Entry note = put(Entry(Kind::note, QStringLiteral("Смета")));
    openVault();
    QTemporaryDir outside;
    const QString first = outside.filePath(QStringLiteral("Смета 2.pdf"));
    const QString second = outside.filePath(QStringLiteral("фото.jpg"));
    testing_support::writeFile(first, "pdf");
    testing_support::writeFile(second, "jpg");

    Editor* card = open(stored(note));
    card->attachButton()->click();
    ASSERT_EQ(desktop->filePanels.size(), 1);
    // The test desktop keeps the callback of each file panel asked for. Calling it plays the user
    // choosing these files, and taking it out of the list keeps it from being answered twice.
    desktop->filePanels.takeFirst()({first, second});
    // The Russian noun changes with the number, so the count has to pick the form for two.
    EXPECT_EQ(card->fileCount()->text(), QStringLiteral("2 файла"));
    {
        // Holds the storage queue until the end of this block. The copy is queued but cannot
        // start, so the state during copying can be looked at without a race.
        QueueBlocker hold;
        card->saveButton()->click();
        EXPECT_TRUE(card->copying());
        EXPECT_EQ(card->saveButton()->text(), QStringLiteral("Копирование…"));
        EXPECT_FALSE(card->buttons()->isEnabled());
        EXPECT_FALSE(card->historyButton()->isEnabled());
        // QAbstractButton::click() does nothing on a disabled button, so the card must still be
        // the open panel afterwards. Leaving for the history here would abandon the copy.
        card->historyButton()->click();
        EXPECT_TRUE(editing());
        // The body stays live; the links go after what is typed meanwhile.
        card->body()->setPlainText(QStringLiteral("Набрано во время копирования"));
    }
    // The queue runs again once the block has ended. The copy finishes there and the card saves
    // and closes later, so the test has to wait.
    ASSERT_TRUE(waitUntil([&] { return !editing(); }));
    ASSERT_TRUE(settle());
    const QStringList copies = QDir(path(QStringLiteral("Вложения"))).entryList(QDir::Files);
    ASSERT_EQ(copies.size(), 2);
    const Entry saved = stored(note);
    // The text typed during the copy is kept, and the line break before the bracket comes from the
    // link itself, which starts with one.
    EXPECT_TRUE(saved.body.startsWith(QStringLiteral("Набрано во время копирования\n[")));
    for (const QString& copy : copies) {
        // Drops the prefix that keeps copies apart: in "3F2504E0-4-Смета 2.pdf" the part
        // "3F2504E0-4-" is 11 characters, which leaves the user's own file name as the link's
        // label.
        const QString own = copy.mid(11);
        EXPECT_TRUE(saved.body.contains(Editor::linkLine(own, copy))) << copy.toStdString();
    }
    EXPECT_EQ(journal->disk()->history(saved).size(), 1); // one write
}

// Two files where the second cannot be copied. The save is all or nothing: the first copy is taken
// back, the record is not written, and the choice of files stays on the card.
TEST_F(EditorTest, AFailingCopyLeavesNoLinkNoWriteAndNoCopy) {
    const Entry note = put(Entry(Kind::note, QStringLiteral("Смета")));
    openVault();
    QTemporaryDir outside;
    const QString good = outside.filePath(QStringLiteral("план.txt"));
    testing_support::writeFile(good, "plan");
    const QString folder = outside.filePath(QStringLiteral("папка"));
    // A folder exists and can be chosen, but it is not a regular file. It comes second so that a
    // good copy has already been made when the failure happens.
    QDir().mkpath(folder);

    Editor* card = open(stored(note));
    card->attachButton()->click();
    desktop->filePanels.takeFirst()({good, folder});
    // Choosing files copies nothing yet, so this is still the vault before the save.
    const auto before = files();
    card->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !card->copying(); }));
    EXPECT_EQ(card->warning(), QStringLiteral("Выберите обычный файл."));
    EXPECT_TRUE(editing());
    // Both files stay listed after the failure, so the user decides what to drop.
    EXPECT_EQ(card->files().size(), 2);
    EXPECT_FALSE(card->entry().body.contains(QStringLiteral("../Вложения/")));
    // The copy made before the failure is removed on the storage queue.
    EXPECT_TRUE(waitUntil(
        [&] { return QDir(path(QStringLiteral("Вложения"))).entryList(QDir::Files).isEmpty(); }));
    auto after = files();
    EXPECT_EQ(after, before);

    // Without the folder the retry copies the one file once.
    card->clearFilesButton()->click();
    card->attachButton()->click();
    desktop->filePanels.takeFirst()({good});
    card->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !editing(); }));
    ASSERT_TRUE(settle());
    // One file and not two: the copy from the failed attempt is gone and the retry made a single
    // new one.
    EXPECT_EQ(QDir(path(QStringLiteral("Вложения"))).entryList(QDir::Files).size(), 1);
}

TEST_F(EditorTest, ASaveFailingAfterTheCopyLeavesNoCopyAndARetryCopiesOnce) {
    // The fields stay live while the copy runs; what happens meanwhile may still fail the save.
    struct Case {
        const char* name;
        // Runs while the storage queue is held, that is, after Save was pressed and before the
        // copy can finish.
        std::function<void(Editor*)> meanwhile;
        QString warning;
        QString toast;
    };
    const Case cases[] = {
        {"an estimate typed during the copy",
         [](Editor* card) {
             // Not a number. Save was pressed while the field was still valid, so this is caught
             // only if the fields are checked again once the copy ends.
             card->minutesField()->setText(QStringLiteral("много"));
             emit card->minutesField()->textEdited(card->minutesField()->text());
         },
         QStringLiteral("Длительность от 1 до 1440 минут."), QString()},
        {"another commit writing when the copy ends", [this](Editor*) { journal->setSaving(true); },
         QString(), QStringLiteral("Сохранение ещё идёт")},
    };
    QTemporaryDir outside;
    const QString file = outside.filePath(QStringLiteral("чек.pdf"));
    testing_support::writeFile(file, "pdf");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's name serves as the title, so each pass works on its own record.
        const Entry task = put(makeTask(QString::fromUtf8(c.name)));
        openVault();
        Editor* card = open(stored(task));
        card->attachButton()->click();
        desktop->filePanels.takeFirst()({file});
        {
            QueueBlocker hold;
            card->saveButton()->click();
            c.meanwhile(card);
        }
        ASSERT_TRUE(waitUntil([&] { return !card->copying(); }));
        // Lets the storage work queued so far finish before the state is read.
        SerialQueue::io().drain();
        EXPECT_TRUE(editing());
        EXPECT_EQ(card->warning(), c.warning);
        // The two failures speak in different places: a bad field gives a warning on the card,
        // while a refusal by the journal gives a toast and leaves the warning empty.
        if (!c.toast.isEmpty()) {
            EXPECT_EQ(journal->toast(), c.toast);
        }
        // The chosen file is kept for the retry, but its link must not be in the record: the copy
        // it would point to is about to be removed.
        EXPECT_EQ(card->files(), QStringList{file});
        EXPECT_FALSE(card->entry().body.contains(QStringLiteral("../Вложения/")));
        EXPECT_TRUE(waitUntil([&] {
            return QDir(path(QStringLiteral("Вложения"))).entryList(QDir::Files).isEmpty();
        }));

        // Clears what made either case fail, whichever one this pass was: the busy journal here
        // and the bad estimate below.
        journal->setSaving(false);
        testing_support::settle();
        card->minutesField()->clear();
        // clear() is silent for textEdited, just as setText() is, so the signal is sent by hand.
        emit card->minutesField()->textEdited(QString());
        card->saveButton()->click();
        ASSERT_TRUE(waitUntil([&] { return !editing(); }));
        ASSERT_TRUE(settle());
        const QStringList copies = QDir(path(QStringLiteral("Вложения"))).entryList(QDir::Files);
        ASSERT_EQ(copies.size(), 1);
        // A link kept from the first attempt would make this two, with one of them pointing at a
        // removed copy.
        EXPECT_EQ(stored(task).body.count(QStringLiteral("../Вложения/")), 1);
        EXPECT_TRUE(stored(task).body.contains(
            Editor::linkLine(QStringLiteral("чек.pdf"), copies.first())));
        // Starts the next case with no attachments; otherwise its check for an empty folder would
        // find this copy.
        QDir(path(QStringLiteral("Вложения"))).removeRecursively();
        view.reset();
    }
}

// Archived projects are not in the picker. The card must neither pretend that such a task has no
// project nor cut the link when something else is saved.
TEST_F(EditorTest, ATaskOfAProjectNotOfferedShowsNoProjectChoiceAndKeepsTheLink) {
    Entry asleep(Kind::project, QStringLiteral("Спящий"));
    asleep.set(QStringLiteral("archived"), kYes);
    // Keeps the record put() returns, since its uid is what the task below is linked to.
    asleep = put(asleep);
    put(Entry(Kind::project, QStringLiteral("Живой")));
    const Entry linked =
        put(makeTask(QStringLiteral("Из архива"), {{QStringLiteral("project"), asleep.uid()}}));
    const Entry loose = put(makeTask(QStringLiteral("Без связи")));
    openVault();

    Editor* card = open(stored(loose));
    EXPECT_EQ(card->projectPicker()->currentIndex(), 0);
    EXPECT_EQ(card->projectPicker()->currentText(), QStringLiteral("Без проекта"));
    view.reset();

    card = open(stored(linked));
    // No item is selected, which differs from item 0, "Без проекта". Showing item 0 would tell the
    // user that the task is loose when it is not.
    EXPECT_EQ(card->projectPicker()->currentIndex(), -1);
    EXPECT_TRUE(card->projectPicker()->currentText().isEmpty());
    EXPECT_FALSE(card->inboxHint()->isVisibleTo(card));
    card->body()->setPlainText(QStringLiteral("Дополнение\n"));
    card->saveButton()->click();
    ASSERT_TRUE(settle());
    // An untouched picker leaves the link alone, even though it has no item to show for it.
    EXPECT_EQ(stored(linked).get(QStringLiteral("project")), asleep.uid());

    // Choosing "Без проекта" unties it.
    card = open(stored(linked));
    card->projectPicker()->setCurrentIndex(0);
    // Unlike the date and the star, the project goes into the card's record as soon as it is
    // picked, so the inbox hint can follow it without a save.
    EXPECT_TRUE(card->entry().get(QStringLiteral("project")).isEmpty());
    EXPECT_TRUE(card->inboxHint()->isVisibleTo(card));
}

TEST_F(EditorTest, ACopyFinishingAfterTheCardLeftTheSheetCommitsNothingAndLeavesNoCopy) {
    // While the copy waits on the queue, the card leaves the sheet: another panel takes it, or
    // the sheet closes and the card is gone.
    const struct {
        const char* name;
        // The panel that takes over; nullopt means the sheet simply closes.
        std::optional<Panel> panel;
        // Also deletes the Editor, so the end of the copy has to cope with a card that no longer
        // exists.
        bool destroyCard;
    } cases[] = {
        {"another panel takes the sheet", Panel(Panel::search), false},
        {"the card is gone", std::nullopt, true},
    };
    QTemporaryDir outside;
    const QString file = outside.filePath(QStringLiteral("счёт.pdf"));
    testing_support::writeFile(file, "pdf");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Entry note = put(Entry(Kind::note, QString::fromUtf8(c.name)));
        openVault();
        Editor* card = open(stored(note));
        card->attachButton()->click();
        desktop->filePanels.takeFirst()({file});
        const auto before = files();
        {
            QueueBlocker hold;
            card->saveButton()->click();
            // Happens while the copy is still waiting, so the card has lost its place before its
            // file exists.
            journal->setPanel(c.panel);
            if (c.destroyCard) view.reset();
        }
        // Three steps for the work going back and forth: the first drain runs the copy, the events
        // bring its result back to this thread, and the second drain runs the removal that this
        // result asks for.
        SerialQueue::io().drain();
        QApplication::processEvents();
        SerialQueue::io().drain();
        // A late finish must not close or replace the panel that came after the card.
        EXPECT_EQ(journal->panel(), c.panel);
        EXPECT_FALSE(journal->saving());
        // Covers both promises at once: the note's bytes are unchanged and no copy is left among
        // the attachments.
        EXPECT_EQ(files(), before);
        view.reset();
    }
}

// The label in the brackets stays readable, and only the file name in the target is encoded: "-"
// becomes %2D, a space %20 and "." %2E, while Cyrillic letters stay as they are.
TEST_F(EditorTest, LinksEncodeEverythingButLettersAndDigits) {
    EXPECT_EQ(
        Editor::linkLine(QStringLiteral("Смета 2.pdf"), QStringLiteral("3F2504E0-4-Смета 2.pdf")),
        QStringLiteral("\n[Смета 2.pdf](../Вложения/3F2504E0%2D4%2DСмета%202%2Epdf)\n"));
    // A bare closing bracket in the name could end the Markdown target too early.
    EXPECT_EQ(Editor::encodeName(QStringLiteral("a(b)ё")), QStringLiteral("a%28b%29ё"));
    // QString holds this character as two surrogate units. They have to be encoded together as the
    // four UTF-8 bytes F0 9F 98 80; taking each half alone would give no valid UTF-8.
    EXPECT_EQ(Editor::encodeName(QStringLiteral("x😀")), QStringLiteral("x%F0%9F%98%80"));
}

// A file written by hand may carry header keys the app has no use for. A save that rebuilt the
// header from the known fields alone would drop them.
TEST_F(EditorTest, UnknownHeaderKeysSurviveASave) {
    const QByteArray bytes = "---\n"
                             "ombrinaday: 1\n"
                             "aardvark: \"первый\"\n"
                             "created: \"2025-01-02\"\n"
                             "title: \"Ручная\"\n"
                             "uid: \"0A1B2C3D-0000-4000-8000-000000000001\"\n"
                             "zebra: \"последний\"\n"
                             "---\n"
                             "Текст\n";
    const QString relative = QStringLiteral("Заметки/Ручная.md");
    testing_support::writeFile(path(relative), bytes);
    openVault();
    // Makes sure the hand-made file was read as a record; otherwise the card would open on a
    // default Entry.
    ASSERT_TRUE(journal->snap().rows.contains(relative));
    Editor* card = open(journal->snap().rows.value(relative));
    card->body()->setPlainText(QStringLiteral("Текст\nЕщё строка\n"));
    card->saveButton()->click();
    ASSERT_TRUE(settle());
    const QString written = QString::fromUtf8(testing_support::readFile(path(relative)));
    // indexOf() gives -1 when the text is missing, so the first check below proves that this key
    // is there. The second proves the other one too and shows that their order is kept.
    const qsizetype a = written.indexOf(QStringLiteral("aardvark: \"первый\""));
    const qsizetype z = written.indexOf(QStringLiteral("zebra: \"последний\""));
    EXPECT_GE(a, 0);
    EXPECT_GT(z, a);
    EXPECT_TRUE(written.endsWith(QStringLiteral("Ещё строка\n")));
}

// The card builds only the rows that suit the record's kind, and the accessor of a row it did not
// build gives null. A week has a fixed title and a review, a goal has its own block, and a note
// has a taller body.
TEST_F(EditorTest, RowsFollowTheKind) {
    openVault();
    const Entry week = journal->record(Kind::week, start.monday().key());
    Editor* card = open(week);
    EXPECT_NE(card->fixedTitle(), nullptr);
    EXPECT_EQ(card->titleField(), nullptr);
    EXPECT_NE(card->reviewField(), nullptr);
    EXPECT_EQ(card->taskBlock(), nullptr);
    EXPECT_EQ(card->bodyLabel()->text(), QStringLiteral("Намерение периода"));
    EXPECT_EQ(card->body()->height(), PanelSizes::editorBodyHeight);
    // The week was made in memory and has no file, so there are no earlier versions to show.
    EXPECT_FALSE(card->historyButton()->isVisibleTo(card)); // not on disk
    EXPECT_FALSE(card->archiveButton()->isVisibleTo(card));
    view.reset();

    Entry g = goal(QStringLiteral("Ужины"), Kind(Kind::year).rawValue(), QStringLiteral("2025"));
    // Also not on disk: the card opens on a goal that has never been saved.
    card = open(g);
    ASSERT_NE(card->goalBlock(), nullptr);
    EXPECT_EQ(card->goalPeriod()->text(), QStringLiteral("Год · 2025"));
    EXPECT_EQ(card->goalField(QStringLiteral("value"))->placeholderText(), QStringLiteral("0"));
    EXPECT_EQ(card->goalField(QStringLiteral("unit"))->placeholderText(),
              QStringLiteral("Например, ужинов"));
    view.reset();

    const Entry note = put(Entry(Kind::note, QStringLiteral("Мысли")));
    openVault();
    card = open(stored(note));
    EXPECT_EQ(card->bodyLabel()->text(), QStringLiteral("Текст Markdown"));
    EXPECT_EQ(card->body()->height(), PanelSizes::editorNoteBodyHeight);
    EXPECT_TRUE(card->historyButton()->isVisibleTo(card));
    EXPECT_EQ(card->archiveButton()->text(), QStringLiteral("В архив"));
    EXPECT_EQ(card->revealButton()->title(), QStringLiteral("Показать в файловом менеджере"));
    card->revealButton()->click();
    ASSERT_EQ(desktop->revealed.size(), 1);
    // Records hold paths relative to the vault; the file manager is given the path that the disk
    // resolves from them.
    EXPECT_EQ(desktop->revealed.first(), journal->disk()->safe(note.path));
    EXPECT_FALSE(card->folderButton()->isVisibleTo(card));
    // The button for the attachments folder follows the text of the body as it changes. The file
    // named here does not exist, so the link alone is enough to bring the button up.
    card->body()->setPlainText(QStringLiteral("[a.pdf](../Вложения/1-a%2Epdf)"));
    ASSERT_TRUE(card->folderButton()->isVisibleTo(card));
    EXPECT_EQ(card->folderButton()->text(), QStringLiteral("Вложения в файловом менеджере"));
    card->folderButton()->click();
    EXPECT_EQ(desktop->folders, QStringList{journal->disk()->safe(QStringLiteral("Вложения"))});
    card->historyButton()->click();
    ASSERT_TRUE(journal->panel());
    EXPECT_EQ(journal->panel()->kind(), Panel::history);
}

TEST_F(EditorTest, TheDemoShowsNoFileButtonsAndResolvesAStuckTaskAtOnce) {
    // Set before anything is committed, so the records live in the journal without a vault being
    // opened.
    journal->setDemo(true);
    Entry task =
        makeTask(QStringLiteral("Пример"), {{QStringLiteral("date"), start.key()},
                                            {QStringLiteral("moves"), QStringLiteral("1")}});
    journal->commit({task});
    // The demo applies a commit at once, so the stored record can be read without settle().
    task = stored(task);
    // The task counts as an existing record, so the buttons missing below are hidden because of
    // the demo and not because the record is new.
    ASSERT_TRUE(task.original);
    Editor* card = open(task);
    EXPECT_FALSE(card->historyButton()->isVisibleTo(card));
    EXPECT_FALSE(card->revealButton()->isVisibleTo(card));
    EXPECT_FALSE(card->attachments()->isVisibleTo(card));
    EXPECT_TRUE(card->archiveButton()->isVisibleTo(card));
    // In the demo the commit applies at once; the resolve panel it opens stays open.
    card->datePicker()->setDate(
        QDate::fromString(start.plus(1).key(), QStringLiteral("yyyy-MM-dd")));
    card->saveButton()->click();
    // No settle() here either: the resolve panel opens during the click itself, and the card's own
    // closing after the save must not take it away.
    ASSERT_TRUE(journal->panel());
    EXPECT_EQ(journal->panel()->kind(), Panel::resolve);
    EXPECT_EQ(stored(task).get(QStringLiteral("moves")), QStringLiteral("2"));
}

// The header has no `title`. The card still shows a heading, but a shown text is not a stored
// value, and the user cannot type a fixed title, so Save stays off.
TEST_F(EditorTest, AFixedTitleWithoutAStoredValueCannotBeSaved) {
    const QByteArray bytes = "---\nombrinaday: 1\ncreated: \"2025-01-02\"\n"
                             "uid: \"0A1B2C3D-0000-4000-8000-000000000002\"\n---\nДень\n";
    testing_support::writeFile(path(QStringLiteral("Дни/2025-01-02.md")), bytes);
    openVault();
    Editor* card = open(journal->snap().rows.value(QStringLiteral("Дни/2025-01-02.md")));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->fixedTitle()->text(), QStringLiteral("2025-01-02"));
    EXPECT_FALSE(card->saveButton()->isEnabled());
}

TEST_F(EditorTest, TheEditSheetIgnoresEscapeButItsCancelButtonCloses) {
    openVault();
    // Whether a panel may be dismissed is decided from the panel alone, before any card is built.
    // For an edit panel the answer is no, so a stray key cannot throw away typed text.
    EXPECT_FALSE(PanelView::dismissable(Panel(Panel::edit, makeTask(QStringLiteral("Дело")))));
    Editor* card = open(makeTask(QStringLiteral("Дело")));
    EXPECT_EQ(card->cancelButton()->text(), QStringLiteral("Отмена"));
    card->cancelButton()->click();
    EXPECT_FALSE(journal->panel());
}

TEST_F(EditorTest, ReturnSavesEvenAfterALinkButtonTookTheFocus) {
    // In the sheet a push button that takes the focus becomes the default one; a link button
    // must not keep Return for itself once the focus moves on.
    struct Case {
        const char* name;
        // Brings the card to some state and returns the field in which Return is then pressed.
        std::function<QLineEdit*(Editor*)> steps;
    };
    const Case cases[] = {
        {"in the title", [](Editor* card) { return card->titleField(); }},
        {"after opening the new-goal form",
         [](Editor* card) {
             // A real mouse click, because click() would press the button without moving the
             // focus, and the focus is what this test is about.
             QTest::mouseClick(card->projectGoal()->newButton(), Qt::LeftButton);
             QTest::keyClicks(card->projectGoal()->titleField(), QStringLiteral("Harvest"));
             return card->projectGoal()->titleField();
         }},
        {"after opening the form and cancelling it",
         [](Editor* card) {
             QTest::mouseClick(card->projectGoal()->newButton(), Qt::LeftButton);
             QTest::mouseClick(card->projectGoal()->cancelButton(), Qt::LeftButton);
             // Cancelling hides the form, so the focus is moved back to the title the way a user
             // would go on.
             card->titleField()->setFocus();
             return card->titleField();
         }},
    };
    openVault();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor* card = open(Entry(Kind::project, QString::fromUtf8(c.name)));
        RootSheet sheet(nullptr);
        // The fixture gives the view up, so `view` is empty for the rest of the pass.
        sheet.setContent(view.release());
        sheet.show();
        // Focus and default buttons work only in an active window, so the key press has to wait
        // for it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
        QLineEdit* field = c.steps(card);
        QTest::keyClick(field, Qt::Key_Return);
        // Return reached Save: a press kept by a link button would have left the panel open.
        EXPECT_FALSE(journal->panel());
        ASSERT_TRUE(settle());
        EXPECT_TRUE(std::any_of(journal->projects().begin(), journal->projects().end(),
                                [&](const Entry& p) { return p.title() == c.name; }));
    }
}

TEST_F(EditorTest, BackToTheDraftOpensTheCardOnItAsItWas) {
    openVault();
    Entry draft =
        makeTask(QStringLiteral("Черновик"), {{QStringLiteral("date"), start.key()},
                                              {QStringLiteral("person"), QStringLiteral("Анне")}});
    draft.body = QStringLiteral("Мой текст, который не должен пропасть.\n");
    // Plays a failed save: the journal keeps the draft with the problem, and the recovery sheet
    // offers the way back to it.
    journal->fail(QStringLiteral("Ошибка"), draft);
    Recovery sheet(journal.get());
    sheet.setProblem(journal->problems().first());
    sheet.backButton()->click();
    ASSERT_TRUE(journal->panel());
    // Built straight from the journal's panel and not through open(), because the panel set by the
    // Back button is what is being tested.
    PanelView host(journal.get(), *journal->panel());
    auto* card = qobject_cast<Editor*>(host.content());
    ASSERT_NE(card, nullptr);
    // The whole record is compared, so a header field or a body lost on the way would show even if
    // its widget looked right.
    EXPECT_EQ(card->entry(), draft);
    EXPECT_EQ(card->titleField()->text(), QStringLiteral("Черновик"));
    EXPECT_EQ(card->personField()->text(), QStringLiteral("Анне"));
    EXPECT_EQ(card->body()->toPlainText(), draft.body);
    EXPECT_TRUE(card->planCheck()->isChecked());
    // A reopened draft exists nowhere on disk, so this sheet must not be easy to dismiss either.
    EXPECT_FALSE(PanelView::dismissable(*journal->panel()));
}

TEST_F(EditorTest, FollowsTheInterfaceLanguageAtOnce) {
    openVault();
    Editor* card = open(makeTask(QStringLiteral("Дело")));
    card->titleField()->setText(QStringLiteral("Набранное"));
    // The card is already open, so it has to change its own texts in place; building it anew would
    // lose what was typed.
    AppLanguage::shared().setCode(QStringLiteral("en"));
    testing_support::settle();
    EXPECT_EQ(card->heading()->text(), QStringLiteral("Quick Capture"));
    EXPECT_EQ(card->saveButton()->text(), QStringLiteral("Save"));
    EXPECT_EQ(card->projectPicker()->itemText(0), QStringLiteral("No project"));
    EXPECT_EQ(card->titleField()->text(), QStringLiteral("Набранное")); // typed text stays
    AppLanguage::shared().setCode(QStringLiteral("ru"));
    testing_support::settle();
    EXPECT_EQ(card->saveButton()->text(), QStringLiteral("Сохранить"));
}

TEST_F(EditorTest, RendersInBothThemesAndLanguages) {
    put(Entry(Kind::project, QStringLiteral("Ремонт кухни")));
    const Entry task = put(makeTask(QStringLiteral("Купить плитку"),
                                    {{QStringLiteral("date"), start.key()},
                                     {QStringLiteral("minutes"), QStringLiteral("45")}}));
    const Entry project = put(Entry(Kind::project, QStringLiteral("Сад")));
    openVault();
    // 1 is the light theme and 2 the dark one, and with the language they make up the picture's
    // name, such as "editor-task-dark-en".
    for (int theme : {1, 2}) {
        for (const char* language : {"ru", "en"}) {
            Appearance::shared().setTheme(theme);
            AppLanguage::shared().setCode(QString::fromLatin1(language));
            const QString suffix =
                QStringLiteral("-%1-%2").arg(theme == 1 ? "light" : "dark", language);
            const struct {
                Entry record;
                bool newGoal;
                const char* name;
            } shots[] = {{stored(task), false, "editor-task"},
                         {stored(project), true, "editor-project-goal"},
                         {journal->record(Kind::week, start.monday().key()), false, "editor-week"}};
            for (const auto& shot : shots) {
                // On the sheet's paper, as the root shows it.
                QWidget sheet;
                sheet.setAutoFillBackground(true);
                setThemedRole(&sheet, QPalette::Window, Color::paper);
                auto* layout = new QVBoxLayout(&sheet);
                layout->setContentsMargins(0, 0, 0, 0);
                // Opened after the theme and the language are set, so each picture starts from a
                // fresh card.
                Editor* card = open(shot.record);
                if (shot.newGoal) card->projectGoal()->newButton()->click();
                layout->addWidget(view.get());
                sheet.adjustSize();
                EXPECT_TRUE(render(&sheet, QString::fromLatin1(shot.name) + suffix));
                // The view is taken off the sheet before the sheet goes out of scope. A QWidget
                // deletes its children, and `view` owns the same object, so leaving it there would
                // delete it twice.
                layout->removeWidget(view.get());
                view->setParent(nullptr);
                view.reset();
            }
        }
    }
}

} // namespace

// A body over either limit is shown shortened and read-only. The danger is in saving: if the text
// came back from the widget, the rest of the note would be lost, so each case changes only the
// title and then checks the whole body.
TEST_F(EditorTest, ABodyTooLargeToEditShowsItsBeginningAndASaveKeepsItWhole) {
    const struct {
        const char* name;
        QString body;
        bool editable;
    } cases[] = {
        {"ordinary body", QStringLiteral("Утром позвонить маме.\nПотом отчёт.\n"), true},
        {"one line too long", QStringLiteral("дорога ").repeated(kEditableLine / 7 + 10), false},
        {"too many characters", QStringLiteral("строка текста\n").repeated(kEditableBody / 14 + 10),
         false},
    };
    QList<Entry> notes;
    for (const auto& c : cases) {
        Entry note(Kind::note, QString::fromLatin1(c.name));
        note.body = c.body;
        notes << put(note);
    }
    openVault();
    // The notes were added in the order of the cases, so one index serves both lists.
    for (qsizetype i = 0; i < notes.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        const Entry note = stored(notes[i]);
        // The full text has to reach the card; it is shortened for display only.
        ASSERT_EQ(note.body, c.body);
        Editor* card = open(note);
        EXPECT_EQ(card->body()->isReadOnly(), !c.editable);
        EXPECT_EQ(card->bodyNote()->isVisibleTo(card), !c.editable);
        if (!c.editable) {
            EXPECT_LT(card->body()->toPlainText().size(), c.body.size());
            // What is shown must be the true beginning of the note. first(1000) also relies on at
            // least that many characters being shown.
            EXPECT_TRUE(c.body.startsWith(card->body()->toPlainText().first(1000)));
        }
        // Simulated key presses emit textEdited on their own, so no signal is sent by hand here.
        // They land after the existing title, which gives "ordinary body plus".
        QTest::keyClicks(card->titleField(), QStringLiteral(" plus"));
        card->saveButton()->click();
        ASSERT_TRUE(settle());
        EXPECT_FALSE(editing());
        // The record as written, under whatever name its new title gave it.
        std::optional<Entry> written;
        // The new title may have moved the file, so the record is found by its uid, which does not
        // change. It is then read from the file's bytes and not from the snapshot, to prove what
        // was really written.
        for (const Entry& row : journal->snap().rows)
            if (row.uid() == note.uid())
                written = Entry::read(row.path, testing_support::readFile(path(row.path)));
        ASSERT_TRUE(written.has_value());
        EXPECT_EQ(written->title(), note.title() + QStringLiteral(" plus"));
        EXPECT_EQ(written->body, c.body);
        view.reset();
    }
}
