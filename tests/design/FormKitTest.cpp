// The form kit: button looks, pressed feedback, the text field and the check box.
#include "DesignTestSupport.h"

#include "design/Fonts.h"
#include "design/FormAction.h"
#include "design/FormCheck.h"
#include "design/FormDesign.h"
#include "design/FormInput.h"
#include "design/KeyNames.h"
#include "design/PressedFeedback.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

using design_test::click;
using design_test::LookTest;
using design_test::press;
using design_test::release;
using design_test::waitUntil;

// Checks the form controls against one set of design tokens: FormDesign supplies fonts, sizes,
// timings and colours, and the controls are compared with them. Mouse events are sent straight to
// the widgets, and the outcome is read through accessors, not from pixels. The widget fixtures
// derive from LookTest because theme, contrast and motion are shared by the whole process, so a
// change left behind would reach the next test. Where an animation is expected, the test waits for
// its end before it checks the final value.
TEST(FormDesignTest, Tokens) {
    EXPECT_NEAR(fontPoints(FormDesign::body()), 14, 0.01);
    EXPECT_EQ(FormDesign::body().weight(), QFont::Normal);
    EXPECT_NEAR(fontPoints(FormDesign::label()), 14, 0.01);
    EXPECT_EQ(FormDesign::label().weight(), QFont::Medium);
    EXPECT_NEAR(fontPoints(FormDesign::title()), 23, 0.01);
    EXPECT_EQ(FormDesign::title().weight(), QFont::DemiBold);
    EXPECT_EQ(FormDesign::inset, 24);
    EXPECT_EQ(FormDesign::gap, 16);
    EXPECT_EQ(FormDesign::height, 36);
    EXPECT_EQ(FormDesign::press().milliseconds(), 105);
    EXPECT_EQ(FormDesign::selection().milliseconds(), 200);
    // The tolerance leaves room for rounding in the stored colour: in 8 bits, 0.18 * 255 = 45.9
    // becomes 46, which reads back as about 0.1804.
    EXPECT_NEAR(FormDesign::stroke.resolve(false).alphaF(), 0.18, 0.003);
    EXPECT_EQ(FormDesign::stroke.resolve(false).rgb(), Color::ink.resolve(false).rgb());
    // The ease-out curve starts fast and ends at rest.
    EXPECT_GT(FormDesign::press().curve.valueForProgress(0.5), 0.5);
    EXPECT_NEAR(FormDesign::press().curve.valueForProgress(1), 1, 1e-6);
}

// The empty subclass gives these tests a suite name of their own and keeps the reset of the look
// before and after each one.
class FormActionTest : public LookTest {};

TEST_F(FormActionTest, LooksOfPrimaryAndSecondary) {
    FormAction primary(QStringLiteral("Создать дневник…"), FormDesign::primary);
    EXPECT_EQ(primary.labelColor(), QColor(Qt::white));
    EXPECT_EQ(primary.fillColor(), Color::pine.resolve(false));
    EXPECT_EQ(primary.borderColor().alpha(), 0);
    EXPECT_GE(primary.sizeHint().height(), 36);
    EXPECT_NEAR(fontPoints(primary.font()), 14, 0.01);
    EXPECT_EQ(primary.font().weight(), QFont::Medium);

    FormAction secondary(QStringLiteral("Пройти обучение"));
    EXPECT_EQ(secondary.look(), FormDesign::secondary);
    EXPECT_EQ(secondary.labelColor(), Color::ink.resolve(false));
    EXPECT_EQ(secondary.fillColor(), Color::paper.resolve(false));
    EXPECT_NEAR(secondary.borderColor().alphaF(), 0.18, 0.003);
    // The existing button has to pick up the new contrast without being rebuilt. Only the
    // secondary look has a border to strengthen; the primary one stays without.
    Accessibility::shared().setIncreasedContrast(true);
    EXPECT_NEAR(secondary.borderColor().alphaF(), 0.65, 0.003);
    EXPECT_EQ(secondary.borderColor().rgb(), Color::ink.resolve(false).rgb());
    EXPECT_EQ(primary.borderColor().alpha(), 0);

    // Sixteen points of padding at each side of the label.
    const QFontMetricsF fm(secondary.font());
    EXPECT_NEAR(secondary.sizeHint().width(), fm.horizontalAdvance(secondary.text()) + 32, 1);
}

