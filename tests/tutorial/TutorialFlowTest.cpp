// A new user's way through the tutorial's own views, with a stand-in for the root view's part:
// the tutorial panel opened over the welcome screen, a lesson, its practice on the sample day
// with the strip on top, and the way out back to the welcome screen.
#include "TutorialFixture.h"
#include "design/FormAction.h"
#include "design/PlainButton.h"
#include "tutorial/LearningGuide.h"
#include "tutorial/LearningGuideTopics.h"
#include "tutorial/Lesson.h"
#include "tutorial/PracticeHint.h"

#include <QLabel>
#include <QPointer>

using namespace tutorial_test;

namespace {

/// What the root view does with the tutorial: shows the panel while `Model.panel` asks for it
/// and, once it has closed, begins the requested practice.
class RootStandIn : public QObject {
  public:
    explicit RootStandIn(Model* model) : m_model(model) {
        connect(model, &Model::changed, this, [this](Model::Field field) {
            if (field == Model::Field::panel) sync();
        });
        sync();
    }
    LearningGuide* guide() const { return m_guide; }

  private:
    void sync() {
        if (m_model->panel() && !m_sheet) {
            m_sheet = new PanelFrame;
            m_guide = m_sheet->hold(new LearningGuide(m_model, m_sheet));
            m_sheet->show();
            settle();
        } else if (!m_model->panel() && m_sheet) {
            m_sheet->hide();
            m_sheet->deleteLater(); // its button may still be on the stack
            m_sheet = nullptr;
            m_guide = nullptr;
            m_model->beginRequestedPractice();
        }
    }
    Model* m_model;
    QPointer<PanelFrame> m_sheet;
    QPointer<LearningGuide> m_guide;
};

class Flow : public TutorialTest {};

} // namespace

TEST_F(Flow, WelcomeToALessonsPracticeAndBack) {
    auto model = welcome();
    RootStandIn root(model.get());
    PracticeHint strip(model.get());
    strip.resize(760, strip.sizeHint().height());
    EXPECT_FALSE(strip.shown());

    // "Пройти обучение" on the welcome screen.
    model->setPanel(Panel(Panel::walkthrough));
    ASSERT_NE(root.guide(), nullptr);
    click(root.guide()->topics()->row(*Lesson::indexOf(s("capture"))));
    EXPECT_EQ(root.guide()->practiceButton()->text(), s("Попробуйте в примере"));
    click(root.guide()->practiceButton());
    settle();

    EXPECT_FALSE(model->panel());
    EXPECT_TRUE(model->demo());
    EXPECT_FALSE(model->showWelcome());
    EXPECT_EQ(Page::Value(model->page()), Page::inbox);
    EXPECT_EQ(model->inboxCount(), 2);
    EXPECT_TRUE(strip.shown());
    EXPECT_EQ(strip.guidance()->text(), Lesson::find(s("capture"))->practice);
    EXPECT_EQ(strip.exitButton()->text(), s("Выйти из примера"));

    // Back to the tutorial over the practice, then on to another lesson's practice there.
    strip.show();
    settle();
    click(strip.tutorialButton());
    ASSERT_NE(root.guide(), nullptr);
    EXPECT_EQ(root.guide()->index(), *Lesson::indexOf(s("capture")));
    EXPECT_EQ(root.guide()->practiceButton()->text(), s("В примере"));
    click(root.guide()->mainButton()); // the next lesson: focus
    click(root.guide()->practiceButton());
    settle();
    EXPECT_EQ(model->practiceID(), s("focus"));
    EXPECT_EQ(Page::Value(model->page()), Page::today);
    EXPECT_EQ(strip.guidance()->text(), Lesson::find(s("focus"))->practice);

    click(strip.exitButton());
    settle();
    EXPECT_TRUE(model->showWelcome());
    EXPECT_FALSE(model->demo());
    EXPECT_FALSE(strip.isVisible());
    EXPECT_FALSE(model->disk());
    EXPECT_FALSE(model->root());
}
