#pragma once
// The example day: one day of the sample person in three short steps (name a main task, tick
// it off, write a line about the evening) and a closing step. Everything typed here lives only
// in this view; its only effects are closing the tutorial panel and, over the welcome screen,
// asking for a new journal once the panel has closed.

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

class ClampedLabel;
class FormAction;
class Landscape;
class Follower;
class Model;
class PlainButton;
class QLabel;
class QLineEdit;
class QVariantAnimation;
class SymbolView;

/// The sample task as a row of the day: a circle to tick it off and its title, struck through
/// once done. The whole row takes the click.
class WalkthroughTaskRow : public QAbstractButton {
    Q_OBJECT
  public:
    explicit WalkthroughTaskRow(QWidget* parent = nullptr);

    static constexpr double fillOpacity = 0.08;

    void setTask(const QString& title, bool done);
    bool done() const { return m_done; }
    QString title() const;
    QString symbolName() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    SymbolView* m_symbol;
    ClampedLabel* m_title;
    bool m_done = false;
};

class Walkthrough : public QWidget {
    Q_OBJECT
  public:
    explicit Walkthrough(Model* model, QWidget* parent = nullptr);

    static constexpr int lastStep = 3;

    int step() const { return m_step; }
    QString task() const { return m_task; }
    bool done() const { return m_done; }
    QString note() const { return m_note; }
    /// Whether the step's next button may be pressed.
    bool canAdvance() const;
    /// True while the old step's content fades out and the new one in.
    bool fading() const;

    // The parts, for tests and the panel around.
    PlainButton* topicsButton() const { return m_topics; }
    PlainButton* closeButton() const { return m_close; }
    Landscape* header() const { return m_header; }
    QLabel* stepLine() const { return m_stepLine; }
    QLabel* title() const { return m_title; }
    QWidget* page(int step) const { return m_pages[step]; }
    QLineEdit* taskField() const { return m_taskField; }
    WalkthroughTaskRow* taskRow() const { return m_taskRow; }
    QLabel* dayLine() const { return m_dayLine; }
    QLineEdit* noteField() const { return m_noteField; }
    PlainButton* sampleButton() const { return m_sample; }
    ClampedLabel* closingTask() const { return m_closingTask; }
    ClampedLabel* closingNote() const { return m_closingNote; }
    FormAction* backButton() const { return m_back; }
    FormAction* nextButton() const { return m_next; }
    PlainButton* lessonsButton() const { return m_lessons; }
    FormAction* finishButton() const { return m_finish; }

  signals:
    /// Asks the host to show the list of topics again.
    void topicsRequested();
    /// A change of step finished fading (or was shown at once).
    void stepShown();

  private:
    QWidget* buildTop();
    QWidget* buildHeader();
    QWidget* buildPages();
    QWidget* buildMorning();
    QWidget* buildDay();
    QWidget* buildEvening();
    QWidget* buildClosing();
    QWidget* buildBar();
    void sync();
    /// Moves by `change` steps, within 0 to 3, releasing the keyboard focus first.
    void advance(int change);
    void pressDefault();
    void finish();
    void closePanel();
    void transition(int from);
    void endFade();

    QPointer<Model> m_model;
    Follower* m_follower = nullptr;
    int m_step = 0;
    QString m_task;
    bool m_done = false;
    QString m_note;

    PlainButton* m_topics = nullptr;
    PlainButton* m_close = nullptr;
    Landscape* m_header = nullptr;
    QLabel* m_stepLine = nullptr;
    QLabel* m_title = nullptr;
    QWidget* m_stage = nullptr;
    QWidget* m_pages[lastStep + 1] = {};
    QLabel* m_morningText = nullptr;
    QLineEdit* m_taskField = nullptr;
    QLabel* m_morningHint = nullptr;
    QLabel* m_dayLine = nullptr;
    WalkthroughTaskRow* m_taskRow = nullptr;
    QLabel* m_eveningText = nullptr;
    QLineEdit* m_noteField = nullptr;
    PlainButton* m_sample = nullptr;
    SymbolView* m_closingMark = nullptr;
    ClampedLabel* m_closingTask = nullptr;
    ClampedLabel* m_closingNote = nullptr;
    QLabel* m_closingText = nullptr;
    QLabel* m_footnote = nullptr;
    FormAction* m_back = nullptr;
    FormAction* m_next = nullptr;
    PlainButton* m_lessons = nullptr;
    FormAction* m_finish = nullptr;

    QVariantAnimation* m_fade = nullptr;
    QLabel* m_ghost = nullptr;
    int m_fadingTo = -1;
};
