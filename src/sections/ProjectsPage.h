#pragma once
// The projects page: the active projects, or one project opened in place with its goal, its
// tasks and the buttons to edit it and to add a task. The choice is `Model::selectedProject`.

#include "design/RowsById.h"
#include "design/WorkspaceSize.h"
#include "storage/Entry.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class FormAction;
class Follower;
class Landscape;
class PlainButton;
class QLabel;
class QVBoxLayout;
class RowButton;
class SectionRow;
class Sections;
class TaskRows;

class ProjectsPage : public QWidget {
    Q_OBJECT
  public:
    explicit ProjectsPage(Sections* host, QWidget* parent = nullptr);

    /// The project's tasks among `tasks`: open ones first, each group in the given order.
    static QList<Entry> tasksOf(const Entry& project, const QList<Entry>& tasks);

    // What the page shows, for tests.
    bool showsDetail() const;
    Landscape* banner() const { return m_banner; }
    QList<RowButton*> projectRows() const;
    PlainButton* moreLink() const { return m_more; }
    FormAction* newProject() const { return m_newProject; }
    PlainButton* backLink() const { return m_back; }
    QLabel* goalCaption() const { return m_goalCaption; }
    SectionRow* goalRow() const { return m_goalRow; }
    PlainButton* editProject() const { return m_edit; }
    FormAction* addTask() const { return m_addTask; }
    TaskRows* tasks() const { return m_tasks; }
    PlainButton* tasksMoreLink() const { return m_tasksMore; }
    /// Runs a sync still waiting for the next turn of the event loop.
    void flush();

  private:
    void buildList();
    void buildDetail();
    void sync();
    void syncList();
    void syncDetail(const Entry& project);
    void applyMetrics(const WorkspaceSize& size);
    /// Puts a banner with these texts at `index` of `layout`, replacing `banner` when its texts
    /// changed.
    void placeBanner(Landscape*& banner, QVBoxLayout* layout, int index, const QString& title,
                     const QString& subtitle, QString& shown);

    QPointer<Sections> m_host;
    Follower* m_follower;
    QString m_projectPath;

    QWidget* m_list;
    QVBoxLayout* m_listLayout;
    Landscape* m_banner = nullptr;
    QString m_bannerShown;
    QWidget* m_rowsBox;
    QVBoxLayout* m_rowsLayout;
    RowsById<QWidget> m_rows;
    PlainButton* m_more;
    FormAction* m_newProject;

    QWidget* m_detail;
    QVBoxLayout* m_detailLayout;
    PlainButton* m_back;
    Landscape* m_projectBanner = nullptr;
    QString m_projectBannerShown;
    QLabel* m_goalCaption;
    SectionRow* m_goalRow = nullptr;
    PlainButton* m_edit;
    FormAction* m_addTask;
    TaskRows* m_tasks;
    PlainButton* m_tasksMore;
};
