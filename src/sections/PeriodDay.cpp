// The week strip's day cell.
#include "sections/PeriodDay.h"

#include "design/Color.h"
#include "design/ThemedPalette.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace {
constexpr int kPadding = 10;
constexpr int kSpacing = 5;
constexpr int kDot = 5;
constexpr int kDotSpacing = 3;
constexpr int kDotRowHeight = 6;
constexpr Color kTodayText = Color::hex(0xFFFFFF);

/// The dots of a cell, centred, in the cell's text colour.
class Dots : public QWidget {
  public:
    Dots(const PeriodDay* cell, QWidget* parent) : QWidget(parent), m_cell(cell) {
        setFixedHeight(kDotRowHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        // The count is read from the cell at each paint, so a change needs only a repaint, not a
        // call to this widget.
        const int n = m_cell->dots();
        if (n == 0) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(palette().color(QPalette::WindowText));
        // Gaps lie only between dots: three dots take 3 * 5 + 2 * 3 = 21, so in a row 60 wide the
        // first starts at 19.5.
        const int width = n * kDot + (n - 1) * kDotSpacing;
        double x = (this->width() - width) / 2.0;
        const double y = (height() - kDot) / 2.0;
        for (int i = 0; i < n; ++i, x += kDot + kDotSpacing)
            p.drawEllipse(QRectF(x, y, kDot, kDot));
    }

  private:
    const PeriodDay* m_cell;
};
} // namespace

PeriodDay::PeriodDay(QWidget* parent) : RowButton(Qt::Vertical, parent) {
    box()->setContentsMargins(0, kPadding, 0, kPadding);
    box()->setSpacing(kSpacing);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_weekday = new QLabel(this);
    m_weekday->setAlignment(Qt::AlignCenter);
    m_number = new QLabel(this);
    m_number->setAlignment(Qt::AlignCenter);
    // The cell is both parent and data source, so the pointer held by the dots stays valid for as
    // long as they are painted.
    m_dotRow = new Dots(this, this);
    add(m_weekday);
    add(m_number);
    add(m_dotRow);
    setForeground(this, Color::ink);
}

// Reused whenever the week changes, so it resets text, colour and count together. The date is kept
// for day(), which the strip's click handler reads.
void PeriodDay::setDay(const Date& day, bool today, int mainTasks) {
    m_day = day;
    m_today = today;
    m_mainTasks = mainTasks;
    m_weekday->setText(day.displayDate(QStringLiteral("EE")));
    m_number->setText(day.displayDate(QStringLiteral("d")));
    setAccessibleName(day.displayDate(QStringLiteral("EEEE, d MMMM")));
    setForeground(this, today ? kTodayText : Color::ink);
    update();
    // The dot row paints from the cell's count, so it is asked to repaint too.
    m_dotRow->update();
}

void PeriodDay::setMetrics(const WorkspaceSize& size) {
    m_number->setFont(size.font(18, QFont::DemiBold));
}

// Five main tasks give 3 dots; the stored count stays 5.
int PeriodDay::dots() const {
    return std::min(m_mainTasks, maxDots);
}

QString PeriodDay::weekdayText() const {
    return m_weekday->text();
}

QString PeriodDay::dayText() const {
    return m_number->text();
}

// The background goes first so that the base class paints over it.
void PeriodDay::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush((m_today ? Color::pine : Color::rail).resolved());
    p.drawRoundedRect(QRectF(rect()), radius, radius);
    // Only one painter may be active on a widget at a time, so this one ends before the base class
    // starts its own painting.
    p.end();
    RowButton::paintEvent(event);
}
