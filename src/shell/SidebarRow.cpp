// One row of the sidebar.
#include "shell/SidebarRow.h"

#include "design/ClampedLabel.h"
#include "design/Color.h"
#include "design/ShellSizes.h"
#include "design/SidebarIcon.h"
#include "design/Symbols.h"
#include "design/ThemedPalette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

// Builds one sidebar row as a button whose icon, title and count are child widgets in a horizontal
// layout, while the selection shape and the chevron are painted by the row itself. The style
// decides the margins, the minimum height and whether a selection is accepted. Setters store their
// state and then call placeChildren() for margins, restyle() for fonts and colours, or update()
// for a repaint. The children must exist before placeChildren() and restyle() run, so the
// constructor calls those last.
SidebarRow::SidebarRow(std::optional<Page> mark, const QString& title, Style style, QWidget* parent)
    : QAbstractButton(parent), m_mark(mark), m_style(style) {
    setText(title);
    setAccessibleName(title);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* layout = new QHBoxLayout(this);
    m_icon = new SidebarIcon(mark, this);
    m_title = new ClampedLabel(title, 1, this);
    m_count = new QLabel(this);
    m_count->hide();
    // The children let mouse events through, so a press on the icon or the text reaches the row,
    // whose hitButton() accepts its whole rectangle.
    for (QWidget* child : {static_cast<QWidget*>(m_icon), static_cast<QWidget*>(m_title),
                           static_cast<QWidget*>(m_count)})
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(m_icon, 0, Qt::AlignVCenter);
    layout->addWidget(m_title, 1, Qt::AlignVCenter);
    layout->addSpacing(4); // the flexible space between title and count is at least 4 points
    layout->addWidget(m_count, 0, Qt::AlignVCenter);
    placeChildren();
    restyle();
}

void SidebarRow::setIndented(bool indented) {
    if (indented == m_indented) return;
    m_indented = indented;
    placeChildren();
}

// Margins are recomputed from the style and the indent, not adjusted step by step, so repeated
// calls don't add up. A disclosure row reserves extra room on the right because its chevron is
// painted, and the layout doesn't know about it.
void SidebarRow::placeChildren() {
    const int inset = m_style == Style::link ? 0 : ShellSizes::sidebarRowInset;
    const int leading = inset + (m_indented ? ShellSizes::sidebarGroupIndent : 0);
    const int trailing =
        inset + (m_style == Style::disclosure ? ShellSizes::sidebarChevronRoom : 0);
    layout()->setContentsMargins(leading, 0, trailing, 0);
}

QString SidebarRow::title() const {
    return m_title->text();
}

// The title lives in three places, the button's text, the accessible name and the visible label,
// and they have to change together.
void SidebarRow::setTitle(const QString& title) {
    setText(title);
    setAccessibleName(title);
    m_title->setText(title);
}

QString SidebarRow::count() const {
    return m_count->isHidden() ? QString() : m_count->text();
}

void SidebarRow::setCount(const QString& count) {
    m_count->setText(count);
    m_count->setVisible(!count.isEmpty());
}

void SidebarRow::setSelected(bool selected) {
    if (m_style == Style::link || selected == m_selected) return;
    m_selected = selected;
    restyle();
    update();
}

void SidebarRow::setOpen(bool open) {
    if (open == m_open) return;
    m_open = open;
    update();
}

// Both fonts derive from the size, so restyle() comes before updateGeometry() asks the parent
// layout to read the new size hint.
void SidebarRow::setMetrics(const WorkspaceSize& size) {
    m_size = size;
    m_icon->setSize(size);
    restyle();
    updateGeometry();
}

// Rounds up so that a scaled row is never lower than its exact height: a unit of 1.1 gives 28.6,
// so 29.
int SidebarRow::minimumRowHeight() const {
    return m_style == Style::link ? 0 : int(std::ceil(26 * m_size.unit()));
}

void SidebarRow::setTextSize(double points) {
    m_textSize = points;
    restyle();
    updateGeometry();
}

void SidebarRow::restyle() {
    m_title->setFont(m_size.font(m_textSize));
    m_count->setFont(m_size.font(11, QFont::Medium));
    m_icon->setProminent(m_selected);
    if (m_selected) {
        setForeground(m_title, Color::white);
        setForeground(m_count, Color::white);
    } else {
        setForeground(m_title, Color::ink);
        setForeground(m_count, Color::secondary);
    }
}

QSize SidebarRow::sizeHint() const {
    QSize hint = layout()->totalSizeHint();
    if (m_style != Style::link) hint.setHeight(std::max(hint.height(), minimumRowHeight()));
    return hint;
}

// The width may shrink to what the layout allows, but the height stays that of sizeHint(), so the
// row's minimum is respected here too.
QSize SidebarRow::minimumSizeHint() const {
    QSize hint = layout()->totalMinimumSize();
    hint.setHeight(sizeHint().height());
    return hint;
}

void SidebarRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_selected) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), ShellSizes::sidebarSelectionRadius,
                             ShellSizes::sidebarSelectionRadius);
        painter.fillPath(shape, Color::pine.resolved());
    }
    if (m_style == Style::disclosure) {
        // The box ends at the row's inset from the right edge and is centred vertically. With a
        // width of 200, an inset of 10 and a side of 8 it spans 182 to 190.
        const double side = Symbols::side(m_title->font()) * 0.8;
        const QRectF box(width() - ShellSizes::sidebarRowInset - side, (height() - side) / 2, side,
                         side);
        Symbols::paint(painter,
                       m_open ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"),
                       box, Color::secondary.resolved());
    }
}
