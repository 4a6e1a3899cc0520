#pragma once
// The workspace's toolbar: stepping between days and back to today, the focus timer, quick
// capture, search and the "Ещё" menu.

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

class Follower;
class Model;
class QAction;
class QMenu;
class QToolButton;

class WorkspaceToolbar : public QWidget {
    Q_OBJECT
  public:
    explicit WorkspaceToolbar(Model* model, QWidget* parent = nullptr);

    void setModel(Model* model);
    void sync();

    QToolButton* previousDay() const { return m_previous; }
    QToolButton* nextDay() const { return m_next; }
    /// "Сегодня" as text on the today page while another day is viewed.
    QToolButton* todayText() const { return m_todayText; }
    /// "Сегодня" with the sun on every other page.
    QToolButton* sun() const { return m_sun; }
    QToolButton* timer() const { return m_timer; }
    QToolButton* capture() const { return m_capture; }
    QToolButton* search() const { return m_search; }
    QToolButton* more() const { return m_more; }
    QMenu* moreMenu() const { return m_menu; }
    QAction* reflectAction() const { return m_reflect; }

    /// The symbol a button shows (for tests; the icon itself is a drawing).
    static QString symbolOf(const QToolButton* button);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    QToolButton* button(const QString& symbol, Qt::ToolButtonStyle style);
    /// Every fixed text again, in the interface language now in effect.
    void syncTexts();
    void setSymbol(QToolButton* button, const QString& symbol);
    void repaintSymbols();

    QPointer<Model> m_model;
    Follower* m_follower;
    /// The colour the symbols are drawn in.
    QColor m_symbolColour;
    QToolButton* m_previous;
    QToolButton* m_next;
    QToolButton* m_todayText;
    QToolButton* m_sun;
    QToolButton* m_timer;
    QToolButton* m_capture;
    QToolButton* m_search;
    QToolButton* m_more;
    QMenu* m_menu;
    QAction* m_reflect = nullptr;
    /// The items of the "Ещё" menu, dividers left out.
    QList<QAction*> m_menuItems;
};
