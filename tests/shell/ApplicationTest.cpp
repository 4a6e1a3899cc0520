// The application's start-up: the text-size repair, the registered defaults, the main window's
// size, the windows it owns and the updater started when the main window shows.
#include "AppTestSupport.h"

#include "design/ShellSizes.h"
#include "settings/AboutButton.h"
#include "settings/Preferences.h"
#include "shell/About.h"
#include "shell/Menus.h"
#include "updates/Updates.h"

#include <QMainWindow>
#include <QMenuBar>

namespace {

using namespace app_test;

// Checks start-up in two ways: the sizing and settings steps are called by hand, then a whole
// OmbrinaDay is built and its windows are compared. The settings tests write through QSettings and
// read back either there, which shows what is stored, or through Defaults, which also sees
// registered values. They rely on AppTest clearing the settings before each test. This updater
// double counts its starts and touches no network, so the last test can tell when it is created
// and how often it is started.
struct CountingUpdater : Updater {
    int starts = 0;
    void startUpdater() override { ++starts; }
    void checkForUpdates() override {}
    bool canCheckForUpdates() const override { return starts > 0; }
    bool automaticallyChecksForUpdates() const override { return false; }
    void setAutomaticallyChecksForUpdates(bool) override {}
};

class ApplicationTest : public AppTest {};

TEST_F(ApplicationTest, DefaultWindowSizeFromTheScreensVisibleArea) {
    struct Case {
        const char* name;
        std::optional<QSizeF> screen;
        QSizeF size;
        QSize window;
    };
    // The first row takes 0.76 of the width and 0.83 of the height: 1512 * 0.76 = 1149.12 and 944
    // * 0.83 = 783.52. For 1200 x 700 that would be 912 x 581, so the floor of 960 x 660 applies;
    // for 3000 x 1800 it would be 2280 x 1494, so the ceiling of 2000 x 1300 does. Without a
    // screen the result equals that of a 1440 x 900 one.
    const Case cases[] = {
        {"1512 x 944", QSizeF(1512, 944), QSizeF(1149.12, 783.52), QSize(1149, 784)},
        {"1200 x 700, the floor", QSizeF(1200, 700), QSizeF(960, 660), QSize(960, 660)},
        {"3000 x 1800, the ceiling", QSizeF(3000, 1800), QSizeF(2000, 1300), QSize(2000, 1300)},
        {"no screen", std::nullopt, QSizeF(1094.4, 747), QSize(1094, 747)},
    };
    for (const Case& c : cases) {
        const QSizeF size = OmbrinaDay::defaultSize(c.screen);
        EXPECT_NEAR(size.width(), c.size.width(), 1e-9) << c.name;
        EXPECT_NEAR(size.height(), c.size.height(), 1e-9) << c.name;
        // toSize rounds each side to the nearest whole number, so 783.52 becomes 784 and 1094.4
        // becomes 1094.
        EXPECT_EQ(size.toSize(), c.window) << c.name;
    }
}

TEST_F(ApplicationTest, StoredTextSizeIsBroughtIntoItsSteps) {
    struct Case {
        const char* name;
        QVariant stored;
        int expected;
    };
    // Values are clamped to -2 through 5: 12 comes down to 5, -9 goes up to -2, and both ends stay
    // as they are.
    const Case cases[] = {{"12", 12, 5}, {"-9", -9, -2}, {"3", 3, 3}, {"5", 5, 5}, {"-2", -2, -2}};
    for (const Case& c : cases) {
        QSettings().setValue(QStringLiteral("zoom"), c.stored);
        OmbrinaDay::repairZoom();
        EXPECT_EQ(QSettings().value(QStringLiteral("zoom")).toInt(), c.expected) << c.name;
    }
    QSettings().remove(QStringLiteral("zoom"));
    OmbrinaDay::repairZoom();
    // Checked with contains because toInt on a missing value gives 0, which would look like a
    // stored zero.
    EXPECT_FALSE(QSettings().contains(QStringLiteral("zoom")));
}

TEST_F(ApplicationTest, GuidanceFallsBackOnAStoredTipsFlag) {
    QSettings().setValue(QStringLiteral("tips"), false);
    OmbrinaDay::registerDefaults();
    // The second argument is the opposite of the expected answer here and below, so a lookup that
    // merely handed it back would fail.
    EXPECT_FALSE(Defaults::shared().flag(QStringLiteral("guidance"), true));
    EXPECT_FALSE(Defaults::shared().flag(QStringLiteral("tips"), true));
    // Registered defaults are never written.
    EXPECT_FALSE(QSettings().contains(QStringLiteral("guidance")));

    QSettings().clear();
    OmbrinaDay::registerDefaults();
    for (const char* key : {"guidance", "tips", "motion"})
        EXPECT_TRUE(Defaults::shared().flag(QString::fromLatin1(key), false)) << key;
    EXPECT_FALSE(QSettings().contains(QStringLiteral("guidance")));

    // Something other than a flag under "tips" gives the plain default.
    QSettings().setValue(QStringLiteral("tips"), QStringLiteral("später"));
    // Registering again replaces what the earlier call worked out, so the text under "tips" has to
    // be judged afresh.
    OmbrinaDay::registerDefaults();
    EXPECT_TRUE(Defaults::shared().flag(QStringLiteral("guidance"), false));
}

TEST_F(ApplicationTest, WindowsMenusAndTheUpdaterStartedOnShow) {
    // Only observes the updater: ownership leaves the lambda with the returned pointer. It stays
    // null until the factory runs, which is how the test sees that creation is delayed.
    CountingUpdater* updater = nullptr;
    Updates updates([&] {
        auto made = std::make_unique<CountingUpdater>();
        updater = made.get();
        return made;
    });
    OmbrinaDay day({}, updates);
    QMainWindow* window = day.mainWindow();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ombrina Day"));
    EXPECT_EQ(window->objectName(), QStringLiteral("main"));
    EXPECT_EQ(window->centralWidget(), day.root());
    EXPECT_EQ(day.m(), day.journal());
    EXPECT_EQ(window->menuBar()->actions().size(), 4);
    EXPECT_EQ(updater, nullptr); // created on first use, not before

    day.show();
    ASSERT_NE(updater, nullptr);
    EXPECT_EQ(updater->starts, 1);
    // A second show must not start the updater again, so the count stays at 1.
    window->hide();
    window->show();
    EXPECT_EQ(updater->starts, 1);

    QWidget* about = day.aboutWindow();
    // The same pointer on a second call means the window is made once and kept.
    EXPECT_EQ(day.aboutWindow(), about);
    EXPECT_EQ(about->windowTitle(), QStringLiteral("О Ombrina Day"));
    EXPECT_EQ(about->objectName(), AboutView::windowID);
    ASSERT_NE(about->findChild<AboutView*>(), nullptr);
    EXPECT_EQ(about->findChild<AboutView*>()->width(), ShellSizes::aboutContentWidth);
    // The About button of the settings opens the same window.
    QWidget* settings = day.settingsWindow();
    EXPECT_EQ(settings->windowTitle(), QStringLiteral("Настройки — Ombrina Day"));
    auto* prefs = settings->findChild<Preferences*>();
    ASSERT_NE(prefs, nullptr);
    EXPECT_EQ(prefs->size(), QSize(540, 540));
    prefs->aboutButton()->click();
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(day.aboutWindow(), about);

    // Both windows were built in Russian, so their new titles prove that open windows are
    // retitled. The main window's title is the same in either language.
    AppLanguage::shared().setCode(QStringLiteral("en"));
    testing_support::settle();
    EXPECT_EQ(about->windowTitle(), QStringLiteral("About Ombrina Day"));
    EXPECT_EQ(settings->windowTitle(), QStringLiteral("Settings — Ombrina Day"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ombrina Day"));
}

} // namespace
