// Key names in shown texts.
#include "design/KeyNames.h"

#include <QKeyEvent>

QString keyNames(const QString& text) {
#ifdef Q_OS_MACOS
    return text;
#else
    QString out;
    bool ctrl = false, alt = false, shift = false;
    // Modifiers are collected until a key follows and then written in a fixed order, so "⇧⌘R" and
    // "⌘⇧R" both become "Ctrl+Shift+R".
    auto flush = [&] {
        if (ctrl) out += QStringLiteral("Ctrl+");
        if (alt) out += QStringLiteral("Alt+");
        if (shift) out += QStringLiteral("Shift+");
        ctrl = alt = shift = false;
    };
    for (const QChar c : text) {
        if (c == QChar(0x2318))
            ctrl = true;
        else if (c == QChar(0x2325))
            alt = true;
        else if (c == QChar(0x21E7))
            shift = true;
        else if (c == u' ' && (ctrl || alt || shift))
            continue; // "⌘ R" names the same keys as "⌘R"
        else {
            flush();
            out += c;
        }
    }
    // Writes out modifiers that end the text with no key after them: "⌘" alone becomes "Ctrl+".
    flush();
    return out;
#endif
}

bool isPlainReturn(const QKeyEvent* key) {
    // Only Shift and Alt disqualify the key; Control doesn't, nor does the keypad modifier that
    // comes with the keypad's Enter.
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           !(key->modifiers() & (Qt::ShiftModifier | Qt::AltModifier));
}
