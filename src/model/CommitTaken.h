#pragma once
// A commit that tells its caller whether the model took it, so a view that holds the user's
// text lets go of it only once the records are on their way to disk.

#include "storage/Entry.h"

#include <QList>
#include <QString>

#include <functional>

class Model;

/// Hands the records to `Model::commit`. True when the model took them: a write is queued, or
/// a practice run applied them at once. False when it refused them (a commit still saving, a
/// limit, no vault); the model has then said why where it has a reason to give.
bool commitTaken(Model& m, const QList<Entry>& records, const QString& message = QString(),
                 bool allowUndo = false, std::function<void()> then = {});
