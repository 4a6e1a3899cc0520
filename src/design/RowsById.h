#pragma once
// The row widgets of a list of records, kept by record id across syncs: a record that stays
// keeps its widget (and with it focus and hover), a new one gets a new widget, and the widgets
// of records no longer listed are deleted.

#include "storage/Entry.h"

#include <QHash>
#include <QList>
#include <QVBoxLayout>

template <typename Row> class RowsById {
  public:
    /// Places a row for each record of `records` in order at the top of `layout`: the kept row
    /// of its id brought up to date with `update(row, record)`, else one made by `make(record)`.
    template <typename Make, typename Update>
    void sync(QVBoxLayout* layout, const QList<Entry>& records, Make make, Update update) {
        QHash<QString, Row*> kept;
        for (qsizetype i = 0; i < records.size(); ++i) {
            const Entry& record = records[i];
            Row* row = m_rows.take(record.id());
            if (row)
                update(row, record);
            else
                row = make(record);
            kept.insert(record.id(), row);
            layout->removeWidget(row);
            layout->insertWidget(int(i), row);
            row->show();
        }
        for (Row* stale : std::as_const(m_rows))
            delete stale;
        m_rows = kept;
    }

    Row* value(const QString& id) const { return m_rows.value(id); }
    /// The id of the record `row` shows, empty for a row not kept here.
    QString key(Row* row) const { return m_rows.key(row); }
    QList<Row*> all() const { return m_rows.values(); }

  private:
    QHash<QString, Row*> m_rows;
};
