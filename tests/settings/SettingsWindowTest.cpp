// The Settings window as a desktop window: readable in the dark theme, a scrolled form whose
// boxes ignore the wheel until focused, Escape and Ctrl+W to close it.
#include "shell/AppTestSupport.h"

#include "design/Contrast.h"
#include "model/ActiveModel.h"
#include "settings/Preferences.h"
#include "updates/UpdateSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace {

using namespace app_test;

/// The colour a widget's background shows: the nearest ancestor that fills its own.
QColor backgroundOf(const QWidget* widget) {
    // Climbs until a widget fills its own background or is a window. A label in an unfilled box on
    // a filled form gets the form's colour. A widget without a parent counts as a window, so the
    // white fallback is reached only for a null pointer.
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(w->backgroundRole());
    return Qt::white;
}

// Places the form in a real top-level window, because visibility, scrolling and the closing keys
// depend on one. The tests read colours from the live palettes or send events to the widgets, and
// settle through the event loop after each change of theme or state.
class SettingsWindowTest : public VaultTest {
  protected:
    void SetUp() override {
        VaultTest::SetUp();
        active = std::make_unique<ActiveModel>(journal.get());
        window = std::make_unique<QWidget>(nullptr, Qt::Window);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // The window owns the form through Qt's parent link. `form` is a plain pointer for access
        // and is valid only while `window` lives.
        form = new Preferences(*active, window.get());
        layout->addWidget(form);
    }
    void TearDown() override {
        // The window takes the form with it, and the form was built on `active`, so the window has
        // to go first.
        window.reset();
        active.reset();
        VaultTest::TearDown();
    }
    std::unique_ptr<ActiveModel> active;
    std::unique_ptr<QWidget> window;
    Preferences* form = nullptr;
};

TEST_F(SettingsWindowTest, EveryTextIsReadableInTheDarkTheme) {
    openVault();
    Appearance::shared().paintApplication();
    Appearance::shared().setTheme(2);
    window->show();
    QApplication::processEvents();
    QStringList poor;
    int checked = 0;
    // Collects every text below the limit instead of stopping at the first, so one run lists them
    // all, for example "Theme (3.20:1)". Hidden widgets and empty texts are skipped and not
    // counted.
    const auto check = [&](const QWidget* w, const QString& text, QPalette::ColorRole fg,
                           const QColor& bg) {
        if (!w->isVisibleTo(window.get()) || text.isEmpty()) return;
        ++checked;
        const double ratio = contrastRatio(w->palette().color(fg), bg);
        if (ratio < 4.5) poor << QStringLiteral("%1 (%2:1)").arg(text).arg(ratio, 0, 'f', 2);
    };
    for (const QLabel* label : form->findChildren<QLabel*>())
        check(label, label->text(), label->foregroundRole(), backgroundOf(label));
    for (const QCheckBox* box : form->findChildren<QCheckBox*>())
        check(box, box->text(), QPalette::WindowText, backgroundOf(box));
    for (const QGroupBox* group : form->findChildren<QGroupBox*>())
        check(group, group->title(), QPalette::WindowText, backgroundOf(group));
    // Combo boxes and spin boxes draw their text on a fill of their own, so the background comes
    // from their palette and not from an ancestor.
    for (const QComboBox* box : form->findChildren<QComboBox*>())
        check(box, box->currentText(), QPalette::ButtonText,
              box->palette().color(QPalette::Button));
    for (const QSpinBox* box : form->findChildren<QSpinBox*>())
        check(box, box->text(), QPalette::Text, box->palette().color(QPalette::Base));
    // Without this count the test would also pass on a form where no text was found at all.
    EXPECT_GT(checked, 10);
    EXPECT_TRUE(poor.isEmpty()) << poor.join(u'\n').toStdString();
    // The form's own background is the dark paper, not the light default of a plain window.
    EXPECT_LT(backgroundOf(form).lightness(), 80);
    render(window.get(), QStringLiteral("settings-dark"));
    // The contrast checks above cover the dark theme only; the light one is just rendered.
    Appearance::shared().setTheme(1);
    QApplication::processEvents();
    render(window.get(), QStringLiteral("settings-light"));
}

