#pragma once
// The detail column of the workspace: the practice strip's place on top, then the page in a
// scrolling column and, on a wide pane, the week column beside it. Everything inside scales
// with the metrics made from the pane's own size.

#include "design/PageView.h"
#include "design/WorkspaceSize.h"
#include "model/Model.h"
#include "model/Page.h"
#include "shell/WeekCompanion.h"

#include <QPointer>
#include <QWidget>

class Follower;
class Divider;
class PracticeHint;
class QHBoxLayout;
class QScrollArea;

class ReadingPane : public QWidget {
    Q_OBJECT
  public:
    /// `today` makes the day page; every other page is shown by the section host.
    ReadingPane(Model* model, PageFactory today, QWidget* parent = nullptr);

    /// Shows the pages of another active model (entering or leaving a practice run).
    void setModel(Model* model);
    Model* model() const { return m_model; }

    /// The metrics of the pane's own size and the stored text-size step.
    WorkspaceSize metrics() const { return m_size; }
    /// Whether the week column stands beside the page.
    bool weekShown() const;
    /// True from text-size step 3 upward: controls inside take their large size.
    bool largeControls() const;

    QWidget* page() const { return m_page; }
    WeekCompanion* week() const { return m_week; }
    QScrollArea* pageColumn() const { return m_pageColumn; }
    QScrollArea* weekColumn() const { return m_weekColumn; }
    /// The place of the practice strip; without height while no lesson runs.
    QWidget* practiceSlot() const { return m_practice; }
    /// The row of the columns, at most the canvas wide and centred in the pane.
    QWidget* row() const { return m_row; }

  signals:
    /// The page widget was made anew (a new page, or another active model).
    void pageReplaced(QWidget* page);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QScrollArea* makeColumn();
    void setColumnContent(QScrollArea* column, QWidget* content);
    /// Follows the page shown and the text size.
    void sync();
    void rebuild();
    void relayout();

    QPointer<Model> m_model;
    Follower* m_follower = nullptr;
    PageFactory m_today;
    WorkspaceSize m_size;
    Page m_shownPage = Page::today;
    QWidget* m_practice;
    PracticeHint* m_hint;
    QWidget* m_row;
    QHBoxLayout* m_rowLayout;
    QScrollArea* m_pageColumn;
    Divider* m_divider;
    QScrollArea* m_weekColumn;
    QPointer<QWidget> m_page;
    QPointer<WeekCompanion> m_week;
};
