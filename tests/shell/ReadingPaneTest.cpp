// The reading pane: which page it shows, when the week column stands beside it, the metrics
// and base font it hands down, and fresh view state with every page.
#include "shell/ReadingPane.h"

#include "design/Fonts.h"
#include "sections/Sections.h"
#include "shell/ShellFixture.h"
#include "shell/WeekCompanion.h"
#include "support/StandIn.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace shell_test;

namespace {
/// A stand-in for the day page, tall enough to scroll.
class StandIn : public testing_support::StandIn {
  public:
    // 4000 is well above the pane heights used here, 400 and 800, so the page column has a range
    // to scroll.
    StandIn(Model* model, QWidget* parent) : testing_support::StandIn(model, parent) {
        setMinimumHeight(4000);
    }
};

// Showing and settling come before the return, so that callers read sizes and column state after
// the layout has run. The model is passed as a plain pointer and stays owned by the caller.
std::unique_ptr<ReadingPane> pane(Model* model, int width, int height = 800) {
    auto view = std::make_unique<ReadingPane>(model, pageOf<StandIn>());
    view->resize(width, height);
    view->show();
    settle();
    return view;
}

StandIn* standIn(ReadingPane& pane) {
    auto* holder = dynamic_cast<PageHolder<StandIn>*>(pane.page());
    return holder ? holder->page() : nullptr;
}
} // namespace

TEST_F(ShellTest, PaneShowsTheDayPageOrTheSectionHost) {
    auto model = journal();
    auto view = pane(model.get(), 1200);
    ASSERT_NE(standIn(*view), nullptr);
    // The host is fetched again after each change instead of being kept, so the loop holds whether
    // the pane reuses the host or replaces it.
    for (Page::Value page :
         {Page::inbox, Page::week, Page::season, Page::year, Page::projects, Page::notes,
          Page::review, Page::archive, Page::folder, Page::settings, Page::restart}) {
        model->go(page);
        settle();
        auto* sections = qobject_cast<Sections*>(view->page());
        ASSERT_NE(sections, nullptr) << Page(page).rawValue().toStdString();
        EXPECT_EQ(sections->page(), Page(page));
    }
    model->go(Page::today);
    settle();
    EXPECT_NE(standIn(*view), nullptr);
    // Without a practice lesson the strip takes no room.
    EXPECT_EQ(view->practiceSlot()->sizeHint().height(), 0);
}

TEST_F(ShellTest, APageChangedFromItsOwnClickOutlivesTheClick) {
    auto model = journal();
    bool aliveAfterGo = false;
    // The button itself is the page, so the object whose clicked signal is running is the one
    // being replaced. Deleting it at once would destroy the sender in the middle of its own
    // signal.
    ReadingPane pane(model.get(), [&aliveAfterGo](Model* m) {
        auto* button = new QPushButton(QStringLiteral("go"));
        QObject::connect(button, &QPushButton::clicked, button, [m, button, &aliveAfterGo] {
            // A QPointer turns null when its object is destroyed, which the captured raw pointer
            // could not show.
            QPointer<QPushButton> self(button);
            m->go(Page::inbox);
            // The pane frees the old page only after this handler returns.
            aliveAfterGo = !self.isNull();
        });
        return button;
    });
    pane.resize(1200, 800);
    // Taken before the click, since afterwards page() returns the new page and the old one could
    // no longer be followed.
    QPointer<QWidget> page = pane.page();
    auto* button = qobject_cast<QPushButton*>(page.data());
    ASSERT_NE(button, nullptr);
    button->click();
    settle();
    EXPECT_TRUE(aliveAfterGo);
    EXPECT_EQ(Page::Value(model->page()), Page::inbox);
    // Deferred deletions are delivered by name here, because processing events without a running
    // event loop can leave them queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(page.isNull());
}

TEST_F(ShellTest, WeekColumnNeedsAWidePane) {
    auto model = journal();
    // 937 and 938 lie on either side of the limit, so a shift of a single point in either
    // direction fails one of the two checks.
    auto narrow = pane(model.get(), 937);
    EXPECT_FALSE(narrow->weekShown());
    auto wide = pane(model.get(), 938);
    EXPECT_TRUE(wide->weekShown());
    EXPECT_EQ(wide->weekColumn()->width(), 344); // 344.28 points
    EXPECT_EQ(wide->metrics().width, 938);

    // The page gets the pane's own metrics, not the window's.
    EXPECT_EQ(standIn(*wide)->metrics.width, 938);
    // The same pane is resized, not built anew, so this also checks that the column and the page's
    // metrics follow a live change of width.
    wide->resize(1200, 800);
    settle();
    EXPECT_EQ(wide->weekColumn()->width(), 408);
    EXPECT_EQ(standIn(*wide)->metrics.width, 1200);

    // At the largest text size the column needs about 1201 points.
    Defaults::shared().set(QStringLiteral("zoom"), 5);
    // The new zoom reaches the pane through the event loop. At 1200 wide the column was shown a
    // moment ago, so only the text size can have hidden it.
    testing_support::settle();
    EXPECT_FALSE(wide->weekShown());
    wide->resize(1202, 800);
    settle();
    EXPECT_TRUE(wide->weekShown());
}

