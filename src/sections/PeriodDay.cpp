// The week strip's day cell.
#include "sections/PeriodDay.h"

#include "design/Color.h"
#include "design/SectionSizes.h"
#include "design/ThemedPalette.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace {

/// The dots of a cell, centred, in the cell's text colour.
class Dots : public QWidget {
  public:
    Dots(const PeriodDay* cell, QWidget* parent) : QWidget(parent), m_cell(cell) {
        // The height is fixed whatever the count, so a cell does not change its height when its
        // first dot appears.
        setFixedHeight(SectionSizes::periodDayDotRowHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        const int n = m_cell->dots();
        if (n == 0) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // Read at each paint, so the dots follow whatever text colour the palette holds by then.
        p.setBrush(palette().color(QPalette::WindowText));
        // n dots have n - 1 gaps between them: three dots take three diameters and two gaps, one
        // dot takes no gap.
        const int width =
            n * SectionSizes::periodDayDot + (n - 1) * SectionSizes::periodDayDotSpacing;
        double x = (this->width() - width) / 2.0;
        const double y = (height() - SectionSizes::periodDayDot) / 2.0;
        for (int i = 0; i < n;
             ++i, x += SectionSizes::periodDayDot + SectionSizes::periodDayDotSpacing)
            p.drawEllipse(QRectF(x, y, SectionSizes::periodDayDot, SectionSizes::periodDayDot));
    }

  private:
    // Not owned: the cell is also this widget's parent, so it outlives the row.
    const PeriodDay* m_cell;
};
} // namespace

PeriodDay::PeriodDay(QWidget* parent) : RowButton(Qt::Vertical, parent) {
    box()->setContentsMargins(0, SectionSizes::periodDayPadding, 0, SectionSizes::periodDayPadding);
    box()->setSpacing(SectionSizes::periodDaySpacingInside);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_weekday = new QLabel(this);
    m_weekday->setAlignment(Qt::AlignCenter);
    m_number = new QLabel(this);
    m_number->setAlignment(Qt::AlignCenter);
    // The cell is passed twice, as the source of the count and as the parent.
    m_dotRow = new Dots(this, this);
    add(m_weekday);
    add(m_number);
    add(m_dotRow);
    setForeground(this, Color::ink);
}

void PeriodDay::setDay(const Date& day, bool today, int mainTasks) {
    m_day = day;
    m_today = today;
    // The full count is kept; dots() cuts it for display.
    m_mainTasks = mainTasks;
    m_weekday->setText(day.displayDate(QStringLiteral("EE")));
    m_number->setText(day.displayDate(QStringLiteral("d")));
    setAccessibleName(day.displayDate(QStringLiteral("EEEE, d MMMM")));
    setForeground(this, today ? Color::white : Color::ink);
    update();
    // The row reads dots() only while painting, so a new count shows after a repaint and not
    // before.
    m_dotRow->update();
}

void PeriodDay::setMetrics(const WorkspaceSize& size) {
    m_number->setFont(size.font(18, QFont::DemiBold));
}

int PeriodDay::dots() const {
    // Five main tasks give 3 dots, two give 2.
    return std::min(m_mainTasks, maxDots);
}

QString PeriodDay::weekdayText() const {
    return m_weekday->text();
}

QString PeriodDay::dayText() const {
    return m_number->text();
}

void PeriodDay::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush((m_today ? Color::pine : Color::rail).resolved());
    p.drawRoundedRect(QRectF(rect()), SectionSizes::periodDayRadius, SectionSizes::periodDayRadius);
    // Ended before the base class paints, since Qt allows one active painter on a widget at a
    // time. The fill comes first so that it lies under whatever the base draws.
    p.end();
    RowButton::paintEvent(event);
}
