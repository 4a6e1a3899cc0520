#pragma once
// The title of a window: what it shows, then the program's name, as desktop windows are named.

#include <QString>

/// "Дело — Ombrina Day"; the program's name alone when `shown` is empty or names it already.
QString appWindowTitle(const QString& shown);
