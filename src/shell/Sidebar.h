#pragma once
// The navigation column of the workspace: the pages as selectable rows with the inbox count,
// the focus row while a focus exists, the less frequent pages in two sections or behind "Ещё",
// the "Первые шаги" tip, and a bottom block with the demo notice, the restart link, the
// folder's name and the settings button.

#include "design/WorkspaceSize.h"
#include "model/Model.h"
#include "model/Page.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class FormAction;
class Guide;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class Follower;
class SidebarRow;

class Sidebar : public QWidget {
    Q_OBJECT
  public:
    explicit Sidebar(Model* model, QWidget* parent = nullptr);

    void setModel(Model* model);
    /// The window-wide metrics; only the unit is used.
    void setMetrics(const WorkspaceSize& size);

    /// The row of a page; every page with a row has one, shown or not.
    SidebarRow* row(Page page) const { return m_rows.value(page); }
    /// The shown items of the list from the top: page titles, section titles in brackets
    /// ("[Планы]") and "Ещё" for the disclosure row. For tests and accessibility checks.
    QStringList shownItems() const;
    /// The page of the selected row, if a row is selected.
    std::optional<Page> selection() const;

    Guide* guide() const { return m_guide; }
    bool guideShown() const;
    SidebarRow* moreRow() const { return m_more; }
    SidebarRow* restartLink() const { return m_restart; }
    SidebarRow* folderLink() const { return m_folder; }
    QWidget* settingsButton() const { return m_settings; }
    QWidget* demoBlock() const { return m_demo; }
    FormAction* leaveButton() const { return m_leave; }

    /// Brings every row, count, section and the bottom block up to date.
    void sync();
    const Follower* follower() const { return m_follower; }

  private:
    void build();
    /// Every fixed text again, in the interface language now in effect.
    void syncTexts();
    void arrange();
    void select(Page page);
    void toggleMore();
    QLabel* sectionTitle(const QString& title);

    QPointer<Model> m_model;
    Follower* m_follower;
    WorkspaceSize m_size;

    QScrollArea* m_scroll = nullptr;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_listLayout = nullptr;
    QHash<int, SidebarRow*> m_rows;
    SidebarRow* m_more = nullptr;
    QLabel* m_plans = nullptr;
    QLabel* m_records = nullptr;
    QLabel* m_firstSteps = nullptr;
    Guide* m_guide = nullptr;
    QList<QWidget*> m_order;
    /// The "allTools" value the rows are arranged for.
    bool m_arrangedAllTools = false;

    QWidget* m_bottom = nullptr;
    QWidget* m_demo = nullptr;
    QLabel* m_demoTitle = nullptr;
    QLabel* m_demoNote = nullptr;
    FormAction* m_leave = nullptr;
    SidebarRow* m_restart = nullptr;
    SidebarRow* m_folder = nullptr;
    QWidget* m_settings = nullptr;
};
