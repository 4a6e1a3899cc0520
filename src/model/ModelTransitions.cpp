// A day's transitions besides its first form: closing it in the evening, reopening it, resuming
// today after a pause, and whether an intention may be carried onto a day.
#include "model/Limits.h"
#include "model/Model.h"

#include "language/L.h"
#include "storage/Keys.h"
#include "storage/Text.h"

#include <QSet>

#include <algorithm>

namespace {} // namespace

// Builds the records for closing the day and writes nothing itself: the closed day comes first,
// then the tasks moved on. `tomorrow` is counted from m_date, so `day` has to be the record of
// that same date.
QList<Entry> Model::eveningEntries(const Entry& day, const QSet<QString>& taking) const {
    const QList<Entry> list = tasks();
    Entry closedDay = day;
    // A day closed before keeps the counts it was closed with.
    if (!closedDay.closed() || closedDay.get(Key::mainCount).isEmpty()) {
        // Counted over the whole list before anything moves, so a main task taken to tomorrow
        // still weighs on this day: three main, one done and one moved give 3 and 1. weekTotals
        // reads these numbers back.
        const auto main =
            std::count_if(list.cbegin(), list.cend(), [](const Entry& t) { return t.main(); });
        const auto mainDone = std::count_if(list.cbegin(), list.cend(),
                                            [](const Entry& t) { return t.main() && t.done(); });
        closedDay.set(Key::mainCount, QString::number(main));
        closedDay.set(Key::mainDone, QString::number(mainDone));
    }
    closedDay.setClosed(true);

    QList<Entry> result{closedDay};
    const QString tomorrow = m_date.plus(1).key();
    for (const Entry& task : list) {
        if (task.done() || !taking.contains(task.id())) continue;
        Entry moved = task;
        moved.reschedule(tomorrow);
        // A moved task arrives as an ordinary one and takes none of tomorrow's main places.
        moved.setMain(false);
        result.append(moved);
    }
    return result;
}

void Model::reopen(const Entry& day) {
    if (day.kind() != Kind::day || !day.closed() || day.dayKey() != m_date.key()) return;
    Entry open = day;
    // The counts describe the day as it was closed, so they go too; the next eveningEntries takes
    // them anew.
    for (const char* key : {"closed", "planned", "mainCount", "mainDone"})
        open.set(QString::fromLatin1(key), QString());
    commit({open});
}

// Works on the day of m_now, whatever date the page shows. If that day is closed, nothing is
// written.
void Model::resumeDay(const QString& intent, const QString& action, const QString& promise) {
    const QString today = m_now.key();
    Entry day = record(Kind::day, today);
    if (day.closed()) {
        showToday();
        return;
    }
    day.setFlag(Key::resumed, true);
    if (const QString text = clean(intent); !text.isEmpty()) day.body = text;

    QList<Entry> list{day};
    const auto& dated = tasksOn(today);
    // May fall below zero when the day already holds too many main tasks, hence the test for `free
    // > 0` below.
    qsizetype free = Limits::mainTasks - std::count_if(dated.cbegin(), dated.cend(),
                                                       [](const Entry& t) { return t.main(); });
    // The promise stands first to get the first free place: with one left, it becomes main and the
    // action stays ordinary.
    const std::pair<QString, QString> pairs[] = {
        {clean(promise), L("Договорённость")},
        {clean(action), QString()},
    };
    for (const auto& [title, person] : pairs) {
        if (title.isEmpty()) continue;
        Entry task(Kind::task, title);
        task.set(Key::date, today);
        task.set(Key::person, person);
        if (free > 0) {
            task.setMain(true);
            --free;
        }
        list.append(task);
    }
    // The drafts are cleared in the callback, not before the commit, so until it runs
    // unsavedDrafts can still find them.
    commit(list, QString(), false, [this, today] {
        TextMap intents = m_draftIntent;
        intents.remove(today);
        setDraftIntent(intents);
        TextMap firsts = m_draftTask;
        firsts.remove(today);
        setDraftTask(firsts);
        showToday();
    });
}

void Model::showToday() {
    go(Page::today);
    // With m_date back on the day of m_now, tick can again carry the page across midnight.
    setDate(m_now);
}

bool Model::canCarryIntention(const Date& to) const {
    const Entry day = record(Kind::day, to.key());
    return day.active() && clean(day.body).isEmpty() && !day.closed();
}
