// The letter editor: when it saves, how it removes a letter, and what it clears afterwards.
#include "day/DayFixture.h"

#include "design/FormAction.h"
#include "design/PlainButton.h"
#include "language/AppLanguage.h"
#include "language/L.h"
#include "panels/LetterEditor.h"

#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>

using namespace day_test;

namespace {

// Each test writes a closed day through the fixture, puts a live editor on the row the model
// holds, and drives it with clicks and key presses. The results are read in two places: the
// model's panel and saving state, which change at once, and the stored row, which is right only
// after saved() has waited for the write. The fixture's model is the state that the helpers, the
// editor and the checks share.
class LetterEditorTest : public DayFixture {
  protected:
    Entry closedDay(const QString& letter) {
        Entry day = dayRecord(kToday);
        day.set(QStringLiteral("closed"), QStringLiteral("yes"));
        if (!letter.isEmpty()) day.set(QStringLiteral("toSelf"), letter);
        return day;
    }
    // The panel is set on the model first, so that a later empty model.panel() means the editor
    // closed it. The caller owns the editor, which therefore outlives the closing of its panel.
    std::unique_ptr<LetterEditor> editor(const Entry& day) {
        model.setPanel(Panel(Panel::letter, day));
        auto e = std::make_unique<LetterEditor>(&model, day);
        e->resize(552, 300);
        e->show();
        settle();
        return e;
    }
    // Replaces the whole text without key events; the handling of Return is reached only through
    // QTest::keyClick.
    void setText(LetterEditor& e, const QString& text) {
        e.field()->setPlainText(text);
        settle();
    }
};

TEST_F(LetterEditorTest, SaveNeedsANewOrChangedLetter) {
    const Entry day = closedDay(QString());
    open({day});
    auto e = editor(row(day.path));
    EXPECT_FALSE(e->removeButton()->isVisible());
    EXPECT_FALSE(e->saveButton()->isEnabled());
    setText(*e, QStringLiteral("   "));
    EXPECT_FALSE(e->saveButton()->isEnabled()) << "blanks cannot be saved";
    setText(*e, QStringLiteral("  Начни утро с прогулки  "));
    EXPECT_TRUE(e->saveButton()->isEnabled());
    // Given a value beforehand, so that the last check of this test shows the save clearing it.
    model.setFoldedMorning(QStringLiteral("2025-03-13"));
    QTest::mouseClick(e->saveButton(), Qt::LeftButton);
    EXPECT_FALSE(model.panel()) << "the panel closes before the write";
    saved();
    EXPECT_EQ(row(day.path).get(QStringLiteral("toSelf")), QStringLiteral("Начни утро с прогулки"));
    EXPECT_TRUE(model.foldedMorning().isEmpty());
}

TEST_F(LetterEditorTest, ReturnSavesOnlyAChangeAndLineBreaksBecomeSpaces) {
    const Entry day = closedDay(QStringLiteral("Утром — к реке"));
    open({day});
    auto e = editor(row(day.path));
    EXPECT_EQ(e->field()->toPlainText(), QStringLiteral("Утром — к реке"));
    e->field()->setFocus();
    QTest::keyClick(e->field(), Qt::Key_Return);
    EXPECT_TRUE(model.panel()) << "nothing changed, nothing saved";
    EXPECT_FALSE(model.saving());
    // Shift+Return puts in a break instead of saving. The break turns into a space, so "Утром — к
    // реке" followed by "и чай" gives "Утром — к реке и чай". This also relies on the cursor
    // standing at the end of the letter.
    QTest::keyClick(e->field(), Qt::Key_Return, Qt::ShiftModifier);
    typeText(e->field(), QStringLiteral("и чай"));
    EXPECT_FALSE(e->field()->toPlainText().contains(u'\n'));
    EXPECT_EQ(e->day().get(QStringLiteral("toSelf")), QStringLiteral("Утром — к реке и чай"));
    QTest::keyClick(e->field(), Qt::Key_Return);
    EXPECT_FALSE(model.panel());
    saved();
    EXPECT_EQ(row(day.path).get(QStringLiteral("toSelf")), QStringLiteral("Утром — к реке и чай"));
}

TEST_F(LetterEditorTest, RemovalAsksFirst) {
    const Entry day = closedDay(QStringLiteral("Записка"));
    open({day});
    auto e = editor(row(day.path));
    ASSERT_TRUE(e->removeButton()->isVisible());
    QTest::mouseClick(e->removeButton(), Qt::LeftButton);
    // The box is opened without blocking: the click has already returned while the question is
    // still on screen.
    QMessageBox* box = e->confirmation();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), QStringLiteral("Убрать записку из этого дня?"));
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    QAbstractButton* cancel = nullptr;
    QAbstractButton* remove = nullptr;
    // Buttons are told apart by role, because their order in a message box differs between
    // platforms.
    for (QAbstractButton* b : box->buttons()) {
        (box->buttonRole(b) == QMessageBox::DestructiveRole ? remove : cancel) = b;
    }
    ASSERT_TRUE(remove && cancel);
    EXPECT_EQ(remove->text(), QStringLiteral("Убрать записку"));
    cancel->click();
    settle();
    EXPECT_TRUE(model.panel()) << "cancelling keeps the editor";
    EXPECT_FALSE(model.saving());

    QTest::mouseClick(e->removeButton(), Qt::LeftButton);
    ASSERT_TRUE(e->confirmation());
    for (QAbstractButton* b : e->confirmation()->buttons())
        if (e->confirmation()->buttonRole(b) == QMessageBox::DestructiveRole) b->click();
    ASSERT_TRUE(waitFor([this] { return !model.panel(); }));
    saved();
    const Entry written = row(day.path);
    EXPECT_TRUE(written.get(QStringLiteral("toSelf")).isEmpty());
    // get() returns an empty string for a key with an empty value too, so the file itself is
    // searched to show that the key is gone.
    EXPECT_FALSE(testing_support::readFile(vault.path() + u'/' + day.path).contains("toSelf"));
    EXPECT_EQ(written.get(QStringLiteral("closed")), QStringLiteral("yes"));
}

