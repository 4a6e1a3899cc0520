// The weekly review: its stages and their texts, the week's lines and promises, what the commit
// writes, the keyboard, and a refused commit that keeps every answer.
#include "shell/AppTestSupport.h"

#include "design/ClampedLabel.h"
#include "design/Color.h"
#include "design/FormAction.h"
#include "design/SymbolLabel.h"
#include "design/ThemedPalette.h"
#include "language/L.h"
#include "panels/CheckIn.h"
#include "shell/PanelView.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

namespace {

using namespace app_test;

QString s(const char* text) {
    return QString::fromUtf8(text);
}

class CheckInTest : public VaultTest {
  protected:
    // Key of the Monday of the week `start` falls in. weekPath() and week() take it as it is, and
    // the record for the following week is found under this Monday plus seven days.
    QString monday() const { return start.monday().key(); }
    QString weekPath(const QString& key) const { return QStringLiteral("Недели/") + key + ".md"; }

    /// Opens the review as the week page does and returns its view.
    CheckIn* open() {
        // The panel is set before the view is built, because the next line dereferences
        // `journal->panel()`. Treat the returned pointer as good no longer than the view in
        // `m_view`: the next open() or a reset replaces that view. A gtest ASSERT can't be used in
        // a function that returns a value, so callers assert the pointer again before using it.
        journal->setPanel(Panel(Panel::weekly));
        m_view = std::make_unique<PanelView>(journal.get(), *journal->panel());
        auto* review = qobject_cast<CheckIn*>(m_view->content());
        EXPECT_NE(review, nullptr);
        return review;
    }
    /// Types the five answers, one per stage, moving on with the primary button each time.
    static void answer(CheckIn* review, const QStringList& answers) {
        // Both the field and the stage are read afresh on each round, since a click replaces the
        // field. With five answers the last click happens at stage 4 and saves instead of moving
        // on. A failed ASSERT here leaves this helper but not the test that called it.
        for (qsizetype i = 0; i < answers.size(); ++i) {
            ASSERT_EQ(review->stage(), i);
            review->field()->setPlainText(answers[i]);
            review->primaryButton()->click();
        }
    }
    // A path that is not in the snapshot gives a default-built Entry rather than a failure, so a
    // test that must know the week was written also looks at `original` or at the file.
    Entry week(const QString& key) const { return journal->snap().rows.value(weekPath(key)); }

