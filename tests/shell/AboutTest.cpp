// The About window's content: the version line, the links and the width in both languages.
#include "AppTestSupport.h"

#include "design/ShellSizes.h"
#include "model/ProjectLinks.h"
#include "settings/AboutButton.h"
#include "shell/About.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

namespace {

using namespace app_test;

// Needs no vault, so it builds on AppTest directly. The fixture's desktop records the addresses it
// is asked to open, which lets the tests click links and compare what arrived.
class AboutTest : public AppTest {};

TEST_F(AboutTest, VersionLineShowsADashForWhatIsMissing) {
    // Version and build are optional independently of each other. A missing one is replaced by a
    // dash while its label stays, so the line keeps its shape.
    EXPECT_EQ(AboutView::versionLine(QStringLiteral("1.4"), QStringLiteral("57")),
              QStringLiteral("Версия 1.4 · сборка 57"));
    EXPECT_EQ(AboutView::versionLine(QStringLiteral("1.4"), std::nullopt),
              QStringLiteral("Версия 1.4 · сборка –"));
    EXPECT_EQ(AboutView::versionLine(std::nullopt, std::nullopt),
              QStringLiteral("Версия – · сборка –"));
    AppLanguage::shared().setCode(QStringLiteral("en"));
    EXPECT_EQ(AboutView::versionLine(QStringLiteral("1.4"), QStringLiteral("57")),
              QStringLiteral("Version 1.4 · build 57"));
}

TEST_F(AboutTest, LinksOpenTheSiteAndTheEssayInTheBrowser) {
    AboutView about;
    about.show();
    EXPECT_EQ(about.width(), ShellSizes::aboutContentWidth);
    EXPECT_TRUE(about.versionLabel()->textInteractionFlags() & Qt::TextSelectableByMouse);
    QList<QAbstractButton*> links;
    for (QAbstractButton* b : about.findChildren<QAbstractButton*>())
        links << b;
    // The checks below address the links by position, site first and essay second, so the count
    // has to be right before anything is indexed.
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links[0]->text(), QStringLiteral("ombrina.day"));
    EXPECT_EQ(links[0]->toolTip(), QStringLiteral("https://ombrina.day/"));
    EXPECT_EQ(links[1]->text(), QStringLiteral("File over app · Ombrina Day (на английском)"));
    EXPECT_GE(links[0]->height(), 22);
    for (QAbstractButton* link : links)
        link->click();
    // The order of the recorded addresses is the order of the clicks.
    ASSERT_EQ(desktop->opened.size(), 2);
    EXPECT_EQ(desktop->opened[0], ProjectLinks::website());
    EXPECT_EQ(desktop->opened[1], ProjectLinks::fileOverApp());

    // In English the texts come from the table, the site link leads to the English page, and
    // the width stays.
    const int height = about.height();
    // The language changes while the view is open. The button pointers collected earlier are used
    // again below, so the view has to update its buttons in place and not replace them.
    AppLanguage::shared().setCode(QStringLiteral("en"));
    testing_support::settle();
    EXPECT_EQ(links[0]->toolTip(), QStringLiteral("https://ombrina.day/en/"));
    EXPECT_EQ(links[1]->text(), QStringLiteral("File over app · Ombrina Day"));
    EXPECT_TRUE(about.versionLabel()->text().startsWith(QStringLiteral("Version ")));
    // The essay link is shorter in English, yet the width must not follow the text.
    EXPECT_EQ(about.width(), ShellSizes::aboutContentWidth);
    EXPECT_GT(height, 0);
    EXPECT_TRUE(render(&about, QStringLiteral("about-english")));
}

TEST_F(AboutTest, EscapeAndCtrlWCloseTheWindow) {
    // The view sits in a plain QWidget and the keys go to that window, so the closing has to come
    // from the view it contains.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // The layout hands the view to the window, which deletes it.
    layout->addWidget(new AboutView);
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        SCOPED_TRACE(keys.toString().toStdString());
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key(keys[0].key()), keys[0].keyboardModifiers());
        EXPECT_FALSE(window.isVisible());
    }
}

TEST_F(AboutTest, AboutButtonOpensTheWindowThroughTheApplication) {
    int opened = 0;
    // opener() gives access to a shared callback that the button calls. The lambda refers to the
    // local counter, so it must not stay installed after the test.
    AboutView::opener() = [&] { ++opened; };
    AboutButton button;
    EXPECT_EQ(button.text(), QStringLiteral("О Ombrina Day"));
    button.click();
    EXPECT_EQ(opened, 1);
    // An empty opener also drops the reference to `opened` before the counter goes out of scope.
    AboutView::opener() = {};
    button.click(); // with no application to open it, nothing happens
    EXPECT_EQ(opened, 1);
}

} // namespace
