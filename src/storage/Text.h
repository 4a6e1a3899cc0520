#pragma once
// Text helpers every subsystem shares: trimming and the folding used by search.

#include <QString>

#include <optional>

/// The text without white space and line breaks at either end.
QString clean(const QString& text);
/// The text folded case- and diacritic-insensitively (ё as е, й as и).
QString folded(const QString& text);
/// Appends the folded text to `out`. Folding texts one after another with a space between gives
/// the folding of the texts joined by spaces.
void foldInto(QStringView text, QString& out);
/// True when the text is a UUID in the 8-4-4-4-12 hexadecimal form (either letter case).
bool isUuid(const QString& text);
/// A fresh random UUID, upper case, 36 characters.
QString newUuid();
/// Reads a decimal integer strictly: optional sign, ASCII digits only, within 64 bits.
std::optional<qint64> strictInteger(const QString& text);
