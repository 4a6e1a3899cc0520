#pragma once
// Realistic vaults for the benchmarks: N record files in the real file format, with Cyrillic
// text of the sizes a journal holds, made once and reused by every benchmark program.

#include <QByteArray>
#include <QList>
#include <QString>

namespace bench {

/// A word that stands in about one record of ten thousand, and one that stands in nearly all.
inline const QString kRareWord = QStringLiteral("Шпицберген");
inline const QString kCommonWord = QStringLiteral("сегодня");

struct Vault {
    QString root;         ///< absolute path of the vault folder
    qint64 records = 0;   ///< record files
    qint64 bytes = 0;     ///< bytes of all record files
    QList<QString> paths; ///< vault-relative paths of every record, in generation order
};

/// The benchmark vault of `records` records (made under the benchmark folder on first use,
/// then reused). Reads every file once, so the page cache is warm when it returns.
const Vault& vault(int records);

/// A folder for a benchmark's own scratch files, emptied first.
QString scratchFolder(const QString& name);

/// One record's bytes of the given kind folder ("Дела", "Дни", "Заметки", ...), made from `seed`.
QByteArray recordBytes(const QString& kindFolder, quint64 seed, const QString& uid,
                       const QString& title);

/// The folder that holds the benchmark vaults: $OMBRINA_BENCH_DIR, or the build's default.
QString benchFolder();

} // namespace bench
