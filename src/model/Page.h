#pragma once
// The pages of the main window; a page's raw value is its Russian title.

#include <QString>

enum class Page {
    today,
    inbox,
    week,
    season,
    year,
    projects,
    notes,
    review,
    archive,
    folder,
    settings,
    restart,
    focus
};

/// The page's Russian title, also its identity.
inline QString rawValue(Page page) {
    switch (page) {
    case Page::today:
        return QStringLiteral("Сегодня");
    case Page::inbox:
        return QStringLiteral("Входящие");
    case Page::week:
        return QStringLiteral("Неделя");
    case Page::season:
        return QStringLiteral("Сезон");
    case Page::year:
        return QStringLiteral("Год");
    case Page::projects:
        return QStringLiteral("Проекты");
    case Page::notes:
        return QStringLiteral("Заметки");
    case Page::review:
        return QStringLiteral("Ревью");
    case Page::archive:
        return QStringLiteral("Архив");
    case Page::folder:
        return QStringLiteral("Моя папка");
    case Page::settings:
        return QStringLiteral("Настройки");
    case Page::restart:
        return QStringLiteral("Перезапуск");
    case Page::focus:
        return QStringLiteral("Фокус");
    }
    return {};
}
