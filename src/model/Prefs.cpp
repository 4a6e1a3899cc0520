// The process-wide settings store.
#include "model/Prefs.h"

QSettings& prefs() {
    static QSettings store;
    return store;
}
