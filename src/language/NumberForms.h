#pragma once
// Texts that pair a number with a noun, in the form the number takes in the interface language:
// "1 запись", "2 записи", "5 записей"; "1 record", "2 records".

#include <QList>
#include <QString>

/// The text looked up under `key` (its form for many: "%@ записей в Markdown") in the form the
/// interface language's plural rules choose for `count`, with `count` in its "%@".
QString countText(const QString& key, qint64 count);

/// The plural category ICU's rules give `count` in a language ("ru" or "en"): "one", "few",
/// "many" or "other".
QString pluralCategory(const QString& language, qint64 count);

/// Every key the table of forms holds (for tests).
QList<QString> numberFormKeys();
