#pragma once
// Vaults for the benchmarks: N record files in the real file format, with Cyrillic text and
// file names, made once and reused by every benchmark program. Three mixes: a light one of small
// tasks, one with the sizes a journal kept for years holds (longer notes and days), and one
// written the way other programs write the same format.

#include <QByteArray>
#include <QList>
#include <QString>

namespace bench {

/// A word that stands in about one record of ten thousand, and one that stands in nearly all.
inline const QString kRareWord = QStringLiteral("Шпицберген");
inline const QString kCommonWord = QStringLiteral("сегодня");

/// The mix of records in a vault.
enum class Mix {
    light,     ///< 70 % tasks of ~300 bytes, 10 % notes of ~3 KB; ~0.7 KB per record
    realistic, ///< 50 % tasks, 20 % notes of ~4 KB, days of ~1.6 KB; ~1.5 KB per record
    /// As another program or a hand would write them: header keys in other orders and values
    /// mostly without quotes; 45 % tasks, 25 % notes of ~4.3 KB. No record is in the form this
    /// program writes.
    outside,
    /// The records of `outside`, each in the form this program writes.
    outsideAsWritten,
};

struct Vault {
    QString root;         ///< absolute path of the vault folder
    qint64 records = 0;   ///< record files
    qint64 bytes = 0;     ///< bytes of all record files
    QList<QString> paths; ///< vault-relative paths of every record, in generation order
};

/// The benchmark vault of `records` records (made under the benchmark folder on first use,
/// then reused). Reads every file once, so the page cache is warm when it returns.
const Vault& vault(int records, Mix mix = Mix::light);

/// A folder for a benchmark's own scratch files, emptied first.
QString scratchFolder(const QString& name);

/// One record's bytes of the given kind folder ("Дела", "Дни", "Заметки", ...), made from `seed`.
QByteArray recordBytes(const QString& kindFolder, quint64 seed, const QString& uid,
                       const QString& title, Mix mix = Mix::light);

/// The folder that holds the benchmark vaults: $OMBRINA_BENCH_DIR, or the build's default.
QString benchFolder();

} // namespace bench
