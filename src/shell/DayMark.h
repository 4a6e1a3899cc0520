#pragma once
// One day of the week column's strip: short weekday, day of the month and a dot for a day that
// holds something; tinted when it is the viewed day or today.

#include "design/WorkspaceSize.h"
#include "storage/Date.h"

#include <QAbstractButton>

class DayMark : public QAbstractButton {
    Q_OBJECT
  public:
    explicit DayMark(QWidget* parent = nullptr);

    /// Shows `day`; `selected` is the viewed day, `today` the model's today, `marked` a day
    /// that has begun or has a task.
    void setDay(const Date& day, bool selected, bool today, bool marked);
    void setMetrics(const WorkspaceSize& size);

    Date day() const { return m_day; }
    bool selected() const { return m_selected; }
    bool today() const { return m_today; }
    bool marked() const { return m_marked; }
    QString weekday() const { return m_weekday; }
    QString number() const { return m_number; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

  private:
    Date m_day;
    bool m_selected = false;
    bool m_today = false;
    bool m_marked = false;
    QString m_weekday;
    QString m_number;
    WorkspaceSize m_size;
};
