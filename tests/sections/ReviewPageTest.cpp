// The review page: its five rows in both languages, and where each of them leads.
#include "sections/ReviewPage.h"

#include "design/SidebarIcon.h"
#include "language/AppLanguage.h"
#include "panels/CheckIn.h"
#include "panels/Ritual.h"
#include "sections/Period.h"
#include "shell/PanelView.h"

#include "sections/RestartPage.h"
#include "sections/Sections.h"
#include "shell/ReadingPane.h"
#include "shell/ShellFixture.h"
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace shell_test;

namespace {

class ReviewPageTest : public ShellTest {
  protected:
    void TearDown() override { AppLanguage::shared().setCode(QStringLiteral("ru")); }

    ReviewPage* show(Model* model) {
        model->go(Page::review);
        host = std::make_unique<Sections>(model);
        host->setMetrics(WorkspaceSize{1000, 800, 0});
        auto* page = host->findChild<ReviewPage*>();
        EXPECT_NE(page, nullptr);
        return page;
    }

    std::unique_ptr<Sections> host;
};

} // namespace

TEST_F(ReviewPageTest, RowsNameEachReviewInBothLanguages) {
    const struct {
        Page::Value page;
        const char* title;
        const char* subtitle;
        const char* english;
    } rows[] = {
        {Page::today, "Вечер · 3 минуты", "Записать одну строку о сегодняшнем дне",
         "Evening · 3 minutes"},
        {Page::week, "Неделя", "Ответить на пять вопросов о неделе", "Week"},
        {Page::season, "Сезон", "Свериться с целями за шесть недель", "Season"},
        {Page::year, "Год", "Посмотреть, что изменилось в разных сферах жизни", "Year"},
        {Page::restart, "Перезапуск", "Вернуться за 10 минут", "Restart"},
    };
    auto model = journal();
    ReviewPage* page = show(model.get());
    ASSERT_EQ(page->rows().size(), qsizetype(std::size(rows)));
    for (qsizetype i = 0; i < page->rows().size(); ++i) {
        const auto& expected = rows[i];
        const ReviewRow* row = page->rows()[i];
        SCOPED_TRACE(expected.title);
        EXPECT_EQ(row->page(), expected.page);
        EXPECT_EQ(row->title(), QString::fromUtf8(expected.title));
        EXPECT_EQ(row->subtitle(), QString::fromUtf8(expected.subtitle));
        // Only the evening has the moon; the others draw their page's navigation mark.
        if (expected.page == Page::today) {
            EXPECT_EQ(row->symbol(), QStringLiteral("moon"));
            EXPECT_EQ(row->mark(), nullptr);
        } else {
            EXPECT_TRUE(row->symbol().isEmpty());
            ASSERT_NE(row->mark(), nullptr);
            EXPECT_EQ(row->mark()->page(), std::optional<Page>(expected.page));
        }
    }

    // A switch of language reaches the page as it stands.
    AppLanguage::shared().setCode(QStringLiteral("en"));
    testing_support::settle();
    for (qsizetype i = 0; i < page->rows().size(); ++i) {
        EXPECT_EQ(page->rows()[i]->title(), QString::fromUtf8(rows[i].english));
        EXPECT_NE(page->rows()[i]->subtitle(), QString::fromUtf8(rows[i].subtitle));
    }
}

TEST_F(ReviewPageTest, EachRowLeadsToItsReviewOnTheCurrentPeriod) {
    const struct {
        const char* name;
        Page::Value page;
        std::optional<Panel::Case> panel;
    } cases[] = {
        {"evening", Page::today, Panel::evening}, {"week", Page::review, Panel::weekly},
        {"season", Page::season, std::nullopt},   {"year", Page::year, std::nullopt},
        {"restart", Page::restart, std::nullopt},
    };
    for (qsizetype i = 0; i < qsizetype(std::size(cases)); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        auto model = journal();
        // The day page was showing a day three weeks back before the review page was opened.
        model->change(friday().plus(-21));
        ReviewPage* page = show(model.get());
        ASSERT_EQ(model->date().key(), friday().plus(-21).key());
        page->rows()[i]->click();
        EXPECT_EQ(model->page(), c.page);
        EXPECT_EQ(model->date().key(), friday().key());
        if (c.panel) {
            ASSERT_TRUE(model->panel());
            EXPECT_EQ(model->panel()->kind(), *c.panel);
        } else {
            EXPECT_FALSE(model->panel());
        }
        EXPECT_TRUE(model->snap().rows.isEmpty()) << "the page writes nothing";
    }
}

