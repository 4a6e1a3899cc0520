// The keys that close a window of its own.
#include "design/WindowKeys.h"

#include "design/EscapeKey.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

void closeWindowOnKeys(QWidget* content) {
    const auto close = [content] { content->window()->close(); };
    // While a list of the window is open, Escape closes only the list.
    escapeShortcut(content, Qt::WindowShortcut, close);
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), content);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, content, close);
}
