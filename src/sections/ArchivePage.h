#pragma once
// The archive page: every archived record, ordered by title, each with "Вернуть".

#include "design/RowsById.h"
#include "storage/Entry.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class ClampedLabel;
class Follower;
class PlainButton;
class QLabel;
class QVBoxLayout;
class SectionRow;
class Sections;

class ArchivePage : public QWidget {
    Q_OBJECT
  public:
    explicit ArchivePage(Sections* host, QWidget* parent = nullptr);

    ClampedLabel* note() const { return m_note; }
    QLabel* emptyLine() const { return m_empty; }
    /// The rows shown, in order.
    QList<SectionRow*> rows() const;
    /// The "Вернуть" button of the record's row, or null when it is not shown.
    PlainButton* restoreButton(const QString& id) const;
    PlainButton* moreLink() const { return m_more; }
    void flush();

  private:
    void sync();

    QPointer<Sections> m_host;
    Follower* m_follower;
    QVBoxLayout* m_layout;
    ClampedLabel* m_note;
    QLabel* m_empty;
    QWidget* m_rowsBox;
    QVBoxLayout* m_rowsLayout;
    RowsById<QWidget> m_rows;
    PlainButton* m_more;
};