TEST_F(SettingsWindowTest, DisabledControlsLookDisabledInBothThemes) {
    openVault();
    Appearance::shared().paintApplication();
    window->show();
    // "Сбросить" at step 0; the close button and the updates section while a panel is open.
    journal->setPanel(Panel(Panel::help));
    QApplication::processEvents();
    struct Row {
        const char* what;
        QWidget* control;
        QPalette::ColorRole text;
        QPalette::ColorRole background; ///< NoRole: the background the control stands on
    };
    const Row rows[] = {
        {"Сбросить", form->resetButton(), QPalette::ButtonText, QPalette::Button},
        {"Закрыть папку", form->closeButton(), QPalette::ButtonText, QPalette::Button},
        {"the automatic check", form->updateSettings()->automaticSwitch(), QPalette::WindowText,
         QPalette::NoRole},
        {"the updates caption", form->updateSettings()->caption(), QPalette::WindowText,
         QPalette::NoRole},
    };
    for (int theme : {1, 2}) {
        Appearance::shared().setTheme(theme);
        QApplication::processEvents();
        for (const Row& row : rows) {
            SCOPED_TRACE(::testing::Message() << row.what << ", theme " << theme);
            ASSERT_FALSE(row.control->isEnabled());
            // The controls are disabled here, so a colour read without naming a group would come
            // from the disabled set. Both groups are named to compare the usable and the disabled
            // text on the same background.
            const QPalette& p = row.control->palette();
            const QColor bg = row.background == QPalette::NoRole
                                  ? backgroundOf(row.control)
                                  : p.color(QPalette::Active, row.background);
            const double active = contrastRatio(p.color(QPalette::Active, row.text), bg);
            const double shown = contrastRatio(p.color(QPalette::Disabled, row.text), bg);
            // With an active contrast of 10 the disabled text must stay below 7. The limit is
            // relative, so it works for both themes.
            EXPECT_LT(shown, 0.7 * active) << "drawn as if it could be used";
        }
    }
    journal->setPanel(std::nullopt);
}

TEST_F(SettingsWindowTest, AWheelTurnOverAnUnfocusedBoxScrollsTheFormAndChangesNothing) {
    openVault();
    window->show();
    QApplication::processEvents();
    auto* scroll = form->findChild<QScrollArea*>();
    ASSERT_TRUE(scroll);
    // If the whole form fitted in the window, the scroll bar could not move and the check below
    // would fail for the wrong reason.
    ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the form fits; nothing to scroll";
    for (QWidget* box : std::initializer_list<QWidget*>{form->themePicker(), form->languagePicker(),
                                                        form->zoomStepper()}) {
        SCOPED_TRACE(box->metaObject()->className());
        ASSERT_FALSE(box->hasFocus());
        // One way to read both kinds of box: a combo box has a "currentText" property, while a
        // spin box has not and is read through "value".
        const QString before = box->property("currentText").isValid()
                                   ? box->property("currentText").toString()
                                   : box->property("value").toString();
        const int scrolled = scroll->verticalScrollBar()->value();
        const QPoint at = box->rect().center();
        // One wheel notch downwards. A box that took it would move to another item or step; a box
        // that leaves it alone lets the form scroll and the bar's value rise.
        QWheelEvent turn(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &turn);
        const QString after = box->property("currentText").isValid()
                                  ? box->property("currentText").toString()
                                  : box->property("value").toString();
        EXPECT_EQ(after, before);
        EXPECT_GT(scroll->verticalScrollBar()->value(), scrolled) << "the form did not scroll";
        // Back to the top, so that the next box again has room to scroll. At the bottom the value
        // could not grow.
        scroll->verticalScrollBar()->setValue(0);
    }
    // The displayed texts did not change; this also confirms that the theme and language behind
    // them did not.
    EXPECT_EQ(Appearance::shared().theme(), 1);
    EXPECT_EQ(AppLanguage::shared().code(), QStringLiteral("ru"));
}

TEST_F(SettingsWindowTest, EscapeAndCtrlWCloseTheWindow) {
    // The first shortcut closes the window, so each round shows it again before sending its keys.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        SCOPED_TRACE(keys.toString().toStdString());
        window->show();
        QApplication::setActiveWindow(window.get());
        // Shortcuts are matched against the active window, so keys sent before activation could go
        // unanswered.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // The sequence is split into key and modifiers: Ctrl+W becomes the W key with Control, and
        // Escape has no modifiers.
        QTest::keyClick(window.get(), Qt::Key(keys[0].key()), keys[0].keyboardModifiers());
        EXPECT_FALSE(window->isVisible());
    }
}

} // namespace
