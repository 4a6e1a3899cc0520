// The lesson table of each interface language and the lookup of a lesson by its id.
#include "tutorial/Lesson.h"

#include "language/AppLanguage.h"

const QList<Lesson>& Lesson::russian() {
    // Function-local statics are built once, safely against concurrent first reads.
    static const QList<Lesson> table = make();
    return table;
}

const QList<Lesson>& Lesson::english() {
    static const QList<Lesson> table = make();
    return table;
}

const QList<Lesson>& Lesson::all() {
    return AppLanguage::english() ? english() : russian();
}

std::optional<qsizetype> Lesson::indexOf(const QString& id) {
    const QList<Lesson>& lessons = all();
    for (qsizetype i = 0; i < lessons.size(); ++i)
        if (lessons.at(i).id == id) return i;
    return std::nullopt;
}

const Lesson* Lesson::find(const QString& id) {
    const auto index = indexOf(id);
    return index ? &all().at(*index) : nullptr;
}
