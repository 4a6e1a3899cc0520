#pragma once
// Texts that name another desktop's programs, in the wording of this one.

#include <QString>

/// The wording this platform uses for `text` (itself a key of the string table); any text the
/// table does not hold comes back as it is.
QString platformWording(const QString& text);
