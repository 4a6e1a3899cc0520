// The welcome screen: the first visit and its entrance, the three actions, the first-steps
// setting, disabled while a vault opens, and the layout that follows the window.
#include "shell/AppTestSupport.h"

#include "design/FormAction.h"
#include "design/PlainButton.h"
#include "design/SpacedText.h"
#include "tutorial/Welcome.h"
#include "tutorial/WelcomePanorama.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>

namespace {

using namespace app_test;

// Each test gets a new Model wired to the same FakeDialogs object the fixture keeps, so a test can
// read which panels a button asked for. Delayed work is captured instead of timed: the test
// decides when a step of the entrance happens by calling the stored function itself.
class WelcomeTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        // The model is built after the base set-up and before any Welcome, because make() hands
        // its raw pointer to the screen. The screens are locals of the test bodies, so they are
        // gone before the fixture releases the model.
        m = std::make_unique<Model>();
        m->dialogs = dialogs;
    }
    std::unique_ptr<Welcome> make(QSize size = QSize(1149, 784)) {
        auto welcome = std::make_unique<Welcome>(m.get());
        // Replacing the scheduler has to happen before show(), which is what starts the entrance.
        // Delay and work are pushed together, so waits[i] is the delay asked for due[i].
        welcome->after = [this](double seconds, std::function<void()> work) {
            waits.push_back(seconds);
            due.push_back(std::move(work));
        };
        welcome->resize(size);
        // The metrics repeat the widget's size, so the layout is worked out for the same window
        // that resize() sets. Showing is left to the caller, which lets a test check firstVisit()
        // beforehand.
        welcome->setMetrics(WorkspaceSize{double(size.width()), double(size.height()), 0});
        return welcome;
    }
    std::shared_ptr<FakeDialogs> dialogs = std::make_shared<FakeDialogs>();
    std::unique_ptr<Model> m;
    std::vector<double> waits;
    std::vector<std::function<void()>> due;
};

TEST_F(WelcomeTest, FirstVisitPlaysTheEntranceOnce) {
    auto welcome = make();
    EXPECT_TRUE(welcome->firstVisit());
    welcome->show();
    EXPECT_TRUE(QSettings().value(QStringLiteral("welcomeSeen")).toBool()); // stored at once
    EXPECT_TRUE(welcome->animating());
    EXPECT_FALSE(welcome->entered());
    EXPECT_EQ(welcome->arrival(0), 0);
    EXPECT_TRUE(welcome->panorama()->entrance());
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_DOUBLE_EQ(waits[0], Welcome::enterDelay);
    // Running the first step marks the screen as entered and schedules the second, so waits grows
    // from one entry to two. Only that second step ends the entrance.
    due[0]();
    EXPECT_TRUE(welcome->entered());
    ASSERT_EQ(waits.size(), 2u);
    EXPECT_DOUBLE_EQ(waits[1], Welcome::entranceLength);
    due[1]();
    EXPECT_FALSE(welcome->firstVisit());
    EXPECT_FALSE(welcome->animating());
    EXPECT_FALSE(welcome->panorama()->entrance()); // glow and veil gone
    for (int part = 0; part < 4; ++part)
        EXPECT_EQ(welcome->arrival(part), 1) << part;

    // A later welcome screen shows everything at once.
    auto again = make();
    // The first screen's show() stored "welcomeSeen", and this one reads it on construction,
    // before being shown.
    EXPECT_FALSE(again->firstVisit());
}

