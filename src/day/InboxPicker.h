#pragma once
// The popover of the first-day form that puts one inbox capture on the viewed day: a filter
// field over the list of open captures.

#include "storage/Entry.h"

#include <QFrame>
#include <QPointer>

class Model;
class QLabel;
class QLineEdit;
class QListWidget;

class InboxPicker : public QFrame {
    Q_OBJECT
  public:
    InboxPicker(Model* model, QWidget* parent = nullptr);

    /// Empties the filter and shows the popover under `anchor`.
    void open(QWidget* anchor);
    /// Lists the captures that match the filter and enables them unless the model saves.
    void sync();

    /// The open captures whose title holds the trimmed filter, ignoring case, in inbox order.
    static QList<Entry> matches(const QList<Entry>& inbox, const QString& filter);

    QLabel* headline() const { return m_headline; }
    QLineEdit* search() const { return m_search; }
    QListWidget* list() const { return m_list; }
    QLabel* empty() const { return m_empty; }

  signals:
    void picked(const Entry& capture);

  private:
    QPointer<Model> m_model;
    QList<Entry> m_shown;
    QLabel* m_headline;
    QLineEdit* m_search;
    QLabel* m_empty;
    QListWidget* m_list;
};
