// The one table of platform wordings: whole sentences for Linux in both languages.
#include "language/PlatformWording.h"

#include <QHash>
#include <QList>

namespace {

struct Row {
    const char* key;
    const char* russian;
    const char* english;
};

// clang-format off
constexpr Row kRows[] = {
    {"Ombrina Day — личный дневник и планировщик для Mac. Омбрина — это намерение, с которым "
     "вы начинаете день. Утром выберите до трёх главных дел. Вечером запишите, что хочется "
     "запомнить.",
     "Ombrina Day — личный дневник и планировщик для компьютера. Омбрина — это намерение, с "
     "которым вы начинаете день. Утром выберите до трёх главных дел. Вечером запишите, что "
     "хочется запомнить.",
     "Ombrina Day is a personal journal and planner for your computer. An ombrina is the "
     "intention you start the day with. In the morning, choose up to three main tasks. In the "
     "evening, write down what you want to remember."},
    {"В основе Ombrina Day лежит принцип File over app. Дневник хранится на вашем Mac в "
     "выбранной папке. Файлы Markdown можно читать и редактировать в любом текстовом редакторе.",
     "В основе Ombrina Day лежит принцип File over app. Дневник хранится на вашем компьютере в "
     "выбранной папке. Файлы Markdown можно читать и редактировать в любом текстовом редакторе.",
     "Ombrina Day is built on the principle of File over app. Your journal is kept on your "
     "computer in a folder you choose. The Markdown files can be read and edited in any text "
     "editor."},
    {"При проверке Ombrina Day обращается к %@. Записи остаются на Mac. Установка только с "
     "вашего согласия.",
     "При проверке Ombrina Day обращается к %@. Записи остаются на вашем компьютере. Установка "
     "только с вашего согласия.",
     "When checking, Ombrina Day contacts %@. Your records stay on your computer. Nothing is "
     "installed without your consent."},
    {"Дневник хранится в выбранной вами папке на Mac. В обучении можно попробовать день Ильвара "
     "или выбрать интересующую тему. Учебные записи не сохраняются.",
     "Дневник хранится в выбранной вами папке на вашем компьютере. В обучении можно попробовать "
     "день Ильвара или выбрать интересующую тему. Учебные записи не сохраняются.",
     "Your journal is kept in a folder of your choice on your computer. In the tutorial you can "
     "try Ilvar’s day or pick a topic you are curious about. Practice records are not saved."},
    {"Записи остаются на вашем Mac. Аккаунт не нужен.",
     "Записи остаются на вашем компьютере. Аккаунт не нужен.",
     "Your records stay on your computer. No account needed."},
    {"Заполните одно из двух полей или оба. Нажмите «Начать день», чтобы сохранить запись на Mac.",
     "Заполните одно из двух полей или оба. Нажмите «Начать день», чтобы сохранить запись на "
     "вашем компьютере.",
     "Fill in one of the two fields or both. Click “Start Day” to save the entry on your "
     "computer."},
    {"Показать в Finder",
     "Показать в файловом менеджере",
     "Show in the file manager"},
    {"Вложения в Finder",
     "Вложения в файловом менеджере",
     "Attachments in the file manager"},
    {"Показать папку в Finder",
     "Показать папку в файловом менеджере",
     "Show the folder in the file manager"},
    {"В своём дневнике откройте папку через Finder и найдите файл дня.",
     "В своём дневнике откройте папку в файловом менеджере и найдите файл дня.",
     "In your own journal open the folder in the file manager and find the day’s file."},
    {"На странице «Моя папка» нажмите «Показать папку в Finder». Чтобы изменить файл, правьте "
     "текст ниже второй строки «---» и оставьте uid как есть; ⌘R обновляет записи. В примере "
     "файлов нет.",
     "На странице «Моя папка» нажмите «Показать папку в файловом менеджере». Чтобы изменить "
     "файл, правьте текст ниже второй строки «---» и оставьте uid как есть; ⌘R обновляет "
     "записи. В примере файлов нет.",
     "On the My folder page press “Show the folder in the file manager”. To edit a file, change "
     "the text below the second “---” line and leave uid as it is; ⌘R refreshes the records. "
     "The example has no files."},
};
// clang-format on

const QHash<QString, PlatformWording>& table() {
    static const QHash<QString, PlatformWording> rows = [] {
        QHash<QString, PlatformWording> made;
        for (const Row& row : kRows)
            made.insert(QString::fromUtf8(row.key),
                        {QString::fromUtf8(row.russian), QString::fromUtf8(row.english)});
        return made;
    }();
    return rows;
}

} // namespace

const PlatformWording* platformWording(const QString& key) {
    const auto& rows = table();
    const auto it = rows.constFind(key);
    return it == rows.constEnd() ? nullptr : &*it;
}

QList<QString> platformWordingKeys() {
    return table().keys();
}
