// Read-only questions about the viewed day: its record and tasks, the day before it, the letter
// waiting for the morning, a return after a pause, and whether the day may be reflected on.
#include "model/Model.h"

#include "storage/Keys.h"
#include "storage/Text.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace {

// Gives the path under which m_snap.rows holds a record, so every lookup here depends on it
// matching Entry::path exactly.
QString pathOf(Kind kind, const QString& key) {
    return kind.rawValue() + u'/' + key + QStringLiteral(".md");
}

// The file browser's name order in the system locale: case-insensitive, digits by value.
// The C locale has no collation of its own (Qt then compares code units and ignores the
// numeric mode), so the root collation stands in for it.
const QCollator& titleCollator() {
    // One collator per thread, built on first use; a system locale changed later does not reach a
    // thread that already has its own.
    thread_local const QCollator collator = [] {
        QLocale locale = QLocale::system();
        if (locale.language() == QLocale::C) locale = QLocale(QLocale::English);
        QCollator c(locale);
        c.setNumericMode(true);
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

bool closed(const Entry& day) {
    return day.closed();
}

} // namespace

bool Model::isToday() const {
    return m_date.key() == m_now.key();
}

// The reference points into the index or to a shared empty list, so it must not be kept across a
// change of m_index; tasks() copies before sorting.
const QList<Entry>& Model::tasksOn(const QString& key) const {
    static const QList<Entry> none;
    const auto it = m_index.dated.constFind(key);
    return it == m_index.dated.constEnd() ? none : *it;
}

QList<Entry> Model::rows() const {
    return m_snap.rows.values();
}

// A missing record yields a new Entry that is not in the snapshot. Callers that must tell missing
// from present look in m_snap.rows themselves, as isResting() does.
Entry Model::record(Kind kind, const QString& key) const {
    const auto it = m_snap.rows.constFind(pathOf(kind, key));
    if (it != m_snap.rows.constEnd()) return *it;
    return Entry(kind, key, key);
}

Entry Model::day() const {
    return record(Kind::day, m_date.key());
}

QList<Entry> Model::tasks() const {
    QList<Entry> list = tasksOn(m_date.key());
    const QCollator& collator = titleCollator();
    // Open tasks come before done ones, then titles decide: "Step 2" precedes "Step 10". Equal
    // titles keep their index order.
    std::stable_sort(list.begin(), list.end(), [&](const Entry& a, const Entry& b) {
        if (a.done() != b.done()) return !a.done();
        return collator.compare(a.title(), b.title()) < 0;
    });
    return list;
}

std::optional<Entry> Model::previousDay() const {
    const QString key = m_date.key();
    // Needs journalDates in ascending order. With days 3, 5 and 9, viewing 5 or 7 lands on 5 or 9,
    // and the element before is 3 or 5: the nearest earlier day, whether or not the viewed one is
    // listed.
    const auto at =
        std::lower_bound(m_index.journalDates.cbegin(), m_index.journalDates.cend(), key);
    // Also covers an empty list; stepping back from the beginning would be undefined.
    if (at == m_index.journalDates.cbegin()) return std::nullopt;
    const auto it = m_snap.rows.constFind(pathOf(Kind::day, *(at - 1)));
    if (it == m_snap.rows.constEnd()) return std::nullopt;
    return *it;
}

std::optional<Entry> Model::morningLetter() const {
    if (!isToday() || closed(day())) return std::nullopt;
    const auto previous = previousDay();
    // Only the nearest earlier journal day counts; if it was not closed, no older letter is
    // searched for.
    if (!previous || !closed(*previous)) return std::nullopt;
    if (clean(previous->get(Key::toSelf)).isEmpty()) return std::nullopt;
    return previous;
}

bool Model::returnAfterPause() const {
    if (!isToday() || day().started()) return false;
    const auto previous = previousDay();
    // On the 10th the bound is the 7th: a last journal day of the 7th or before counts as a pause,
    // the 8th does not.
    if (!previous || previous->dayKey() > m_now.plus(-3).key()) return false;
    const auto& today = tasksOn(m_now.key());
    return std::none_of(today.cbegin(), today.cend(), [](const Entry& t) { return t.done(); });
}

bool Model::canReflect(const QList<Entry>& on) const {
    // The empty list is refused here because all_of is true for it.
    if (!isToday() || closed(day()) || hasFocus() || on.isEmpty()) return false;
    return std::all_of(on.cbegin(), on.cend(), [](const Entry& t) { return t.main() && t.done(); });
}

bool Model::canReflectOnDate() const {
    if (m_now.key() < m_date.key() || m_saving) return false;
    return !m_busy;
}

bool Model::firstJournalDay() const {
    if (m_demo || m_showWelcome || !isToday() || isResting()) return false;
    if (m_index.journalDates.isEmpty()) return true;
    // Today's own record, once it exists, does not end the first day.
    return m_index.journalDates.size() == 1 && m_index.journalDates.first() == m_date.key();
}

bool Model::isResting() const {
    if (m_page != Page::today) return false;
    const auto it = m_snap.rows.constFind(pathOf(Kind::day, m_date.key()));
    return it != m_snap.rows.constEnd() && closed(*it);
}

std::optional<QString> Model::lastWeekReflection() const {
    if (!isToday() || m_demo) return std::nullopt;
    const Entry before = record(Kind::day, m_date.plus(-7).key());
    if (!before.active() || !closed(before)) return std::nullopt;
    const QString review = clean(before.get(Key::review));
    if (review.isEmpty()) return std::nullopt;
    return review;
}
