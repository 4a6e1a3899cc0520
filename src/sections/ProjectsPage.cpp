// The projects page: the list of active projects and the detail of one.
#include "sections/ProjectsPage.h"

#include "design/ClampedLabel.h"
#include "design/Color.h"
#include "design/Divider.h"
#include "design/FormAction.h"
#include "design/Landscape.h"
#include "design/Modifiers.h"
#include "design/PlainButton.h"
#include "design/RowButton.h"
#include "design/SectionSizes.h"
#include "design/SymbolView.h"
#include "language/L.h"
#include "model/Follower.h"
#include "model/Model.h"
#include "records/TaskRows.h"
#include "sections/SectionRow.h"
#include "sections/Sections.h"
#include "storage/Date.h"
#include "storage/Keys.h"

#include <QBoxLayout>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace {

// A top-aligned column without margins. Its spacing is left unset here, because the callers set it
// from the workspace size.
QVBoxLayout* gapColumn(QWidget* widget) {
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignTop);
    return layout;
}

/// One project of the list: the row with its folder symbol and title, then a divider.
class ProjectItem : public QWidget {
  public:
    ProjectItem(QWidget* parent) : QWidget(parent) {
        m_layout = gapColumn(this);
        m_button = new RowButton(Qt::Horizontal, this);
        m_button->box()->setContentsMargins(0, SectionSizes::projectRowPadding, 0,
                                            SectionSizes::projectRowPadding);
        m_button->box()->setSpacing(8);
        m_button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        m_folder = new SymbolView(QStringLiteral("folder"), Color::greenInk,
                                  SectionSizes::projectRowSymbol, m_button);
        // Plain text that wraps: a long title never widens the page.
        m_title = new ClampedLabel(QString(), 0, m_button);
        m_chevron = new SymbolView(QStringLiteral("chevron.right"), Color::secondary,
                                   SectionSizes::projectRowChevron, m_button);
        m_button->add(m_folder, 0, Qt::AlignVCenter);
        m_button->add(m_title, 1, Qt::AlignVCenter);
        m_button->add(m_chevron, 0, Qt::AlignVCenter);
        m_layout->addWidget(m_button);
        m_layout->addWidget(new Divider(Qt::Horizontal, this));
    }
    RowButton* button() const { return m_button; }
    void setTitle(const QString& title) {
        m_title->setText(title);
        m_button->setAccessibleName(title);
    }
    void setMetrics(const WorkspaceSize& size) {
        // The gap lies between the row and its divider, so it has to follow the size just like the
        // page's own columns.
        m_layout->setSpacing(int(std::lround(size.sectionGap())));
        m_title->setFont(size.font(14));
        m_folder->setSide(size.fontSize(SectionSizes::projectRowSymbol));
        m_chevron->setSide(size.fontSize(SectionSizes::projectRowChevron));
    }

  private:
    QVBoxLayout* m_layout;
    RowButton* m_button;
    SymbolView* m_folder;
    ClampedLabel* m_title;
    SymbolView* m_chevron;
};

} // namespace

// Tasks belong to a project by its uid, not by its path or title, so renaming the project does not
// lose them.
QList<Entry> ProjectsPage::tasksOf(const Entry& project, const QList<Entry>& tasks) {
    QList<Entry> mine;
    for (const Entry& task : tasks)
        if (task.get(Key::project) == project.uid()) mine.append(task);
    // A stable partition keeps the given order inside both groups: done A, open B, done C, open D
    // becomes B, D, A, C.
    std::stable_partition(mine.begin(), mine.end(), [](const Entry& t) { return !t.done(); });
    return mine;
}

ProjectsPage::ProjectsPage(Sections* host, QWidget* parent) : QWidget(parent), m_host(host) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignTop);
    // Both halves are built at once and only one is shown at a time. They must exist before the
    // metrics and the first sync below, which reach into their widgets.
    buildList();
    buildDetail();
    layout->addWidget(m_list);
    layout->addWidget(m_detail);

    // Every change followed here ends in the same sync(), which reads the model afresh, so it does
    // not matter which field changed.
    m_follower = new Follower(this, [this] { sync(); });
    m_follower->follow(host->model(), {Model::Field::projects, Model::Field::selectedProject,
                                       Model::Field::taskList, Model::Field::snap});
    // The row limit belongs to the host and not to the model, so it is followed separately.
    m_follower->also(host, &Sections::limitChanged);
    m_follower->followLanguage();
    connect(host, &Sections::metricsChanged, this, &ProjectsPage::applyMetrics);
    // The signal reports later changes only; the current size has to be applied by hand once.
    applyMetrics(host->metrics());
    sync();
}

void ProjectsPage::buildList() {
    m_list = new QWidget(this);
    m_listLayout = gapColumn(m_list);
    m_rowsBox = new QWidget(m_list);
    m_rowsLayout = gapColumn(m_rowsBox);
    m_listLayout->addWidget(m_rowsBox);
    // Created without a text, like the other buttons here: the syncs set the texts, so a change of
    // language reaches them.
    m_more = new PlainButton(QString(), m_list);
    secondaryLink(m_more);
    connect(m_more, &QAbstractButton::clicked, m_host, &Sections::showMore);
    m_listLayout->addWidget(m_more, 0, Qt::AlignLeft);
    m_newProject = m_host->add(QString(), Kind::project);
    // The host makes the button; the new parent places it in the list half, to be shown and hidden
    // with it.
    m_newProject->setParent(m_list);
    m_listLayout->addWidget(m_newProject, 0, Qt::AlignLeft);
}