TEST_F(WelcomeTest, NoEntranceWithoutMotionOrWithAStoredVaultOrWhileBusy) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        // The value expected before show(). Only the stored vault makes it false; with motion off
        // or a busy model it is still a first visit, just one without movement.
        bool firstVisit;
    };
    const Case cases[] = {
        {"motion off", [] { QSettings().setValue(QStringLiteral("motion"), false); }, true},
        {"reduce motion", [] { Accessibility::shared().setReduceMotion(true); }, true},
        {"stored vault",
         [] { QSettings().setValue(QStringLiteral("vault"), QStringLiteral("/nope")); }, false},
        {"busy", [this] { m->setBusy(true); }, true},
    };
    for (const Case& c : cases) {
        // The cases share one fixture, so traces of the previous one must go first. Without the
        // clear, "welcomeSeen" from "motion off" would make the "reduce motion" case start as a
        // later visit.
        QSettings().clear();
        Accessibility::shared().setReduceMotion(false);
        m->setBusy(false);
        waits.clear();
        due.clear();
        c.arrange();
        auto welcome = make();
        EXPECT_EQ(welcome->firstVisit(), c.firstVisit) << c.name;
        welcome->show();
        EXPECT_FALSE(welcome->animating()) << c.name;
        EXPECT_TRUE(waits.empty()) << c.name;
        EXPECT_EQ(welcome->arrival(3), 1) << c.name;
        EXPECT_FALSE(welcome->firstVisit()) << c.name;
        // "welcomeSeen" is stored on a first visit whether or not anything moves.
        EXPECT_EQ(QSettings().value(QStringLiteral("welcomeSeen")).toBool(), c.firstVisit)
            << c.name;
    }
    // The shared accessibility object is not part of the fixture, so it is put back for the tests
    // that follow.
    Accessibility::shared().setReduceMotion(false);
    m->setBusy(false);
}

TEST_F(WelcomeTest, BecomingBusyDuringTheEntranceShowsEverythingAtOnce) {
    auto welcome = make();
    welcome->show();
    // Only the first step runs. The closing step stays pending in due[1], so the finished state
    // checked below can come only from the model turning busy.
    due[0]();
    m->setBusy(true);
    testing_support::settle();
    EXPECT_FALSE(welcome->animating());
    EXPECT_FALSE(welcome->panorama()->entrance());
    for (int part = 0; part < 4; ++part)
        EXPECT_EQ(welcome->arrival(part), 1) << part;
    // isEnabledTo() leaves out the state of the welcome widget itself, so the button or a parent
    // between the two must be what is disabled.
    EXPECT_FALSE(welcome->createButton()->isEnabledTo(welcome.get())); // nothing reacts
    m->setBusy(false);
    testing_support::settle();
    EXPECT_TRUE(welcome->createButton()->isEnabledTo(welcome.get()));
}

TEST_F(WelcomeTest, ActionsCreateOpenOrStartTheTutorial) {
    // Marking the welcome as seen skips the entrance, so the buttons are tested on a screen at
    // rest.
    QSettings().setValue(QStringLiteral("welcomeSeen"), true);
    auto welcome = make();
    welcome->show();
    EXPECT_EQ(welcome->createButton()->text(), QStringLiteral("Создать дневник…"));
    EXPECT_TRUE(welcome->createButton()->primary());
    welcome->createButton()->click();
    EXPECT_TRUE(dialogs->panels.contains(QStringLiteral("Новая папка для записей")));
    dialogs->panels.clear();
    welcome->openButton()->click();
    EXPECT_EQ(dialogs->panels, QStringList{QStringLiteral("Открыть папку")});
    welcome->tutorialButton()->click();
    // An assertion rather than an expectation, since the next line dereferences the optional
    // panel.
    ASSERT_TRUE(m->panel());
    EXPECT_EQ(m->panel()->kind(), Panel::walkthrough);
    m->setPanel(std::nullopt);

    // Return presses "Создать дневник…".
    dialogs->panels.clear();
    QApplication::setActiveWindow(welcome.get());
    welcome->setFocus();
    // The key goes to the screen, not to the button, so the screen itself has to turn Return into
    // the create action. The panel list was cleared above, so the earlier click can't satisfy the
    // check.
    QTest::keyClick(welcome.get(), Qt::Key_Return);
    EXPECT_TRUE(dialogs->panels.contains(QStringLiteral("Новая папка для записей")));
}