TEST_F(LetterEditorTest, EscapeClosesWithoutWriting) {
    const Entry day = closedDay(QStringLiteral("Записка"));
    open({day});
    auto e = editor(row(day.path));
    // The text must differ from the stored letter, or a wrongly saved Escape would look the same
    // as a discarded one.
    setText(*e, QStringLiteral("Другая"));
    e->field()->setFocus();
    QTest::keyClick(e->field(), Qt::Key_Escape);
    EXPECT_FALSE(model.panel());
    EXPECT_FALSE(model.saving());
    EXPECT_EQ(row(day.path).get(QStringLiteral("toSelf")), QStringLiteral("Записка"));
}

} // namespace

TEST_F(LetterEditorTest, FixedTextsFollowTheLanguageAndTheLetterStays) {
    open({closedDay(QStringLiteral("Начни с прогулки"))});
    auto e = editor(row(dayRecord(kToday).path));
    setText(*e, QStringLiteral("Новая записка"));
    // The language is shared by the whole process, so the test sets it back to Russian before it
    // ends; other tests compare with Russian literals.
    AppLanguage::shared().setCode(QStringLiteral("en"));
    testing_support::settle();
    // Guards the checks below: if L() gave back its own key, they would pass without any
    // translation.
    EXPECT_NE(L("Сохранить"), QStringLiteral("Сохранить"));
    EXPECT_EQ(e->saveButton()->text(), L("Сохранить"));
    EXPECT_EQ(e->cancelButton()->text(), L("Отмена"));
    EXPECT_EQ(e->removeButton()->text(), L("Убрать записку"));
    EXPECT_EQ(e->title()->text(), L("Записка себе"));
    EXPECT_EQ(e->field()->placeholderText(), L("Например, начни утро с прогулки к реке"));
    EXPECT_EQ(e->field()->toPlainText(), QStringLiteral("Новая записка"));
    AppLanguage::shared().setCode(QStringLiteral("ru"));
    testing_support::settle();
    EXPECT_EQ(e->saveButton()->text(), QStringLiteral("Сохранить"));
}
