// The title of a window.
#include "design/WindowTitle.h"

QString appWindowTitle(const QString& shown) {
    // The program's own name is no translated text; window systems add nothing to a title that
    // ends with it.
    const QString name = QStringLiteral("Ombrina Day");
    if (shown.isEmpty()) return name;
    if (shown.endsWith(name)) return shown;
    return shown + QStringLiteral(" — ") + name;
}
