#pragma once
// A list of record rows on a secondary page: the first `limit` rows of the host, then the
// show-more link. Rows are kept by record identity and updated in place.

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "design/RowsById.h"
#include "storage/Entry.h"

class PlainButton;
class QVBoxLayout;
class SectionRow;
class Sections;

class SectionList : public QWidget {
    Q_OBJECT
  public:
    explicit SectionList(Sections* host, QWidget* parent = nullptr);

    void setEntries(const QList<Entry>& entries);
    const QList<Entry>& entries() const { return m_entries; }

    /// The rows shown, in order.
    QList<SectionRow*> rows() const;
    PlainButton* moreLink() const { return m_more; }

  private:
    void sync();

    QPointer<Sections> m_host;
    QList<Entry> m_entries;
    RowsById<SectionRow> m_rows;
    QVBoxLayout* m_layout;
    PlainButton* m_more;
};