TEST_F(ShellTest, VeryWidePaneCentresTheRow) {
    auto model = journal();
    auto view = pane(model.get(), 2000);
    EXPECT_EQ(view->row()->width(), 1880);
    // The 120 points left over are split evenly: (2000 - 1880) / 2 = 60.
    EXPECT_EQ(view->row()->x(), 60);
    const QMargins margins = view->pageColumn()->widget()->layout()->contentsMargins();
    EXPECT_EQ(margins.left(), 56);
    EXPECT_EQ(margins.right(), 56);
    EXPECT_EQ(margins.top(), 22);
    EXPECT_EQ(margins.bottom(), 54);
}

TEST_F(ShellTest, BaseFontAndControlsFollowTheTextSize) {
    auto model = journal();
    auto view = pane(model.get(), 1200);
    const struct {
        int zoom;
        double points;
        bool large;
    } cases[] = {{-2, 12, false}, {0, 14, false}, {2, 16, false}, {3, 17, true}, {5, 19, true}};
    // The expected base size is 14 plus the zoom, so -2 gives 12 and 5 gives 19. Controls turn
    // large between zoom 2 and 3.
    for (const auto& c : cases) {
        Defaults::shared().set(QStringLiteral("zoom"), c.zoom);
        testing_support::settle();
        EXPECT_NEAR(fontPoints(view->font()), c.points, 0.01) << c.zoom;
        EXPECT_EQ(view->largeControls(), c.large) << c.zoom;
        EXPECT_EQ(standIn(*view)->metrics.zoom, c.zoom);
        // Texts inside without a font of their own take it.
        EXPECT_NEAR(fontPoints(standIn(*view)->font()), c.points, 0.01) << c.zoom;
    }
}

TEST_F(ShellTest, ChangingPageScrollsBothColumnsBackToTheTop) {
    QList<Entry> captures;
    for (int i = 0; i < 40; ++i)
        captures << task(QStringLiteral("Длинная мысль номер %1").arg(i));
    QList<Entry> promises;
    for (int i = 0; i < 3; ++i)
        promises << task(QStringLiteral("Обещание %1").arg(i), QString::fromLatin1("2024-03-09"),
                         {{"person", QStringLiteral("Юна")}});
    auto model = journal(captures + promises);
    auto view = pane(model.get(), 1200, 400);
    ASSERT_TRUE(view->weekShown());
    QScrollBar* page = view->pageColumn()->verticalScrollBar();
    QScrollBar* week = view->weekColumn()->verticalScrollBar();
    // With a maximum of 0 the bars could not leave the top, and the later checks for 0 would prove
    // nothing.
    ASSERT_GT(page->maximum(), 0);
    ASSERT_GT(week->maximum(), 0);
    page->setValue(page->maximum());
    week->setValue(week->maximum());
    QWidget* before = view->page();

    model->go(Page::projects);
    settle();
    EXPECT_NE(view->page(), before);
    // The bars are asked for again through the view, so the check does not rest on the earlier
    // pointers outliving the page change.
    EXPECT_EQ(view->pageColumn()->verticalScrollBar()->value(), 0);
    EXPECT_EQ(view->weekColumn()->verticalScrollBar()->value(), 0);

    // Scrolling one column leaves the other alone.
    model->go(Page::today);
    settle();
    // The day page is back and 4000 tall, so 200 lies within its range and the bar really moves.
    view->pageColumn()->verticalScrollBar()->setValue(200);
    EXPECT_EQ(view->weekColumn()->verticalScrollBar()->value(), 0);
}

TEST_F(ShellTest, AnotherActiveModelStartsThePageAfresh) {
    auto model = journal();
    auto view = pane(model.get(), 1200);
    model->go(Page::notes);
    QWidget* journalPage = view->page();
    Model practice;
    practice.startDemo();
    // Both models stand on the notes page, so a different page widget below comes from the change
    // of model and not from a change of page.
    practice.go(Page::notes);
    view->setModel(&practice);
    EXPECT_NE(view->page(), journalPage);
    EXPECT_EQ(qobject_cast<Sections*>(view->page())->model(), &practice);
    // The old model's changes no longer reach the pane.
    QWidget* practicePage = view->page();
    // Archive differs from the page on show, so a pane still following the old model would have a
    // reason to replace it.
    model->go(Page::archive);
    EXPECT_EQ(view->page(), practicePage);
}
