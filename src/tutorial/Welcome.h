#pragma once
// The first screen while no journal is open: the program introduced over a panorama, three
// ways on (create a journal, take the tutorial, open a journal) and the first-steps setting.
// On the very first visit of an installation the parts arrive one after another, once.

#include "design/PageView.h"
#include "design/WorkspaceSize.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class AppIcon;
class FormAction;
class Follower;
class Model;
class PlainButton;
class QBoxLayout;
class QCheckBox;
class QLabel;
class QScrollArea;
class QVariantAnimation;
class SpacedText;
class WelcomePanorama;

class Welcome : public QWidget, public PageView {
    Q_OBJECT
  public:
    explicit Welcome(Model* m, QWidget* parent = nullptr);
    ~Welcome() override;

    void setMetrics(const WorkspaceSize& size) override;
    const WorkspaceSize& metrics() const { return m_size; }

    /// Runs `work` after `seconds` unless the screen is gone; tests replace it to drive the
    /// entrance's two waits.
    std::function<void(double seconds, std::function<void()> work)> after;

    /// The waits of the entrance: before the parts start, and until the entrance is over.
    static constexpr double enterDelay = 0.035;
    static constexpr double entranceLength = 1.55;
    /// Each part's delay and rise: name row, title, subtitle, example.
    static constexpr double arrivalDelays[4] = {0, 0.105, 0.225, 0.34};
    static constexpr double arrivalDistances[4] = {5, 13, 8, 9};
    static constexpr double arrivalSeconds = 0.6;

    bool firstVisit() const { return m_firstVisit; }
    bool entered() const { return m_entered; }
    /// An entrance plays: a first visit with motion allowed and the model not busy.
    bool animating() const;
    /// How far each part (name row, title, subtitle, example) has arrived, 0 to 1.
    double arrival(int part) const { return m_arrival[part]; }

    FormAction* createButton() const { return m_create; }
    FormAction* tutorialButton() const { return m_tutorial; }
    PlainButton* openButton() const { return m_open; }
    QCheckBox* guidanceCheck() const { return m_guidance; }
    SpacedText* explanation() const { return m_explanation; }
    QLabel* titleLabel() const { return m_title; }
    WelcomePanorama* panorama() const { return m_panorama; }
    /// True while the actions stand in a row (false: in a column).
    bool actionsInRow() const;
    /// The top of the example part within the scrolled content, and the content's height.
    int examplePosition() const;
    int contentHeight() const;

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildIntroduction(QWidget* canvas);
    void buildExample(QWidget* canvas);
    void beginEntrance();
    void enter();
    void finishEntrance();
    void syncAnimating();
    void setArrival(int part, double value);
    void sync();
    void restyle();
    void relayout();
    int introductionHeight(int width) const;
    int exampleHeight(int width) const;

    Model* m_model;
    Follower* m_follower = nullptr;
    /// Whether the colours were last chosen for the night.
    bool m_styledNight = false;
    WorkspaceSize m_size;
    bool m_firstVisit;
    bool m_entered = false;
    bool m_begun = false;
    bool m_wasAnimating = false;
    double m_arrival[4] = {1, 1, 1, 1};
    QVariantAnimation* m_arrivals[4] = {};
    QVariantAnimation* m_glowAnimation = nullptr;
    QVariantAnimation* m_veilAnimation = nullptr;

    QScrollArea* m_scroll;
    QWidget* m_canvas;
    QWidget* m_intro;
    WelcomePanorama* m_panorama;
    QWidget* m_nameRow;
    AppIcon* m_icon;
    QLabel* m_name;
    QLabel* m_title;
    SpacedText* m_subtitle;
    QWidget* m_example;
    QLabel* m_heading;
    SpacedText* m_explanation;
    QWidget* m_actions;
    QBoxLayout* m_actionsLayout;
    FormAction* m_create;
    FormAction* m_tutorial;
    PlainButton* m_open;
    QWidget* m_preferences;
    QBoxLayout* m_preferencesLayout;
    QCheckBox* m_guidance;
    QLabel* m_lock;
    QLabel* m_note;
};
