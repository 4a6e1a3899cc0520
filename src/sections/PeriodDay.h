#pragma once
// One day cell of the week page's strip: weekday, day of the month and a dot per main task;
// today's cell is filled in pine.

#include "design/RowButton.h"
#include "design/WorkspaceSize.h"
#include "storage/Date.h"

class QLabel;

class PeriodDay : public RowButton {
    Q_OBJECT
  public:
    explicit PeriodDay(QWidget* parent = nullptr);

    /// At most this many dots, however many main tasks the day has.
    static constexpr int maxDots = 3;

    void setDay(const Date& day, bool today, int mainTasks);
    void setMetrics(const WorkspaceSize& size);

    const Date& day() const { return m_day; }
    bool today() const { return m_today; }
    int dots() const;
    QString weekdayText() const;
    QString dayText() const;
    /// The row the dots are drawn in; as high with no dot as with three.
    QWidget* dotRow() const { return m_dotRow; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Date m_day;
    bool m_today = false;
    int m_mainTasks = 0;
    QLabel* m_weekday;
    QLabel* m_number;
    QWidget* m_dotRow;
};
