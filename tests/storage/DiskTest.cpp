// Opening a vault folder, its identity check and the rule for paths inside it.
#include "VaultFixture.h"

#include "language/AppLanguage.h"
#include "language/L.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

using namespace vault_test;

namespace {
// The tests pass this Russian text through L(), so the comparison holds in whichever language is
// set.
const QString kNotFolder = QStringLiteral("Укажите локальную папку.");
const QString kRemote = QStringLiteral("Выберите локальную папку вне iCloud и сетевых дисков.");
const QString kReplaced =
    QStringLiteral("Папка недоступна или заменена. Проверьте диск и выберите папку снова.");
const QString kBadPath = QStringLiteral("Недопустимый путь.");
const QString kLink = QStringLiteral("Символические ссылки не поддерживаются.");

DiskOptions volumes(bool remote) {
    DiskOptions options;
    options.volumes = std::make_shared<FakeVolumes>(remote);
    return options;
}
} // namespace

class DiskOpen : public VaultTest {};

TEST_F(DiskOpen, RefusesRootAndRelativeLocations) {
    for (const QString& location : {QStringLiteral("/"), QString(), QStringLiteral("vault")})
        EXPECT_EQ(vaultMessage([&] { Disk disk(location, volumes(false)); }), L(kNotFolder))
            << location.toStdString();
}

TEST_F(DiskOpen, RefusesNetworkVolume) {
    EXPECT_EQ(vaultMessage([&] { Disk disk(vault(), volumes(true)); }), L(kRemote));
}

TEST_F(DiskOpen, MissingFolderIsAFileError) {
    EXPECT_THROW(Disk(path("missing"), volumes(false)), FileError);
}

TEST_F(DiskOpen, TemporaryFolderCountsAsLocal) {
    // The default options bring no fake volumes, so here the disk's own idea of local and remote
    // is applied to a temporary folder.
    EXPECT_NO_THROW(Disk disk(vault()));
}

TEST_F(DiskOpen, RootIsCleanAndLinksResolved) {
    ASSERT_TRUE(QDir().mkpath(path("real/vault")));
    ASSERT_EQ(::symlink(QFile::encodeName(path("real")).constData(),
                        QFile::encodeName(path("link")).constData()),
              0);
    // The expected root is made canonical too, because the temporary folder's own path may itself
    // run through a link.
    const QString target = QFileInfo(path("real/vault")).canonicalFilePath();
    Disk disk(vault() + "/link//./vault/", volumes(false));
    EXPECT_EQ(disk.root(), target);
    EXPECT_TRUE(disk.cache().rows.isEmpty());
}

TEST_F(DiskOpen, IdentityHoldsDeviceAndFileNumber) {
    Disk disk(vault(), volumes(false));
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(vault()).constData(), &status), 0);
    EXPECT_EQ(disk.identity().device, quint64(status.st_dev));
    EXPECT_EQ(disk.identity().inode, quint64(status.st_ino));
}

TEST_F(DiskOpen, CheckCatchesAFolderReplacedAtTheSamePlace) {
    ASSERT_TRUE(QDir().mkpath(path("v")));
    Disk disk(path("v"), volumes(false));
    EXPECT_NO_THROW(disk.check());
    // Moving the folder away instead of deleting it keeps its file number in use, so the folder
    // made next under the old name cannot be given the same one.
    ASSERT_TRUE(QDir().rename(path("v"), path("moved")));
    EXPECT_EQ(vaultMessage([&] { disk.check(); }), L(kReplaced));
    ASSERT_TRUE(QDir().mkpath(path("v")));
    EXPECT_EQ(vaultMessage([&] { disk.check(); }), L(kReplaced));
    EXPECT_EQ(vaultMessage([&] { disk.scan(); }), L(kReplaced));
    EXPECT_EQ(vaultMessage([&] { disk.write(Entry(Kind::task, "x")); }), L(kReplaced));
    // The refused write must not have made even a kind folder in the replacement.
    EXPECT_EQ(namesIn(path("v")), QStringList());
}

class DiskSafe : public VaultTest {};

TEST_F(DiskSafe, RefusesPathTricks) {
    Disk disk(vault(), volumes(false));
    const char* bad[] = {"", "/a", "a/", "a//b", "a/../b", "./x", "..", "a/."};
    for (const char* relative : bad)
        EXPECT_EQ(vaultMessage([&] { disk.safe(QString::fromUtf8(relative)); }), L(kBadPath))
            << relative;
    // Built from QString pieces, since fromUtf8 on a C string stops at the first zero. System
    // calls stop there as well, so this name would reach them as plain "a/x".
    EXPECT_EQ(
        vaultMessage([&] { disk.safe(QStringLiteral("a/x") + QChar(0) + QStringLiteral("y")); }),
        L(kBadPath));
}

TEST_F(DiskSafe, AcceptsPathsNotYetThere) {
    Disk disk(vault(), volumes(false));
    // None of these folders exist yet, so safe() has to answer without needing any part of the
    // path to be present.
    EXPECT_EQ(disk.safe("Дела/новое.md"), disk.root() + "/Дела/новое.md");
    EXPECT_EQ(disk.safe("История/A/B/c.md"), disk.root() + "/История/A/B/c.md");
}

TEST_F(DiskSafe, RefusesSymbolicLinksAlsoDangling) {
    ASSERT_TRUE(QDir().mkpath(path("elsewhere")));
    ASSERT_EQ(::symlink(QFile::encodeName(path("elsewhere")).constData(),
                        QFile::encodeName(path("Дела")).constData()),
              0);
    // A check that follows links finds nothing at this target and would take the name for one not
    // yet there, so the link itself has to be looked at.
    ASSERT_EQ(::symlink("/nonexistent/target", QFile::encodeName(path("Дни")).constData()), 0);
    Disk disk(vault(), volumes(false));
    // The refusal names the link it met, as the vault's own path.
    const auto refusal = [](const char* link) {
        // Neither kLink nor the ending goes through L(), so this text matches while the interface
        // language is Russian.
        return kLink + QStringLiteral(" «") + QString::fromUtf8(link) +
               QStringLiteral("» — символическая ссылка. Замените её обычной папкой или файлом.");
    };
    EXPECT_EQ(vaultMessage([&] { disk.safe("Дела/x.md"); }), refusal("Дела"));
    EXPECT_EQ(vaultMessage([&] { disk.safe("Дни"); }), refusal("Дни"));
    // Below a link the message holds the link's own path: "Дни/2025-01-01.md" is refused because
    // of "Дни".
    EXPECT_EQ(vaultMessage([&] { disk.safe("Дни/2025-01-01.md"); }), refusal("Дни"));
}

TEST(DiskMessages, EnglishOpenFailureKeepsTheSpaceBeforeThePath) {
    AppLanguage::shared().setCode(QStringLiteral("en"));
    // L() picks the language at the call, so the text is built while English is set. Russian is
    // put back at once, since the setting is shared and other tests compare Russian text.
    const QString message = L("Не удалось открыть ") + QStringLiteral("Дела/a.md");
    AppLanguage::shared().setCode(QStringLiteral("ru"));
    EXPECT_EQ(message, QStringLiteral("Could not open Дела/a.md"));
}
