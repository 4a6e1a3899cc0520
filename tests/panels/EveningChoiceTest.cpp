// The evening's two-way choice: clicks, shortcuts and arrows, motion and contrast settings, and
// the interface language.
#include "day/DayFixture.h"

#include "design/Accessibility.h"
#include "language/AppLanguage.h"
#include "language/L.h"
#include "panels/EveningChoice.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace day_test;

namespace {

// Drives a real choice widget with simulated mouse and key events and reads back its state, signal
// count and animation. The first test is one running sequence: each step starts from the option
// the previous one left chosen. Motion, contrast and language live in shared objects, so the tests
// put them back after changing them.
class EveningChoiceTest : public DayFixture {};

TEST_F(EveningChoiceTest, ClicksKeysAndArrows) {
    EveningChoice choice(false);
    choice.show();
    // Shortcuts and keyboard focus work only in the active window, so the key steps below depend
    // on this.
    QApplication::setActiveWindow(&choice);
    QSignalSpy spy(&choice, &EveningChoice::alternativeChanged);
    EXPECT_EQ(choice.option(false)->toolTip(), QStringLiteral("Удалось (Ctrl+Alt+1)"));
    QTest::mouseClick(choice.option(false), Qt::LeftButton);
    EXPECT_EQ(spy.count(), 0) << "the chosen option again changes nothing";
    EXPECT_FALSE(choice.option(false)->animating());

    QTest::mouseClick(choice.option(true), Qt::LeftButton);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_TRUE(choice.alternative());
    EXPECT_TRUE(choice.option(true)->animating()) << "a click animates with motion on";

    QTest::keyClick(&choice, Qt::Key_1, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(choice.alternative());
    EXPECT_FALSE(choice.option(false)->animating()) << "a shortcut switches at once";
    EXPECT_DOUBLE_EQ(choice.option(false)->visibility(), 1);

    choice.option(false)->setFocus();
    QTest::keyClick(choice.option(false), Qt::Key_Right);
    EXPECT_TRUE(choice.alternative());
    EXPECT_TRUE(choice.option(true)->hasFocus());
    // Up is no step back to the first option: the second stays chosen.
    QTest::keyClick(choice.option(true), Qt::Key_Up);
    EXPECT_TRUE(choice.alternative());

    Accessibility::shared().setReduceMotion(true);
    // The second option is chosen at this point, so this is a real change and would animate as the
    // earlier click did. A click on the option already chosen would prove nothing.
    QTest::mouseClick(choice.option(false), Qt::LeftButton);
    EXPECT_FALSE(choice.option(false)->animating());
    Accessibility::shared().setReduceMotion(false);

    Accessibility::shared().setIncreasedContrast(true);
    EXPECT_DOUBLE_EQ(choice.option(true)->borderWidth(), 1.5);
    Accessibility::shared().setIncreasedContrast(false);
}

} // namespace

TEST_F(EveningChoiceTest, FollowsTheLanguage) {
    EveningChoice choice(true);
    AppLanguage::shared().setCode(QStringLiteral("en"));
    testing_support::settle();
    EXPECT_EQ(choice.question()->text(), L("Как всё сложилось?"));
    // Guards the line above, which would also hold if L() handed back the Russian source text.
    EXPECT_NE(choice.question()->text(), QStringLiteral("Как всё сложилось?"));
    EXPECT_EQ(choice.option(false)->text(), L("Удалось"));
    EXPECT_EQ(choice.option(true)->accessibleName(), L("Вышло иначе"));
    EXPECT_TRUE(choice.alternative());
    AppLanguage::shared().setCode(QStringLiteral("ru"));
    testing_support::settle();
    EXPECT_EQ(choice.option(false)->text(), QStringLiteral("Удалось"));
}
