// The model's actions on one record: saving it, ticking a task off, starring it as a main task
// of its day, and moving it to another day.
#include "model/Limits.h"
#include "model/Model.h"

#include "language/L.h"
#include "storage/Keys.h"

#include <algorithm>

void Model::save(const Entry& record, const QString& message, bool undo) {
    commit({record}, message, undo);
}

void Model::toggle(const Entry& task) {
    const bool wasDone = task.done();
    Entry changed = task;
    changed.setDone(!wasDone);
    commit({changed}, wasDone ? L("Дело возвращено") : L("Готово"), true);
}

void Model::star(const Entry& task) {
    if (!task.main()) {
        const QString date = task.get(Key::date);
        const QList<Entry> day = date.isEmpty() ? QList<Entry>() : m_index.dated.value(date);
        const auto mains =
            std::count_if(day.begin(), day.end(), [](const Entry& t) { return t.main(); });
        if (mains >= Limits::mainTasks) {
            setPanel(Panel(Panel::limit, task));
            return;
        }
    }
    Entry changed = task;
    changed.setMain(!task.main());
    commit({changed});
}

void Model::move(const Entry& task, const Date& day) {
    const QString target = day.key();
    if (task.get(Key::date) == target) return;
    Entry changed = task;
    changed.reschedule(target);
    // A moved task is never a main task of its new day.
    changed.set(Key::main, QString());
    const QString path = changed.path;
    const bool stuck = changed.stuck();
    commit({changed}, L("В плане на ") + day.displayDate(QStringLiteral("d MMMM")), true,
           [this, path, stuck] {
               // The freshly written row, whose `original` matches the file.
               const auto row = m_snap.rows.constFind(path);
               if (stuck && row != m_snap.rows.constEnd()) setPanel(Panel(Panel::resolve, *row));
           });
}
