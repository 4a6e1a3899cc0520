// A row that falls back to a column when it does not fit.
#include "day/FitLayout.h"

#include <QWidget>

#include <algorithm>

// A row of items that turns into a column when the width is too small; both measuring and placing
// go through arrange(), so the height reported for a width is the height used at that width.
FitLayout::FitLayout(int rowSpacing, int columnSpacing, QWidget* parent)
    : QLayout(parent), m_rowSpacing(rowSpacing), m_columnSpacing(columnSpacing) {
    // arrange() uses the whole rect and subtracts no margins, so they are set to zero here.
    setContentsMargins(0, 0, 0, 0);
}

// The layout owns the items added to it; one handed out by takeAt() has left the list and belongs
// to the caller.
FitLayout::~FitLayout() {
    qDeleteAll(m_items);
}

void FitLayout::addItem(QLayoutItem* item) {
    m_items.append(item);
}

QLayoutItem* FitLayout::takeAt(int index) {
    if (index < 0 || index >= m_items.size()) return nullptr;
    return m_items.takeAt(index);
}

// Items of hidden widgets report themselves empty, so they take neither room nor spacing.
QList<QLayoutItem*> FitLayout::visibleItems() const {
    QList<QLayoutItem*> out;
    for (QLayoutItem* item : m_items)
        if (!item->isEmpty()) out.append(item);
    return out;
}

int FitLayout::rowWidth() const {
    const auto items = visibleItems();
    int w = 0;
    for (QLayoutItem* item : items)
        w += item->sizeHint().width();
    // Three items 50 wide with spacing 10 need 170; the max keeps an empty row at 0 instead of a
    // negative width.
    return w + m_rowSpacing * std::max(0, int(items.size()) - 1);
}

QSize FitLayout::sizeHint() const {
    const auto items = visibleItems();
    int h = 0;
    for (QLayoutItem* item : items)
        h = std::max(h, item->sizeHint().height());
    return {rowWidth(), h};
}

// The column is the narrowest form, so the widest minimum among the items sets the width.
QSize FitLayout::minimumSize() const {
    int w = 0;
    for (QLayoutItem* item : visibleItems())
        w = std::max(w, item->minimumSize().width());
    return {w, heightForWidth(w)};
}

int FitLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

void FitLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

// Returns the height used; with apply false it only measures and leaves the items and m_horizontal
// untouched.
int FitLayout::arrange(const QRect& rect, bool apply) const {
    const auto items = visibleItems();
    const bool fits = rowWidth() <= rect.width();
    if (apply) m_horizontal = fits;
    if (fits) {
        int h = 0;
        for (QLayoutItem* item : items)
            h = std::max(h, item->sizeHint().height());
        int x = rect.x();
        for (QLayoutItem* item : items) {
            const QSize s = item->sizeHint();
            if (apply)
                item->setGeometry(QRect(x, rect.y() + (h - s.height()) / 2, s.width(), s.height()));
            x += s.width() + m_rowSpacing;
        }
        return h;
    }
    int y = rect.y();
    for (QLayoutItem* item : items) {
        const QSize s = item->sizeHint();
        const int w = std::min(s.width(), rect.width());
        const int h = item->hasHeightForWidth() ? item->heightForWidth(w) : s.height();
        if (apply) item->setGeometry(QRect(rect.x(), y, w, h));
        y += h + m_columnSpacing;
    }
    // The loop adds spacing after the last item too, so it is taken off: heights 20 and 30 with
    // spacing 8 advance y by 66 and give 58.
    return std::max(0, y - rect.y() - (items.isEmpty() ? 0 : m_columnSpacing));
}