    // Keeps the review alive after open() returns. Tests that open several reviews reset it
    // between rounds.
    std::unique_ptr<PanelView> m_view;
};

// Blank answers are left out of the joined text and the rest keep their stage order: "A", "  B  "
// and "C" at stages 0, 2 and 4 give "A · B · C". `outcome` is the answer of stage 3 alone, so it
// is empty in that case and "Итог" in the last one.
TEST_F(CheckInTest, TheReviewJoinsTheTrimmedAnswersInKeyOrder) {
    const struct {
        const char* name;
        QStringList answers;
        const char* review;
        const char* outcome;
    } cases[] = {
        {"three of five", {s("A"), {}, s("  B  "), {}, s("C")}, "A · B · C", ""},
        {"all empty", {{}, {}, {}, {}, {}}, "", ""},
        {"a line break",
         {s("первая\nвторая"), {}, {}, s("Итог"), {}},
         "первая вторая · Итог",
         "Итог"},
    };
    openVault();
    // The cases write the same week file one after another, so the second also shows that empty
    // answers clear what the first one stored.
    for (const auto& c : cases) {
        // Without this the toast of the previous case would satisfy the check at the end of this
        // one.
        journal->setToast(QString());
        CheckIn* review = open();
        ASSERT_NE(review, nullptr);
        answer(review, c.answers);
        // Checked before settle(): the panel closes with the last click and does not wait for the
        // write to end.
        EXPECT_FALSE(journal->panel()) << c.name;
        ASSERT_TRUE(settle()) << c.name;
        const Entry saved = week(monday());
        // Holds for five empty answers too: such a review still writes its week.
        EXPECT_TRUE(saved.original.has_value()) << c.name << ": the week is written";
        EXPECT_EQ(saved.get(QStringLiteral("review")), s(c.review)) << c.name;
        EXPECT_EQ(saved.get(QStringLiteral("outcome")), s(c.outcome)) << c.name;
        // simplified() trims the ends and turns inner line breaks into single blanks, so
        // "первая\nвторая" is stored as "первая вторая".
        EXPECT_EQ(saved.get(QStringLiteral("bright")), c.answers[0].simplified()) << c.name;
        EXPECT_EQ(journal->toast(), s("Итоги сохранены")) << c.name;
        // An empty review is no key of the file at all.
        const QByteArray bytes = testing_support::readFile(path(weekPath(monday())));
        EXPECT_EQ(bytes.contains("review:"), !s(c.review).isEmpty()) << bytes.toStdString();
        m_view.reset();
    }
}

// The outcome of this week is carried into `previous` of the next. An equal value must leave the
// next week's file byte for byte as it was, and a title that is no day gives no date to count the
// next week from, so nothing is carried even though "Другое" differs from the stored text.
TEST_F(CheckInTest, NextWeekGetsTheOutcomeOnlyWhenItChangesAndTheTitleIsADay) {
    const QString next = start.monday().plus(7).key();
    Entry carried(Kind::week, next, next);
    carried.set(QStringLiteral("previous"), s("Уже выбрано"));
    put(carried);
    openVault();
    const QByteArray before = testing_support::readFile(path(weekPath(next)));
    // The order matters: the first two cases compare the file with `before`, and the third
    // rewrites it.
    const struct {
        const char* name;
        std::optional<const char*> title; // none: the week of the model's date
        const char* outcome;
        bool nextWritten;
        const char* nextPrevious;
    } cases[] = {
        {"the same outcome", std::nullopt, "Уже выбрано", false, "Уже выбрано"},
        {"a title that is no day", "Неделя отпуска", "Другое", false, "Уже выбрано"},
        {"a new outcome", std::nullopt, "Новое", true, "Новое"},
    };
    for (const auto& c : cases) {
        CheckIn* review = nullptr;
        std::unique_ptr<CheckIn> own;
        // open() shows the record the panel chooses, so a review with a title of the test's own is
        // built directly. The panel is still set, as it would be with the review on screen.
        if (c.title) {
            journal->setPanel(Panel(Panel::weekly));
            own = std::make_unique<CheckIn>(journal.get(), Entry(Kind::week, s(*c.title)));
            review = own.get();
        } else {
            review = open();
        }
        ASSERT_NE(review, nullptr);
        // The fourth answer, at stage 3, is the outcome; the others stay empty.
        answer(review, {{}, {}, {}, s(c.outcome), {}});
        ASSERT_TRUE(settle()) << c.name;
        EXPECT_EQ(week(next).get(QStringLiteral("previous")), s(c.nextPrevious)) << c.name;
        if (!c.nextWritten) {
            EXPECT_EQ(testing_support::readFile(path(weekPath(next))), before) << c.name;
        }
        m_view.reset();
    }
}

TEST_F(CheckInTest, EachStageShowsItsProgressPromptAndButtons) {
    const struct {
        int stage;
        const char* progress;
        const char* prompt;
        const char* primary;
        bool back;
    } cases[] = {
        {0, "Обзор недели   ·   1 из 5   ·   5 мин", "Что на этой неделе вас порадовало?", "Дальше",
         false},
        {1, "Обзор недели   ·   2 из 5   ·   10 мин", "О чём нужно договориться заново?", "Дальше",
         true},
        {2, "Обзор недели   ·   3 из 5   ·   5 мин", "Что можно отпустить?", "Дальше", true},
        {3, "Обзор недели   ·   4 из 5   ·   5 мин", "Один результат следующей недели", "Дальше",
         true},
        {4, "Обзор недели   ·   5 из 5   ·   5 мин", "Что упростить в самой системе?",
         "Сохранить итоги", true},
    };
    // A model with no vault is enough here, as the test walks through the stages and saves
    // nothing.
    Model m;
    CheckIn review(&m,
                   Entry(Kind::week, QStringLiteral("2024-03-04"), QStringLiteral("2024-03-04")));
    int minutes = 0;
    for (const auto& c : cases) {
        ASSERT_EQ(review.stage(), c.stage);
        EXPECT_EQ(review.progressLabel()->text(), s(c.progress)) << c.stage;
        EXPECT_EQ(review.bar()->value(), c.stage + 1) << c.stage;
        EXPECT_EQ(review.bar()->maximum(), 5);
        EXPECT_EQ(review.promptLabel()->text(), s(c.prompt)) << c.stage;
        EXPECT_EQ(review.hintLabel()->text(), CheckIn::hints()[c.stage]) << c.stage;
        EXPECT_EQ(review.primaryButton()->text(), s(c.primary)) << c.stage;
        EXPECT_EQ(review.backButton()->isVisibleTo(&review), c.back) << c.stage;
        EXPECT_EQ(review.cancelButton()->text(), s("Отмена"));
        EXPECT_EQ(review.field()->placeholderText(), s("Можно оставить пустым"));
        // Added up over the stages: 5 + 10 + 5 + 5 + 5 makes the 30 minutes expected after the
        // loop.
        minutes += CheckIn::minutes(c.stage);
        // At stage 4 the same button would save, so the loop stops short of it and leaves the last
        // stage in place for the language check.
        if (c.stage < 4) review.primaryButton()->click();
    }
    EXPECT_EQ(minutes, 30);

    // The review already on screen has to change its texts; it is not built again for the new
    // language.
    AppLanguage::shared().setCode(QStringLiteral("en"));
    testing_support::settle();
    EXPECT_EQ(review.progressLabel()->text(), L("Обзор недели   ·   %@ из 5   ·   %@ мин",
                                                QStringLiteral("5"), QStringLiteral("5")));
    // Comparing with L() alone would also pass if the text had no translation and came back in
    // Russian, so the button must first differ from the Russian words.
    EXPECT_NE(review.primaryButton()->text(), s("Сохранить итоги"));
    EXPECT_EQ(review.primaryButton()->text(), L("Сохранить итоги"));
}

TEST_F(CheckInTest, EveryStageHasAFreshFieldAndBackKeepsTheAnswers) {
    Model m;
    CheckIn review(&m,
                   Entry(Kind::week, QStringLiteral("2024-03-04"), QStringLiteral("2024-03-04")));
    // After the click this pointer serves for comparing addresses and is not dereferenced, as the
    // stage it belonged to has been left.
    QPlainTextEdit* first = review.field();
    first->setPlainText(s("Прогулка"));
    review.primaryButton()->click();
    EXPECT_NE(review.field(), first);
    EXPECT_TRUE(review.field()->toPlainText().isEmpty());
    review.field()->setPlainText(s("Звонок"));
    review.backButton()->click();
    EXPECT_EQ(review.stage(), 0);
    EXPECT_EQ(review.field()->toPlainText(), s("Прогулка"));
    // The second answer is in the record although the field now shows the first stage again, so
    // moving back stores the text being left as well.
    EXPECT_EQ(review.record().get(QStringLiteral("agreements")), s("Звонок"));
    // Nothing is written while typing.
    EXPECT_FALSE(m.saving());
    EXPECT_TRUE(m.snap().rows.isEmpty());
}

TEST_F(CheckInTest, EveryStagesFieldTakesTheKeyboard) {
    openVault();
    CheckIn* review = open();
    ASSERT_NE(review, nullptr);
    m_view->show();
    // A Qt widget reports focus only while its window is the active one, so the checks below
    // depend on this call and on the events processed after it.
    QApplication::setActiveWindow(m_view.get());
    QApplication::processEvents();
    for (int stage = 0; stage < CheckIn::stages; ++stage) {
        ASSERT_EQ(review->stage(), stage);
        EXPECT_TRUE(review->field()->hasFocus()) << "stage " << stage;
        // The keys go in without a click on the field first, as for a user who types straight
        // after moving on.
        QTest::keyClicks(review->field(), QStringLiteral("answer"));
        EXPECT_EQ(review->answer(), QStringLiteral("answer")) << "stage " << stage;
        // The last stage is not clicked: that would save and close the review.
        if (stage < CheckIn::stages - 1) review->primaryButton()->click();
        QApplication::processEvents();
    }
}

// The lines come from the week the record's title names. When the title is no day, the week of the
// viewed date is taken instead.
TEST_F(CheckInTest, StageZeroListsTheEveningLinesOfTheWeekItReviews) {
    // Lines on Monday and Sunday of the week of 4 March 2024 and on the Monday after it.
    for (const auto& [key, line] :
         {std::pair{"2024-03-04", "Понедельник"}, std::pair{"2024-03-10", "Воскресенье"},
          std::pair{"2024-03-11", "Следующая"}}) {
        Entry day(Kind::day, s(key), s(key));
        day.set(QStringLiteral("review"), s(line));
        put(day);
    }
    // A day with a record but no evening line; it must add no blank row to the list.
    put(Entry(Kind::day, s("2024-03-05"), s("2024-03-05")));
    openVault();
    // A Wednesday in the week that starts on 11 March. The first case must ignore it and list the
    // week of 4 March; the second falls back to it and finds just "Следующая".
    journal->setDate(*Date::parse(QStringLiteral("2024-03-13")));
    const struct {
        const char* name;
        const char* title;
        QStringList lines;
    } cases[] = {
        {"a week titled by its Monday", "2024-03-04", {s("Понедельник"), s("Воскресенье")}},
        {"a title that is no day: the week of the viewed day", "Весна", {s("Следующая")}},
    };
    for (const auto& c : cases) {
        CheckIn review(journal.get(), Entry(Kind::week, s(c.title)));
        EXPECT_EQ(review.dayLines(), c.lines) << c.name;
        QStringList shown;
        for (ClampedLabel* label : review.dayLineLabels())
            shown << label->text();
        EXPECT_EQ(shown, c.lines) << c.name;
        review.primaryButton()->click();
        EXPECT_TRUE(review.dayLineLabels().isEmpty()) << c.name << ": stage 0 only";
    }
}

TEST_F(CheckInTest, ALongEveningLineStaysOnOneLineWithinThePanel) {
    const QString key = start.monday().key();
    Entry day(Kind::day, key, key);
    QStringList words;
    // Forty words of eight letters with blanks between them make 359 characters, far more than one
    // line of the panel holds.
    for (int i = 0; i < 40; ++i)
        words << s("прогулка");
    day.set(QStringLiteral("review"), words.join(u' '));
    put(day);
    openVault();
    CheckIn* review = open();
    ASSERT_NE(review, nullptr);
    m_view->show();
    // The label gets its real width from the layout once the view is shown, and the line breaking
    // checked below is computed from that width.
    QApplication::processEvents();
    ASSERT_EQ(review->dayLineLabels().size(), 1);
    ClampedLabel* line = review->dayLineLabels().first();
    EXPECT_LE(line->geometry().right(), review->width());
    const QStringList drawn = line->lines(line->width());
    ASSERT_EQ(drawn.size(), 1);
    // U+2026 is the ellipsis, the sign that the text was cut rather than wrapped or run past the
    // edge.
    EXPECT_TRUE(drawn.first().endsWith(QChar(0x2026))) << drawn.first().toStdString();
    EXPECT_EQ(line->height(), line->sizeHint().height()) << "one line high";
}

// Four tasks cover the choice: an open one with a person is a promise, one moved twice is stuck, a
// finished one with a person is left out, and so is a plain open one.
TEST_F(CheckInTest, StageOneListsOpenPromisesAndStuckTasks) {
    const QString today = start.key();
    put(makeTask(s("Позвонить"),
                 {{QStringLiteral("date"), today}, {QStringLiteral("person"), s("Аня")}}));
    put(makeTask(s("Отчёт"), {{QStringLiteral("date"), today},
                              {QStringLiteral("moves"), QStringLiteral("2")}}));
    put(makeTask(s("Отдано"), {{QStringLiteral("date"), today},
                               {QStringLiteral("person"), s("Борис")},
                               {QStringLiteral("done"), QStringLiteral("yes")}}));
    put(makeTask(s("Просто дело"), {{QStringLiteral("date"), today}}));
    openVault();
    CheckIn* review = open();
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->promiseArea(), nullptr) << "stage 0 lists no promises";
    review->primaryButton()->click();
    ASSERT_NE(review->promiseArea(), nullptr);
    EXPECT_LE(review->promiseArea()->height(), 104);
    QStringList rows;
    for (SymbolLabel* row : review->promiseRows())
        rows << row->text() + u'|' + row->symbolName();
    // Built by walking the model's own list, so the rows are expected in that order and not in the
    // order the files were written. A row is the title, two blanks and the person; with no person
    // the two blanks remain, as in "Отчёт  ".
    QStringList expected;
    for (const Entry& task : journal->taskList()) {
        if (task.title() == s("Позвонить")) expected << s("Позвонить  Аня|person");
        if (task.title() == s("Отчёт")) expected << s("Отчёт  |arrow.uturn.forward");
    }
    EXPECT_EQ(rows, expected);
    // Guards the comparison above, which would also hold if both lists were empty.
    EXPECT_EQ(rows.size(), 2);
}

