// The interface language, the text lookup and the English table's coverage of the code.
#include "language/AppLanguage.h"
#include "language/L.h"
#include "language/NumberForms.h"
#include "language/PlatformWording.h"
#include "support/TestSupport.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <future>

namespace {

// Checks the language switch, the text lookup and the English table, partly by scanning the
// program's own sources for string literals. The tests share one process-wide AppLanguage object
// and the application's QSettings, so each starts in Russian with an empty store and leaves
// Russian behind. Two scanners feed the coverage tests: one collects the literals passed to L(),
// the other collects string literals wherever they stand. Comparing them with the table in both
// directions finds texts without English and entries without a use.
struct Language : ::testing::Test {
    void SetUp() override {
        testing_support::isolateSettings();
        AppLanguage::shared().setCode(QStringLiteral("ru"));
        // Clearing comes after setCode, because a change of language writes interfaceLanguage and
        // AppleLanguages. In the other order those keys could already be present when a test
        // begins.
        QSettings().clear();
    }
    void TearDown() override { AppLanguage::shared().setCode(QStringLiteral("ru")); }
};

// Reads the C++ string literal starting after the opening quote; handles the common escapes.
QString cppLiteral(const QString& text) {
    QString out;
    // The escaped character is consumed together with its backslash, so it can't start an escape
    // of its own. A doubled backslash followed by n therefore gives one backslash and the letter
    // n, not a line break. A lone backslash at the very end is kept.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\\' && i + 1 < text.size()) {
            const QChar e = text.at(++i);
            out.append(e == u'n' ? QChar(u'\n') : e == u't' ? QChar(u'\t') : e);
        } else {
            out.append(text.at(i));
        }
    }
    return out;
}

struct LookupKey {
    QString file;
    QString key;
};

