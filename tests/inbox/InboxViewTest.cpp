// The inbox page: the capture field kept by the model, the decisions on the oldest capture, the
// rest list fifty at a time and the layout of the decisions.
#include "inbox/InboxFixture.h"

#include "design/Appearance.h"
#include "design/ClampedLabel.h"
#include "design/Contrast.h"
#include "design/FormAction.h"
#include "design/PlainButton.h"
#include "design/SectionSizes.h"
#include "design/Surface.h"
#include "language/L.h"
#include "records/TaskRow.h"
#include "records/TaskRows.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

using namespace inbox_test;

class InboxViewTest : public InboxTest {
  protected:
    // The base set-up runs first because the journal must exist before its clock is replaced. The
    // clock then always answers with the fixture's `start`, the same day that ago() and the
    // expected dates count from, so a run across midnight gives the same results.
    void SetUp() override {
        InboxTest::SetUp();
        journal->systemClock = [this] { return start; };
    }
};

// --- Decisions on the oldest capture ------------------------------------------------------

struct Decision {
    // Also used as the suffix of the generated test's name, so it must be unique in the table and
    // hold only characters allowed in an identifier.
    const char* name;
    // Presses the page's own buttons. It returns nothing, which is what lets a row use ASSERT_TRUE
    // inside its lambda.
    std::function<void(InboxView&, const Date& start)> act;
    /// The capture's planned day afterwards, in days from today; none for no date.
    std::optional<int> plannedIn;
    // Whether the capture's own file ends up with `archived` set to "yes".
    bool archived;
    // Whether exactly one note with the capture's title and body appears; otherwise there must be
    // none.
    bool note;
    // A function rather than a string, since the text may name a day that is known only once the
    // test runs.
    std::function<QString(const Date& start)> toast;
    // Whether the model offers to undo the decision. Where it does, the test also takes the
    // decision back and compares the file.
    bool undo;
};

// A row is named by its name in test listings, not by its bytes.
void PrintTo(const Decision& decision, std::ostream* out) {
    *out << decision.name;
}

QString plannedToast(const Date& day) {
    return L("В плане на ") + day.displayDate(QStringLiteral("d MMMM"));
}

const Decision kDecisions[] = {
    {"today", [](InboxView& v, const Date&) { v.todayButton()->click(); }, 0, false, false,
     [](const Date& s) { return plannedToast(s); }, true},
    {"scheduleUntouched",
     [](InboxView& v, const Date&) {
         // The date is left as the popover proposes it, and the expected result is tomorrow, one
         // day from `start`.
         v.planButton()->click();
         ASSERT_TRUE(v.planning());
         v.scheduleButton()->click();
         EXPECT_FALSE(v.planning());
     },
     1, false, false, [](const Date& s) { return plannedToast(s.plus(1)); }, true},
    {"schedulePastDay",
     [](InboxView& v, const Date& s) {
         // A day already gone is accepted as chosen: three days back is written to the record and
         // named in the toast, not moved to today.
         v.planButton()->click();
         v.setDate(s.plus(-3));
         v.scheduleButton()->click();
     },
     -3, false, false, [](const Date& s) { return plannedToast(s.plus(-3)); }, true},
    {"toNotes", [](InboxView& v, const Date&) { v.notesButton()->click(); }, std::nullopt, true,
     true, [](const Date&) { return QStringLiteral("Копия в заметках, исходная запись в архиве"); },
     false},
    {"letGo", [](InboxView& v, const Date&) { v.letGoButton()->click(); }, std::nullopt, true,
     false, [](const Date&) { return QStringLiteral("В архиве"); }, true},
};

class InboxDecisionTest : public InboxViewTest, public ::testing::WithParamInterface<Decision> {};

