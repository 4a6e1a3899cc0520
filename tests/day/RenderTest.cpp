// Renders the day page's states and the focus page to PNG files in the build folder for a
// reviewer to look at: both themes, both languages, a wide and a narrow pane.
#include "DayFixture.h"

#include "day/FocusView.h"
#include "day/Today.h"
#include "design/Appearance.h"
#include "design/Color.h"
#include "design/ThemedPalette.h"
#include "language/AppLanguage.h"
#include "support/Renders.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QVBoxLayout>

using namespace day_test;

namespace {

// Draws the day page and the focus page in several looks and saves each as a PNG. A test fills the
// model once, then goes through variants(): apply() switches theme and language, renderPage() or a
// FocusView draws the result, and save() writes it under a name that tells the variants apart. The
// pictures are not compared with anything, so a test fails only when its setup does or when an
// image is empty or cannot be saved.
QString renderPath(const QString& name) {
    return testing_support::renderPath(QStringLiteral("day"), name);
}

/// The page as the reading pane holds it: on paper, inside the pane's gutters.
QImage renderPage(Model& model, const WorkspaceSize& size) {
    // Lives on the stack and owns the layout and the page, so both go with it on return; the image
    // is taken before that.
    QWidget pane;
    pane.setAutoFillBackground(true);
    setThemedRole(&pane, QPalette::Window, Color::paper);
    auto* layout = new QVBoxLayout(&pane);
    const int gutter = int(size.gutter());
    // The margins scale with the size's unit, except for the fixed 32 added at the bottom: a unit
    // of 1 gives 22 above and 54 below.
    layout->setContentsMargins(gutter, int(22 * size.unit()), gutter, int(22 * size.unit()) + 32);
    auto* page = new Today(&model, &pane);
    page->setMetrics(size);
    layout->addWidget(page);
    // The height of 400 is provisional. The height the page needs is known only once it has been
    // shown and laid out at its real width.
    pane.resize(int(size.width), 400);
    pane.show();
    settle();
    // Grows the pane to its content but never below the requested height: with a height of 900,
    // content of 1300 gives 1300 and content of 700 gives 900.
    pane.resize(int(size.width),
                std::max(int(size.height), layout->totalHeightForWidth(int(size.width))));
    settle();
    return pane.grab().toImage();
}

struct Variant {
    int theme;
    const char* language;
    WorkspaceSize size;
    // Theme 1 is written as light and any other as dark: "first-day" in theme 2, English, at width
    // 560 becomes "first-day-en-dark-560.png".
    QString name(const char* what) const {
        return QStringLiteral("%1-%2-%3-%4.png")
            .arg(QString::fromLatin1(what), QString::fromLatin1(language))
            .arg(theme == 1 ? "light" : "dark")
            .arg(int(size.width));
    }
};

class RenderTest : public DayFixture {
  protected:
    // Theme and language belong to shared objects that outlive the test, so they are put back
    // here; otherwise later tests in the same process would start with the last variant's look.
    void TearDown() override {
        Appearance::shared().setTheme(1);
        AppLanguage::shared().setCode(QStringLiteral("ru"));
        DayFixture::TearDown();
    }
    // Two themes, two languages and two widths make 8 variants, so each test writes 8 files.
    QList<Variant> variants() const {
        QList<Variant> out;
        for (int theme : {1, 2})
            for (const char* language : {"ru", "en"})
                for (const WorkspaceSize& size :
                     {WorkspaceSize{900, 900, 0}, WorkspaceSize{560, 900, 0}})
                    out.append({theme, language, size});
        return out;
    }
    void apply(const Variant& v) {
        Appearance::shared().setTheme(v.theme);
        AppLanguage::shared().setCode(QString::fromLatin1(v.language));
        // Comes after setCode(), so the sample texts are updated to the language just chosen.
        model.updateSampleLanguage();
    }
    void save(const QImage& image, const QString& name) {
        // A failed ASSERT leaves only this helper, so the caller's loop still goes on to the next
        // variant.
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(renderPath(name))) << name.toStdString();
    }
};

TEST_F(RenderTest, FirstDayForm) {
    const QString yesterday = Date::parse(QString::fromLatin1(kToday))->plus(-1).key();
    // Yesterday's letter and the undated task bring in the morning card and the inbox, parts an
    // empty vault would not show.
    Entry closed = dayRecord(yesterday);
    closed.set(QStringLiteral("closed"), QStringLiteral("yes"));
    closed.set(QStringLiteral("toSelf"), QStringLiteral("Начни утро с прогулки к реке"));
    open({closed, task(QStringLiteral("Позвонить в мастерскую"), QString())});
    model.setDraftIntent(
        {{QString::fromLatin1(kToday), QStringLiteral("Спокойно довести выпуск")}});
    for (const Variant& v : variants()) {
        apply(v);
        save(renderPage(model, v.size), v.name("first-day"));
    }
}

TEST_F(RenderTest, WorkingDayWithTheStopTimeCard) {
    model.startDemo();
    for (const Variant& v : variants()) {
        apply(v);
        save(renderPage(model, v.size), v.name("working-day"));
    }
}

TEST_F(RenderTest, ClosedDayWithALetter) {
    const QString tomorrow = Date::parse(QString::fromLatin1(kToday))->plus(1).key();
    Entry day = dayRecord(kToday);
    day.body = QStringLiteral("Спокойно довести выпуск до конца");
    day.set(QStringLiteral("closed"), QStringLiteral("yes"));
    day.set(QStringLiteral("review"), QStringLiteral("Испекли пирог и успели на закат"));
    day.set(QStringLiteral("toSelf"), QStringLiteral("Начни утро с прогулки к реке"));
    // Together with the day's body, review and letter, these tasks fill every block: one done and
    // one open for today, and one for tomorrow's plan.
    open({day, task(QStringLiteral("Отправить макет Юне"), kToday, true, true),
          task(QStringLiteral("Купить яблоки"), kToday),
          task(QStringLiteral("Составить меню"), tomorrow)});
    for (const Variant& v : variants()) {
        apply(v);
        save(renderPage(model, v.size), v.name("closed-day"));
    }
}

TEST_F(RenderTest, FocusPage) {
    model.startDemo();
    model.focus(model.tasks().value(0));
    ASSERT_TRUE(model.hasFocus());
    for (const Variant& v : variants()) {
        apply(v);
        // The window is 200 wider than the variant, so 900 and 560 become 1100 and 760; the file
        // name still carries the variant's own width.
        const WorkspaceSize window{v.size.width + 200, 760, 0};
        FocusView view(&model);
        view.setMetrics(window);
        view.resize(int(window.width), int(window.height));
        view.show();
        settle();
        save(view.grab().toImage(), v.name("focus"));
    }
}

} // namespace
