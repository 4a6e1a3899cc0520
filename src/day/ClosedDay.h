/*
 * Presents one finished day as a single page assembled in sections, each build method receiving
 * the page's column layout. The day's record and tasks are held as values, while the model is
 * reached through a guarded pointer. Input arrives along three routes: setDay for the records,
 * setMetrics for sizes and sync for a refresh. The plan and edits sections have their own sync
 * helpers, which take a flag for today. The accessors hand out the child widgets themselves, so a
 * caller works on the live page.
 */
#pragma once
// A closed day: its evening line under a night header, the intention, the letter to self for
// the next morning, the day's tasks, a glance at tomorrow's plan, and the ways back.

#include "design/WorkspaceSize.h"
#include "storage/Entry.h"

#include <QList>
#include <QPointer>
#include <QWidget>

// Forward declarations are enough for types used only through pointers; WorkspaceSize and Entry
// are stored by value and need their full headers.
class ClampedLabel;
class Disclosure;
class FitLayout;
class FormAction;
class Landscape;
class Model;
class PlainButton;
class QLabel;
class QVBoxLayout;
class RowButton;
class Surface;
class SymbolLabel;
class TaskRows;

class ClosedDay : public QWidget {
    Q_OBJECT
  public:
    ClosedDay(Model* model, const Entry& day, const QList<Entry>& tasks, QWidget* parent = nullptr);

    /// The viewed day's record and its tasks as the page read them on this pass.
    void setDay(const Entry& day, const QList<Entry>& tasks);
    void setMetrics(const WorkspaceSize& size);
    void sync();

    QLabel* eveningLine() const { return m_line; }
    RowButton* intentionCard() const { return m_intentionCard; }
    Surface* letterCard() const { return m_letterCard; }
    QLabel* letterText() const { return m_letterText; }
    PlainButton* letterEdit() const { return m_letterEdit; }
    PlainButton* invitation() const { return m_invitation; }
    Disclosure* taskGroup() const { return m_taskGroup; }
    TaskRows* taskRows() const { return m_rows; }
    FormAction* showMore() const { return m_showMore; }
    Disclosure* plan() const { return m_plan; }
    // Returns a copy of the list, but its pointers still refer to the live labels, so don't keep
    // them past the labels' lifetime.
    QList<ClampedLabel*> planTitles() const { return m_planTitles; }
    QLabel* planIntention() const { return m_planIntention; }
    PlainButton* openPlan() const { return m_openPlan; }
    FormAction* demoMorning() const { return m_demoMorning; }
    FormAction* changeOutcome() const { return m_changeOutcome; }
    PlainButton* intentionLink() const { return m_intentionLink; }
    PlainButton* returnButton() const { return m_return; }
    FitLayout* edits() const { return m_edits; }

    // Also the starting value of m_limit, which is therefore 80 in a new widget.
    static constexpr int step = 80;

  private:
    void buildHeader(QVBoxLayout* page);
    void buildLetter(QVBoxLayout* page);
    void buildTasks(QVBoxLayout* page);
    void buildPlan(QVBoxLayout* page);
    void buildEdits(QVBoxLayout* page);
    void syncPlan(bool today);
    void syncEdits(bool today);

    // Turns null when the model is destroyed, so test it before each use.
    QPointer<Model> m_model;
    WorkspaceSize m_size;
    Entry m_day;
    QList<Entry> m_tasks;
    int m_limit = step;

    // These pointers start null, so an accessor used before its section is built returns null.
    Landscape* m_header = nullptr;
    SymbolLabel* m_headerLabel = nullptr;
    QLabel* m_line = nullptr;
    RowButton* m_intentionCard = nullptr;
    SymbolLabel* m_intentionLabel = nullptr;
    QLabel* m_intention = nullptr;
    Surface* m_letterCard = nullptr;
    SymbolLabel* m_letterLabel = nullptr;
    PlainButton* m_letterEdit = nullptr;
    QLabel* m_letterText = nullptr;
    PlainButton* m_invitation = nullptr;
    Disclosure* m_taskGroup = nullptr;
    TaskRows* m_rows = nullptr;
    FormAction* m_showMore = nullptr;
    Disclosure* m_plan = nullptr;
    QLabel* m_planIntention = nullptr;
    QList<ClampedLabel*> m_planTitles;
    PlainButton* m_openPlan = nullptr;
    FitLayout* m_edits = nullptr;
    FormAction* m_demoMorning = nullptr;
    FormAction* m_changeOutcome = nullptr;
    PlainButton* m_intentionLink = nullptr;
    PlainButton* m_return = nullptr;
};