// Each row runs against a fresh pair of captures: the decision is made on the page, then checked
// in the file, the notes folder, the toast and the page, and finally undone where undo is offered.
TEST_P(InboxDecisionTest, WritesTheCaptureAndOffersTheNextOne) {
    const Decision& c = GetParam();
    // Three days old against two puts this capture in the box first and leaves the other as the
    // next one. Both files are written before the vault is opened, so the model finds them as it
    // opens.
    const Entry oldest = put(capture(QStringLiteral("Альфа"), ago(3), QStringLiteral("Тело\n")));
    put(capture(QStringLiteral("Бета"), ago(2)));
    openVault();
    auto view = page();
    ASSERT_TRUE(view->first());
    ASSERT_EQ(view->first()->title(), QStringLiteral("Альфа"));
    EXPECT_EQ(view->bodyLabel()->text(), QStringLiteral("Тело\n"));
    // Kept as raw bytes, so that undo is held to restoring the very same file and not merely equal
    // fields.
    const QByteArray before = bytes(oldest.path);

    c.act(*view, start);
    // The save has to finish before the file is read, and turn() then lets the page follow the
    // model before its widgets are checked.
    ASSERT_TRUE(settle());
    turn();

    const Entry after = onDisk(oldest.path);
    // No planned day becomes an empty string, the same as what get() is expected to give for a
    // record without a date.
    const QString planned = c.plannedIn ? start.plus(*c.plannedIn).key() : QString();
    EXPECT_EQ(after.get(QStringLiteral("date")), planned);
    EXPECT_EQ(after.get(QStringLiteral("archived")) == QStringLiteral("yes"), c.archived);
    // Planning a capture, even for today, must not mark it as main.
    EXPECT_TRUE(after.get(QStringLiteral("main")).isEmpty());
    EXPECT_EQ(after.title(), QStringLiteral("Альфа"));
    const QStringList notes = files(Kind::note);
    // This stops the test on a wrong count, because the first element is read right below.
    ASSERT_EQ(notes.size(), c.note ? 1 : 0);
    if (c.note) {
        const Entry note = onDisk(notes[0]);
        EXPECT_EQ(note.title(), QStringLiteral("Альфа"));
        EXPECT_EQ(note.body, QStringLiteral("Тело\n"));
    }
    EXPECT_EQ(journal->toast(), c.toast(start));
    EXPECT_EQ(!journal->undo().isEmpty(), c.undo);
    // The box moves on to the next oldest capture.
    ASSERT_TRUE(view->first());
    EXPECT_EQ(view->first()->title(), QStringLiteral("Бета"));
    EXPECT_EQ(view->titleButton()->text(), QStringLiteral("Бета"));
    // The second capture has no body, so the label that showed the first one's text must be
    // hidden, not left with old words.
    EXPECT_TRUE(view->bodyLabel()->isHidden());

    // A row without undo ends here; the copy to notes is the one such row.
    if (!c.undo) return;
    journal->undoChanges();
    ASSERT_TRUE(settle());
    turn();
    EXPECT_EQ(bytes(oldest.path), before);
    ASSERT_TRUE(view->first());
    EXPECT_EQ(view->first()->title(), QStringLiteral("Альфа"));
}

INSTANTIATE_TEST_SUITE_P(Decisions, InboxDecisionTest, ::testing::ValuesIn(kDecisions),
                         [](const auto& info) { return std::string(info.param.name); });

// Opening the editor is not a change: no save may be running, the file keeps its bytes and no
// toast appears.
TEST_F(InboxViewTest, TheTitleOpensTheEditorAndWritesNothing) {
    const Entry oldest = put(capture(QStringLiteral("Альфа"), ago(3)));
    openVault();
    auto view = page();
    const QByteArray before = bytes(oldest.path);
    view->titleButton()->click();
    ASSERT_TRUE(journal->panel());
    EXPECT_EQ(journal->panel()->kind(), Panel::edit);
    EXPECT_EQ(journal->panel()->entry()->path, oldest.path);
    EXPECT_FALSE(journal->saving());
    EXPECT_EQ(bytes(oldest.path), before);
    EXPECT_TRUE(journal->toast().isEmpty());
}

TEST_F(InboxViewTest, TheDatePopoversCalendarReadsInBothThemes) {
    put(capture(QStringLiteral("Альфа"), ago(3)));
    openVault();
    auto view = page();
    QCalendarWidget* calendar = view->calendar();
    // The same calendar is checked after each switch, so its palette has to follow the theme while
    // the widget lives, not only when it is made.
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        Appearance::shared().setTheme(dark ? 2 : 1);
        // The month header and the chosen day draw their text on the highlight.
        EXPECT_GE(contrastRatio(calendar->palette().color(QPalette::HighlightedText),
                                calendar->palette().color(QPalette::Highlight)),
                  4.5);
        EXPECT_GE(contrastRatio(calendar->palette().color(QPalette::Text),
                                calendar->palette().color(QPalette::Base)),
                  4.5);
    }
    // The theme is shared by the whole process, so it is put back to light for whatever runs next.
    Appearance::shared().setTheme(1);
}

