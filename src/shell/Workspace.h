#pragma once
// The main window's content outside the welcome screen and the focus page: the sidebar and the
// reading pane side by side in a split view, with the toolbar over the pane. It names the
// window after the page and keeps the stored "hidden" in step with the sidebar.

#include "design/PageView.h"
#include "design/WorkspaceSize.h"

#include <QPointer>
#include <QWidget>

class Follower;
class Model;
class QAction;
class QSplitter;
class ReadingPane;
class Sidebar;
class SplitHandle;
class WorkspaceToolbar;

class Workspace : public QWidget, public PageView {
    Q_OBJECT
  public:
    /// `today` makes the day page of the reading pane.
    Workspace(Model* model, PageFactory today, QWidget* parent = nullptr);

    /// The sidebar's widest for a window `width` wide.
    static int sidebarMaximum(double width);

    /// Shows another active model (entering or leaving a practice run).
    void setModel(Model* model);
    /// The window-wide metrics; the sidebar reads its unit, the width bounds the sidebar.
    void setMetrics(const WorkspaceSize& size) override;
    bool moveTo(Model* model) override {
        setModel(model);
        return true;
    }
    WorkspaceSize metrics() const { return m_size; }

    /// The page's title, and " · Пример" in the demo.
    QString title() const { return m_title; }

    bool sidebarShown() const;
    /// Shows or hides the sidebar, as the platform's sidebar command does.
    void setSidebarShown(bool shown);
    /// The sidebar command for the View menu.
    QAction* toggleSidebarAction() const { return m_toggle; }

    Sidebar* sidebar() const { return m_sidebar; }
    ReadingPane* pane() const { return m_pane; }
    WorkspaceToolbar* toolbar() const { return m_toolbar; }
    QSplitter* splitter() const { return m_split; }

  signals:
    void titleChanged(const QString& title);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    /// Follows the page, the demo, the stored sidebar flag, the text size and the language.
    void sync();
    void syncTitle();
    void syncToggle();
    void applyWidths();
    void columnsChanged();
    void followHidden();

    QPointer<Model> m_model;
    Follower* m_follower = nullptr;
    WorkspaceSize m_size;
    QString m_title;
    bool m_placed = false;
    /// The stored sidebar flag the columns were last shown for.
    bool m_hiddenApplied = false;
    QSplitter* m_split;
    Sidebar* m_sidebar;
    QWidget* m_detail;
    WorkspaceToolbar* m_toolbar;
    ReadingPane* m_pane;
    SplitHandle* m_handle;
    QAction* m_toggle;
};
