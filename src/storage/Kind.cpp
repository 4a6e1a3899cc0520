// The eight record kinds and the vault folders that hold them.
#include "storage/Kind.h"

#include "design/L.h"

namespace {
struct KindNames {
    const char* folder;
    const char* storage;
};
constexpr KindNames kNames[] = {
    {"Дела", "Дело"},       {"Дни", "День"},    {"Проекты", "Проект"}, {"Заметки", "Заметка"},
    {"Недели", "Неделя"},   {"Сезоны", "Сезон"}, {"Годы", "Год"},       {"Цели", "Цель"},
};
} // namespace

const std::array<Kind, 8>& Kind::allCases() {
    static const std::array<Kind, 8> all{task, day, project, note, week, season, year, goal};
    return all;
}

std::optional<Kind> Kind::fromRawValue(const QString& folder) {
    for (Kind k : allCases())
        if (k.rawValue() == folder)
            return k;
    return std::nullopt;
}

QString Kind::rawValue() const { return QString::fromUtf8(kNames[m_value].folder); }

QString Kind::storageName() const { return QString::fromUtf8(kNames[m_value].storage); }

QString Kind::singular() const { return L(storageName()); }
