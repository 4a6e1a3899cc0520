// Text typed and not saved when the program quits: kept in the rescue file, offered again
// through the recovery sheet when the vault next opens.
#include "model/Model.h"

#include "language/L.h"
#include "model/Rescue.h"
#include "storage/Keys.h"
#include "storage/Text.h"

QList<Entry> Model::unsavedDrafts(const QList<Entry>& typed) const {
    QList<Entry> drafts = typed;
    // What the disk refused waits in the recovery sheet; it goes with the rest.
    for (const Problem& problem : m_problems)
        if (problem.draft) drafts.append(*problem.draft);
    if (const QString capture = clean(m_draftCapture); !capture.isEmpty())
        drafts.append(Entry(Kind::task, capture));
    // A day's first form keeps its intention and first task in the model as they are typed;
    // they go as the records its commit would have written.
    for (auto it = m_draftIntent.cbegin(); it != m_draftIntent.cend(); ++it) {
        const QString intention = clean(it.value());
        Entry day = record(Kind::day, it.key());
        if (intention.isEmpty() || day.body == intention) continue;
        day.body = intention;
        drafts.append(day);
    }
    for (auto it = m_draftTask.cbegin(); it != m_draftTask.cend(); ++it) {
        const QString title = clean(it.value());
        if (title.isEmpty()) continue;
        Entry task(Kind::task, title);
        task.set(Key::date, it.key());
        drafts.append(task);
    }
    return drafts;
}

void Model::rescue(const QList<Entry>& typed) {
    // The demo and a practice run keep nothing: their records are not the user's.
    if (m_journal || m_demo || !m_root || m_root->isEmpty()) return;
    Rescue::save(*m_root, unsavedDrafts(typed));
}

void Model::offerRescued(const QList<Entry>& drafts) {
    for (const Entry& draft : drafts)
        fail(L("Этот текст не был сохранён, когда Ombrina Day закрылась. Вернитесь к черновику, "
               "сохраните его копию или откажитесь от него."),
             draft);
}