TEST_F(InboxViewTest, DecisionsWhileSavingAreRefusedByTheModel) {
    const Entry oldest = put(capture(QStringLiteral("Альфа"), ago(3)));
    const Entry other = put(makeTask(QStringLiteral("Другое"), {{"date", start.key()}}));
    openVault();
    auto view = page();
    const QByteArray before = bytes(oldest.path);
    {
        // While the blocker lives, the save started below stays unfinished, which holds the model
        // in its saving state for the checks. Its scope must end before settle() is called.
        QueueBlocker blocker;
        // The save under way is of another record, so a changed capture file could only come from
        // the decision being tested.
        Entry changed = journal->snap().rows.value(other.path);
        changed.set(QStringLiteral("done"), QStringLiteral("yes"));
        journal->save(changed);
        ASSERT_TRUE(journal->saving());
        turn();
        // The decision buttons stay enabled during a save and the model answers the click with a
        // toast. The capture button behaves differently and is disabled.
        for (FormAction* button :
             {view->todayButton(), view->planButton(), view->notesButton(), view->letGoButton()})
            EXPECT_TRUE(button->isEnabled()) << button->text().toStdString();
        EXPECT_FALSE(view->captureButton()->isEnabled());
        view->letGoButton()->click();
        EXPECT_EQ(journal->toast(), QStringLiteral("Сохранение ещё идёт"));
    }
    ASSERT_TRUE(settle());
    turn();
    // The refused decision is dropped, not queued: once the other save is through, the capture is
    // still unchanged and still first.
    EXPECT_EQ(bytes(oldest.path), before);
    EXPECT_EQ(view->first()->title(), QStringLiteral("Альфа"));
}

// --- The capture field ----------------------------------------------------------------------

TEST_F(InboxViewTest, CaptureFieldLivesInTheModelAndARefusedCaptureKeepsIt) {
    openVault();
    auto first = page();
    EXPECT_FALSE(first->captureButton()->isEnabled());
    first->field()->setFocus();
    // The spaces at both ends are there to show that the draft is kept exactly as typed. They go
    // only when the capture is saved, as the title check at the end shows.
    typeText(first->field(), QStringLiteral("  Купить хлеб "));
    EXPECT_EQ(journal->draftCapture(), QStringLiteral("  Купить хлеб "));
    EXPECT_TRUE(first->captureButton()->isEnabled());

    // Another page in between: the page's view is made again, the text is the model's.
    first.reset();
    auto view = page();
    EXPECT_EQ(view->field()->text(), QStringLiteral("  Купить хлеб "));
    EXPECT_EQ(view->draft(), QStringLiteral("  Купить хлеб "));

    // A dated task stays out of the inbox, so it can keep the model saving without becoming the
    // page's first capture.
    const Entry other = put(makeTask(QStringLiteral("Другое"), {{"date", start.key()}}));
    journal->refresh();
    ASSERT_TRUE(waitUntil([&] { return journal->snap().rows.contains(other.path); }));
    ASSERT_TRUE(settle());
    {
        QueueBlocker blocker;
        Entry changed = journal->snap().rows.value(other.path);
        changed.set(QStringLiteral("done"), QStringLiteral("yes"));
        journal->save(changed);
        ASSERT_TRUE(journal->saving());
        // The capture is tried both by a direct call and by the Return key, and neither may take
        // the text out of the model while a save runs.
        view->capture();
        QTest::keyClick(view->field(), Qt::Key_Return);
        EXPECT_EQ(journal->draftCapture(), QStringLiteral("  Купить хлеб "));
    }
    ASSERT_TRUE(settle());
    turn();
    EXPECT_EQ(view->field()->text(), QStringLiteral("  Купить хлеб "));
    // The one file is the dated task, so neither of the refused attempts was written later.
    EXPECT_EQ(files(Kind::task).size(), 1);

    // Clears whatever the refused attempts left, so the last check speaks only of the accepted
    // capture.
    journal->setToast(QString());
    view->field()->setFocus();
    QTest::keyClick(view->field(), Qt::Key_Return);
    // The draft is emptied as soon as the capture is accepted, before the save has finished.
    EXPECT_TRUE(journal->draftCapture().isEmpty());
    ASSERT_TRUE(settle());
    turn();
    EXPECT_TRUE(view->field()->text().isEmpty());
    EXPECT_FALSE(view->captureButton()->isEnabled());
    ASSERT_EQ(files(Kind::task).size(), 2);
    ASSERT_TRUE(view->first());
    const Entry saved = onDisk(view->first()->path);
    EXPECT_EQ(saved.title(), QStringLiteral("Купить хлеб"));
    EXPECT_TRUE(saved.get(QStringLiteral("date")).isEmpty());
    EXPECT_TRUE(saved.get(QStringLiteral("project")).isEmpty());
    EXPECT_EQ(saved.get(QStringLiteral("created")), start.key());
    // A capture from the page shows no toast: it simply shows up.
    EXPECT_TRUE(journal->toast().isEmpty());
}