/// Every key passed to L() as literals in the sources (adjacent literals joined, as the compiler
/// joins them).
QList<LookupKey> lookupKeysInTheCode() {
    // The lookbehind rejects names that merely end in L, such as URL("x"). Group 1 takes the whole
    // run of literals with the blanks between them, and an escaped quote doesn't end a literal. A
    // call that starts with a variable, such as L(key), isn't matched.
    static const QRegularExpression call(
        QStringLiteral(R"re((?<![A-Za-z0-9_])L\(\s*((?:"(?:[^"\\]|\\.)*"\s*)+))re"));
    static const QRegularExpression piece(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    QList<LookupKey> keys;
    QDirIterator it(QStringLiteral(OMBRINA_SOURCE_DIR),
                    {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = call.globalMatch(text); m.hasNext();) {
            QString key;
            const QString literals = m.next().captured(1);
            for (auto p = piece.globalMatch(literals); p.hasNext();)
                key += cppLiteral(p.next().captured(1));
            // Keeps the last folder and the file name for the failure message:
            // /a/src/design/Row.cpp becomes design/Row.cpp.
            keys.append({file.section(u'/', -2), key});
        }
    }
    return keys;
}

/// Every string literal of the sources, adjacent literals joined as the compiler joins them;
/// comments and character literals are passed over.
QSet<QString> literalsInTheCode() {
    // Broader than lookupKeysInTheCode: a text counts even if it reaches the lookup through a
    // table or a variable rather than directly inside L(). Being a set, it holds a repeated text
    // once.
    QSet<QString> literals;
    QDirIterator it(QStringLiteral(OMBRINA_SOURCE_DIR),
                    {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString text = QString::fromUtf8(f.readAll());
        QString joined;
        // Comments and blanks leave this flag alone, so two literals with a comment between them
        // still join into one text.
        bool open = false; // a literal was read and only blanks or comments followed it
        // The loop header has no increment; each branch must move i forward itself, or the scan
        // would never end.
        for (qsizetype i = 0; i < text.size();) {
            const QChar c = text.at(i);
            if (text.mid(i, 2) == QLatin1String("//")) {
                i = text.indexOf(u'\n', i);
                // A line comment that ends the file has no line break after it. Leaving the loop
                // here still reaches the insert below it, so a literal read just before is kept.
                if (i < 0) break;
            } else if (text.mid(i, 2) == QLatin1String("/*")) {
                i = text.indexOf(QLatin1String("*/"), i + 2);
                if (i < 0) break;
                i += 2;
            } else if (c == u'\'') {
                // Without this branch the character literal '"' would open a string and swallow
                // the code after it. A backslash skips the character it escapes, so an escaped
                // apostrophe doesn't end the literal early.
                for (++i; i < text.size() && text.at(i) != u'\''; ++i)
                    if (text.at(i) == u'\\') ++i;
                ++i;
            } else if (c == u'"') {
                QString literal;
                for (++i; i < text.size() && text.at(i) != u'"'; ++i) {
                    // Copies the backslash and steps to the escaped character, which the next line
                    // appends. An escaped quote thus stays inside the literal, and cppLiteral
                    // decodes the raw text afterwards.
                    if (text.at(i) == u'\\' && i + 1 < text.size()) literal.append(text.at(i++));
                    literal.append(text.at(i));
                }
                ++i;
                // Starts a new text only if the previous run has ended. For "a" "b", "c" the comma
                // closes the run, which gives the texts ab and c.
                if (!open) joined.clear();
                joined += cppLiteral(literal);
                open = true;
            } else if (c.isSpace()) {
                ++i;
            } else {
                if (open) literals.insert(joined);
                open = false;
                ++i;
            }
        }
        // Saves a literal that is still pending when the scan of the file stops.
        if (open) literals.insert(joined);
    }
    return literals;
}

} // namespace

// The Russian text is itself the key, so a key the English table lacks is shown in Russian rather
// than as a blank or an error. Switching back at the end proves that an earlier English result
// doesn't stick.
TEST_F(Language, LookupFollowsTheLanguageAndFallsBackToRussian) {
    EXPECT_EQ(L("Дело"), QStringLiteral("Дело"));
    AppLanguage::shared().setCode(QStringLiteral("en"));
    EXPECT_TRUE(AppLanguage::english());
    EXPECT_EQ(AppLanguage::locale(), QStringLiteral("en_US"));
    EXPECT_EQ(L("Дело"), QStringLiteral("Task"));
    EXPECT_EQ(L("Нет такого ключа"), QStringLiteral("Нет такого ключа"));
    AppLanguage::shared().setCode(QStringLiteral("ru"));
    EXPECT_EQ(AppLanguage::locale(), QStringLiteral("ru_RU"));
    EXPECT_EQ(L("Дело"), QStringLiteral("Дело"));
}

TEST_F(Language, PlaceholdersAreFilledInOrder) {
    EXPECT_EQ(L("%@ и %@", QStringLiteral("А"), QStringLiteral("Б")), QStringLiteral("А и Б"));
    EXPECT_EQ(L("100% готово"), QStringLiteral("100% готово"));
    // With arguments, a doubled percent sign becomes a single one and takes no argument, so 5 and
    // 7 still land in the two placeholders.
    EXPECT_EQ(L("%@%% из %@", QStringLiteral("5"), QStringLiteral("7")), QStringLiteral("5% из 7"));
    // A placeholder without an argument becomes empty text, which leaves the blank before it at
    // the end.
    EXPECT_EQ(L("%@ без второго %@", QStringLiteral("один")), QStringLiteral("один без второго "));
    EXPECT_EQ(L("Не удалось открыть ") + QStringLiteral("Дела/x.md"),
              QStringLiteral("Не удалось открыть Дела/x.md"));
}

TEST_F(Language, SettingTheSameCodeTwiceWritesOnce) {
    // The spy is attached after SetUp has run, so a change made there isn't counted.
    QSignalSpy spy(&AppLanguage::shared(), &AppLanguage::codeChanged);
    AppLanguage::shared().setCode(QStringLiteral("en"));
    EXPECT_EQ(QSettings().value(QStringLiteral("interfaceLanguage")).toString(),
              QStringLiteral("en"));
    EXPECT_EQ(QSettings().value(QStringLiteral("AppleLanguages")).toStringList(),
              QStringList{QStringLiteral("en")});
    // Removing the key makes a second write visible: if setCode stored the unchanged code again,
    // the key would come back.
    QSettings().remove(QStringLiteral("interfaceLanguage"));
    AppLanguage::shared().setCode(QStringLiteral("en"));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_FALSE(QSettings().contains(QStringLiteral("interfaceLanguage")));
}

TEST_F(Language, OtherThreadsReadTheStoredSetting) {
    auto offMain = [] {
        // The async policy forces another thread. A deferred call would run inside get() on the
        // main thread and read that thread's field instead of the setting.
        return std::async(std::launch::async, [] { return AppLanguage::english(); }).get();
    };
    // Only the exact lower-case en counts as English; an absent value, EN and another language all
    // read as not English.
    const char* stored[] = {nullptr, "EN", "de", "en"};
    const bool expected[] = {false, false, false, true};
    for (int i = 0; i < 4; ++i) {
        QSettings prefs;
        if (stored[i])
            prefs.setValue(QStringLiteral("interfaceLanguage"), QString::fromUtf8(stored[i]));
        else
            prefs.remove(QStringLiteral("interfaceLanguage"));
        prefs.sync();
        EXPECT_EQ(offMain(), expected[i]) << (stored[i] ? stored[i] : "absent");
        EXPECT_FALSE(AppLanguage::english()) << "the main thread reads its own field";
    }
}

TEST_F(Language, StringsFileParser) {
    // The parser receives each backslash as a character of its own and must decode the escaped
    // quotes and the line break itself.
    const auto table = AppLanguage::parseStrings(
        "/* comment */\n\"Дело\" = \"Task\";\n// line comment\n\"a \\\"q\\\"\"=\"b\\n\";\n");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->value(QStringLiteral("Дело")), QStringLiteral("Task"));
    EXPECT_EQ(table->value(QStringLiteral("a \"q\"")), QStringLiteral("b\n"));
    EXPECT_FALSE(AppLanguage::parseStrings("\"a\" = \"b\""));
    EXPECT_FALSE(AppLanguage::parseStrings("\"a\" \"b\";"));
    EXPECT_FALSE(AppLanguage::parseStrings("/* open"));
    EXPECT_FALSE(AppLanguage::parseStrings("a = b;"));
    // Empty input is a valid table without entries, unlike the malformed inputs above, which give
    // no table at all.
    EXPECT_TRUE(AppLanguage::parseStrings("")->isEmpty());
}

TEST_F(Language, EveryEnglishEntryIsAShownText) {
    const auto& table = AppLanguage::translations();
    ASSERT_FALSE(table.isEmpty()) << "the English table did not load";
    const QSet<QString> literals = literalsInTheCode();
    // A known literal proves the scan worked. If it had read nothing, every entry would be listed
    // below as unused.
    ASSERT_TRUE(literals.contains(QStringLiteral("%@ записей в Markdown")))
        << "the scan of the sources missed a literal";
    QStringList unused;
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        // A text worded for this platform is looked up in that table, never in this one.
        if (!literals.contains(it.key()) || platformWording(it.key()))
            unused << it.key() + QStringLiteral(" = ") + it.value();
    }
    unused.sort();
    EXPECT_TRUE(unused.isEmpty()) << "entries no source uses:\n"
                                  << unused.join(u'\n').toStdString();
}

