#pragma once
// One task in a list: check circle, title, details (person, "Разобрать", project), star for a
// dated task, and a menu of actions. Every action goes to the model.

#include "design/WorkspaceSize.h"
#include "storage/Entry.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <optional>

class ClampedLabel;
class Glyph;
class Model;
class PlainButton;
class QAction;
class Divider;
class QHBoxLayout;
class QMenu;
class QToolButton;
class QVBoxLayout;
class RowButton;
class SymbolLabel;

class TaskRow : public QWidget {
    Q_OBJECT
  public:
    TaskRow(Model* model, const Entry& entry, const WorkspaceSize& size, QWidget* parent = nullptr);

    const Entry& entry() const { return m_entry; }
    void setEntry(const Entry& entry);
    void setSeparator(bool separator);
    void setMetrics(const WorkspaceSize& size);
    /// Brings texts, symbols, enabled states and the layout up to date with the model.
    void sync();

    bool over() const { return m_over; }
    bool separator() const { return m_separator; }
    Glyph* check() const { return m_check; }
    Glyph* star() const { return m_star; }
    ClampedLabel* title() const { return m_title; }
    RowButton* titleButton() const { return m_titleButton; }
    QMenu* menu() const { return m_menu; }
    QToolButton* menuButton() const { return m_more; }
    SymbolLabel* person() const { return m_person; }
    PlainButton* resolve() const { return m_resolve; }
    PlainButton* project() const { return m_project; }
    /// True while the details stand under the title (a narrow page).
    bool detailsUnder() const;

  protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

  private:
    void build();
    void syncMenu();
    void syncEllipsis();
    void placeDetails();
    std::optional<Entry> linkedProject() const;
    void openEditor();
    void toNotes();
    void toArchive();
    void moveToNextDay();

    QPointer<Model> m_model;
    Entry m_entry;
    WorkspaceSize m_size;
    bool m_separator = false;
    bool m_over = false;

    QWidget* m_lineWidget = nullptr;
    QHBoxLayout* m_line = nullptr;
    QWidget* m_titles = nullptr;
    QVBoxLayout* m_titleColumn = nullptr;
    Glyph* m_check = nullptr;
    RowButton* m_titleButton = nullptr;
    ClampedLabel* m_title = nullptr;
    QWidget* m_details = nullptr;
    SymbolLabel* m_person = nullptr;
    PlainButton* m_resolve = nullptr;
    PlainButton* m_project = nullptr;
    Glyph* m_star = nullptr;
    QToolButton* m_more = nullptr;
    QColor m_ellipsisColour;
    QMenu* m_menu = nullptr;
    QAction* m_open = nullptr;
    QAction* m_today = nullptr;
    QAction* m_next = nullptr;
    QAction* m_focus = nullptr;
    QAction* m_notes = nullptr;
    QAction* m_archive = nullptr;
    Divider* m_divider = nullptr;
};
