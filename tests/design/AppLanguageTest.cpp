// The interface language and the text lookup.
#include "design/AppLanguage.h"
#include "design/L.h"

#include <QSettings>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Checks that text lookup follows one language shared by the whole process, that a chosen language
// is written to the settings, and that translation tables are parsed strictly. Tests that change
// the language do so on the shared AppLanguage object, so the fixture sets it back to "ru" after
// each of them. The parsing tests set no language and do without the fixture.
class AppLanguageTest : public ::testing::Test {
  protected:
    void TearDown() override { AppLanguage::shared().setCode(QStringLiteral("ru")); }
};

TEST_F(AppLanguageTest, LookupFollowsTheLanguage) {
    AppLanguage::shared().setCode(QStringLiteral("ru"));
    EXPECT_EQ(L("Дело"), QStringLiteral("Дело"));
    AppLanguage::shared().setCode(QStringLiteral("en"));
    EXPECT_TRUE(AppLanguage::english());
    EXPECT_EQ(AppLanguage::locale(), QStringLiteral("en_US"));
    EXPECT_EQ(L("Дело"), QStringLiteral("Task"));
    // A text with no translation comes back as it was asked for.
    EXPECT_EQ(L("Нет такого текста"), QStringLiteral("Нет такого текста"));
    EXPECT_EQ(QSettings().value(QStringLiteral("interfaceLanguage")).toString(),
              QStringLiteral("en"));
    EXPECT_EQ(QSettings().value(QStringLiteral("AppleLanguages")).toStringList(),
              QStringList{QStringLiteral("en")});
}

TEST_F(AppLanguageTest, SettingTheSameCodeNotifiesNobody) {
    AppLanguage::shared().setCode(QStringLiteral("en"));
    int changes = 0;
    const auto c =
        QObject::connect(&AppLanguage::shared(), &AppLanguage::codeChanged, [&] { ++changes; });
    // Removing the stored key first makes a second write visible: setting the same code must
    // neither emit codeChanged nor put the key back.
    QSettings().remove(QStringLiteral("interfaceLanguage"));
    AppLanguage::shared().setCode(QStringLiteral("en"));
    QObject::disconnect(c);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(QSettings().contains(QStringLiteral("interfaceLanguage")));
}

TEST_F(AppLanguageTest, PlaceholdersAreFilledInOrder) {
    EXPECT_EQ(L("%@ из %@", QStringLiteral("2"), QStringLiteral("3")), QStringLiteral("2 из 3"));
    EXPECT_EQ(L("100%"), QStringLiteral("100%"));
    // With an argument given, %% collapses to one percent sign.
    EXPECT_EQ(L("%@ — 100%%", QStringLiteral("Итог")), QStringLiteral("Итог — 100%"));
    // A placeholder without an argument stays as written.
    EXPECT_EQ(L("%@ и %@", QStringLiteral("одно")), QStringLiteral("одно и %@"));
}

TEST(AppLanguageParseTest, StringsSyntax) {
    const auto table = AppLanguage::parseStrings(
        "/* comment */\n\"Дело\" = \"Task\";\n// line\n\"A \\\"q\\\"\" = \"B\\nC\";\n");
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->value(QStringLiteral("Дело")), QStringLiteral("Task"));
    EXPECT_EQ(table->value(QStringLiteral("A \"q\"")), QStringLiteral("B\nC"));
    // A missing semicolon, a missing equals sign and an unclosed comment each reject the whole
    // table, while empty input still yields one.
    EXPECT_FALSE(AppLanguage::parseStrings("\"a\" = \"b\"").has_value());
    EXPECT_FALSE(AppLanguage::parseStrings("\"a\" \"b\";").has_value());
    EXPECT_FALSE(AppLanguage::parseStrings("/* open").has_value());
    EXPECT_TRUE(AppLanguage::parseStrings("").has_value());
}

TEST(AppLanguageParseTest, TheShippedTableParses) {
    EXPECT_EQ(AppLanguage::translations().value(QStringLiteral("Цель")), QStringLiteral("Goal"));
}

} // namespace
