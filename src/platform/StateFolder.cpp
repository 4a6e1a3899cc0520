// Where the program keeps what belongs to no vault.
#include "platform/StateFolder.h"

#include <QDir>

QString stateFolder() {
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // The base directory rules ignore a relative value.
    const QString base = !state.isEmpty() && QDir::isAbsolutePath(state)
                             ? state
                             : QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(base + QStringLiteral("/Ombrina"));
}
