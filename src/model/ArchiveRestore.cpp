// Restoring archived records from the archive page.
#include "model/ArchiveRestore.h"

#include "language/L.h"
#include "model/Limits.h"
#include "model/Model.h"
#include "storage/Keys.h"

void restoreArchived(Model& model, const Entry& record) {
    if (record.kind() == Kind::project && model.projects().size() >= Limits::activeProjects) {
        model.info(L("Уже пять активных проектов"));
        return;
    }
    Entry restored = record;
    restored.set(Key::archived, QString());
    restored.set(Key::main, QString());
    // The editor holds a season to three active goals; coming back from the archive must too.
    if (model.seasonFull(restored)) {
        model.info(L("На сезон можно выбрать до трёх целей."));
        return;
    }
    model.save(restored, L("Запись возвращена"), true);
}
