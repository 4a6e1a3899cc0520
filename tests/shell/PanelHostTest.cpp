// The panel host: widths, the panels that refuse to be dismissed, disabled while saving, and
// its own two panels, the limit chooser and the help text.
#include "shell/AppTestSupport.h"

#include "design/FormAction.h"
#include "design/SpacedText.h"
#include "language/AppLanguage.h"
#include "language/L.h"
#include "panels/CheckIn.h"
#include "panels/Editor.h"
#include "panels/HelpPanel.h"
#include "panels/History.h"
#include "panels/LetterEditor.h"
#include "panels/LimitChooser.h"
#include "panels/Quick.h"
#include "panels/Resolve.h"
#include "panels/Ritual.h"
#include "panels/Search.h"
#include "shell/PanelView.h"
#include "tutorial/LearningGuide.h"

#include <QLabel>

namespace {

using namespace app_test;

// Builds PanelView hosts for different panels and checks their width, their dismissal, the content
// widget they pick and how they react to the model. A host takes its panel as an argument, so a
// test that expects the panel to close first sets it on the model as well. The PanelHost tests use
// a bare Model, while LimitChooserTest opens a vault so that real commits and files can be
// compared. Content is reached through content() and qobject_cast, which gives null for a widget
// of another class.
TEST(PanelHost, WidthsAndDismissal) {
    const Entry task = makeTask(QStringLiteral("Позвонить"));
    struct Case {
        Panel panel;
        int width;
        bool dismissable;
    };
    // Of the kinds listed, only edit and letter refuse to be dismissed; quick is narrower and
    // walkthrough wider than the 600 of the others.
    const Case cases[] = {
        {Panel(Panel::quick), 480, true},         {Panel(Panel::walkthrough), 700, true},
        {Panel(Panel::search), 600, true},        {Panel(Panel::help), 600, true},
        {Panel(Panel::edit, task), 600, false},   {Panel(Panel::letter, task), 600, false},
        {Panel(Panel::history, task), 600, true}, {Panel(Panel::limit, task), 600, true},
        {Panel(Panel::weekly), 600, true},        {Panel(Panel::morning), 600, true},
    };
    // Declared before the views, so it outlives each of them.
    Model m;
    for (const Case& c : cases) {
        EXPECT_EQ(PanelView::panelWidth(c.panel), c.width) << c.panel.id().toStdString();
        EXPECT_EQ(PanelView::dismissable(c.panel), c.dismissable) << c.panel.id().toStdString();
        PanelView view(&m, c.panel);
        // The static answer and the built widget are compared with the same number, so a layout
        // that forces another width is noticed.
        EXPECT_EQ(view.width(), c.width) << c.panel.id().toStdString();
    }
}

TEST(PanelHost, PicksTheViewsThatExist) {
    Model m;
    const Entry day(Kind::day, QStringLiteral("2025-03-12"), QStringLiteral("2025-03-12"));
    // The host is a temporary that is gone after the statement, so its content is only compared
    // with null and never kept.
    EXPECT_NE(qobject_cast<LetterEditor*>(PanelView(&m, Panel(Panel::letter, day)).content()),
              nullptr);
    EXPECT_NE(qobject_cast<LearningGuide*>(PanelView(&m, Panel(Panel::walkthrough)).content()),
              nullptr);
    EXPECT_NE(qobject_cast<HelpPanel*>(PanelView(&m, Panel(Panel::help)).content()), nullptr);
    EXPECT_NE(qobject_cast<LimitChooser*>(
                  PanelView(&m, Panel(Panel::limit, makeTask(QStringLiteral("Дело")))).content()),
              nullptr);
    // Both kinds lead to the same Ritual class, so the cast alone cannot tell them apart and
    // evening() is checked as well.
    for (const auto& [which, evening] :
         {std::pair{Panel::morning, false}, {Panel::evening, true}}) {
        PanelView host(&m, Panel(which));
        auto* ritual = qobject_cast<Ritual*>(host.content());
        ASSERT_NE(ritual, nullptr);
        EXPECT_EQ(ritual->evening(), evening);
        // The panel carries no entry here, so the ritual has to take its day from the model.
        EXPECT_EQ(ritual->day().id(), m.day().id()) << "the viewed day's record";
    }
    EXPECT_NE(qobject_cast<Quick*>(PanelView(&m, Panel(Panel::quick)).content()), nullptr);
    EXPECT_NE(qobject_cast<Resolve*>(
                  PanelView(&m, Panel(Panel::resolve, makeTask(QStringLiteral("Дело")))).content()),
              nullptr);
    EXPECT_NE(qobject_cast<CheckIn*>(PanelView(&m, Panel(Panel::weekly)).content()), nullptr);
    EXPECT_NE(qobject_cast<Search*>(PanelView(&m, Panel(Panel::search)).content()), nullptr);
    EXPECT_NE(qobject_cast<History*>(
                  PanelView(&m, Panel(Panel::history, makeTask(QStringLiteral("Дело")))).content()),
              nullptr);
    EXPECT_NE(qobject_cast<Editor*>(
                  PanelView(&m, Panel(Panel::edit, makeTask(QStringLiteral("Дело")))).content()),
              nullptr);
}

TEST(PanelHost, DisabledWhileTheModelSaves) {
    Model m;
    PanelView view(&m, Panel(Panel::help));
    EXPECT_TRUE(view.isEnabled());
    m.setSaving(true);
    // The host takes up the saving flag when events run, so it has to settle before isEnabled() is
    // read.
    testing_support::settle();
    EXPECT_FALSE(view.isEnabled());
    auto* help = qobject_cast<HelpPanel*>(view.content());
    ASSERT_NE(help, nullptr);
    help->doneButton()->click(); // no control responds
    m.setSaving(false);
    testing_support::settle();
    EXPECT_TRUE(view.isEnabled());
}

TEST(PanelHost, HelpTextAndItsButton) {
    Model m;
    // Gives the button something to close: the last line expects the model's panel to be gone.
    m.setPanel(Panel(Panel::help));
    PanelView view(&m, *m.panel());
    auto* help = qobject_cast<HelpPanel*>(view.content());
    ASSERT_NE(help, nullptr);
    // One lookup key, as written; the shown text names the keys as this platform does.
    EXPECT_TRUE(HelpPanel::text().contains(QStringLiteral("⌘ N   Быстрая запись     ⌘ K   Поиск")));
    const QString text = help->body()->plainText();
#ifdef Q_OS_MACOS
    // On macOS the text is shown exactly as written, with no key names replaced.
    EXPECT_EQ(text, HelpPanel::text());
#else
    EXPECT_TRUE(text.contains(
        QStringLiteral("Ctrl+N   Быстрая запись     Ctrl+K   Поиск     Ctrl+R   Обновить")));
#endif
    // Three blank lines, so four blocks of text. count() also counts overlapping matches, so a run
    // of three line breaks would count as two and fail here.
    EXPECT_EQ(text.count(QStringLiteral("\n\n")), 3);
    EXPECT_EQ(help->doneButton()->text(), QStringLiteral("Понятно"));
    EXPECT_TRUE(help->doneButton()->primary());
    help->doneButton()->click();
    EXPECT_FALSE(m.panel());
}

TEST(PanelHost, ItsOwnPanelsFollowTheLanguageAtOnce) {
    Model m;
    m.setPanel(Panel(Panel::help));
    PanelView help(&m, *m.panel());
    auto* text = qobject_cast<HelpPanel*>(help.content());
    ASSERT_NE(text, nullptr);
    const Entry task = makeTask(QStringLiteral("Позвонить"));
    // The model's own panel is still help. The host shows the limit chooser all the same, because
    // it goes by the panel it was given.
    PanelView limit(&m, Panel(Panel::limit, task));
    auto* chooser = qobject_cast<LimitChooser*>(limit.content());
    ASSERT_NE(chooser, nullptr);
    // Kept from before the switch, to show below that the body really changed.
    const QString russian = text->body()->plainText();

    AppLanguage::shared().setCode(QStringLiteral("en"));
    testing_support::settle();
    ASSERT_NE(L("Понятно"), QStringLiteral("Понятно"));
    EXPECT_EQ(text->doneButton()->text(), L("Понятно"));
    EXPECT_NE(text->body()->plainText(), russian);
    // text() is looked up again in the new language. Only the first 20 characters are compared,
    // because the body as a whole differs from text() where key names are replaced.
    EXPECT_TRUE(text->body()->plainText().startsWith(HelpPanel::text().left(20)));
    EXPECT_EQ(chooser->keepButton()->text(), L("Оставить как есть"));
    // These tests have no fixture that resets the language, so it is put back here. That also
    // checks the way back to Russian.
    AppLanguage::shared().setCode(QStringLiteral("ru"));
    testing_support::settle();
    EXPECT_EQ(text->doneButton()->text(), QStringLiteral("Понятно"));
}

class LimitChooserTest : public VaultTest {};

TEST_F(LimitChooserTest, ReplacesOneMainTaskInOneCommitWithoutAToast) {
    const QString day = start.key();
    QList<Entry> mains;
    // Three main tasks on one day fill the limit, so starring the fourth opens the chooser instead
    // of marking it.
    for (const char* title : {"Первое", "Второе", "Третье"})
        mains << put(
            makeTask(QString::fromUtf8(title), {{QStringLiteral("date"), day},
                                                {QStringLiteral("main"), QStringLiteral("yes")}}));
    const Entry fourth =
        put(makeTask(QStringLiteral("Четвёртое"), {{QStringLiteral("date"), day}}));
    openVault();
    // Passes the row from the snapshot, which is the state the model holds after opening, and not
    // the entry that put() returned.
    journal->star(journal->snap().rows.value(fourth.path));
    ASSERT_TRUE(journal->panel());
    ASSERT_EQ(journal->panel()->kind(), Panel::limit);

    PanelView view(journal.get(), *journal->panel());
    auto* chooser = qobject_cast<LimitChooser*>(view.content());
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->listedIDs().size(), 3);
    // Picks the middle task, so a button wired to the first or the last row would replace the
    // wrong one and fail below.
    FormAction* second = chooser->replaceButton(mains[1].id());
    ASSERT_NE(second, nullptr);
    second->click();
    // The panel closes with the click itself, before the commit has been waited for.
    EXPECT_FALSE(journal->panel());
    ASSERT_TRUE(settle());
    EXPECT_FALSE(journal->snap().rows.value(mains[1].path).main());
    EXPECT_TRUE(journal->snap().rows.value(fourth.path).main());
    // The replaced task stays on its day as an ordinary task.
    EXPECT_EQ(journal->snap().rows.value(mains[1].path).get(QStringLiteral("date")), day);
    // Once the swap is done, neither a message nor an undo step is left behind.
    EXPECT_TRUE(journal->toast().isEmpty());
    EXPECT_TRUE(journal->undo().isEmpty());
}

