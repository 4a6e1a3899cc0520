// The table of texts with a number and a noun, and ICU's plural rules that choose their form.
#include "language/NumberForms.h"

#include "language/AppLanguage.h"
#include "language/L.h"

#include <unicode/plurrule.h>

#include <QHash>

#include <memory>

namespace {

// The key is the text for many (in Russian: 0, 5–20, 25…), which is also the English table's
// key for the English form for other; the remaining forms are here.
struct Row {
    const char* key;
    const char* russianOne;
    const char* russianFew;
    const char* englishOne;
};

// clang-format off
constexpr Row kRows[] = {
    {"%@ записей в Markdown", "%@ запись в Markdown", "%@ записи в Markdown",
     "%@ record in Markdown"},
    {"%@ файлов", "%@ файл", "%@ файла", "%@ file"},
};
// clang-format on

const Row* rowOf(const QString& key) {
    static const QHash<QString, const Row*> rows = [] {
        QHash<QString, const Row*> map;
        for (const Row& row : kRows)
            map.insert(QString::fromUtf8(row.key), &row);
        return map;
    }();
    return rows.value(key);
}

const icu::PluralRules* rulesFor(const QString& language) {
    const auto make = [](const char* locale) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::PluralRules> rules(
            icu::PluralRules::forLocale(icu::Locale(locale), status));
        return U_SUCCESS(status) ? std::move(rules) : nullptr;
    };
    static const std::unique_ptr<icu::PluralRules> russian = make("ru");
    static const std::unique_ptr<icu::PluralRules> english = make("en");
    return language == QLatin1String("en") ? english.get() : russian.get();
}

} // namespace

QString pluralCategory(const QString& language, qint64 count) {
    const icu::PluralRules* rules = rulesFor(language);
    // Without rules every number reads in the form for many, the text as written.
    if (!rules)
        return language == QLatin1String("en") ? QStringLiteral("other") : QStringLiteral("many");
    const icu::UnicodeString keyword = rules->select(double(count));
    return QString(reinterpret_cast<const QChar*>(keyword.getBuffer()), keyword.length());
}

QString countText(const QString& key, qint64 count) {
    const QString number = QString::number(count);
    const Row* row = rowOf(key);
    if (!row) return L(key, number);
    const bool english = AppLanguage::english();
    const QString category =
        pluralCategory(english ? QStringLiteral("en") : QStringLiteral("ru"), count);
    const char* form = nullptr;
    if (english && category == QLatin1String("one")) form = row->englishOne;
    if (!english && category == QLatin1String("one")) form = row->russianOne;
    if (!english && category == QLatin1String("few")) form = row->russianFew;
    // The form for one and few is filled here; for many and other the table of English texts
    // answers as for any text.
    if (!form) return L(key, number);
    QString text = QString::fromUtf8(form);
    return text.replace(QStringLiteral("%@"), number);
}

QList<QString> numberFormKeys() {
    QList<QString> keys;
    for (const Row& row : kRows)
        keys.append(QString::fromUtf8(row.key));
    return keys;
}