TEST_F(ReviewPageTest, InThePaneTheRestartRowBringsAFreshRestartPage) {
    auto model = journal();
    model->go(Page::review);
    ReadingPane pane(model.get(), {});
    pane.resize(1200, 800);
    pane.show();
    settle();
    auto* page = pane.page()->findChild<ReviewPage*>();
    ASSERT_NE(page, nullptr);
    QPointer<QWidget> old = pane.page();

    // The click replaces the page that handles it.
    click(page->rows().last());
    settle();
    EXPECT_EQ(model->page(), Page::restart);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    auto* restart = qobject_cast<Sections*>(pane.page());
    ASSERT_NE(restart, nullptr);
    ASSERT_NE(restart->findChild<RestartPage*>(), nullptr);

    // Typed texts live while the page stays, through a panel opened and closed over it.
    restart->findChild<RestartPage*>()->firstStepField()->setText(QStringLiteral("Шаг"));
    model->setPanel(Panel(Panel::quick));
    model->setPanel(std::nullopt);
    settle();
    EXPECT_EQ(pane.page(), restart);
    EXPECT_EQ(restart->firstStep, QStringLiteral("Шаг"));
}

TEST_F(ReviewPageTest, InThePaneEachRowReachesTheReviewOfTheCurrentPeriod) {
    // Keys of the periods that hold today, as a model on today gives them.
    auto reference = journal();
    const struct {
        const char* name;
        qsizetype row;
        Kind::Value kind;
    } cases[] = {
        {"evening", 0, Kind::day},
        {"week", 1, Kind::week},
        {"season", 2, Kind::season},
        {"year", 3, Kind::year},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString expected = reference->goalKey(c.kind);
        auto model = journal();
        // A day a year back was on screen before the review page was opened.
        model->change(friday().plus(-365));
        ASSERT_NE(model->goalKey(c.kind), expected);
        model->go(Page::review);
        ReadingPane pane(model.get(), {});
        pane.resize(1200, 800);
        pane.show();
        settle();
        auto* page = pane.page()->findChild<ReviewPage*>();
        ASSERT_NE(page, nullptr);
        // The blank space between the texts and the chevron takes the click as well.
        ReviewRow* row = page->rows()[c.row];
        const QPoint blank(row->width() - 40, row->height() / 2);
        ASSERT_EQ(row->childAt(blank), nullptr);
        QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, blank);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();

        if (c.kind == Kind::day || c.kind == Kind::week) {
            // The panel host builds the review over the record of the current period.
            ASSERT_TRUE(model->panel());
            PanelView view(model.get(), *model->panel());
            if (c.kind == Kind::day) {
                auto* ritual = qobject_cast<Ritual*>(view.content());
                ASSERT_NE(ritual, nullptr);
                EXPECT_EQ(ritual->day().dayKey(), expected);
            } else {
                auto* checkIn = qobject_cast<CheckIn*>(view.content());
                ASSERT_NE(checkIn, nullptr);
                EXPECT_EQ(checkIn->weekStart().key(), expected);
                // The weekly review opens over the review page, which stays.
                EXPECT_NE(pane.page()->findChild<ReviewPage*>(), nullptr);
            }
            continue;
        }
        // The period page of the current season or year takes the pane.
        auto* period = pane.page()->findChild<Period*>();
        ASSERT_NE(period, nullptr);
        EXPECT_EQ(period->kind(), c.kind);
        EXPECT_EQ(period->key(), expected);
    }
}
