// Temporary files left by writes cut short: settled when the vault opens, nothing lost: what is
// kept nowhere else becomes a version or goes to the history's folder of leftovers.
#include "VaultFixture.h"

using namespace vault_test;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

class DiskSettle : public VaultTest {};

TEST_F(DiskSettle, RecordsBecomeVersionsAndOtherBytesAreKeptApart) {
    Entry kept(Kind::task, QStringLiteral("Дело"));
    kept.body = QStringLiteral("Слова, которые были только здесь.\n");
    const QByteArray record = kept.encoded();
    Entry other(Kind::note, QStringLiteral("Заметка"));
    const QByteArray version = other.encoded();
    const QByteArray onDisk = "---\nuid: x\n---\n";
    const QByteArray halfRecord = record.left(record.size() / 2);
    const QByteArray plainText = "Правка в другом редакторе, без заголовка.\n";
    const QByteArray notUtf8("\xff\xfe\x00o\x00u\x00t\xc3(", 13);

    writeFile(path("Дела/a.md"), onDisk); // a record file: not a leftover
    writeFile(path("Дела/.ombrina-0000000000000001.tmp"), record);
    writeFile(path("Дела/.ombrina-0000000000000002.tmp"), halfRecord);
    writeFile(path("Дела/.ombrina-0000000000000006.tmp"), plainText);
    writeFile(path("Заметки/.ombrina-0000000000000007.tmp"), notUtf8);
    // The same bytes as the record file beside it: kept there already.
    writeFile(path("Дела/.ombrina-0000000000000008.tmp"), onDisk);
    writeFile(path("Дела/.hidden"), "someone else's");
    writeFile(path("История/" + other.uid() + "/.ombrina-0000000000000003.tmp"), version);
    writeFile(path("История/" + other.uid() + "/.ombrina-0000000000000004.tmp"), "---\nuid");
    writeFile(path("Вложения/.ombrina-0000000000000005.tmp"), "half a picture");

    Disk disk(vault());
    EXPECT_EQ(disk.settleLeftovers(), 8);

    EXPECT_EQ(namesIn(path("Дела")), QStringList({".hidden", "a.md"}));
    EXPECT_TRUE(namesIn(path("Заметки")).isEmpty());
    const QStringList versions = disk.history(kept);
    ASSERT_EQ(versions.size(), 1);
    EXPECT_EQ(readFile(versions[0]), record);

    const QStringList otherVersions = disk.history(other);
    ASSERT_EQ(otherVersions.size(), 1);
    EXPECT_EQ(readFile(otherVersions[0]), version);
    EXPECT_EQ(namesIn(path("История/" + other.uid())).size(), 1);
    EXPECT_TRUE(namesIn(path("Вложения")).isEmpty());

    // Whatever is not a record and is kept nowhere else survives, byte for byte, in a folder of
    // its own, each named after the folder it was found in.
    QMap<QByteArray, QString> survived;
    for (const QString& name : namesIn(path("История/Остатки")))
        survived.insert(readFile(path("История/Остатки/" + name)), name);
    ASSERT_EQ(survived.size(), 4);
    EXPECT_TRUE(survived.value(halfRecord).startsWith(QStringLiteral("Дела-")));
    EXPECT_TRUE(survived.value(plainText).startsWith(QStringLiteral("Дела-")));
    EXPECT_TRUE(survived.value(notUtf8).startsWith(QStringLiteral("Заметки-")));
    EXPECT_TRUE(survived.value("---\nuid").startsWith(QStringLiteral("История-")));
    EXPECT_EQ(disk.scan().leftovers, 4);

    // Settled once: the next open finds nothing, and the kept ones stay.
    EXPECT_EQ(disk.settleLeftovers(), 0);
    EXPECT_EQ(namesIn(path("История/Остатки")).size(), 4);
}

TEST_F(DiskSettle, ALeftoverAlreadyInHistoryAddsNoVersion) {
    Entry kept(Kind::task, QStringLiteral("Дело"));
    const QByteArray record = kept.encoded();
    writeFile(path("История/" + kept.uid() + "/1-a.md"), record);
    writeFile(path("Дела/.ombrina-0000000000000001.tmp"), record);
    Disk disk(vault());
    EXPECT_EQ(disk.settleLeftovers(), 1);
    EXPECT_TRUE(namesIn(path("Дела")).isEmpty());
    EXPECT_EQ(disk.history(kept).size(), 1);
}

TEST_F(DiskSettle, ALeftoverThatCannotBeSettledStaysAndOpeningGoesOn) {
    Entry kept(Kind::task, QStringLiteral("Дело"));
    writeFile(path("Дела/.ombrina-0000000000000001.tmp"), kept.encoded());
    // The history folder's place is taken by a file: the version cannot be written.
    writeFile(path("История"), "not a folder");
    Disk disk(vault());
    // The result counts leftovers settled, not leftovers found: one is there, yet 0 comes back and
    // nothing is thrown.
    EXPECT_EQ(disk.settleLeftovers(), 0);
    // The file must stay, since it holds the only copy of the record.
    EXPECT_EQ(namesIn(path("Дела")), QStringList({".ombrina-0000000000000001.tmp"}));
    EXPECT_NO_THROW(disk.scan());
}

} // namespace