TEST_F(FormActionTest, DisabledIsDrawnAtReducedOpacityAndShowsNoPress) {
    FormAction button(QStringLiteral("Сохранить"), FormDesign::primary);
    button.resize(button.sizeHint());
    int clicks = 0;
    QObject::connect(&button, &QAbstractButton::clicked, [&] { ++clicks; });
    EXPECT_EQ(button.drawnOpacity(), 1.0);
    button.setEnabled(false);
    EXPECT_EQ(button.drawnOpacity(), 0.45);
    // A disabled QAbstractButton swallows mouse events, so neither the pressed feedback nor
    // clicked may react, even though the events are delivered to it directly.
    press(&button, button.rect().center());
    EXPECT_FALSE(button.feedback().pressed());
    EXPECT_EQ(button.feedback().opacity(), 1.0);
    EXPECT_EQ(button.feedback().scale(), 1.0);
    release(&button, button.rect().center());
    EXPECT_EQ(clicks, 0);
}

// A press lowers the opacity in all three rows, while the scale changes only when motion is
// allowed. That takes the motion setting on and reduce motion off, so just the first row animates;
// the other two jump to the final values.
TEST_F(FormActionTest, PressDimsAndScalesOnlyWithMotion) {
    struct Row {
        const char* name;
        bool motion;
        bool reduce;
        double scale;
    };
    const Row rows[] = {
        {"motion on", true, false, PressedFeedback::pressedScale},
        {"motion off", false, false, 1.0},
        {"reduce motion", true, true, 1.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QSettings().setValue(QStringLiteral("motion"), row.motion);
        Accessibility::shared().setReduceMotion(row.reduce);
        FormAction button(QStringLiteral("Готово"));
        button.resize(button.sizeHint());
        const bool animated = row.motion && !row.reduce;

        press(&button, button.rect().center());
        EXPECT_TRUE(button.isDown());
        EXPECT_EQ(button.feedback().moving(), animated);
        // Without motion this condition already holds, so the same checks of the final values
        // serve the animated and the immediate rows.
        ASSERT_TRUE(waitUntil([&] { return !button.feedback().moving(); }));
        EXPECT_NEAR(button.feedback().opacity(), PressedFeedback::pressedOpacity, 1e-9);
        EXPECT_NEAR(button.feedback().scale(), row.scale, 1e-9);

        release(&button, button.rect().center());
        EXPECT_EQ(button.feedback().moving(), animated);
        ASSERT_TRUE(waitUntil([&] { return !button.feedback().moving(); }));
        EXPECT_EQ(button.feedback().opacity(), 1.0);
        EXPECT_EQ(button.feedback().scale(), 1.0);
    }
}

TEST_F(FormActionTest, RoundedShapeIsTheHitArea) {
    FormAction button(QStringLiteral("Открыть"));
    button.resize(120, 36);
    int clicks = 0;
    QObject::connect(&button, &QAbstractButton::clicked, [&] { ++clicks; });
    click(&button, QPoint(60, 18));
    // Halfway up the 36-point side the corner arcs have ended, so a point one pixel from the edge
    // is still inside the shape, unlike the corner itself.
    click(&button, QPoint(1, 18));
    EXPECT_EQ(clicks, 2);
    click(&button, QPoint(0, 0)); // outside the rounded corner
    EXPECT_EQ(clicks, 2);
}

class FormInputTest : public LookTest {};

TEST_F(FormInputTest, ClickAnywhereFocusesTheField) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QLineEdit;
    auto* line = new QLineEdit;
    layout->addWidget(other);
    layout->addWidget(line);
    // formInput wraps a field that already sits in a layout: the wrapper becomes its parent and
    // takes over its slot, here index 1 after the other field.
    FormInput* input = formInput(line);
    EXPECT_EQ(line->parentWidget(), input);
    EXPECT_EQ(layout->indexOf(input), 1);
    EXPECT_FALSE(line->hasFrame());
    window.resize(300, 120);
    window.show();
    // A widget reports focus only in an active window, so the window is activated and the test
    // waits for the first field to hold focus. Without that starting point the checks on the
    // wrapper would prove nothing.
    QApplication::setActiveWindow(&window);
    other->setFocus();
    ASSERT_TRUE(waitUntil([&] { return other->hasFocus(); }));
    EXPECT_FALSE(input->focused());
    EXPECT_EQ(input->borderWidth(), 1.0);

    // The padding, left of the text.
    click(input, QPoint(4, input->height() / 2));
    // The click was sent to the wrapper, not to the line edit, so the focus is here only because
    // the wrapper handed it on.
    EXPECT_TRUE(line->hasFocus());
    EXPECT_TRUE(input->focused());
    EXPECT_EQ(input->borderWidth(), 1.5);
    EXPECT_EQ(input->borderColor(), Color::greenInk.resolve(false));

    other->setFocus();
    EXPECT_FALSE(input->focused());
    EXPECT_NEAR(input->borderColor().alphaF(), 0.18, 0.003);
    // Higher contrast changes the colour of the idle border but not its width, so the 1.5 width
    // remains a mark of focus.
    Accessibility::shared().setIncreasedContrast(true);
    EXPECT_EQ(input->borderColor(), Color::secondary.resolve(false));
    EXPECT_EQ(input->borderWidth(), 1.0);
}