// Twelve rows need more than the 104 pixels the area may take, so the area stops at exactly that
// height and its content stays taller. A shorter list may take less.
TEST_F(CheckInTest, ALongPromiseListScrollsWithinItsHeight) {
    for (int i = 0; i < 12; ++i)
        put(makeTask(QStringLiteral("Обещание %1").arg(i), {{QStringLiteral("date"), start.key()},
                                                            {QStringLiteral("person"), s("Аня")}}));
    openVault();
    CheckIn* review = open();
    ASSERT_NE(review, nullptr);
    review->primaryButton()->click();
    ASSERT_NE(review->promiseArea(), nullptr);
    EXPECT_EQ(review->promiseRows().size(), 12);
    EXPECT_EQ(review->promiseArea()->height(), 104);
    EXPECT_GT(review->promiseArea()->widget()->sizeHint().height(), 104);
}

TEST_F(CheckInTest, StageOneWithoutPromisesShowsNoList) {
    openVault();
    CheckIn* review = open();
    ASSERT_NE(review, nullptr);
    review->primaryButton()->click();
    EXPECT_EQ(review->stage(), 1);
    // With nothing to list the area is not created at all, so code that uses promiseArea() has to
    // expect null at this stage too.
    EXPECT_EQ(review->promiseArea(), nullptr);
    EXPECT_TRUE(review->field()->isVisibleTo(review));
}

