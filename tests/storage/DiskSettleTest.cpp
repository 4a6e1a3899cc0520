// Temporary files left by writes cut short: settled when the vault opens, nothing lost.
#include "VaultFixture.h"

using namespace vault_test;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

class DiskSettle : public VaultTest {};

TEST_F(DiskSettle, RecordsBecomeVersionsAndTheRestGoes) {
    Entry kept(Kind::task, QStringLiteral("Дело"));
    kept.body = QStringLiteral("Слова, которые были только здесь.\n");
    const QByteArray record = kept.encoded();
    Entry other(Kind::note, QStringLiteral("Заметка"));
    const QByteArray version = other.encoded();

    writeFile(path("Дела/a.md"), "---\nuid: x\n---\n"); // a record file: not a leftover
    writeFile(path("Дела/.ombrina-0000000000000001.tmp"), record);
    // Half a record, as a write cut short would leave it. It must not turn up as a second version
    // next to the whole one above.
    writeFile(path("Дела/.ombrina-0000000000000002.tmp"), record.left(record.size() / 2));
    writeFile(path("Дела/.hidden"), "someone else's");
    writeFile(path("История/" + other.uid() + "/.ombrina-0000000000000003.tmp"), version);
    writeFile(path("История/" + other.uid() + "/.ombrina-0000000000000004.tmp"), "---\nuid");
    writeFile(path("Вложения/.ombrina-0000000000000005.tmp"), "half a picture");

    Disk disk(vault());
    // Five leftovers: two beside the records, two in the history folder and one among the
    // attachments. The record a.md and the foreign .hidden are not counted and stay.
    EXPECT_EQ(disk.settleLeftovers(), 5);

    EXPECT_EQ(namesIn(path("Дела")), QStringList({".hidden", "a.md"}));
    // The entry itself was never written through the disk, so its single version can only come
    // from the whole leftover, byte for byte.
    const QStringList versions = disk.history(kept);
    ASSERT_EQ(versions.size(), 1);
    EXPECT_EQ(readFile(versions[0]), record);

    const QStringList otherVersions = disk.history(other);
    ASSERT_EQ(otherVersions.size(), 1);
    EXPECT_EQ(readFile(otherVersions[0]), version);
    EXPECT_EQ(namesIn(path("История/" + other.uid())).size(), 1);
    EXPECT_TRUE(namesIn(path("Вложения")).isEmpty());

    // A second run finds nothing, so settling can be repeated without adding versions.
    EXPECT_EQ(disk.settleLeftovers(), 0);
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
