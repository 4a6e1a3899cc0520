#pragma once
// Texts that name another platform's computer or file manager, worded for this one. The keys are
// the original Russian texts; every other text is shown exactly as written.

#include <QList>
#include <QString>

struct PlatformWording {
    QString russian;
    QString english;
};

/// This platform's wording of the text looked up under `key`, or none when the text names no
/// platform.
const PlatformWording* platformWording(const QString& key);
/// Every key the table holds (for tests).
QList<QString> platformWordingKeys();