TEST_F(Language, NumbersWithNounsTakeTheFormOfTheirNumber) {
    struct Row {
        const char* key;
        const char* russianOne;
        const char* russianFew;
        const char* russianMany;
        const char* englishOne;
        const char* englishOther;
    };
    const Row rows[] = {
        {"%@ записей в Markdown", "%@ запись в Markdown", "%@ записи в Markdown",
         "%@ записей в Markdown", "%@ record in Markdown", "%@ records in Markdown"},
        {"%@ файлов", "%@ файл", "%@ файла", "%@ файлов", "%@ file", "%@ files"},
    };
    // Russian: one for 1, 21, 101; few for 2, 22; many (the text as written) for the rest.
    struct Number {
        qint64 n;
        const char* russian;
        const char* english;
    };
    // Russian goes by the last digits, with 11 and 111 as exceptions to the ending in 1. The
    // numbers 21 and 101 separate the languages: Russian takes the singular form, English the
    // plural.
    const Number numbers[] = {{0, "many", "other"},  {1, "one", "one"},     {2, "few", "other"},
                              {5, "many", "other"},  {11, "many", "other"}, {21, "one", "other"},
                              {22, "few", "other"},  {25, "many", "other"}, {101, "one", "other"},
                              {111, "many", "other"}};
    // Adding a text with number forms fails here until it gets a row above.
    EXPECT_EQ(numberFormKeys().size(), qsizetype(std::size(rows)))
        << "a text with forms is missing from this table";
    const auto fill = [](const char* form, qint64 n) {
        return QString::fromUtf8(form).replace(QStringLiteral("%@"), QString::number(n));
    };
    for (const Row& row : rows) {
        EXPECT_TRUE(numberFormKeys().contains(QString::fromUtf8(row.key))) << row.key;
        for (const Number& number : numbers) {
            SCOPED_TRACE(std::string(row.key) + " " + std::to_string(number.n));
            const QString russian = QString::fromLatin1(number.russian);
            // pluralCategory is told the language, while countText follows the current one, hence
            // the switches below. For 22 the category is few, so the second key must give "22
            // файла" in Russian and "22 files" in English.
            EXPECT_EQ(pluralCategory(QStringLiteral("ru"), number.n), russian);
            EXPECT_EQ(pluralCategory(QStringLiteral("en"), number.n),
                      QString::fromLatin1(number.english));
            AppLanguage::shared().setCode(QStringLiteral("ru"));
            const char* ru = russian == QLatin1String("one")   ? row.russianOne
                             : russian == QLatin1String("few") ? row.russianFew
                                                               : row.russianMany;
            EXPECT_EQ(countText(QString::fromUtf8(row.key), number.n), fill(ru, number.n));
            AppLanguage::shared().setCode(QStringLiteral("en"));
            EXPECT_EQ(countText(QString::fromUtf8(row.key), number.n),
                      fill(number.n == 1 ? row.englishOne : row.englishOther, number.n));
        }
    }
}

