// The interface language, the text lookup and the English table's coverage of the code.
#include "language/AppLanguage.h"
#include "language/L.h"
#include "support/TestSupport.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <future>

namespace {

struct Language : ::testing::Test {
    void SetUp() override {
        testing_support::isolateSettings();
        AppLanguage::shared().setCode(QStringLiteral("ru"));
        QSettings().clear();
    }
    void TearDown() override { AppLanguage::shared().setCode(QStringLiteral("ru")); }
};

// Reads the C++ string literal starting after the opening quote; handles the common escapes.
QString cppLiteral(const QString& text) {
    QString out;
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

} // namespace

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
    EXPECT_EQ(L("%@%% из %@", QStringLiteral("5"), QStringLiteral("7")), QStringLiteral("5% из 7"));
    EXPECT_EQ(L("%@ без второго %@", QStringLiteral("один")), QStringLiteral("один без второго "));
    EXPECT_EQ(L("Не удалось открыть ") + QStringLiteral("Дела/x.md"),
              QStringLiteral("Не удалось открыть Дела/x.md"));
}

TEST_F(Language, SettingTheSameCodeTwiceWritesOnce) {
    QSignalSpy spy(&AppLanguage::shared(), &AppLanguage::codeChanged);
    AppLanguage::shared().setCode(QStringLiteral("en"));
    EXPECT_EQ(QSettings().value(QStringLiteral("interfaceLanguage")).toString(), QStringLiteral("en"));
    EXPECT_EQ(QSettings().value(QStringLiteral("AppleLanguages")).toStringList(),
              QStringList{QStringLiteral("en")});
    QSettings().remove(QStringLiteral("interfaceLanguage"));
    AppLanguage::shared().setCode(QStringLiteral("en"));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_FALSE(QSettings().contains(QStringLiteral("interfaceLanguage")));
}

TEST_F(Language, OtherThreadsReadTheStoredSetting) {
    auto offMain = [] { return std::async(std::launch::async, [] { return AppLanguage::english(); }).get(); };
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
    const auto table = AppLanguage::parseStrings(
        "/* comment */\n\"Дело\" = \"Task\";\n// line comment\n\"a \\\"q\\\"\"=\"b\\n\";\n");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->value(QStringLiteral("Дело")), QStringLiteral("Task"));
    EXPECT_EQ(table->value(QStringLiteral("a \"q\"")), QStringLiteral("b\n"));
    EXPECT_FALSE(AppLanguage::parseStrings("\"a\" = \"b\""));
    EXPECT_FALSE(AppLanguage::parseStrings("\"a\" \"b\";"));
    EXPECT_FALSE(AppLanguage::parseStrings("/* open"));
    EXPECT_FALSE(AppLanguage::parseStrings("a = b;"));
    EXPECT_TRUE(AppLanguage::parseStrings("")->isEmpty());
}

TEST_F(Language, EveryLookupLiteralInTheCodeHasAnEnglishEntry) {
    const auto& table = AppLanguage::translations();
    ASSERT_FALSE(table.isEmpty()) << "the English table did not load";
    // The key may be written as adjacent literals, which the compiler joins.
    static const QRegularExpression call(
        QStringLiteral(R"re((?<![A-Za-z0-9_])L\(\s*((?:"(?:[^"\\]|\\.)*"\s*)+))re"));
    static const QRegularExpression piece(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    QStringList missing;
    int found = 0;
    QDirIterator it(QStringLiteral(OMBRINA_SOURCE_DIR), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = call.globalMatch(text); m.hasNext();) {
            QString key;
            const QString literals = m.next().captured(1);
            for (auto p = piece.globalMatch(literals); p.hasNext();)
                key += cppLiteral(p.next().captured(1));
            ++found;
            if (!table.contains(key))
                missing << file.section(u'/', -2) + QStringLiteral(": ") + key;
        }
    }
    EXPECT_GT(found, 20) << "the scan of the sources found no lookups";
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u'\n').toStdString();
    for (const QString& value : table)
        EXPECT_FALSE(value.isEmpty());
    EXPECT_EQ(table.value(QStringLiteral("Дело")), QStringLiteral("Task"));
}

TEST_F(Language, TableEntriesKeepTheirPlaceholders) {
    for (auto it = AppLanguage::translations().cbegin(); it != AppLanguage::translations().cend(); ++it)
        EXPECT_EQ(it.key().count(QStringLiteral("%@")), it.value().count(QStringLiteral("%@")))
            << it.key().toStdString();
}