TEST_F(InboxViewTest, BlankCaptureWritesNothing) {
    openVault();
    auto view = page();
    // The null string, the spaces and the tab all count as blank. A blank draft is not cleared by
    // the attempt either: it stays in the model as it was.
    for (const QString& text : {QString(), QStringLiteral("   "), QStringLiteral(" \t ")}) {
        journal->setDraftCapture(text);
        turn();
        EXPECT_FALSE(view->captureButton()->isEnabled()) << text.toStdString();
        view->capture();
        EXPECT_FALSE(journal->saving());
        EXPECT_EQ(journal->draftCapture(), text);
    }
    EXPECT_TRUE(files(Kind::task).isEmpty());
}

TEST_F(InboxViewTest, ClosingTheVaultEmptiesTheField) {
    openVault();
    journal->setDraftCapture(QStringLiteral("Мысль"));
    // The drafts are cleared by a direct call, and the page is made afterwards, so its field shows
    // the draft as the model then holds it.
    journal->clearDrafts();
    auto view = page();
    EXPECT_TRUE(view->field()->text().isEmpty());
}

// --- The rest list --------------------------------------------------------------------------

TEST_F(InboxViewTest, RestListShowsFiftyAtATime) {
    // The box takes one capture and the list gets the rest, at most fifty at first. 51 captures
    // leave 50 rows and nothing more to show; 52 leave 51, so 50 are shown and the button brings
    // the last one.
    struct Case {
        int captures;
        bool heading;
        int rows;
        bool more;
        int rowsAfterMore;
    };
    const Case cases[] = {{0, false, 0, false, 0},
                          {1, false, 0, false, 0},
                          {51, true, 50, false, 50},
                          {52, true, 50, true, 51}};
    // Carried from case to case, as each one only adds the files it lacks to the same vault. The
    // cases must therefore stand in rising order of captures.
    int written = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.captures);
        // All captures share one day, so the date can't order them. Padding to three digits makes
        // the titles sort as the numbers do, with 002 before 010.
        for (; written < c.captures; ++written)
            put(capture(QStringLiteral("Запись %1").arg(written, 3, 10, QChar(u'0')), ago(3)));
        // The vault is opened in the first case, while it is still empty; later cases have the
        // open model read the new files.
        if (!journal->disk())
            openVault();
        else
            journal->refresh();
        ASSERT_TRUE(waitUntil([&] { return journal->inboxCount() == c.captures; }));
        ASSERT_TRUE(settle());
        // Each case gets a page of its own, so a limit raised by the button is not carried into
        // the next one.
        auto view = page();
        EXPECT_EQ(view->emptyState()->isVisible(), c.captures == 0);
        EXPECT_EQ(view->box()->isVisible(), c.captures > 0);
        EXPECT_EQ(view->heading()->isVisible(), c.heading);
        if (c.heading) {
            // The heading counts everything after the capture in the box, shown or not: with 52
            // captures it says 51 while 50 rows are visible.
            EXPECT_EQ(view->heading()->text(), QStringLiteral("Дальше · %1").arg(c.captures - 1));
        }
        EXPECT_EQ(view->rest()->rows().size(), c.rows);
        EXPECT_EQ(view->moreButton()->isVisible(), c.more);
        if (c.rows > 0) {
            // The list starts after the capture in the box, in inbox order.
            EXPECT_EQ(view->rest()->rows().first()->entry().title(), QStringLiteral("Запись 001"));
        }
        if (!c.more) continue;
        view->moreButton()->click();
        turn();
        EXPECT_EQ(view->rest()->rows().size(), c.rowsAfterMore);
        EXPECT_FALSE(view->moreButton()->isVisible());
        // The limit grows by a full step, even though only one more row was there to show.
        EXPECT_EQ(view->limit(), 2 * InboxView::step);
    }
}

