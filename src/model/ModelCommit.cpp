// The one road of every change to records: the limits, the writes on the storage queue, and
// applying what was written to the snapshot and its indexes, with toast and undo.
#include "model/Limits.h"
#include "model/Model.h"

#include "language/L.h"
#include "platform/ProcessActivity.h"
#include "platform/SerialQueue.h"
#include "storage/Disk.h"
#include "storage/Keys.h"
#include "storage/Text.h"

#include <QSet>

#include <algorithm>

namespace {

QSet<QString> pathsOf(const QList<Entry>& records) {
    QSet<QString> paths;
    for (const Entry& e : records)
        paths.insert(e.path);
    return paths;
}

bool isActiveMainTask(const Entry& e) {
    return e.kind() == Kind::task && e.active() && e.main();
}

} // namespace

bool Model::breaksProjectLimit(const QList<Entry>& records) const {
    const QSet<QString> committed = pathsOf(records);
    const qsizetype kept = std::count_if(projects().begin(), projects().end(), [&](const Entry& p) {
        return !committed.contains(p.path);
    });
    const qsizetype added = std::count_if(records.begin(), records.end(), [](const Entry& e) {
        return e.kind() == Kind::project && e.active();
    });
    // Only growth is refused: a count already above the limit may stay or fall.
    return kept + added > Limits::activeProjects && projects().size() < kept + added;
}

bool Model::breaksMainLimit(const QList<Entry>& records) const {
    const QSet<QString> committed = pathsOf(records);
    QStringList days;
    for (const Entry& e : records) {
        const QString date = e.get(Key::date);
        if (isActiveMainTask(e) && !date.isEmpty() && !days.contains(date)) days.append(date);
    }
    for (const QString& day : days) {
        qsizetype existing = 0;
        qsizetype kept = 0;
        for (const Entry& task : m_index.dated.value(day)) {
            if (!task.main()) continue;
            ++existing;
            if (!committed.contains(task.path)) ++kept;
        }
        const qsizetype added = std::count_if(records.begin(), records.end(), [&](const Entry& e) {
            return isActiveMainTask(e) && e.get(Key::date) == day;
        });
        if (kept + added > Limits::mainTasks && existing < kept + added) return true;
    }
    return false;
}

bool Model::commit(const QList<Entry>& records, const QString& message, bool allowUndo,
                   std::function<void()> then) {
    if (records.isEmpty()) return false;
    if (m_saving) {
        info(L("Сохранение ещё идёт"));
        return false;
    }
    if (breaksProjectLimit(records)) {
        info(L("Сначала закройте один из пяти активных проектов"));
        return false;
    }
    if (breaksMainLimit(records)) {
        info(L("Выберите до трёх главных дел"));
        return false;
    }
    const Completion done = completion(records, message, allowUndo, std::move(then));
    if (m_demo) {
        done(records);
        return true;
    }
    if (!m_disk) return false;
    setSaving(true);
    setGeneration(newUuid());
    // Held from the moment the write is queued, so quitting also waits for a write that still
    // waits behind a scan.
    auto activity = std::make_shared<ProcessActivity>(L("Сохранение Markdown"));
    SerialQueue::io().post(
        [this, port = m_receiver.port(), disk = m_disk, records, done, activity]() mutable {
            QList<Entry> written;
            for (const Entry& record : records) {
                try {
                    written.append(disk->write(record));
                } catch (const std::exception& error) {
                    port.post([this, disk, written, text = explain(error), record] {
                        writeFailed(disk, written, text, record);
                    });
                    activity.reset();
                    return;
                }
            }
            port.post([this, disk, written, done] { this->written(disk, written, done); });
            activity.reset();
        });
    return true;
}

Model::Completion Model::completion(const QList<Entry>& records, const QString& message,
                                    bool allowUndo, std::function<void()> then) {
    QList<Entry> previous;
    for (const Entry& record : records) {
        const auto row = m_snap.rows.constFind(record.path);
        if (row != m_snap.rows.constEnd()) previous.append(*row);
    }
    return [this, previous, message, allowUndo, then](const QList<Entry>& written) {
        apply(written);
        if (!message.isEmpty()) {
            if (allowUndo) {
                // Each old version carries the bytes just written as its `original`, so writing
                // it back passes the conflict check; a record gone meanwhile is left out.
                QList<Entry> restore;
                for (Entry old : previous) {
                    const auto now = m_snap.rows.constFind(old.path);
                    if (now == m_snap.rows.constEnd()) continue;
                    old.original = now->original;
                    restore.append(old);
                }
                info(message, restore);
            } else {
                info(message);
            }
        }
        if (then) then();
    };
}

void Model::written(const std::shared_ptr<Disk>& disk, const QList<Entry>& records,
                    const Completion& done) {
    setSaving(false);
    // The vault may have been closed while the records were written; they belong to that vault,
    // not to whatever the model shows now.
    if (disk == m_disk) done(records);
    if (m_refreshNeeded) {
        setRefreshNeeded(false);
        schedule();
    }
}

void Model::writeFailed(const std::shared_ptr<Disk>& disk, const QList<Entry>& records,
                        const ErrorText& text, const Entry& failing) {
    setSaving(false);
    if (disk == m_disk) apply(records);
    // The problem is kept even for a vault closed meanwhile: it carries the user's text.
    fail(text, failing);
    schedule();
}

void Model::undoChanges() {
    const QList<Entry> records = m_undo;
    setToast(QString());
    commit(records, L("Изменения отменены"));
}

void Model::apply(const QList<Entry>& records) {
    // Works on the model's own containers in place: a copy of a large vault's snapshot per
    // commit, and a comparison of the whole of it, would cost more than the write itself.
    QList<Entry> fresh;
    for (Entry record : lastOfEachPath(records)) {
        if (m_demo) {
            // Sample records are never written; their own encoding makes them count as stored.
            record.original = Original::encoding(record.meta, record.body);
            record.reindex();
        }
        const auto row = m_snap.rows.constFind(record.path);
        if (row != m_snap.rows.constEnd() && *row == record) continue;
        fresh.append(record);
    }
    if (fresh.isEmpty()) return;

    const TaskIndex::Changes changes = m_index.apply(fresh, m_snap.rows);
    for (const Entry& record : fresh)
        m_snap.rows.insert(record.path, record);

    // Everything is in place before anyone hears of it, so an observer of one field never
    // reads another one that is still out of step.
    emit changed(Field::snap);
    if (changes.tasks) {
        emit changed(Field::taskList);
        emit changed(Field::tasksByDay);
    }
    if (changes.companion) emit changed(Field::companion);
    if (changes.projects) emit changed(Field::projects);
}
