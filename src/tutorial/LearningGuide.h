#pragma once
// The tutorial panel: a browser over the seventeen lessons with a bottom bar that moves between
// them, opens a lesson's section, asks for its practice run or creates a journal; or, in its
// quick mode, the three-step example day.

#include "tutorial/LearningGuideBar.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class FormAction;
class LearningGuideLesson;
class LearningGuideTopics;
class Follower;
class Model;
class PlainButton;
class QLabel;
class Walkthrough;

class LearningGuide : public QWidget {
    Q_OBJECT
  public:
    /// Acts on `model`, the active model (the practice model while a practice runs).
    explicit LearningGuide(Model* model, QWidget* parent = nullptr);

    /// The height of the row of topic list and lesson pane for a main screen whose visible
    /// height is `screenHeight`; none means there is no main screen.
    static int columnsHeight(std::optional<double> screenHeight);
    /// The lesson text size for a text-size step: at least 14 points, following the step up.
    static double textSize(int zoom);

    /// The position in the lesson table of the stored lesson; the first when none matches.
    qsizetype index() const;
    std::optional<int> answer() const { return m_answer; }
    bool quick() const { return m_quick; }
    /// Shows the example day (true) or the browser on the same lesson and answer (false).
    void setQuick(bool quick);
    /// Shows the lesson at `index`: the answer is cleared and the stored "lesson" set.
    void select(qsizetype index);
    /// Chooses an answer of the lesson shown (0 or 1).
    void choose(int answer);

    /// The bar as it stands for the lesson shown.
    LearningGuideBar bar() const;

    // The parts, for the views around and for tests.
    QWidget* browser() const { return m_browser; }
    FormAction* exampleButton() const { return m_example; }
    PlainButton* closeButton() const { return m_close; }
    LearningGuideTopics* topics() const { return m_topics; }
    LearningGuideLesson* pane() const { return m_pane; }
    QWidget* columns() const { return m_columns; }
    PlainButton* backButton() const { return m_back; }
    FormAction* settingsButton() const { return m_settings; }
    FormAction* createButton() const { return m_create; }
    PlainButton* sectionButton() const { return m_section; }
    FormAction* practiceButton() const { return m_practice; }
    FormAction* mainButton() const { return m_main; }
    /// The example day while in quick mode, else null.
    Walkthrough* walkthrough() const;

  private:
    void build();
    QWidget* buildHeader();
    QWidget* buildBar();
    void sync();
    void closePanel();
    void pressMain();
    void requestPractice();
    void openSection();
    void createJournal();

    QPointer<Model> m_model;
    Follower* m_follower = nullptr;
    std::optional<int> m_answer;
    bool m_quick = false;
    qsizetype m_shownIndex = -1;

    QWidget* m_browser = nullptr;
    FormAction* m_example = nullptr;
    QLabel* m_hint = nullptr;
    PlainButton* m_close = nullptr;
    QWidget* m_columns = nullptr;
    LearningGuideTopics* m_topics = nullptr;
    LearningGuideLesson* m_pane = nullptr;
    PlainButton* m_back = nullptr;
    FormAction* m_settings = nullptr;
    FormAction* m_create = nullptr;
    PlainButton* m_section = nullptr;
    FormAction* m_practice = nullptr;
    FormAction* m_main = nullptr;
    QWidget* m_quickHolder = nullptr;
    QPointer<Walkthrough> m_walkthrough;
};
