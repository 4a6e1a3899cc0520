// The thirteen pages of the main window.
#include "model/Page.h"

#include "language/L.h"

namespace {
// Converts between a page and its Russian title, and gives the title in the interface language.
// The titles are indexed by the enum value, so they must stand in the order of Page::Value.
const char* const kTitles[] = {"Сегодня",   "Входящие",   "Неделя", "Сезон", "Год",
                               "Проекты",   "Заметки",    "Ревью",  "Архив", "Моя папка",
                               "Настройки", "Перезапуск", "Фокус"};
}

// fromRawValue() searches this list, so a page left out of it could not be found by its title.
const std::array<Page, 13>& Page::allCases() {
    static const std::array<Page, 13> all{today,    inbox,   week,   season,  year,
                                          projects, notes,   review, archive, folder,
                                          settings, restart, focus};
    return all;
}

std::optional<Page> Page::fromRawValue(const QString& title) {
    for (Page p : allCases())
        if (p.rawValue() == title) return p;
    return std::nullopt;
}

QString Page::rawValue() const {
    return QString::fromUtf8(kTitles[m_value]);
}

QString Page::label() const {
    return L(rawValue());
}