TEST_F(InboxViewTest, EmptyStateNamesTheShortcut) {
    openVault();
    auto view = page();
    EXPECT_TRUE(view->emptyState()->isVisible());
    auto* text = view->emptyState()->findChild<ClampedLabel*>();
    ASSERT_NE(text, nullptr);
#ifndef Q_OS_MACOS
    EXPECT_TRUE(text->text().contains(QStringLiteral("Ctrl+N"))) << text->text().toStdString();
#endif
    // The language is switched while the page is up, and the same label must lose its Russian text
    // without being made again.
    AppLanguage::shared().setCode(QStringLiteral("en"));
    testing_support::settle();
    EXPECT_FALSE(text->text().contains(QStringLiteral("Нажмите")));
}

// --- Layout ---------------------------------------------------------------------------------

TEST_F(InboxViewTest, DecisionsStackInANarrowColumnWithoutBeingRebuilt) {
    put(capture(QStringLiteral("Альфа"), ago(3)));
    openVault();
    auto view = page();
    // The buttons are remembered before any resizing, to prove below that a new width moves the
    // same widgets and does not replace them.
    FormAction* today = view->todayButton();
    FormAction* notes = view->notesButton();
    bool sawStacked = false;
    bool sawRow = false;
    for (double width : {520.0, 700.0, 900.0, 1400.0}) {
        const WorkspaceSize size{width, 800, 0};
        view->setMetrics(size);
        view->resize(int(size.primary()), 900);
        turn();
        // The expected arrangement is worked out from the page's primary width, not the full
        // workspace width, using the same limit as the design sizes. The two flags then prove that
        // the chosen widths reached both arrangements.
        const bool narrow = size.primary() < SectionSizes::inboxSideBySideWidth;
        (narrow ? sawStacked : sawRow) = true;
        EXPECT_EQ(view->stacked(), narrow) << width;
        EXPECT_EQ(view->todayButton(), today);
        EXPECT_EQ(view->notesButton(), notes);
        // Positions are mapped into the page, because widgets in different containers can't be
        // compared by their own coordinates. Stacked means notes are lower than today; side by
        // side means both have the same top.
        const int todayY = today->mapTo(view.get(), QPoint()).y();
        const int notesY = notes->mapTo(view.get(), QPoint()).y();
        if (narrow) {
            EXPECT_GT(notesY, todayY) << width;
        } else {
            EXPECT_EQ(notesY, todayY) << width;
        }
    }
    EXPECT_TRUE(sawStacked && sawRow);
}

} // namespace

namespace {

TEST_F(InboxViewTest, ALongCaptureStaysInsideThePage) {
    // The title starts with 60 letters without a space, so breaking between words can't shorten
    // that part, and goes on with ordinary words to 180 characters in all.
    const QString title = QString(60, u'Ж') + QStringLiteral(" длинная мысль ").repeated(8);
    put(capture(title, ago(3)));
    openVault();
    auto view = page({700, 800, 0});
    ASSERT_TRUE(view->first());
    // The title is kept whole and cut only where it is drawn; the page stays as wide as its
    // column, so the capture field's button and the decisions stay in view.
    EXPECT_EQ(view->titleButton()->text(), title);
    // A minimum wider than the page would let the title push the layout past its column, so the
    // hint is checked as well as the actual widths.
    EXPECT_LE(view->minimumSizeHint().width(), view->width());
    EXPECT_LE(view->titleButton()->width(), view->width());
    FormAction* button = view->captureButton();
    // Maps the button's right edge into the page: the button itself may be narrow and still be
    // pushed out of view.
    EXPECT_LE(button->mapTo(view.get(), QPoint(button->width(), 0)).x(), view->width());
}

} // namespace
