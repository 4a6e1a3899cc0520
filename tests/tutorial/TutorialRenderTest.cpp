// Renders the tutorial's screens to PNG files in the build folder for a reviewer to look at:
// the browser on two lessons (one answered), the example day's four steps and the practice
// strip, in both languages.
#include "TutorialFixture.h"
#include "design/Divider.h"
#include "design/Fonts.h"
#include "design/FormAction.h"
#include "design/PlainButton.h"
#include "design/TutorialSizes.h"
#include "tutorial/LearningGuide.h"
#include "tutorial/LearningGuideLesson.h"
#include "tutorial/LessonText.h"
#include "tutorial/PracticeHint.h"
#include "tutorial/Walkthrough.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace tutorial_test;

namespace {

// An ASSERT that fails here returns from save() alone. The test records the failure but carries on
// with its next picture, so one missing file does not stop the others.
void save(QWidget* widget, const QString& name) {
    settle();
    const QPixmap picture = widget->grab();
    ASSERT_FALSE(picture.isNull());
    ASSERT_TRUE(picture.save(renderPath(name))) << name.toStdString();
}

class Render : public TutorialTest {
  protected:
    // Motion is switched off after the base setup has run, so nothing done there can override it
    // and no picture is grabbed halfway through a fade.
    void SetUp() override {
        TutorialTest::SetUp();
        QSettings().setValue(QStringLiteral("motion"), false);
    }
};

const char* const kLanguages[] = {"ru", "en"};

} // namespace

TEST_F(Render, Browser) {
    for (const char* code : kLanguages) {
        AppLanguage::shared().setCode(QString::fromLatin1(code));
        // For "ru" this gives "-ru.png", so the first picture is named
        // tutorial-browser-map-ru.png.
        const QString suffix = QStringLiteral("-%1.png").arg(QLatin1String(code));
        {
            // The lesson has to be stored before the guide is built, because nothing later in this
            // block selects one.
            Defaults::shared().set(QStringLiteral("lesson"), s("map"));
            // The model is declared before the frame so that it is destroyed after it; the guide
            // inside the frame holds a plain pointer to the model.
            auto model = welcome();
            PanelFrame frame;
            auto* guide = frame.hold(new LearningGuide(model.get(), &frame));
            frame.show();
            save(&frame, QStringLiteral("tutorial-browser-map") + suffix);
            guide->choose(0);
            // The result is waited for because it need not be visible straight after choose(). A
            // timeout is recorded, yet the picture is still saved and shows what was on screen.
            EXPECT_TRUE(waitUntil([&] { return guide->pane()->result()->isVisible(); }));
            settle();
            save(&frame, QStringLiteral("tutorial-browser-map-answered") + suffix);
        }
        {
            Defaults::shared().set(QStringLiteral("lesson"), s("evening"));
            auto model = openJournal();
            PanelFrame frame;
            frame.hold(new LearningGuide(model.get(), &frame));
            frame.show();
            save(&frame, QStringLiteral("tutorial-browser-evening") + suffix);
        }
    }
}

TEST_F(Render, ExampleDaySteps) {
    for (const char* code : kLanguages) {
        AppLanguage::shared().setCode(QString::fromLatin1(code));
        auto model = welcome();
        PanelFrame frame(600);
        auto* walk = frame.hold(new Walkthrough(model.get(), &frame));
        walk->setFixedWidth(TutorialSizes::learningGuideQuickWidth);
        frame.show();
        // Steps count from 0, so the four files per language run from step0 to step3, for example
        // tutorial-example-step0-ru.png.
        const auto name = [&](int step) {
            return QStringLiteral("tutorial-example-step%1-%2.png")
                .arg(step)
                .arg(QLatin1String(code));
        };
        save(&frame, name(0));
        walk->nextButton()->click();
        // The task is ticked before the grab, so the picture shows it done; the next button also
        // stays disabled on this step until it is.
        walk->taskRow()->click();
        save(&frame, name(1));
        walk->nextButton()->click();
        // The sample note fills the evening field, which enables the button leading to the closing
        // step.
        walk->sampleButton()->click();
        save(&frame, name(2));
        walk->nextButton()->click();
        // Had a step refused to advance, the wrong screen would be saved under the name of step 3,
        // so the test stops here.
        ASSERT_EQ(walk->step(), 3);
        save(&frame, name(3));
    }
}

TEST_F(Render, PracticeStripAtopTheReadingPane) {
    for (const char* code : kLanguages) {
        AppLanguage::shared().setCode(QString::fromLatin1(code));
        const std::pair<const char*, Page::Value> lessons[] = {{"season", Page::season},
                                                               {"project", Page::today}};
        // Two lessons in two languages make four pictures.
        for (const auto& [lesson, page] : lessons) {
            auto model = practice(lesson, page);
            QWidget pane;
            pane.setAutoFillBackground(true);
            setThemedRole(&pane, QPalette::Window, Color::paper);
            setForeground(&pane, Color::ink);
            pane.setFont(systemFont(14)); // the reading pane's base font at text size 0
            pane.setFixedWidth(760);
            auto* column = new QVBoxLayout(&pane);
            column->setContentsMargins(0, 0, 0, 0);
            // With no margins or spacing the strip sits directly under the divider and spans the
            // full 760 pixels.
            column->setSpacing(0);
            column->addWidget(new Divider(Qt::Horizontal, &pane));
            column->addWidget(new PracticeHint(model.get(), &pane));
            auto* content = new QLabel(s("…"), &pane);
            content->setMinimumHeight(60);
            content->setContentsMargins(36, 22, 36, 0);
            content->setAlignment(Qt::AlignTop);
            column->addWidget(content);
            pane.show();
            save(&pane, QStringLiteral("tutorial-strip-%1-%2.png")
                            .arg(QLatin1String(lesson), QLatin1String(code)));
        }
    }
}
