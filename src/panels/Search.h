#pragma once
// The search panel: one field, a pause after the last keystroke, the search itself on a worker
// thread over a copy of the snapshot, and at most 100 rows of title and kind. A day opens its
// day page; any other record opens the editor in the same sheet.

#include "platform/Receiver.h"
#include "storage/Entry.h"
#include "storage/Snapshot.h"

#include <QList>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>

class ClampedLabel;
class FormAction;
class Follower;
class Model;
class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;
class RowButton;

class Search : public QWidget {
    Q_OBJECT
  public:
    /// What runs on the worker: the records of `snapshot` that match `query`.
    using Finder = std::function<QList<Entry>(const Snapshot& snapshot, const QString& query)>;

    /// Milliseconds between the last change of the query and the search.
    static constexpr int pause = 130;
    /// Lines made per turn of the event loop: a screenful at once, the rest in later turns,
    /// so that no turn holds the main thread for long.
    static constexpr int rowsPerTurn = 10;

    explicit Search(Model* m, QWidget* parent = nullptr);

    QString query() const;
    /// The records shown, in the order the search returned them.
    const QList<Entry>& results() const { return m_results; }
    QLineEdit* field() const { return m_field; }
    FormAction* closeButton() const { return m_close; }
    QLabel* noMatchLabel() const { return m_noMatch; }
    QLabel* goneLabel() const { return m_gone; }
    QScrollArea* list() const { return m_scroll; }
    /// The row of the result with that id, if shown.
    RowButton* row(const QString& id) const;
    /// How many rows show now (results whose lines are not made yet are not counted).
    int shownRows() const;
    /// The ids of the rows, top to bottom.
    QStringList rowIDs() const;
    /// The position of the chosen result (Up and Down in the field move it, Return opens it);
    /// -1 with no results.
    qsizetype selected() const { return m_selected; }

    /// Opens a result: a day record named by its date shows that day, any other record opens
    /// the editor on the record as the model holds it now.
    void open(const Entry& result);
    /// Shows `found` as the list: lines made for earlier lists take the new results in place.
    void install(const QList<Entry>& found);

    /// Replaces the search run on the worker (tests slow it down or count the runs).
    void setFinder(Finder finder) { m_finder = std::move(finder); }

  signals:
    /// A search's list was installed (not emitted for a dropped one or a blank query).
    void searched();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    /// One line of the list: the clickable title and kind and the divider under it. Lines are
    /// kept by position and show whichever result stands there.
    struct Row {
        QWidget* frame = nullptr;
        RowButton* button = nullptr;
        ClampedLabel* title = nullptr;
        QLabel* kind = nullptr;
    };
    void queryChanged();
    void start();
    void sync();
    /// Makes up to `rowsPerTurn` more lines while the results need more than there are.
    void buildRows();
    /// Shows the result at `position` on its line, or hides the line when there is none.
    void fill(qsizetype position);
    /// Chooses the result at `position`, kept within the list, and scrolls to it.
    void select(qsizetype position);
    /// Draws the line at `position` chosen or not.
    void markSelected(qsizetype position);

    Model* m_model;
    QLineEdit* m_field;
    FormAction* m_close;
    QLabel* m_noMatch;
    QLabel* m_gone;
    QScrollArea* m_scroll;
    QVBoxLayout* m_rowsColumn;
    QList<Entry> m_results;
    QList<Row> m_lines;
    QStringList m_order;
    qsizetype m_selected = -1;
    QTimer m_pause;
    QTimer m_building;
    Finder m_finder;
    Follower* m_follower;
    /// The query now wanted; a worker whose query is older skips its search, and its list, if
    /// any, is dropped on arrival.
    std::shared_ptr<std::atomic<quint64>> m_generation = std::make_shared<std::atomic<quint64>>(0);
    Receiver m_receiver{this};
};