TEST_F(LimitChooserTest, FollowsTheModelAndKeepsNothingWhenLeftAsIs) {
    const QString day = start.key();
    const Entry main =
        put(makeTask(QStringLiteral("Главное"), {{QStringLiteral("date"), day},
                                                 {QStringLiteral("main"), QStringLiteral("yes")}}));
    const Entry task = put(makeTask(QStringLiteral("Ещё одно"), {{QStringLiteral("date"), day}}));
    openVault();
    // Sets the panel directly, because with a single main task the limit is not reached and
    // starring would not open the chooser.
    journal->setPanel(Panel(Panel::limit, journal->snap().rows.value(task.path)));
    PanelView view(journal.get(), *journal->panel());
    auto* chooser = qobject_cast<LimitChooser*>(view.content());
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->listedIDs(), QStringList{main.id()});
    FormAction* row = chooser->replaceButton(main.id());

    // A change on disk reaches the list; a row of a task still listed is the same widget.
    Entry renamed = journal->snap().rows.value(main.path);
    renamed.setTitle(QStringLiteral("Главное дело"));
    // Hands the changed entry to the model without any command from the chooser, so the list can
    // learn of it only by following the model.
    journal->apply({renamed});
    testing_support::settle();
    // The same address means the row was updated in place and not replaced.
    EXPECT_EQ(chooser->replaceButton(main.id()), row);
    EXPECT_EQ(row->findChild<QLabel*>(QStringLiteral("title"))->text(),
              QStringLiteral("Главное дело"));
    // Copied from renamed, so the new title stays and only the main mark differs.
    Entry unstarred = renamed;
    unstarred.set(QStringLiteral("main"), QString());
    journal->apply({unstarred});
    testing_support::settle();
    EXPECT_TRUE(chooser->listedIDs().isEmpty());

    // Read just before the click, so any later difference in the file could come only from the
    // button.
    const QByteArray before = testing_support::readFile(path(task.path));
    EXPECT_EQ(chooser->keepButton()->text(), QStringLiteral("Оставить как есть"));
    chooser->keepButton()->click();
    EXPECT_FALSE(journal->panel());
    // No save is running after the click, so the file can be compared at once without waiting.
    EXPECT_FALSE(journal->saving());
    EXPECT_EQ(testing_support::readFile(path(task.path)), before);
}

} // namespace
