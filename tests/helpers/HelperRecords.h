#pragma once
// The records the reliability tests and their helper process write, made the same way on both
// sides so the test can tell every version's exact bytes from its numbers alone.

#include "storage/Entry.h"

#include <QByteArray>
#include <QString>

namespace helper_records {

/// The record of slot `k` (kept under "Дела" or "Заметки" by parity), with a uid of its own.
inline QString path(int k) {
    return (k % 2 ? QStringLiteral("Заметки") : QStringLiteral("Дела")) +
           QStringLiteral("/запись-%1.md").arg(k);
}
inline QString uid(int k) {
    return QStringLiteral("00000000-0000-4000-8000-%1").arg(k, 12, 10, QLatin1Char('0'));
}

/// Version `version` of slot `k` written by `writer` ("disk" or "editor"), not yet on disk.
/// Sizes vary from a few bytes to about 24 KB, so a torn file cannot pass for a whole one.
inline Entry record(int k, qint64 version, const QString& writer = QStringLiteral("disk")) {
    Entry e;
    e.path = path(k);
    e.meta.insert(QStringLiteral("ombrinaday"), QStringLiteral("1"));
    e.meta.insert(QStringLiteral("uid"), uid(k));
    e.meta.insert(QStringLiteral("created"), QStringLiteral("2025-03-09"));
    e.meta.insert(QStringLiteral("title"), QStringLiteral("Запись %1").arg(k));
    e.meta.insert(QStringLiteral("version"), QString::number(version));
    e.meta.insert(QStringLiteral("writer"), writer);
    const int lines = int((quint64(version) * 2654435761u + quint64(k) * 40503u) % 400);
    for (int i = 0; i < lines; ++i)
        e.body +=
            QStringLiteral("Строка %1 версии %2 — пишет %3.\n").arg(i).arg(version).arg(writer);
    return e;
}

inline QByteArray bytes(int k, qint64 version, const QString& writer = QStringLiteral("disk")) {
    return record(k, version, writer).encoded();
}

} // namespace helper_records
