// The model's fields, their initial values and navigation between pages.
#include "model/Model.h"

#include "storage/Disk.h"
#include "storage/Text.h"
#include "storage/VaultMonitor.h"

// Sets the starting dates and ids, and holds the steps that change several fields together. Pages
// change through `go()`, which may also reset the day or the selected project, and snapshots enter
// through `replace()`, which brings the index along. Listeners hear of each field separately, so
// the order of assignments matters.
Model::Model(QObject* parent) : QObject(parent) {
    clock = [] { return Date::now(); };
    systemClock = [] { return Date::now(); };
    // One reading serves all four dates, so midnight cannot fall between them.
    const Date created = Date::now();
    m_date = created;
    m_now = created;
    m_focusDate = created;
    m_anchor = created.monday();
    m_noticeID = newUuid();
    m_generation = newUuid();
}

Model::~Model() = default;

void Model::setPractice(std::unique_ptr<Model> practice) {
    if (practice.get() == m_practice.get()) return;
    if (practice) practice->m_journal = this;
    m_practice = std::move(practice);
    emit changed(Field::practice);
}

void Model::setMonitor(std::unique_ptr<VaultMonitor> monitor) {
    if (monitor.get() == m_monitor.get()) return;
    m_monitor = std::move(monitor);
    emit changed(Field::monitor);
}

void Model::go(Page target) {
    // Going to the focus page again keeps the first origin, which would otherwise become the focus
    // page itself.
    if (target == Page::focus && m_page != Page::focus) {
        m_focusOrigin = m_page;
        m_focusDate = m_date;
    }
    setPage(target);
    if (target == Page::today || target == Page::restart) setDate(m_now);
    if (target == Page::projects) setSelectedProject(QString());
}

void Model::change(const Date& date) {
    go(Page::today);
    // Must follow `go`, which has just set the day to `m_now`.
    setDate(date);
}

void Model::replace(const Snapshot& snapshot, std::optional<TaskIndex> index) {
    if (!index) index = TaskIndex(snapshot);
    // These four lists have no field of their own, so they are filled before `setSnap` notifies.
    m_index.journalDates = index->journalDates;
    m_index.notes = index->notes;
    m_index.archived = index->archived;
    m_index.goals = index->goals;
    setSnap(snapshot);
    assign(m_index.all, index->all, Field::taskList);
    assign(m_index.dated, index->dated, Field::tasksByDay);
    assign(m_index.projects, index->projects, Field::projects);
    assign(m_index.companion, index->companion, Field::companion);
}

void Model::clearDrafts() {
    setFoldedMorning(QString());
    setAdditions({});
    setDraftIntent({});
    setDraftTask({});
    setDraftCapture(QString());
}