TEST_F(FormInputTest, LookAndScaledFont) {
    auto* edit = new QPlainTextEdit;
    // The third number is added to the 14-point body size: -2 gives 12 points, and 5 gives 19
    // after setSize.
    FormInput input(edit, WorkspaceSize{740, 640, -2});
    EXPECT_NEAR(fontPoints(edit->font()), 12, 0.01);
    input.setSize(WorkspaceSize{740, 640, 5});
    EXPECT_NEAR(fontPoints(edit->font()), 19, 0.01);
    EXPECT_EQ(edit->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(edit->palette().color(QPalette::Text), Color::ink.resolve(false));
    EXPECT_EQ(edit->palette().color(QPalette::Highlight), Color::greenInk.resolve(false));
    // A fully transparent base keeps the editor from painting a background of its own over the
    // wrapper.
    EXPECT_EQ(edit->palette().color(QPalette::Base).alpha(), 0);
    EXPECT_GE(input.minimumHeight(), 36);
    EXPECT_EQ(input.layout()->contentsMargins(), QMargins(12, 8, 12, 8));
}

class FormCheckTest : public LookTest {};

TEST_F(FormCheckTest, BoxKeepsItsSizeAndOnlyTheMarkChanges) {
    FormCheck check(QStringLiteral("Показывать первые шаги"));
    check.resize(check.sizeHint());
    const QRectF off = check.boxRect();
    EXPECT_EQ(off.size(), QSizeF(17, 17));
    EXPECT_EQ(check.markOpacity(), 0.0);
    EXPECT_EQ(check.boxFill(), Color::paper.resolve(false));
    EXPECT_NEAR(check.boxBorder().alphaF(), 0.42, 0.003);
    // The hint is kept for comparison: if ticking the box changed it, a layout would move the
    // neighbouring widgets.
    const QSize offHint = check.sizeHint();

    check.setChecked(true);
    EXPECT_EQ(check.boxRect(), off);
    EXPECT_EQ(check.sizeHint(), offHint);
    // The widget has not been shown here, and the mark is expected at full strength at once
    // although motion is allowed. The tests of the fade call show() first.
    EXPECT_EQ(check.markOpacity(), 1.0);
    EXPECT_EQ(check.boxFill(), Color::pine.resolve(false));
    EXPECT_EQ(check.boxBorder(), Color::pine.resolve(false));
    EXPECT_GE(check.sizeHint().height(), 22);
}

TEST_F(FormCheckTest, MarkFadesOnlyWithMotion) {
    struct Case {
        const char* name;
        bool motion;
        bool reduce;
    };
    // Each case blocks the fade with one switch and leaves the other at the value that would allow
    // it, so neither can hide a failure of the other.
    for (const Case& c : {Case{"motion off", false, false}, Case{"reduce motion", true, true}}) {
        SCOPED_TRACE(c.name);
        QSettings().setValue(QStringLiteral("motion"), c.motion);
        Accessibility::shared().setReduceMotion(c.reduce);
        FormCheck check(QStringLiteral("Показывать первые шаги"));
        check.resize(check.sizeHint());
        // Showing the widget first makes sure that the missing fade comes from the settings and
        // not from the widget being hidden.
        check.show();
        check.setChecked(true);
        EXPECT_FALSE(check.markFading());
        EXPECT_EQ(check.markOpacity(), 1.0);
        check.setChecked(false);
        EXPECT_FALSE(check.markFading());
        EXPECT_EQ(check.markOpacity(), 0.0);
    }
}

TEST_F(FormCheckTest, MarkFadesInAndOutInAFixedBox) {
    FormCheck check(QStringLiteral("Показывать первые шаги"));
    check.resize(check.sizeHint());
    check.show();
    const QRectF box = check.boxRect();
    // The animation is found as a child object of the check box, which lets the test read its
    // duration and move its clock by hand.
    auto* fade = check.findChild<QVariantAnimation*>();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->duration(), FormDesign::selection().milliseconds());

    // Fading in has to come first. The box starts unticked, and setting a button to the value it
    // already has changes nothing, so the reverse order would start no fade.
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "fading in" : "fading out");
        check.setChecked(on);
        ASSERT_TRUE(check.markFading());
        EXPECT_EQ(check.markOpacity(), on ? 0.0 : 1.0);
        // Fill and border follow the value at once; only the tick is on its way.
        EXPECT_EQ(check.boxFill(), (on ? Color::pine : Color::paper).resolve(false));
        // Jumping to the midpoint, 100 of 200 milliseconds, makes a value between the two ends
        // certain. Waiting on the real clock could miss it on a slow machine.
        fade->setCurrentTime(fade->duration() / 2);
        EXPECT_GT(check.markOpacity(), 0.0);
        EXPECT_LT(check.markOpacity(), 1.0);
        EXPECT_EQ(check.boxRect(), box);
        ASSERT_TRUE(waitUntil([&] { return !check.markFading(); }));
        EXPECT_EQ(check.markOpacity(), on ? 1.0 : 0.0);
        EXPECT_EQ(check.boxRect(), box);
    }
}

