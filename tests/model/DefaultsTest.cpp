// The typed settings: what each reads with nothing stored, with a value stored as the settings
// file hands it back (text), and which changes are announced.
#include "model/Defaults.h"
#include "support/TestSupport.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Gives each test empty settings of its own. Defaults::shared() is one object for the whole
// process, so the stored values are cleared before and after a test to keep one from reading what
// another left.
class DefaultsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing_support::isolateSettings();
        prefs().clear();
    }
    void TearDown() override { prefs().clear(); }
};

} // namespace

TEST_F(DefaultsTest, FlagsReadTheirStoredTextOrTheirDefault) {
    struct Case {
        const QString& key;
        std::function<bool()> read;
    };
    // Each case is put through absent, text, bool and unreadable values in turn. All three flags
    // default to true, so a false can only come from what was stored.
    Defaults& d = Defaults::shared();
    const Case cases[] = {
        {Defaults::tipsKey, [&] { return d.tips(); }},
        {Defaults::guidanceKey, [&] { return d.guidance(); }},
        {Defaults::motionKey, [&] { return d.motion(); }},
    };
    for (const Case& c : cases) {
        const std::string name = c.key.toStdString();
        prefs().remove(c.key);
        EXPECT_TRUE(c.read()) << name << ": nothing stored";
        prefs().setValue(c.key, QStringLiteral("false"));
        EXPECT_FALSE(c.read()) << name << ": stored as text";
        prefs().setValue(c.key, false);
        EXPECT_FALSE(c.read()) << name;
        // Text that can't be read as a flag falls back to the default, here true, and isn't taken
        // for false.
        prefs().setValue(c.key, QStringLiteral("maybe"));
        EXPECT_TRUE(c.read()) << name << ": a stored value that is no flag";
        prefs().remove(c.key);
    }
}

TEST_F(DefaultsTest, ZoomIsAnnouncedOnlyWhenItChanges) {
    Defaults& d = Defaults::shared();
    EXPECT_EQ(d.zoom(), 0);
    QSignalSpy changed(&d, &Defaults::changed);
    // The second call stores the same number, so the spy must count one signal for the two calls.
    d.setZoom(2);
    d.setZoom(2);
    EXPECT_EQ(d.zoom(), 2);
    ASSERT_EQ(changed.size(), 1);
    // The signal carries the key of the changed setting as its first argument.
    EXPECT_EQ(changed.at(0).at(0).toString(), Defaults::zoomKey);
    // Written past setZoom(), as if it came from the file. The getter has to look at the stored
    // value again and give 0, not the earlier 2.
    prefs().setValue(Defaults::zoomKey, QStringLiteral("groß"));
    EXPECT_EQ(d.zoom(), 0) << "a stored value that is no number";
}

TEST_F(DefaultsTest, TheVaultIsStoredAndForgotten) {
    Defaults& d = Defaults::shared();
    EXPECT_EQ(d.vault(), std::nullopt);
    QSignalSpy changed(&d, &Defaults::changed);
    d.setVault(QStringLiteral("/home/user/Дневник"));
    EXPECT_EQ(d.vault(), QStringLiteral("/home/user/Дневник"));
    d.forgetVault();
    EXPECT_EQ(d.vault(), std::nullopt);
    // Forgetting removes the key itself, so the getter returns no value instead of an empty path.
    EXPECT_FALSE(prefs().contains(Defaults::vaultKey));
    // One signal for setting the vault and one for forgetting it.
    EXPECT_EQ(changed.size(), 2);
}
