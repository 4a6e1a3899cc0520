#pragma once
// The working day of the day page: the intention header, the morning card, one hint card,
// the main tasks with the focus button, the other tasks, the task field, the evening block
// and, in the demo, a guiding line.

#include "design/WorkspaceSize.h"
#include "storage/Entry.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class ClampedLabel;
class FirstHint;
class FormAction;
class Landscape;
class Model;
class MorningBridge;
class Divider;
class QLabel;
class QVBoxLayout;
class ReflectionPrompt;
class RowButton;
class Surface;
class SymbolLabel;
class TaskField;
class TaskRows;

/// What the page keeps across days and hands to its working day on every pass.
struct DayPageState {
    int count = 80;       ///< how many of the other tasks are listed
    QString dismissedDay; ///< day key on which the reflection prompt was put away
    bool tips = true;     ///< the "tips" setting
    bool guidance = true; ///< the "guidance" setting
};

class WorkingDay : public QWidget {
    Q_OBJECT
  public:
    WorkingDay(Model* model, QWidget* parent = nullptr);

    void setMetrics(const WorkspaceSize& size);
    void sync(const DayPageState& state);

    /// The candidate of the focus button: the first open main task, else the first open task.
    static std::optional<Entry> focusCandidate(const QList<Entry>& tasks);

    RowButton* intentionButton() const { return m_intentionButton; }
    ClampedLabel* intention() const { return m_intention; }
    MorningBridge* bridge() const { return m_bridge; }
    ReflectionPrompt* prompt() const { return m_prompt; }
    FirstHint* firstHint() const { return m_firstHint; }
    Surface* stopCard() const { return m_stopCard; }
    SymbolLabel* stopLabel() const { return m_stopLabel; }
    QLabel* stopQuestion() const { return m_stopQuestion; }
    FormAction* moveButton() const { return m_move; }
    FormAction* keepButton() const { return m_keep; }
    QLabel* mainCount() const { return m_mainCount; }
    FormAction* focusButton() const { return m_focus; }
    TaskRows* mains() const { return m_mains; }
    QLabel* starHint() const { return m_starHint; }
    QWidget* othersBlock() const { return m_othersBlock; }
    TaskRows* others() const { return m_others; }
    FormAction* showMore() const { return m_showMore; }
    TaskField* field() const { return m_field; }
    QWidget* eveningBlock() const { return m_evening; }
    QLabel* eveningQuestion() const { return m_eveningQuestion; }
    FormAction* eveningButton() const { return m_eveningButton; }
    QLabel* demoLine() const { return m_demo; }

  signals:
    void moreRequested();
    void stayRequested();

  private:
    void buildHeader(QVBoxLayout* page);
    void buildHints(QVBoxLayout* page);
    void buildMains(QVBoxLayout* page);
    void buildOthers(QVBoxLayout* page);
    void buildEvening(QVBoxLayout* page);
    void placeField(bool inMains);
    void syncStopCard(const std::optional<Entry>& task, const std::optional<qint64>& left);

    QPointer<Model> m_model;
    WorkspaceSize m_size;
    std::optional<Entry> m_candidate;
    std::optional<Entry> m_suggestion;

    RowButton* m_intentionButton = nullptr;
    Landscape* m_landscape = nullptr;
    SymbolLabel* m_intentionLabel = nullptr;
    ClampedLabel* m_intention = nullptr;
    MorningBridge* m_bridge = nullptr;
    ReflectionPrompt* m_prompt = nullptr;
    FirstHint* m_firstHint = nullptr;
    Surface* m_stopCard = nullptr;
    SymbolLabel* m_stopLabel = nullptr;
    QLabel* m_stopQuestion = nullptr;
    FormAction* m_move = nullptr;
    FormAction* m_keep = nullptr;
    QWidget* m_mainsBlock = nullptr;
    QVBoxLayout* m_mainsLayout = nullptr;
    QLabel* m_mainTitle = nullptr;
    QLabel* m_mainCount = nullptr;
    FormAction* m_focus = nullptr;
    TaskRows* m_mains = nullptr;
    QLabel* m_starHint = nullptr;
    QWidget* m_othersBlock = nullptr;
    QVBoxLayout* m_othersLayout = nullptr;
    QLabel* m_othersTitle = nullptr;
    TaskRows* m_others = nullptr;
    FormAction* m_showMore = nullptr;
    TaskField* m_field = nullptr;
    QWidget* m_evening = nullptr;
    Divider* m_eveningDivider = nullptr;
    SymbolLabel* m_eveningLabel = nullptr;
    QLabel* m_eveningQuestion = nullptr;
    FormAction* m_eveningButton = nullptr;
    QLabel* m_demo = nullptr;
};