TEST_F(CheckInTest, ReturnMovesOnAndSavesAtTheEndEscapeClosesAtAnyStage) {
    openVault();
    // Each round opens a new review, types at stage 0, moves on `stage` times with Return and
    // leaves with Escape. From the second round on the text has already passed into the record,
    // and it still must not reach the disk.
    for (int stage = 0; stage < CheckIn::stages; ++stage) {
        CheckIn* review = open();
        ASSERT_NE(review, nullptr);
        m_view->show();
        QApplication::setActiveWindow(m_view.get());
        review->field()->setPlainText(s("Ответ"));
        for (int i = 0; i < stage; ++i)
            QTest::keyClick(review->field(), Qt::Key_Return);
        ASSERT_EQ(review->stage(), stage);
        QTest::keyClick(review->field(), Qt::Key_Escape);
        EXPECT_FALSE(journal->panel()) << "Escape at stage " << stage;
        EXPECT_FALSE(journal->saving());
        m_view.reset();
    }
    EXPECT_FALSE(QFileInfo::exists(path(weekPath(monday()))));

    CheckIn* review = open();
    ASSERT_NE(review, nullptr);
    m_view->show();
    QApplication::setActiveWindow(m_view.get());
    // Four Returns on empty fields lead to stage 4; a fifth would save.
    for (int i = 0; i < CheckIn::stages - 1; ++i)
        QTest::keyClick(review->field(), Qt::Key_Return);
    review->field()->setPlainText(s("Меньше записей"));
    // setPlainText() leaves the cursor at the start, where the line break would land before the
    // text instead of after it.
    review->field()->moveCursor(QTextCursor::End);
    // Shift with Return starts a new line instead; the record keeps it as a blank.
    QTest::keyClick(review->field(), Qt::Key_Return, Qt::ShiftModifier);
    review->field()->insertPlainText(s("вечером"));
    EXPECT_EQ(review->stage(), 4);
    QTest::keyClick(review->field(), Qt::Key_Return);
    EXPECT_FALSE(journal->panel());
    ASSERT_TRUE(settle());
    EXPECT_EQ(week(monday()).get(QStringLiteral("simplify")), s("Меньше записей вечером"));
}

