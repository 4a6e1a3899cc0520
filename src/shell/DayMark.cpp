// One day of the week column's strip.
#include "shell/DayMark.h"

#include "design/Color.h"
#include "design/ShellSizes.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

DayMark::DayMark(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true); // the checked state is the accessible "selected" trait
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

// The weekday and number are formatted once here and kept as text, so sizeHint and paintEvent only
// read them back.
void DayMark::setDay(const Date& day, bool selected, bool today, bool marked) {
    m_day = day;
    m_selected = selected;
    m_today = today;
    m_marked = marked;
    m_weekday = day.displayDate(QStringLiteral("EE"));
    m_number = day.displayDate(QStringLiteral("d"));
    // Painting reads m_selected rather than the checked state, so a click that toggles the button
    // leaves the tint alone until setDay runs again.
    setChecked(selected);
    const QString name = day.displayDate();
    setToolTip(name);
    setAccessibleName(name);
    update();
}

// Fonts and gaps both scale with the size, so the layout has to ask for the hint again; a repaint
// alone would keep the old height.
void DayMark::setMetrics(const WorkspaceSize& size) {
    m_size = size;
    updateGeometry();
    update();
}

QSize DayMark::sizeHint() const {
    const double u = m_size.unit();
    const QFontMetricsF weekday(m_size.font(12));
    const QFontMetricsF number(m_size.font(15, QFont::DemiBold));
    // These terms mirror the steps of y in paintEvent: 33 units of gaps and dot plus two line
    // heights. Change both together, or the dot is cut off or sits off balance.
    const double height =
        8 * u + weekday.height() + 6 * u + number.height() + 6 * u + 5 * u + 8 * u;
    const double width =
        std::max(weekday.horizontalAdvance(m_weekday), number.horizontalAdvance(m_number));
    return {int(std::ceil(width)), int(std::ceil(height))};
}

QSize DayMark::minimumSizeHint() const {
    // A width of 1 lets a narrow column squeeze the days below their text width, while the height
    // stays whole.
    return {1, sizeHint().height()};
}

void DayMark::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Selection wins over today: a day that is both gets pine with white ink, and mint shows only
    // on an unselected today.
    if (m_selected || m_today) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), ShellSizes::dayMarkRadius, ShellSizes::dayMarkRadius);
        painter.fillPath(shape, (m_selected ? Color::pine : Color::mint).resolved());
    }
    const QColor ink = (m_selected ? Color::white : Color::ink).resolved();
    const double u = m_size.unit();
    const QFont weekdayFont = m_size.font(12);
    const QFont numberFont = m_size.font(15, QFont::DemiBold);
    const QFontMetricsF weekday(weekdayFont);
    const QFontMetricsF number(numberFont);
    double y = 8 * u;
    painter.setPen(ink);
    painter.setFont(weekdayFont);
    painter.drawText(QRectF(0, y, width(), weekday.height()), Qt::AlignHCenter | Qt::AlignVCenter,
                     m_weekday);
    y += weekday.height() + 6 * u;
    painter.setFont(numberFont);
    painter.drawText(QRectF(0, y, width(), number.height()), Qt::AlignHCenter | Qt::AlignVCenter,
                     m_number);
    y += number.height() + 6 * u;
    // The dot keeps its room when the day holds nothing, so the strip never changes height.
    if (m_marked) {
        const double side = 5 * u;
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawEllipse(QRectF((width() - side) / 2, y, side, side));
    }
}
