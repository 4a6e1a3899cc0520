#pragma once
// The row widgets of a list of records, kept by record id across syncs: a record that stays
// keeps its widget (and with it focus and hover), a new one gets a new widget, and the widgets
// of records no longer listed go.
//
// A sync costs in proportion to the rows. Rows already in the list's order are left where they
// are; otherwise the layout is emptied from its end and filled again in order, the two ends
// where a box layout takes and adds an item at the same cost whatever its length. A row that
// goes leaves the layout at once and is deleted only back in the event loop, so a row may drop
// out of the list from inside its own click handler.

#include "storage/Entry.h"

#include <QBoxLayout>
#include <QHash>
#include <QList>
#include <QWidget>

#include <utility>

template <typename Row, typename Layout = QBoxLayout> class RowsById {
  public:
    /// Places a row for each record of `records` in order at the top of `layout` (items after
    /// the rows stay after them): the kept row of its id brought up to date with
    /// `update(row, record)`, else one made by `make(record)`.
    template <typename Make, typename Update>
    void sync(Layout* layout, const QList<Entry>& records, Make make, Update update) {
        QHash<QString, Row*> kept;
        kept.reserve(records.size());
        QList<Row*> order;
        order.reserve(records.size());
        QStringList ids;
        ids.reserve(records.size());
        for (const Entry& record : records) {
            const QString id = record.id();
            if (kept.contains(id)) continue; // one row per record
            Row* row = m_rows.take(id);
            if (row)
                update(row, record);
            else
                row = make(record);
            kept.insert(id, row);
            order.append(row);
            ids.append(id);
        }
        const QHash<QString, Row*> stale = std::exchange(m_rows, kept);
        // Showing a widget in a shown window lays out every layout above it at once; with the
        // list's layout off while rows come and go, the list is laid out once, afterwards.
        const bool enabled = layout->isEnabled();
        layout->setEnabled(false);
        if (!inPlace(layout, order)) place(layout, order, stale);
        for (Row* row : std::as_const(order))
            row->show();
        layout->setEnabled(enabled);
        layout->invalidate();
        m_order = order;
        m_ids = ids;
    }

    /// The row of the record with `id`, or none.
    Row* value(const QString& id) const { return m_rows.value(id); }
    /// The rows in the list's order.
    QList<Row*> rows() const { return m_order; }
    /// The ids of the listed records, in order.
    QStringList ids() const { return m_ids; }

  private:
    bool inPlace(Layout* layout, const QList<Row*>& order) const {
        if (order.size() != m_order.size() || layout->count() < order.size()) return false;
        for (qsizetype i = 0; i < order.size(); ++i)
            if (layout->itemAt(int(i))->widget() != order[i]) return false;
        return true;
    }

    void place(Layout* layout, const QList<Row*>& order, const QHash<QString, Row*>& stale) {
        // Everything after the old rows, taken from the end and put back after the new ones.
        struct Taken {
            QLayoutItem* item;
            int stretch;
        };
        QList<Taken> tail;
        while (layout->count() > m_order.size()) {
            const int last = layout->count() - 1;
            const int stretch = layout->stretch(last);
            tail.append({layout->takeAt(last), stretch});
        }
        // The old rows' items, kept for the rows that stay: adding a widget a layout has held
        // before makes the layout search itself for it, adding its item does not.
        QHash<QWidget*, QLayoutItem*> items;
        items.reserve(m_order.size());
        while (layout->count() > 0) {
            QLayoutItem* item = layout->takeAt(layout->count() - 1);
            items.insert(item->widget(), item);
        }
        if (!stale.isEmpty()) {
            // Out of the layout's widget while the layout holds none of the rows, so no search
            // of the layout follows each; deleted with the bin once events are handled again.
            auto* bin = new QWidget(layout->parentWidget());
            bin->hide();
            for (Row* row : stale) {
                delete items.take(row);
                row->setParent(bin);
            }
            bin->deleteLater();
        }
        for (Row* row : order) {
            if (QLayoutItem* item = items.take(row))
                layout->addItem(item);
            else
                layout->addWidget(row);
        }
        for (qsizetype i = tail.size() - 1; i >= 0; --i) {
            layout->addItem(tail[i].item);
            if (QLayout* sub = tail[i].item->layout()) sub->setParent(layout);
            if (tail[i].stretch != 0) layout->setStretch(layout->count() - 1, tail[i].stretch);
        }
    }

    QHash<QString, Row*> m_rows;
    QList<Row*> m_order;
    QStringList m_ids;
};
