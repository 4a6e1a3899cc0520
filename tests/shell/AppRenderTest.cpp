// Renders the application's screens to PNG files in the build folder for a reviewer to look at.
#include "AppTestSupport.h"

#include "model/ActiveModel.h"
#include "panels/Recovery.h"
#include "settings/Preferences.h"
#include "shell/About.h"
#include "shell/PanelView.h"
#include "shell/Root.h"
#include "tutorial/Welcome.h"

#include <QScrollArea>
#include <QScrollBar>

namespace {

using namespace app_test;

// Each test builds a screen, shows it and hands it to render, which lays it out, grabs it and
// saves a PNG under the given name. A test passes when the grab is not null and the file is
// written; no pixels are compared, so judging the look is left to whoever opens the pictures. The
// fixture adds nothing to AppTest, which clears the settings and sets theme 1 before each test.
class Renders : public AppTest {};

TEST_F(Renders, WelcomeByDayAndByNight) {
    // SetUp has just cleared the settings, so the flag is absent until it is stored here, ahead of
    // the view's construction.
    QSettings().setValue(QStringLiteral("welcomeSeen"), true);
    for (int theme : {1, 2}) {
        // The theme is set before the view exists, and each pass gets its own model and view, so
        // nothing drawn by day carries over into the night picture.
        Appearance::shared().setTheme(theme);
        Model m;
        Welcome welcome(&m);
        welcome.resize(1149, 784);
        welcome.setMetrics(WorkspaceSize{1149, 784, 0});
        welcome.show();
        EXPECT_TRUE(render(&welcome, theme == 1 ? QStringLiteral("welcome-day")
                                                : QStringLiteral("welcome-night")));
    }
}

TEST_F(Renders, WelcomeNarrow) {
    QSettings().setValue(QStringLiteral("welcomeSeen"), true);
    Model m;
    Welcome welcome(&m);
    welcome.resize(760, 584);
    welcome.setMetrics(WorkspaceSize{760, 584, 0});
    welcome.show();
    EXPECT_TRUE(render(&welcome, QStringLiteral("welcome-narrow")));
}

TEST_F(Renders, AboutWindow) {
    AboutView about;
    about.show();
    EXPECT_TRUE(render(&about, QStringLiteral("about")));
}

TEST_F(Renders, SettingsWindow) {
    Model m;
    ActiveModel active(&m);
    Preferences prefs(active);
    prefs.show();
    EXPECT_TRUE(render(&prefs, QStringLiteral("settings")));
    // The lower sections, with a folder open.
    m.setRoot(QStringLiteral("/home/anna/Ombrina Day"));
    auto* scroll = prefs.findChild<QScrollArea*>();
    // Stops the test before the null pointer would be used below.
    ASSERT_NE(scroll, nullptr);
    // The scroll bar's maximum follows from the laid-out content, so pending layout work runs
    // before it is read.
    QApplication::processEvents();
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    EXPECT_TRUE(render(&prefs, QStringLiteral("settings-lower")));
}

TEST_F(Renders, RecoverySheetAndHelpPanel) {
    Model m;
    Entry draft = makeTask(QStringLiteral("Позвонить в банк"),
                           {{QStringLiteral("date"), QStringLiteral("2025-03-12")}});
    draft.body = QStringLiteral("Уточнить про перевод и лимиты.\n");
    Recovery recovery(&m);
    recovery.setProblem(Problem{QStringLiteral("1"),
                                QStringLiteral("Файл изменён или перемещён вне Ombrina Day. "
                                               "Оригинал не перезаписан."),
                                draft,
                                {}});
    recovery.show();
    EXPECT_TRUE(render(&recovery, QStringLiteral("recovery")));

    PanelView help(&m, Panel(Panel::help));
    help.show();
    EXPECT_TRUE(render(&help, QStringLiteral("help")));
}

} // namespace