void ProjectsPage::buildDetail() {
    m_detail = new QWidget(this);
    m_detailLayout = gapColumn(m_detail);
    m_back = new PlainButton(QString(), m_detail);
    secondaryLink(m_back);
    connect(m_back, &QAbstractButton::clicked, this, [this] {
        // Only the choice is cleared. The follower watches the selected project, and the sync it
        // runs brings the list back.
        if (m_host && m_host->model()) m_host->model()->setSelectedProject(QString());
    });
    m_detailLayout->addWidget(m_back, 0, Qt::AlignLeft);

    m_goalCaption = new QLabel(m_detail);
    // The goal's date is shown as stored when it is no day key; never read as markup.
    m_goalCaption->setTextFormat(Qt::PlainText);
    m_goalCaption->setWordWrap(true);
    m_detailLayout->addWidget(m_goalCaption);

    auto* actions = new QWidget(m_detail);
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    m_edit = new PlainButton(QString(), actions);
    secondaryLink(m_edit);
    m_addTask = new FormAction(QString(), FormDesign::primary, actions);
    row->addWidget(m_edit, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(m_addTask, 0, Qt::AlignVCenter);
    m_detailLayout->addWidget(actions);
    connect(m_edit, &QAbstractButton::clicked, this, [this] {
        Model* model = m_host ? m_host->model() : nullptr;
        if (!model) return;
        // The project is looked up at the click, so the panel gets the record as it is now and not
        // as it was at the last sync. If it is gone, nothing opens.
        if (const auto project = model->find(m_projectPath))
            model->setPanel(Panel(Panel::edit, *project));
    });
    connect(m_addTask, &QAbstractButton::clicked, this, [this] {
        Model* model = m_host ? m_host->model() : nullptr;
        if (!model) return;
        const std::optional<Entry> project = model->find(m_projectPath);
        if (!project) return;
        // A new unsaved task of the project; the editor writes it, or nothing is written.
        Entry task(Kind::task, QString());
        // The same key that tasksOf() compares, so once saved the task can appear in this
        // project's list.
        task.set(Key::project, project->uid());
        model->setPanel(Panel(Panel::edit, task));
    });

    m_tasks = new TaskRows(m_host->model(), m_detail);
    m_detailLayout->addWidget(m_tasks);
    m_tasksMore = new PlainButton(QString(), m_detail);
    secondaryLink(m_tasksMore);
    connect(m_tasksMore, &QAbstractButton::clicked, m_host, &Sections::showMore);
    m_detailLayout->addWidget(m_tasksMore, 0, Qt::AlignLeft);
}

void ProjectsPage::applyMetrics(const WorkspaceSize& size) {
    const int gap = int(std::lround(size.sectionGap()));
    for (QVBoxLayout* layout : {m_listLayout, m_rowsLayout, m_detailLayout})
        layout->setSpacing(gap);
    // The page's outer layout is not kept in a member, so it is fetched and cast here.
    if (auto* own = qobject_cast<QVBoxLayout*>(this->layout())) own->setSpacing(gap);
    // The header knows these rows only as QWidget because ProjectItem is local to the .cpp. The
    // cast holds as long as the maker in syncList() creates nothing but ProjectItem.
    for (QWidget* item : m_rows.rows())
        static_cast<ProjectItem*>(item)->setMetrics(size);
    header(m_goalCaption);
    m_tasks->setMetrics(size);
}

void ProjectsPage::flush() {
    m_follower->flush();
}

bool ProjectsPage::showsDetail() const {
    // isHidden() reads the half's own flag, so the answer is right even while the page itself is
    // not on screen; isVisible() would say no then.
    return !m_detail->isHidden();
}

QList<RowButton*> ProjectsPage::projectRows() const {
    QList<RowButton*> rows;
    // Walks the layout, so the result is in the order shown. ProjectItem has no Q_OBJECT, hence
    // dynamic_cast and not qobject_cast.
    for (int i = 0; i < m_rowsLayout->count(); ++i)
        if (auto* item = dynamic_cast<ProjectItem*>(m_rowsLayout->itemAt(i)->widget()))
            rows << item->button();
    return rows;
}

// `banner` and `shown` are references to a pair of the caller's members, and both are updated
// together. The list and the detail each pass their own pair.
void ProjectsPage::placeBanner(Landscape*& banner, QVBoxLayout* layout, int index,
                               const QString& title, const QString& subtitle, QString& shown) {
    // The line break keeps the two parts apart: "ab" with "c" would otherwise equal "a" with "bc",
    // and a changed banner would be kept.
    const QString texts = title + QChar(u'\n') + subtitle;
    if (banner && shown == texts) return;
    // On the first call the pointer is null, and deleting null does nothing. Deleting a widget
    // also takes it out of its layout, so `index` counts the remaining items.
    delete banner;
    banner = m_host->banner(title, subtitle);
    banner->setParent(layout->parentWidget());
    layout->insertWidget(index, banner);
    shown = texts;
}

void ProjectsPage::sync() {
    Model* model = m_host ? m_host->model() : nullptr;
    if (!model) return;
    const QString selected = model->selectedProject();
    const auto& projects = model->projects();
    const auto found = std::find_if(projects.begin(), projects.end(),
                                    [&](const Entry& p) { return p.uid() == selected; });
    // A selection that is not among the projects, for instance after its project was archived,
    // falls back to the list. The model's selection is left as it is, so the detail opens again if
    // the project returns.
    const bool detail = !selected.isEmpty() && found != projects.end();
    m_list->setVisible(!detail);
    m_detail->setVisible(detail);
    // Only the half being shown is updated. The other may hold old texts, which is harmless
    // because it can be shown only by a sync that updates it first.
    if (detail)
        syncDetail(*found);
    else
        syncList();
}

void ProjectsPage::syncList() {
    Model* model = m_host->model();
    const QList<Entry>& projects = model->projects();
    if (projects.isEmpty()) {
        placeBanner(m_banner, m_listLayout, 0, L("Соберите дела вокруг одной цели"),
                    L("Например, подготовить поездку всей семьёй."), m_bannerShown);
        // Needed after an earlier sync has hidden it, since placeBanner() returns early when the
        // texts are the same.
        m_banner->show();
    } else if (m_banner) {
        m_banner->hide();
    }

    // Rows past the limit are not made at all.
    const qsizetype shown = std::min<qsizetype>(projects.size(), m_host->limit());
    const auto retitle = [](QWidget* item, const Entry& project) {
        static_cast<ProjectItem*>(item)->setTitle(project.title());
    };
    // The first function makes an item for a project, the second only renames one that exists.
    // Whatever depends on more than the title must be set in both.
    m_rows.sync(
        m_rowsLayout, projects.first(shown),
        [this, retitle](const Entry& project) {
            auto* item = new ProjectItem(m_rowsBox);
            item->setMetrics(m_host->metrics());
            // Copied for the click handler, which runs long after the `project` reference has
            // ended.
            const QString path = project.id();
            connect(item->button(), &QAbstractButton::clicked, this, [this, path] {
                Model* m = m_host ? m_host->model() : nullptr;
                const std::optional<Entry> chosen = m ? m->find(path) : std::nullopt;
                // Rows are tied to a record by its path, but the selection is a uid, so the record
                // is looked up to translate one into the other. A project that has gone selects
                // nothing.
                if (chosen) m->setSelectedProject(chosen->uid());
            });
            retitle(item, project);
            return item;
        },
        retitle);
    // An empty box would still take a gap in the column; hidden, it takes none.
    m_rowsBox->setVisible(shown > 0);

    // Takes the full count, not the number of rows made, because the host has to know how many are
    // left out.
    const std::optional<QString> more = m_host->moreText(projects.size());
    m_more->setVisible(more.has_value());
    if (more) m_more->setText(*more);
    m_newProject->setText(L("Новый проект"));
}

void ProjectsPage::syncDetail(const Entry& project) {
    Model* model = m_host->model();
    // The edit and add buttons read this path when clicked, so it must name the project shown.
    m_projectPath = project.path;
    m_back->setText(L("← Все проекты"));
    // Place 1 is right below the back link, which buildDetail() adds first. An edited title or
    // body replaces the banner.
    placeBanner(m_projectBanner, m_detailLayout, 1, project.title(), project.body,
                m_projectBannerShown);

    // The goal is looked up among every record: an archived goal still shows.
    const QString goalUid = project.get(Key::goal);
    const std::optional<Entry> goal = model->goal(goalUid);
    m_goalCaption->setVisible(goal.has_value());
    if (goal) {
        m_goalCaption->setText(L("Цель") + QStringLiteral(" · ") + goal->goalPeriodLabel());
        // The row is made for the first goal met and then reused for later ones, in the same place
        // under the caption.
        if (!m_goalRow) {
            m_goalRow = m_host->row(*goal);
            m_goalRow->setParent(m_detail);
            m_detailLayout->insertWidget(m_detailLayout->indexOf(m_goalCaption) + 1, m_goalRow);
        } else {
            m_goalRow->setEntry(*goal);
        }
        // Needed in both cases: setParent() leaves a widget hidden, and an earlier project without
        // a goal may have hidden the row.
        m_goalRow->show();
    } else if (m_goalRow) {
        m_goalRow->hide();
    }

    m_edit->setText(L("Изменить проект"));
    m_addTask->setText(L("Добавить дело"));

    const QList<Entry> tasks = tasksOf(project, model->taskList());
    // tasksOf() puts the open tasks first, so the limit cuts done tasks before it cuts any open
    // one.
    m_tasks->setEntries(tasks.mid(0, m_host->limit()));
    const std::optional<QString> more = m_host->moreText(tasks.size());
    m_tasksMore->setVisible(more.has_value());
    if (more) m_tasksMore->setText(*more);
}
