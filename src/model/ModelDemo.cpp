// The demo and practice runs: sample data kept in memory only, a clock standing at 17:35 of the
// example day, the next morning, and sample texts that follow the interface language.
#include "model/Model.h"

#include "language/AppLanguage.h"
#include "language/L.h"
#include "model/Samples.h"
#include "model/WallClock.h"
#include "storage/Keys.h"
#include "storage/VaultMonitor.h"

namespace {

// The example day stands at 17:35, 25 minutes before its stop time; its next morning at 08:00.
constexpr int kDemoHour = 17;
constexpr int kDemoMinute = 35;
constexpr int kMorningHour = 8;

QList<Entry> entries(const QList<Sample>& list) {
    QList<Entry> out;
    out.reserve(list.size());
    for (const Sample& s : list)
        out.append(s.entry);
    return out;
}

// The looked-up text for `key` when `current` is still the Russian or the English text of it.
std::optional<QString> untouched(const QString& current, const QString& key,
                                 const QString& lookedUp) {
    if (key.isEmpty()) return std::nullopt;
    const auto& english = AppLanguage::translations();
    const auto it = english.constFind(key);
    if (current == key || (it != english.constEnd() && current == *it)) return lookedUp;
    return std::nullopt;
}

} // namespace

void Model::beginRequestedPractice() {
    if (!m_requestedPractice) return;
    const auto [lesson, page] = *m_requestedPractice;
    // A request that cannot be served now is dropped, not retried later.
    setRequestedPractice(std::nullopt);
    if (m_busy || m_saving || m_practice) return;

    Model* chosen = this;
    std::unique_ptr<Model> created;
    if (!m_demo && !m_showWelcome) {
        if (hasFocus()) return;
        created = std::make_unique<Model>();
        created->m_journal = this;
        created->clock = clock;
        created->systemClock = systemClock;
        chosen = created.get();
    }
    if (!chosen->m_demo) chosen->startPractice();
    if (!chosen->m_demo) return;
    chosen->setPracticeID(lesson);
    chosen->go(page);
    if (created) setPractice(std::move(created));
}

void Model::startPractice() {
    if (!m_showWelcome || m_busy || m_saving || m_root || m_disk) return;
    startDemo();
    if (!m_demo) return;

    const QList<Sample> added =
        samples::practice(firstDay().key(), m_date.monday().key(), m_date.plus(1).key());
    QList<Entry> records = entries(added);
    for (const Sample& s : added)
        m_sampleKeys.insert(s.entry.id(), {s.titleKey, s.bodyKey});
    const QString kitchen = added.at(1).entry.uid();
    for (const Entry& task : tasks()) {
        if (task.main() && !task.done()) {
            Entry linked = task;
            linked.set(Key::project, kitchen);
            records.append(linked);
            break;
        }
    }
    apply(records);
}

void Model::startDemo() {
    if (m_busy || m_saving) return;
    if (m_monitor) m_monitor->stop();
    setMonitor(nullptr);
    clearDrafts();
    setDemo(true);
    setShowWelcome(false);
    setRoot(std::nullopt);
    setDisk(nullptr);

    const Date start = systemClock();
    setDate(start);
    m_exampleDay = start.key();
    setAnchor(start.monday());
    setNow(wallClock(start, kDemoHour, kDemoMinute).value_or(start));

    setPage(Page::today);
    setToast(QString());
    setUndo({});
    setFocusPath(QString());
    setDeadline(std::nullopt);
    replace(Snapshot());

    const QList<Sample> demo = samples::demo(record(Kind::day, m_exampleDay), m_exampleDay);
    m_sampleKeys.clear();
    for (const Sample& s : demo)
        m_sampleKeys.insert(s.entry.id(), {s.titleKey, s.bodyKey});
    apply(entries(demo));
}

void Model::leaveDemo() {
    if (Model* journal = m_journal.data()) {
        // Releases this model: nothing of it may be touched afterwards.
        journal->setPractice(nullptr);
        return;
    }
    // Only a demo running in this model itself has anything to end; a journal with its vault
    // open must not lose its snapshot to a stray call.
    if (!m_demo) return;
    setPracticeID(QString());
    clearDrafts();
    setDemo(false);
    setShowWelcome(true);
    replace(Snapshot());
    setFocusPath(QString());
    setDeadline(std::nullopt);
    setFocusFinished(false);
    setToast(QString());
    setUndo({});
    setPanel(std::nullopt);
}

void Model::nextDemoMorning() {
    if (!isIlvarDay() || !isResting()) return;
    if (m_now.key() != m_exampleDay || hasFocus()) return;
    const Date next = m_now.plus(1);
    setNow(wallClock(next, kMorningHour, 0).value_or(next));
    showToday();
}

bool Model::isIlvarDay() const {
    return m_demo && m_date.key() == m_exampleDay;
}

Model::DemoHint Model::demoHint() const {
    if (!isIlvarDay() || !isToday()) return DemoHint::none;
    const QList<Entry> list = tasks();
    QList<Entry> mains;
    bool anyOpen = false;
    for (const Entry& task : list) {
        if (task.main()) mains.append(task);
        anyOpen = anyOpen || !task.done();
    }
    if (canReflect(mains)) return DemoHint::none;
    if (suggestion()) return DemoHint::edits;
    return anyOpen ? DemoHint::tick : DemoHint::evening;
}

Entry Model::translatedSample(const Entry& entry) const {
    const auto it = m_sampleKeys.constFind(entry.id());
    if (it == m_sampleKeys.constEnd()) return entry;
    const auto& [titleKey, bodyKey] = *it;
    Entry out = entry;
    if (const auto title =
            untouched(entry.title(), titleKey, samples::title(entry.kind(), titleKey)))
        out.setTitle(*title);
    if (const auto body = untouched(entry.body, bodyKey, L(bodyKey))) out.body = *body;
    return out;
}

void Model::updateSampleLanguage() {
    if (!m_demo || m_disk) return;
    QList<Entry> records;
    for (auto it = m_sampleKeys.cbegin(); it != m_sampleKeys.cend(); ++it) {
        const auto row = m_snap.rows.constFind(it.key());
        if (row != m_snap.rows.constEnd()) records.append(translatedSample(*row));
    }
    apply(records);
    QList<Entry> restore = m_undo;
    for (Entry& e : restore)
        e = translatedSample(e);
    setUndo(restore);
}