TEST_F(WelcomeTest, TheFirstStepsSettingShowsTheExplanationAndTheTutorial) {
    auto welcome = make();
    EXPECT_TRUE(welcome->guidanceCheck()->isChecked());
    // isVisibleTo() answers for a parent that was never shown, so this test needs no show().
    EXPECT_TRUE(welcome->explanation()->isVisibleTo(welcome.get()));
    EXPECT_TRUE(welcome->tutorialButton()->isVisibleTo(welcome.get()));
    welcome->guidanceCheck()->click();
    testing_support::settle();
    EXPECT_FALSE(QSettings().value(QStringLiteral("guidance")).toBool());
    EXPECT_FALSE(welcome->explanation()->isVisibleTo(welcome.get()));
    EXPECT_FALSE(welcome->tutorialButton()->isVisibleTo(welcome.get()));
    welcome->guidanceCheck()->click();
    testing_support::settle();
    EXPECT_TRUE(welcome->tutorialButton()->isVisibleTo(welcome.get()));
}

TEST_F(WelcomeTest, LayoutFollowsTheWindow) {
    QSettings().setValue(QStringLiteral("welcomeSeen"), true);
    auto wide = make(QSize(1149, 784));
    wide->show();
    EXPECT_TRUE(wide->actionsInRow());
    // Taller than its content: the example sits at the bottom.
    EXPECT_EQ(wide->contentHeight(), 784);
    EXPECT_GT(wide->examplePosition(), 400);
    // The parts stand where the size puts them from the first showing on, not only after a
    // resize: the example at its natural height, the introduction in all the room above.
    const int shown = wide->examplePosition();
    // Going to 1150 and back forces two real size changes; resizing straight to the current size
    // would change nothing. The position must come out equal to the one from the first showing.
    wide->resize(1150, 784);
    wide->resize(1149, 784);
    EXPECT_EQ(wide->examplePosition(), shown);

    auto narrow = make(QSize(420, 584));
    narrow->show();
    EXPECT_FALSE(narrow->actionsInRow());
    EXPECT_GT(narrow->contentHeight(), 584); // it scrolls

    EXPECT_EQ(wide->titleLabel()->text(),
              QStringLiteral("На что вам хочется\nоставить время сегодня?"));
}

TEST_F(WelcomeTest, TheExplanationIsNeverCutWhateverItsLength) {
    // The explanation is narrower than the example part; its height is that of its own width.
    QSettings().setValue(QStringLiteral("welcomeSeen"), true);
    // Two languages give texts of different length, and the sizes give different wrapping widths.
    for (const char* code : {"ru", "en"}) {
        AppLanguage::shared().setCode(QString::fromLatin1(code));
        for (const QSize size :
             {QSize(1043, 730), QSize(1149, 784), QSize(1600, 900), QSize(700, 600)}) {
            SCOPED_TRACE(std::string(code) + " at " + std::to_string(size.width()));
            auto welcome = make(size);
            welcome->show();
            QApplication::processEvents();
            SpacedText* text = welcome->explanation();
            // The qualified call uses QLabel's own wrapped height for the label's actual width,
            // bypassing any override in SpacedText. Extra height is allowed, less would cut lines.
            EXPECT_GE(text->height(), text->QLabel::heightForWidth(text->width()));
        }
    }
}

TEST_F(WelcomeTest, PanoramaPutsTheSunOrTheMoonWhereTheScreenWantsIt) {
    QSettings().setValue(QStringLiteral("welcomeSeen"), true);
    auto welcome = make(QSize(1200, 700));
    welcome->show();
    WelcomePanorama* panorama = welcome->panorama();
    // Taken before the theme changes, as the daytime frame to compare with. It must span the
    // panorama from edge to edge and keep a 3:1 shape, so a panorama 1200 wide needs a picture at
    // least 400 high.
    const QRectF day = panorama->pictureFrame();
    EXPECT_LE(day.left(), 0);
    EXPECT_GE(day.right(), panorama->width());
    EXPECT_NEAR(day.width(), 3 * day.height(), 1e-6);
    Appearance::shared().setTheme(2);
    EXPECT_TRUE(panorama->night());
    EXPECT_NE(panorama->pictureFrame(), day);
    // The background colour depends on the flag passed in, so both variants can be checked while
    // the night theme is on.
    EXPECT_EQ(WelcomePanorama::background(true), QColor(0x10, 0x1E, 0x26));
    EXPECT_EQ(WelcomePanorama::background(false), QColor(0xFF, 0xFE, 0xFA));
}

} // namespace
