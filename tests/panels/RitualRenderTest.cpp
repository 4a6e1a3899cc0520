// Renders both rituals to PNG files in the build folder for a reviewer to look at: both
// themes and both languages.
#include "day/DayFixture.h"

#include "design/Appearance.h"
#include "design/Color.h"
#include "design/Disclosure.h"
#include "design/ThemedPalette.h"
#include "language/AppLanguage.h"
#include "panels/EveningChoice.h"
#include "panels/Ritual.h"
#include "shell/PanelView.h"
#include "support/Renders.h"

#include <QDir>
#include <QImage>
#include <QVBoxLayout>

using namespace day_test;

namespace {

// Draws the ritual panels from real widgets and saves a PNG for every pairing of two themes and
// two languages, four per test. A test fills the model and calls renderAll(), which switches theme
// and language and has render() build a new panel for each picture. The checks cover only that a
// picture exists and was saved; its looks are left to the eye.
QString renderPath(const QString& name) {
    return testing_support::renderPath(QStringLiteral("panels"), name);
}

class RitualRenderTest : public DayFixture {
  protected:
    void TearDown() override {
        // Theme and language live in shared objects that outlast the test, so they are set back
        // for the tests that follow.
        Appearance::shared().setTheme(1);
        AppLanguage::shared().setCode(QStringLiteral("ru"));
        DayFixture::TearDown();
    }

    /// The panel as the sheet shows it, on paper; `prepare` sets up its view state.
    QImage render(Panel::Case which, const std::function<void(Ritual*)>& prepare = {}) {
        model.setPanel(Panel(which));
        QWidget sheet;
        sheet.setAutoFillBackground(true);
        setThemedRole(&sheet, QPalette::Window, Color::paper);
        auto* layout = new QVBoxLayout(&sheet);
        layout->setContentsMargins(0, 0, 0, 0);
        // The view belongs to the sheet and goes with it on return, so `prepare` must not keep the
        // pointer it is given.
        auto* view = new PanelView(&model, *model.panel(), &sheet);
        layout->addWidget(view);
        sheet.show();
        settle();
        // Runs before the sheet is sized, so a group that it expands counts towards the height and
        // is not cut off.
        if (prepare) prepare(qobject_cast<Ritual*>(view->content()));
        settle();
        // The height follows from the width, because wrapped text grows taller in a narrower
        // panel.
        sheet.resize(view->width(), layout->totalHeightForWidth(view->width()));
        settle();
        return sheet.grab().toImage();
    }

    void renderAll(const char* what, Panel::Case which,
                   const std::function<void(Ritual*)>& prepare = {}) {
        for (int theme : {1, 2})
            for (const char* language : {"ru", "en"}) {
                Appearance::shared().setTheme(theme);
                AppLanguage::shared().setCode(QString::fromLatin1(language));
                model.updateSampleLanguage();
                const QImage image = render(which, prepare);
                // A fatal failure returns from this function, so the remaining pictures are
                // skipped.
                ASSERT_FALSE(image.isNull());
                // For example "ritual-morning-ru-light.png". Two tests passing the same `what`
                // would overwrite each other's files.
                const QString name =
                    QStringLiteral("%1-%2-%3.png")
                        .arg(QString::fromLatin1(what), QString::fromLatin1(language),
                             theme == 1 ? QStringLiteral("light") : QStringLiteral("dark"));
                EXPECT_TRUE(image.save(renderPath(name))) << name.toStdString();
            }
    }
};

TEST_F(RitualRenderTest, Morning) {
    Entry day = dayRecord(kToday);
    day.body = QStringLiteral("Спокойно довести выпуск до конца");
    day.set(QStringLiteral("stop"), QStringLiteral("1050"));
    open({day});
    renderAll("ritual-morning", Panel::morning);
}

TEST_F(RitualRenderTest, EveningWithTasksAndAnUnsentText) {
    Entry day = dayRecord(kToday);
    day.body = QStringLiteral("Побыть с сыном");
    Entry layout = task(QStringLiteral("Макет для Юны"), kToday, true);
    layout.set(QStringLiteral("person"), QStringLiteral("Юна"));
    open({day, layout, task(QStringLiteral("Купить яблоки"), kToday),
          task(QStringLiteral("Отправить счёт"), kToday, false, true)});
    model.setAdditions({{QString::fromLatin1(kToday), QStringLiteral("купить молоко")}});
    // The group for tomorrow is expanded so that its content appears in the picture.
    renderAll("ritual-evening", Panel::evening,
              [](Ritual* r) { r->tomorrowGroup()->setExpanded(true); });
}

TEST_F(RitualRenderTest, EveningDifferently) {
    Entry day = dayRecord(kToday);
    day.body = QStringLiteral("Побыть с сыном");
    open({day});
    renderAll("ritual-evening-different", Panel::evening,
              [](Ritual* r) { r->choice()->select(true, false); });
}

TEST_F(RitualRenderTest, ExampleDayPlan) {
    model.startDemo();
    // Submits before the picture is taken, so it shows what the panel turns into afterwards. The
    // demo is started once, and all four pictures share its model.
    renderAll("ritual-example-plan", Panel::morning, [](Ritual* r) { r->submit(); });
}

} // namespace
