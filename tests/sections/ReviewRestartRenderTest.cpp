// Renders the review and restart pages to PNG files in the build folder for a reviewer to look
// at: both themes, both languages.
#include "day/DayFixture.h"

#include "design/Appearance.h"
#include "design/Color.h"
#include "design/Disclosure.h"
#include "design/FormCheck.h"
#include "design/ThemedPalette.h"
#include "language/AppLanguage.h"
#include "sections/RestartPage.h"
#include "sections/Sections.h"
#include "support/Renders.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace day_test;

namespace {

// Puts this suite's images in the "sections" group. The helper it calls has the same name, hence
// the full qualification.
QString renderPath(const QString& name) {
    return testing_support::renderPath(QStringLiteral("sections"), name);
}

// Builds a task that carries a title and a creation day. No `date` is set here, which sets it
// apart from the dated tasks in the same journal.
Entry capture(const QString& title, const QString& created) {
    Entry e(Kind::task, title);
    e.set(QStringLiteral("created"), created);
    return e;
}

// Each test fills the journal with entries and hands a page to render(), which draws it in every
// theme and language pairing. Nothing is compared with a stored picture: a test passes when the
// images are non-null and saved, and the look is judged by eye.
class ReviewRestartRenderTest : public DayFixture {
  protected:
    // Theme and language live in shared objects that outlast the test. The last pass of render()
    // leaves theme 2 and English behind, which would leak into the next test in the same process.
    void TearDown() override {
        Appearance::shared().setTheme(1);
        AppLanguage::shared().setCode(QStringLiteral("ru"));
        DayFixture::TearDown();
    }

    /// The host as the reading pane holds it: on paper, inside the pane's gutters. `prepare`
    /// sets the page up once it is laid out.
    void render(Page page, const QString& name,
                const std::function<void(Sections&)>& prepare = {}) {
        // Runs four passes, so the name "review" gives review-ru-light, review-en-light,
        // review-ru-dark and review-en-dark. Each pass builds a new pane and host, while the model
        // is the same one throughout.
        for (int theme : {1, 2})
            for (const char* language : {"ru", "en"}) {
                Appearance::shared().setTheme(theme);
                AppLanguage::shared().setCode(QString::fromLatin1(language));
                model.go(page);
                QWidget pane;
                pane.setAutoFillBackground(true);
                setThemedRole(&pane, QPalette::Window, Color::paper);
                // The text colour the application palette gives the pane in the program.
                setForeground(&pane, Color::ink);
                auto* layout = new QVBoxLayout(&pane);
                const int gutter = int(wide.gutter());
                layout->setContentsMargins(gutter, 22, gutter, 54);
                auto* host = new Sections(&model, &pane);
                host->setMetrics(wide);
                layout->addWidget(host);
                // The height of 400 is provisional. The pane has to be shown and settled once so
                // that `prepare` finds a page that is already laid out.
                pane.resize(int(wide.primary()), 400);
                pane.show();
                settle();
                if (prepare) prepare(*host);
                settle();
                // The final height is asked for after `prepare`, because opened sections make the
                // page taller. A layout needing 1240 gets 1240, and one needing 520 gets the floor
                // of 700.
                pane.resize(int(wide.primary()),
                            std::max(700, layout->totalHeightForWidth(int(wide.primary()))));
                settle();
                const QImage image = pane.grab().toImage();
                ASSERT_FALSE(image.isNull());
                const QString file =
                    QStringLiteral("%1-%2-%3.png")
                        .arg(name, QString::fromLatin1(language),
                             theme == 1 ? QStringLiteral("light") : QStringLiteral("dark"));
                EXPECT_TRUE(image.save(renderPath(file))) << file.toStdString();
            }
    }
};

} // namespace

TEST_F(ReviewRestartRenderTest, ReviewPage) {
    open({});
    render(Page::review, QStringLiteral("review"));
}

TEST_F(ReviewRestartRenderTest, RestartPageWithEverythingOpen) {
    Entry promised = task(QStringLiteral("Вернуть книгу"), QStringLiteral("2025-03-14"));
    promised.set(QStringLiteral("person"), QStringLiteral("Вела"));
    Entry today = dayRecord(kToday);
    today.body = QStringLiteral("Спокойно вернуться к работе и не пытаться наверстать всё сразу: "
                                "сначала почта, потом один разговор");
    open({today, promised,
          capture(QStringLiteral("Посмотреть выставку в порту"), QStringLiteral("2025-01-10")),
          capture(QStringLiteral("Записаться к стоматологу"), QStringLiteral("2025-02-01")),
          task(QStringLiteral("Ответить на письма"), kToday)});
    render(Page::restart, QStringLiteral("restart"), [](Sections& host) {
        auto* page = host.findChild<RestartPage*>();
        ASSERT_NE(page, nullptr);
        page->promises()->setExpanded(true);
        page->cleanup()->setExpanded(true);
        FormCheck* ticked = page->checks().value(0);
        ticked->click();
        // The image must not catch the tick mark halfway through its fade.
        ASSERT_TRUE(waitFor([ticked] { return !ticked->markFading(); }));
        page->firstStepField()->setText(QStringLiteral("Разобрать стол"));
    });
}

TEST_F(ReviewRestartRenderTest, RestartPageOnAClosedDay) {
    // The day record is the only entry, marked closed. The separate image name keeps these
    // pictures from overwriting those of the open day.
    Entry today = dayRecord(kToday);
    today.set(QStringLiteral("closed"), QStringLiteral("yes"));
    open({today});
    render(Page::restart, QStringLiteral("restart-closed"));
}
