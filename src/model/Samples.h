#pragma once
// The sample records of the example day and of a practice run, with the Russian texts their
// title and body were looked up from, so that they can be looked up again.

#include "storage/Entry.h"

#include <QList>
#include <QString>

struct Sample {
    Entry entry;
    QString titleKey; ///< Russian source of the title; empty when the title is not translated
    QString bodyKey;  ///< Russian source of the body; empty when the body is not translated
};

namespace samples {

/// The example day (`day`, the record of `today`) and its projects, tasks and captures.
QList<Sample> demo(const Entry& day, const QString& today);
/// What a practice adds: goals for the season starting `season` and the week starting `week`,
/// a project toward the season goal, two notes, and a stuck promise planned for `tomorrow`.
/// The first entry is the season goal, the second the project that works toward it.
QList<Sample> practice(const QString& season, const QString& week, const QString& tomorrow);

/// The title of a sample of that kind looked up from its key: goals are also trimmed.
QString title(Kind kind, const QString& key);

} // namespace samples
