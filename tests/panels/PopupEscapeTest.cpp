// Escape while a pop-up of a panel is open (a drop-down list, a field's context menu) closes
// only the pop-up: the panel and what was typed in it stay.
#include "shell/AppTestSupport.h"

#include "model/ActiveModel.h"
#include "panels/CheckIn.h"
#include "panels/Editor.h"
#include "panels/ProjectGoal.h"
#include "panels/Quick.h"
#include "panels/Ritual.h"
#include "panels/Search.h"
#include "shell/PanelView.h"
#include "shell/Root.h"
#include "shell/RootSheet.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>

namespace {

using namespace app_test;

/// A field's own context menu, opened over it as a right click would.
void openMenu(QWidget* field) {
    QMenu* menu = nullptr;
    // At most one of the two casts succeeds, since neither class derives from the other. Any other
    // widget leaves the menu null and fails the check below.
    if (auto* line = qobject_cast<QLineEdit*>(field)) menu = line->createStandardContextMenu();
    if (auto* text = qobject_cast<QPlainTextEdit*>(field)) menu = text->createStandardContextMenu();
    // A failed ASSERT returns only from this helper, not from the test; the test notices it later
    // by finding no active pop-up.
    ASSERT_NE(menu, nullptr);
    // The caller owns a standard context menu, and nothing here keeps the pointer, so the menu has
    // to delete itself once closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // popup() returns at once. exec() would wait in its own event loop until the menu closed, and
    // the test could never send its Escape.
    menu->popup(field->mapToGlobal(QPoint(4, 4)));
}

void openList(QComboBox* list) {
    list->setFocus();
    list->showPopup();
}

// Keeps a whole Root over the fixture's journal, because the path of Escape through the sheet and
// the panel is what matters here, not a panel standing alone.
class PopupEscapeTest : public VaultTest {
  protected:
    void SetUp() override {
        VaultTest::SetUp();
        // The base set-up comes first because journal is used here, and the root is built on
        // *active. TearDown takes them apart in the reverse order, so that nothing outlives what
        // it refers to.
        active = std::make_unique<ActiveModel>(journal.get());
        root = std::make_unique<Root>(*active);
        root->resize(1000, 700);
    }
    void TearDown() override {
        root.reset();
        active.reset();
        VaultTest::TearDown();
    }
    // Settling gives the root time to build the sheet's content for the new panel. The panel
    // widget sits two levels down, inside a PanelView inside the sheet; null is returned when the
    // sheet holds no PanelView.
    QWidget* show(const Panel& panel) {
        journal->setPanel(panel);
        testing_support::settle();
        auto* view = qobject_cast<PanelView*>(root->panelSheet()->content());
        return view ? view->content() : nullptr;
    }
    std::unique_ptr<ActiveModel> active;
    std::unique_ptr<Root> root;
};

TEST_F(PopupEscapeTest, EscapeOnAnOpenPopupClosesOnlyThePopup) {
    put(Entry(Kind::project, QStringLiteral("Сад")));
    const Entry task = put(makeTask(QStringLiteral("Полить"), {}));
    const Entry project = put(Entry(Kind::project, QStringLiteral("Дом")));
    // The vault is opened twice: the goal's date is asked of the open journal, and the second
    // opening takes in the goal that was added after the first.
    openVault();
    Entry goal(Kind::goal, QStringLiteral("Урожай"));
    goal.set(QStringLiteral("period"), Kind(Kind::season).rawValue());
    goal.set(QStringLiteral("date"), journal->goalKey(Kind::season));
    put(goal);
    openVault();
    root->show();
    // A single line without breaks, so that line edits and multi-line fields give it back
    // unchanged and one constant serves all the cases.
    const QString typed = QStringLiteral("Набранное, но не сохранённое");

    struct Case {
        const char* name;
        Panel panel;
        /// Types into the panel, opens its pop-up, and tells what was typed.
        std::function<QString(QWidget*)> open;
    };
    // Each function casts the panel's content to its own class, types first and opens the pop-up
    // second, so there is unsaved text at stake when Escape arrives.
    const Case cases[] = {
        {"the project list of a task", Panel(Panel::edit, task),
         [&](QWidget* w) {
             auto* e = qobject_cast<Editor*>(w);
             e->body()->setPlainText(typed);
             openList(e->projectPicker());
             return e->body()->toPlainText();
         }},
        {"the goal list of a project", Panel(Panel::edit, project),
         [&](QWidget* w) {
             auto* e = qobject_cast<Editor*>(w);
             e->body()->setPlainText(typed);
             openList(e->projectGoal()->picker());
             return e->body()->toPlainText();
         }},
        {"the context menu of the editor's text", Panel(Panel::edit, task),
         [&](QWidget* w) {
             auto* e = qobject_cast<Editor*>(w);
             e->body()->setPlainText(typed);
             openMenu(e->body());
             return e->body()->toPlainText();
         }},
        {"the context menu of quick capture", Panel(Panel::quick),
         [&](QWidget* w) {
             auto* q = qobject_cast<Quick*>(w);
             q->field()->setText(typed);
             openMenu(q->field());
             return q->field()->text();
         }},
        {"the context menu of the search field", Panel(Panel::search),
         [&](QWidget* w) {
             auto* s = qobject_cast<Search*>(w);
             s->field()->setText(typed);
             openMenu(s->field());
             return s->field()->text();
         }},
        {"the context menu of the morning intention", Panel(Panel::morning),
         [&](QWidget* w) {
             auto* r = qobject_cast<Ritual*>(w);
             r->intentionField()->setPlainText(typed);
             openMenu(r->intentionField());
             return r->intentionField()->toPlainText();
         }},
        {"the context menu of the weekly review", Panel(Panel::weekly),
         [&](QWidget* w) {
             auto* c = qobject_cast<CheckIn*>(w);
             if (!c->field()) return typed; // a stage without a field has no menu to open
             c->field()->setPlainText(typed);
             openMenu(c->field());
             return c->field()->toPlainText();
         }},
    };
    for (const Case& c : cases) {
        // Closing the panel between cases makes each one start from new content. The first and the
        // third case ask for the same task panel, so without this they could share a widget.
        journal->setPanel(std::nullopt);
        testing_support::settle();
        QWidget* content = show(c.panel);
        ASSERT_NE(content, nullptr) << c.name;
        // Makes the sheet the active window, so that its fields can really hold the keyboard
        // focus.
        QApplication::setActiveWindow(root->panelSheet());
        const QString before = c.open(content);
        testing_support::settle();
        QWidget* popup = QApplication::activePopupWidget();
        // Only the weekly case may pass without a pop-up, since its stage can lack a field. It is
        // recognised by the word "weekly" in its name, so renaming that case would turn the skip
        // into a failure.
        if (QString::fromLatin1(c.name).contains(QLatin1String("weekly")) && !popup) continue;
        ASSERT_NE(popup, nullptr) << c.name;
        // The pop-up of a drop-down list is a container whose inner view takes the keys, while a
        // menu takes them itself; hence the fallback to the pop-up.
        QWidget* target = popup->focusWidget() ? popup->focusWidget() : popup;
        QTest::keyClick(target, Qt::Key_Escape);
        testing_support::settle();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << c.name;
        ASSERT_TRUE(journal->panel().has_value()) << c.name;
        EXPECT_EQ(journal->panel()->kind(), c.panel.kind()) << c.name;
        // Compares the widget pointers, not just the panel kinds: a panel that was closed and
        // built again would have the same kind but would have lost its text.
        EXPECT_EQ(root->panelSheet()->content()
                      ? qobject_cast<PanelView*>(root->panelSheet()->content())->content()
                      : nullptr,
                  content)
            << c.name;
        EXPECT_EQ(before, typed) << c.name;

        // With the pop-up gone, Escape leaves the panel as before (the editor through its
        // Cancel button).
        QTest::keyClick(root->panelSheet(), Qt::Key_Escape);
        testing_support::settle();
        EXPECT_FALSE(journal->panel().has_value()) << c.name;
    }
}

} // namespace