// In the demo there is no write to wait for: the toast and the record are checked right after the
// last click, without settle().
TEST_F(CheckInTest, TheExampleDaySavesAtOnceAndCloses) {
    Model demo;
    demo.startDemo();
    demo.setPanel(Panel(Panel::weekly));
    PanelView view(&demo, *demo.panel());
    auto* review = qobject_cast<CheckIn*>(view.content());
    ASSERT_NE(review, nullptr);
    answer(review, {s("Тишина"), {}, {}, {}, {}});
    EXPECT_FALSE(demo.panel());
    EXPECT_EQ(demo.toast(), s("Итоги сохранены"));
    EXPECT_EQ(demo.record(Kind::week, demo.goalKey(Kind::week)).get(QStringLiteral("review")),
              s("Тишина"));
}

TEST_F(CheckInTest, ARefusedCommitKeepsTheReviewOpenWithEveryAnswer) {
    const Entry task = put(makeTask(s("Дело"), {{QStringLiteral("date"), start.key()}}));
    openVault();
    // The host's sheet is disabled while the model saves; the view alone still must not lose
    // its answers to a commit the model refuses.
    journal->setPanel(Panel(Panel::weekly));
    // Built without a PanelView around it, so nothing but the review itself stands between the
    // button and the busy model.
    auto own = std::make_unique<CheckIn>(journal.get(),
                                         journal->record(Kind::week, journal->goalKey(Kind::week)));
    CheckIn* review = own.get();
    const QStringList answers{s("Свет"), s("Договор"), s("Отпустить"), s("Итог"), s("Проще")};
    for (int i = 0; i < 4; ++i) {
        review->field()->setPlainText(answers[i]);
        review->primaryButton()->click();
    }
    review->field()->setPlainText(answers[4]);
    {
        // Another commit is still writing when the review is saved.
        QueueBlocker blocker;
        // The row is saved unchanged: what counts is that its write waits behind the blocker and
        // keeps saving() true. The blocker therefore has to exist before this call, and leaving
        // the block releases the queue.
        journal->save(journal->snap().rows.value(task.path));
        ASSERT_TRUE(journal->saving());
        // The refused click must leave four things as they were: the panel, the last stage, the
        // text in its field and all five answers in the record. The toast tells the user why
        // nothing happened.
        review->primaryButton()->click();
        ASSERT_TRUE(journal->panel());
        EXPECT_EQ(journal->panel()->kind(), Panel::weekly);
        EXPECT_EQ(journal->toast(), s("Сохранение ещё идёт"));
        EXPECT_EQ(review->stage(), 4);
        EXPECT_EQ(review->field()->toPlainText(), answers[4]);
        for (int i = 0; i < CheckIn::stages; ++i)
            EXPECT_EQ(review->record().get(CheckIn::keys()[i]), answers[i]);
    }
    ASSERT_TRUE(settle());
    // The same button on the same review now succeeds with nothing typed again, which shows that
    // the refusal left it usable.
    review->primaryButton()->click();
    EXPECT_FALSE(journal->panel());
    ASSERT_TRUE(settle());
    EXPECT_EQ(week(monday()).get(QStringLiteral("review")), answers.join(s(" · ")));
}

} // namespace