TEST_F(FormCheckTest, LabelTakesClicksAndAccessibilityIsACheckBox) {
    FormCheck check(QStringLiteral("Показывать первые шаги"));
    check.resize(check.sizeHint());
    // The first click lands three pixels from the right end and the second two pixels from the
    // left, so the state goes on and then off again across the whole width.
    click(&check, QPoint(check.width() - 3, check.height() / 2));
    EXPECT_TRUE(check.isChecked());
    click(&check, QPoint(2, check.height() / 2));
    EXPECT_FALSE(check.isChecked());

    // Assistive tools see the widget through this interface, so the role and the name are checked
    // here and not on the class.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&check);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::CheckBox);
    EXPECT_EQ(a->text(QAccessible::Name), check.text());

    check.setEnabled(false);
    click(&check, QPoint(2, check.height() / 2));
    // The box was unticked before the click, so a click that got through would show up as a tick.
    EXPECT_FALSE(check.isChecked());
}

TEST_F(FormCheckTest, LongLabelsWrap) {
    FormCheck check(QStringLiteral("Очень длинная подпись, которая не помещается в одну строку"));
    EXPECT_GT(check.heightForWidth(120), check.heightForWidth(1000));
    // A width of 1000 holds the text on one line, which gives the one-line height of 22; a width
    // of 120 forces line breaks and a greater height.
    EXPECT_EQ(check.heightForWidth(1000), 22);

    // In a column the wrapped label gets the lines it needs, not the one-line height.
    QWidget column;
    auto* layout = new QVBoxLayout(&column);
    layout->setContentsMargins(0, 0, 0, 0);
    // With this constraint the column takes the size its layout asks for, so the height measured
    // below comes from the label and not from a default window size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* placed = new FormCheck(check.text(), &column);
    layout->addWidget(placed);
    placed->setFixedWidth(120);
    column.show();
    // Layout changes travel as posted events; handling them here settles the geometry before it is
    // read.
    QApplication::processEvents();
    EXPECT_EQ(placed->height(), placed->heightForWidth(120));
    EXPECT_GT(placed->height(), 22);
}

TEST_F(FormCheckTest, FormDesignGivesTheSubtreeTheFormLook) {
    QWidget panel;
    auto* label = new QLabel(QStringLiteral("Текст"), &panel);
    auto* check = new FormCheck(QStringLiteral("Флажок"), &panel);
    formDesign(&panel);
    EXPECT_NEAR(fontPoints(label->font()), 14, 0.01);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), Color::ink.resolve(false));
    EXPECT_EQ(check->palette().color(QPalette::WindowText), Color::ink.resolve(false));
    EXPECT_EQ(panel.palette().color(QPalette::Highlight), Color::greenInk.resolve(false));
    // formDesign is not called again after the switch, so the label and the panel must have
    // followed the theme on their own.
    Appearance::shared().setTheme(2);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), Color::ink.resolve(true));
    EXPECT_EQ(panel.palette().color(QPalette::Highlight), Color::greenInk.resolve(true));
}

TEST(FormKeysTest, OnlyReturnOrEnterWithoutShiftOrAltIsTheDefaultAction) {
    // Enter on the keypad arrives with KeypadModifier set, so a rule that demanded no modifiers at
    // all would reject it. Shift and Alt rule the key out, while Ctrl does not.
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool plain;
    } cases[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier, true},
        {"Enter on the keypad", Qt::Key_Enter, Qt::KeypadModifier, true},
        {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, true},
        {"Shift+Return", Qt::Key_Return, Qt::ShiftModifier, false},
        {"Alt+Enter", Qt::Key_Enter, Qt::AltModifier, false},
        {"a letter", Qt::Key_A, Qt::NoModifier, false},
    };
    for (const auto& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
        EXPECT_EQ(isPlainReturn(&event), c.plain) << c.name;
    }
}

} // namespace
