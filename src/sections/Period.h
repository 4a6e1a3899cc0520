#pragma once
// The week, season and year pages: one view that plans the period holding the model's date,
// with its days, intention, goals and results. It writes nothing; every action navigates or
// opens a panel.

#include "design/RowsById.h"
#include "design/WorkspaceSize.h"
#include "storage/Date.h"
#include "storage/Entry.h"
#include "storage/Kind.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class ClampedLabel;
class Disclosure;
class Follower;
class FormAction;
class Glyph;
class Landscape;
class Model;
class PeriodDay;
class PeriodGoal;
class PlainButton;
class QLabel;
class QVBoxLayout;
class RowButton;
class Surface;

class Period : public QWidget {
    Q_OBJECT
  public:
    explicit Period(Model* m, QWidget* parent = nullptr);

    void setMetrics(const WorkspaceSize& size);

    /// At most this many stuck tasks are listed.
    static constexpr int stuckLimit = 10;

    bool week() const;
    bool season() const;
    Kind kind() const;
    /// The first day of the shown period.
    Date start() const;
    /// The shown period's key: the Monday, the season's first day or the year.
    QString key() const;
    QString title() const;
    /// Moves the model's date by `n` weeks, seasons or calendar years.
    void jump(int n);

    /// The period record, or a new unsaved one named after the key.
    Entry record() const;
    /// The active goals of the shown period, by title.
    QList<Entry> goals() const;
    /// The stuck tasks the page lists, in the task list's order.
    QList<Entry> stuckTasks() const;
    /// The question the intention card asks while the record has no body.
    QString question() const;

    /// Brings every part of the page up to date with the model.
    void sync();

    // What the page shows, for tests.
    QLabel* titleLabel() const { return m_title; }
    Glyph* backGlyph() const { return m_previousPeriod; }
    Glyph* forwardGlyph() const { return m_nextPeriod; }
    /// The seven cells, or none off the week page.
    QList<PeriodDay*> days() const;
    /// Last week's chosen outcome; empty when not shown.
    QString previousText() const;
    /// The stuck tasks' buttons shown now.
    QList<PlainButton*> stuckButtons() const;
    RowButton* intentionCard() const { return m_card; }
    QString intentionTitle() const;
    QString intentionText() const;
    QLabel* goalsHeading() const { return m_goalsHeading; }
    PlainButton* addButton() const { return m_add; }
    /// The hint of a week without goals, or null when not shown.
    QLabel* weekHint() const;
    /// The goal rows in their order.
    QList<PeriodGoal*> goalRows() const;
    /// The results text; empty when the card is not shown.
    QString reviewText() const;
    /// The totals disclosure, or null when not shown.
    Disclosure* totals() const;
    QString totalsText() const;
    /// The heading over the evening lines, or null when not shown.
    QLabel* journalHeading() const;
    /// The evening-line buttons shown now, in day order.
    QList<RowButton*> journalButtons() const;
    FormAction* finalButton() const { return m_final; }

  private:
    void build();
    void buildWeekParts();
    void syncWeek(const Entry& period);
    void syncGoals();
    void openEditor(const Entry& record);

    QPointer<Model> m_model;
    WorkspaceSize m_size;
    Follower* m_follower;
    QVBoxLayout* m_column;
    QLabel* m_title;
    Glyph* m_previousPeriod;
    Glyph* m_nextPeriod;
    QWidget* m_strip;
    QList<PeriodDay*> m_days;
    QLabel* m_previousHeading;
    QLabel* m_previous;
    QLabel* m_stuckHeading;
    QList<PlainButton*> m_stuck;
    QList<Entry> m_stuckShown;
    RowButton* m_card;
    Landscape* m_landscape;
    QLabel* m_cardTitle;
    ClampedLabel* m_intention;
    QWidget* m_cardContent;
    QLabel* m_goalsHeading;
    PlainButton* m_add;
    QLabel* m_hint;
    QWidget* m_goalList;
    RowsById<PeriodGoal> m_goalRows;
    Surface* m_reviewCard;
    QLabel* m_reviewHeading;
    QLabel* m_review;
    Disclosure* m_totals;
    QLabel* m_totalsText;
    QLabel* m_journalHeading;
    QList<RowButton*> m_journal;
    QList<QLabel*> m_journalDays;
    QList<QLabel*> m_journalLines;
    FormAction* m_final;
};