TEST_F(Language, EveryLookupLiteralInTheCodeHasAnEnglishEntry) {
    const auto& table = AppLanguage::translations();
    ASSERT_FALSE(table.isEmpty()) << "the English table did not load";
    QStringList missing;
    const QList<LookupKey> keys = lookupKeysInTheCode();
    for (const LookupKey& found : keys)
        if (!table.contains(found.key) && !platformWording(found.key))
            missing << found.file + QStringLiteral(": ") + found.key;
    // A scan that finds nothing would leave the missing list empty and let the test pass, so a
    // minimum number of lookups is required.
    EXPECT_GT(keys.size(), 20) << "the scan of the sources found no lookups";
    for (const QString& key : numberFormKeys())
        if (!table.contains(key)) missing << QStringLiteral("NumberForms: ") + key;
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u'\n').toStdString();
    // An empty translation would pass the check for presence and yet show nothing.
    for (const QString& value : table)
        EXPECT_FALSE(value.isEmpty());
    EXPECT_EQ(table.value(QStringLiteral("Дело")), QStringLiteral("Task"));
}

TEST_F(Language, NoTextHasTwoDifferentEnglishEntries) {
    ASSERT_FALSE(AppLanguage::translations().isEmpty()) << "the English table did not load";
    // Reads the raw file, because the loaded table no longer shows that a key was given twice.
    QFile file(QStringLiteral(":/en.lproj/Localizable.strings"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A key given twice keeps only its last entry; an earlier, different one is never shown.
    QHash<QString, QString> first;
    QStringList conflicting;
    int entries = 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const auto entry = AppLanguage::parseStrings(line);
        // Comment lines and blank lines parse to no entry or not at all, and are skipped. An entry
        // spread over several lines would be skipped too, which the minimum count below guards
        // against.
        if (!entry || entry->size() != 1) continue;
        ++entries;
        const QString key = entry->begin().key();
        const QString value = entry->begin().value();
        const auto seen = first.constFind(key);
        if (seen == first.constEnd())
            first.insert(key, value);
        else if (*seen != value)
            conflicting << key + QStringLiteral(": ") + *seen + QStringLiteral(" / ") + value;
    }
    EXPECT_GT(entries, 100) << "the table's lines were not read one entry each";
    EXPECT_TRUE(conflicting.isEmpty()) << conflicting.join(u'\n').toStdString();
}

TEST_F(Language, NoShownTextNamesAnotherPlatformsComputerOrFileManager) {
    static const QRegularExpression other(QStringLiteral(R"(\bMac\b|macOS|Finder)"));
    QStringList keys = AppLanguage::translations().keys();
    for (const LookupKey& found : lookupKeysInTheCode())
        keys.append(found.key);
    QStringList named;
    for (const char* code : {"ru", "en"}) {
        AppLanguage::shared().setCode(QString::fromLatin1(code));
        for (const QString& key : keys) {
            // The text as shown is tested, not the key: a key may name Finder as long as its
            // platform wording doesn't.
            const QString shown = L(key);
            if (other.match(shown).hasMatch()) named << QString::fromLatin1(code) + u':' + shown;
        }
    }
    EXPECT_TRUE(named.isEmpty()) << named.join(u'\n').toStdString();
}

TEST_F(Language, PlatformWordingsReplaceWholeTextsInBothLanguages) {
    struct Row {
        const char* key;
        const char* russian;
        const char* english;
    };
    const Row rows[] = {
        {"Показать в Finder", "Показать в файловом менеджере", "Show in the file manager"},
        {"Записи остаются на вашем Mac. Аккаунт не нужен.",
         "Записи остаются на вашем компьютере. Аккаунт не нужен.",
         "Your records stay on your computer. No account needed."},
        {"Показать папку в Finder", "Показать папку в файловом менеджере",
         "Show the folder in the file manager"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        AppLanguage::shared().setCode(QStringLiteral("ru"));
        EXPECT_EQ(L(row.key), QString::fromUtf8(row.russian));
        AppLanguage::shared().setCode(QStringLiteral("en"));
        EXPECT_EQ(L(row.key), QString::fromUtf8(row.english));
    }
    // A text with a placeholder keeps it, and every other text is left exactly as written.
    AppLanguage::shared().setCode(QStringLiteral("ru"));
    // The wording is found by the whole key with its placeholder still in it, and the argument is
    // filled in afterwards.
    EXPECT_EQ(
        L("При проверке Ombrina Day обращается к %@. Записи остаются на Mac. Установка только "
          "с вашего согласия.",
          QStringLiteral("ombrina.day")),
        QStringLiteral("При проверке Ombrina Day обращается к ombrina.day. Записи остаются на "
                       "вашем компьютере. Установка только с вашего согласия."));
    EXPECT_EQ(L("Дело"), QStringLiteral("Дело"));
    // Covers every platform wording, not just the rows above. One placeholder too many in the
    // English would show as a gap.
    for (const QString& key : platformWordingKeys())
        EXPECT_EQ(key.count(QStringLiteral("%@")),
                  platformWording(key)->english.count(QStringLiteral("%@")))
            << key.toStdString();
}

TEST_F(Language, TableEntriesKeepTheirPlaceholders) {
    // Arguments are filled in by position, so equal counts are needed, but a translation that
    // swaps the order of its placeholders isn't noticed here.
    for (auto it = AppLanguage::translations().cbegin(); it != AppLanguage::translations().cend();
         ++it)
        EXPECT_EQ(it.key().count(QStringLiteral("%@")), it.value().count(QStringLiteral("%@")))
            << it.key().toStdString();
}
