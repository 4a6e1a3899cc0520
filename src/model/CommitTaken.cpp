// Commits that report whether the model took them.
#include "model/CommitTaken.h"

#include "model/Model.h"

#include <memory>

bool commitTaken(Model& m, const QList<Entry>& records, const QString& message, bool allowUndo,
                 std::function<void()> then) {
    if (records.isEmpty()) return false;
    const bool busy = m.saving();
    // A practice run applies a commit before `commit` returns; a real one starts saving.
    auto applied = std::make_shared<bool>(false);
    m.commit(records, message, allowUndo, [applied, then = std::move(then)] {
        *applied = true;
        if (then) then();
    });
    return !busy && (*applied || m.saving());
}
