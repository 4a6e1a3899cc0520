#pragma once
// One goal of a period page: its title, its progress as text and as a bar; a tap opens it.

#include "design/RowButton.h"
#include "design/WorkspaceSize.h"
#include "storage/Entry.h"

#include <optional>

class QLabel;
class QProgressBar;

class PeriodGoal : public RowButton {
    Q_OBJECT
  public:
    explicit PeriodGoal(QWidget* parent = nullptr);

    /// Steps of the bar between empty and full.
    static constexpr int barSteps = 1000;

    void setGoal(const Entry& goal);
    const Entry& goal() const { return m_goal; }
    void setMetrics(const WorkspaceSize& size);

    /// "value / target unit" ("0" for an empty value); nothing without a target.
    static std::optional<QString> progressText(const Entry& goal);
    /// The bar's fraction, 0 to 1; nothing unless the target is a number above 0.
    static std::optional<double> fraction(const Entry& goal);

    QLabel* titleLabel() const { return m_title; }
    /// The progress text, hidden when the goal has no target.
    QLabel* progressLabel() const { return m_progress; }
    QProgressBar* bar() const { return m_bar; }

  private:
    Entry m_goal;
    QLabel* m_title;
    QLabel* m_progress;
    QProgressBar* m_bar;
};
