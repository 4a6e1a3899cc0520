#pragma once
// The side column of a wide reading pane: the viewed day's week with its marks and intention,
// the open promises, the inbox and the evening lines of the week's other days. Every element
// is a shortcut; the column writes nothing.

#include "design/PageView.h"
#include "design/WorkspaceSize.h"
#include "storage/Date.h"
#include "storage/Entry.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class ClampedLabel;
class DayMark;
class Divider;
class Model;
class PlainButton;
class Follower;
class QLabel;
class RowButton;
class SidebarIcon;
class SymbolView;

class WeekCompanion : public QWidget, public PageView {
    Q_OBJECT
  public:
    explicit WeekCompanion(Model* model, QWidget* parent = nullptr);

    void setMetrics(const WorkspaceSize& size) override;
    void sync();
    const Follower* follower() const { return m_follower; }

    /// At most three rows each: promises, captures, evening lines.
    static constexpr int rowLimit = 3;

    // What the column shows, for tests.
    bool weekShown() const;
    QString rangeText() const;
    QList<DayMark*> days() const { return m_days; }
    /// The week's intention under "На этой неделе"; empty when not shown.
    QString weekText() const;
    bool promisesShown() const;
    /// Shown promise rows as "first line\nsecond line".
    QStringList promiseRows() const;
    bool inboxShown() const;
    QStringList captureRows() const;
    /// "Разобрать · N", empty when not shown.
    QString sortLink() const;
    bool inboxHintShown() const;
    bool journalShown() const;
    /// Shown evening-line rows as "weekday\nline".
    QStringList journalRows() const;
    /// How many of the dividers stand above the promise, inbox and journal sections.
    QList<bool> dividers() const;

    RowButton* weekHeader() const { return m_weekHeader; }
    RowButton* inboxHeader() const { return m_inboxHeader; }
    RowButton* captureButton() const { return m_plus; }
    PlainButton* sortButton() const { return m_sort; }
    QList<RowButton*> promiseButtons() const { return m_promiseRows; }
    QList<RowButton*> captureButtons() const { return m_captureRows; }
    QList<RowButton*> journalButtons() const { return m_journalRows; }

  private:
    void build();
    /// Every fixed text again, in the interface language now in effect.
    void syncTexts();
    RowButton* linesButton(int lines, ClampedLabel** first, ClampedLabel** second);
    void restyle();

    QPointer<Model> m_model;
    Follower* m_follower;
    WorkspaceSize m_size;

    RowButton* m_weekHeader;
    QLabel* m_range;
    SymbolView* m_chevron;
    QWidget* m_strip;
    QList<DayMark*> m_days;
    QLabel* m_weekCaption;
    ClampedLabel* m_weekText;

    Divider* m_promiseDivider;
    QWidget* m_promiseHeader;
    SymbolView* m_promiseSymbol;
    QLabel* m_promiseTitle;
    QList<RowButton*> m_promiseRows;
    QList<ClampedLabel*> m_promiseFirst;
    QList<ClampedLabel*> m_promiseSecond;
    QList<Entry> m_promises;

    Divider* m_inboxDivider;
    QWidget* m_inboxLine;
    RowButton* m_inboxHeader;
    SidebarIcon* m_inboxIcon;
    QLabel* m_inboxTitle;
    RowButton* m_plus;
    SymbolView* m_plusSymbol;
    QList<RowButton*> m_captureRows;
    QList<ClampedLabel*> m_captureTitles;
    QList<Entry> m_captures;
    PlainButton* m_sort;
    ClampedLabel* m_inboxHint;

    Divider* m_journalDivider;
    QLabel* m_journalCaption;
    QList<RowButton*> m_journalRows;
    QList<ClampedLabel*> m_journalDays;
    QList<ClampedLabel*> m_journalLines;
    QList<Date> m_journalDates;
};
