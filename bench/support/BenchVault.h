#pragma once
// Vaults for the benchmarks: N record files in the real file format, with Cyrillic text and
// file names, made once and reused by every benchmark program. Two mixes: a light one of small
// tasks, and one with the sizes a journal kept for years holds (longer notes and days).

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
