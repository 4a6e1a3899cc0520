// A page's navigation mark drawn as a line that scales with the text size.
#include "design/SidebarIcon.h"

#include "design/Accessibility.h"
#include "design/Color.h"
#include "design/Symbols.h"

#include <QPainter>

// Paints one navigation mark as a stroked path, centred in a widget of fixed size policy. The
// setters store page, size and prominence and skip the repaint when nothing visible changes.
// side() is the common source for the line width, the mark's square and the size hint. Colour and
// contrast are read at each paint, so no derived value is kept.
SidebarIcon::SidebarIcon(std::optional<Page> page, QWidget* parent)
    : QWidget(parent), m_page(page) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The row's text names the page; the mark adds nothing for a screen reader.
    setAccessibleName(QString());
    setFocusPolicy(Qt::NoFocus);
}

void SidebarIcon::setPage(std::optional<Page> page) {
    if (page == m_page) return;
    m_page = page;
    update();
}

void SidebarIcon::setSize(const WorkspaceSize& size) {
    // Only the unit affects the drawing, so a size with the same unit is stored without a new
    // layout or repaint.
    if (size.unit() == m_size.unit()) {
        m_size = size;
        return;
    }
    m_size = size;
    updateGeometry();
    update();
}

void SidebarIcon::setProminent(bool prominent) {
    if (prominent == m_prominent) return;
    m_prominent = prominent;
    update();
}

double SidebarIcon::side() const {
    return base * m_size.unit();
}

double SidebarIcon::lineWidth() const {
    const bool contrast = Accessibility::shared().increasedContrast();
    return (contrast ? Symbols::contrastLineFraction : Symbols::lineFraction) * side();
}

QColor SidebarIcon::color() const {
    return m_prominent ? QColor(Qt::white) : Color::greenInk.resolved();
}

QRectF SidebarIcon::markRect() const {
    const double s = side();
    return QRectF((width() - s) / 2, (height() - s) / 2, s, s);
}

QSize SidebarIcon::sizeHint() const {
    const int s = int(std::ceil(side()));
    return {s, s};
}

void SidebarIcon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = markRect();
    // The path is built in a square at the origin, so the painter first moves to the mark's
    // corner: in a 21 × 21 widget at unit 1 that is (2, 2).
    p.translate(r.topLeft());
    p.setPen(Symbols::linePen(color(), lineWidth()));
    p.setBrush(Qt::NoBrush);
    p.drawPath(NavigationMark{m_page}.path(QRectF(QPointF(0, 0), r.size())));
}
