// The eight record kinds and the vault folders that hold them.
#include "storage/Kind.h"

#include "language/L.h"

namespace {
struct KindNames {
    const char* folder;
    const char* storage;
};
// Rows stand in the order of `Kind::Value`, whose number is the index: `note` is 3, so `kNames[3]`
// gives "Заметки" and "Заметка".
constexpr KindNames kNames[] = {
    {"Дела", "Дело"},     {"Дни", "День"},     {"Проекты", "Проект"}, {"Заметки", "Заметка"},
    {"Недели", "Неделя"}, {"Сезоны", "Сезон"}, {"Годы", "Год"},       {"Цели", "Цель"},
};

/// The folder names, made once: every record's kind is looked up by them.
const std::array<QString, 8>& folderNames() {
    static const std::array<QString, 8> names = [] {
        std::array<QString, 8> made;
        for (size_t i = 0; i < made.size(); ++i)
            made[i] = QString::fromUtf8(kNames[i].folder);
        return made;
    }();
    return names;
}
} // namespace

const std::array<Kind, 8>& Kind::allCases() {
    // `fromRawValue` walks this list, so a kind left out here would never be found by its folder.
    static const std::array<Kind, 8> all{task, day, project, note, week, season, year, goal};
    return all;
}

std::optional<Kind> Kind::fromRawValue(const QString& folder) {
    return fromRawValue(QStringView(folder));
}

// The match is exact, case included; an empty or unknown name gives `nullopt`.
std::optional<Kind> Kind::fromRawValue(QStringView folder) {
    for (Kind k : allCases())
        if (folderNames()[k.m_value] == folder) return k;
    return std::nullopt;
}

QString Kind::rawValue() const {
    return folderNames()[m_value];
}

// Builds a new string on each call, unlike `rawValue`, which shares the cached one.
QString Kind::storageName() const {
    return QString::fromUtf8(kNames[m_value].storage);
}

QString Kind::singular() const {
    // The stored noun is itself the text given to `L`, so rewording it in `kNames` changes that
    // lookup too.
    return L(storageName());
}
