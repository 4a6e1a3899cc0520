#pragma once
// The text lookup: Russian text in the code, English from the table when the interface is English.

#include <QString>

#include <initializer_list>

/// The text for a Russian key, "%@" placeholders filled in order by `args`.
QString lookupText(const QString& key, std::initializer_list<QString> args);

inline QString L(const QString& key) {
    return lookupText(key, {});
}
inline QString L(const char* key) {
    return lookupText(QString::fromUtf8(key), {});
}

template <typename... Args> QString L(const QString& key, const Args&... args) {
    return lookupText(key, {QString(args)...});
}
template <typename... Args> QString L(const char* key, const Args&... args) {
    return lookupText(QString::fromUtf8(key), {QString(args)...});
}