namespace {

// Draws eight pictures: two languages, two themes and two stages. The records give stage 0 two
// evening lines, for Monday and Wednesday, and stage 1 one promise and one stuck task.
TEST_F(CheckInTest, RenderTheReviewAtItsFirstTwoStages) {
    const QString monday = start.monday().key();
    for (int i : {0, 2}) {
        const QString key = start.monday().plus(i).key();
        Entry day(Kind::day, key, key);
        day.set(QStringLiteral("review"),
                i == 0 ? s("Хорошее начало недели") : s("Долгая прогулка у реки"));
        put(day);
    }
    put(makeTask(s("Вернуть книгу"),
                 {{QStringLiteral("date"), monday}, {QStringLiteral("person"), s("Аня")}}));
    put(makeTask(s("Налоговая декларация"), {{QStringLiteral("date"), monday},
                                             {QStringLiteral("moves"), QStringLiteral("3")}}));
    openVault();
    for (const char* language : {"ru", "en"}) {
        AppLanguage::shared().setCode(QString::fromLatin1(language));
        // Theme 1 is the light one and 2 the dark one, as the picture names below spell out.
        for (int theme : {1, 2}) {
            Appearance::shared().setTheme(theme);
            CheckIn* review = open();
            ASSERT_NE(review, nullptr);
            QWidget frame;
            setThemedRole(&frame, QPalette::Window, Color::paper);
            frame.setAutoFillBackground(true);
            setForeground(&frame, Color::ink);
            auto* layout = new QVBoxLayout(&frame);
            layout->setContentsMargins(0, 0, 0, 0);
            // From here the frame is the view's Qt parent while `m_view` still owns it, so both
            // would delete it.
            m_view->setParent(&frame);
            layout->addWidget(m_view.get());
            frame.show();
            for (int stage : {0, 1}) {
                // Stage 1 is reached from the stage 0 just drawn, so the stages have to run in
                // this order.
                if (stage == 1) review->primaryButton()->click();
                QApplication::processEvents();
                // The stages differ in content, so the frame is fitted again before each picture.
                frame.adjustSize();
                EXPECT_TRUE(render(&frame, QStringLiteral("weekly-review-stage%1-%2-%3")
                                               .arg(stage)
                                               .arg(theme == 1 ? "light" : "dark")
                                               .arg(QString::fromLatin1(language))));
            }
            // Taken out of the frame before the reset, so that the view has one owner again and
            // the frame, destroyed at the end of the round, does not delete it a second time.
            m_view->setParent(nullptr);
            m_view.reset();
        }
    }
}

} // namespace
